#pragma once
// What a drag carries: files (folder items, an .rtfd package among them) and text.
// Like the designed toolkit's drag item it walks its files one at a time:
// FolderItem() is the current one and NextItem() moves on.
#include <string>
#include <vector>

#include "platform/framework/FolderItem.h"

namespace fw {

class DragItem {
public:
    DragItem() = default;
    explicit DragItem(std::vector<FolderItemPtr> files, std::string text = "");

    const std::vector<FolderItemPtr>& Files() const { return files_; }
    void AddFile(FolderItemPtr f) { files_.push_back(std::move(f)); }
    bool FolderItemAvailable() const { return current_ < files_.size(); }
    // The current file, nullptr when the drag carries none (or no more).
    FolderItemPtr FolderItem() const { return FolderItemAvailable() ? files_[current_] : nullptr; }
    // Moves to the next file; false when there is none.
    bool NextItem();

    bool TextAvailable() const { return !text_.empty(); }
    const std::string& Text() const { return text_; }
    void SetText(const std::string& t) { text_ = t; }

private:
    std::vector<FolderItemPtr> files_;
    std::string text_;
    size_t current_ = 0;
};

} // namespace fw
