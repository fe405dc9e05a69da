#pragma once
// A file or folder reference. It may name something that does not exist.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fw {

class FolderItem;
using FolderItemPtr = std::shared_ptr<FolderItem>;

class FolderItem {
public:
    explicit FolderItem(std::string nativePath);
    static FolderItemPtr FromPath(const std::string& nativePath);

    const std::string& NativePath() const { return path_; }
    std::string Name() const;            // last path component
    bool Exists() const;
    bool IsFolder() const;               // an existing folder (an .rtfd package is a folder here)
    bool IsReadable() const;
    bool IsWriteable() const;
    int64_t Length() const;              // bytes of a file, 0 otherwise

    // The parent folder; nullptr at the root.
    FolderItemPtr Parent() const;
    // The child of this name. When no child has exactly this name but one matches
    // it without regard to case, that one is returned (as on the system the
    // program was designed for); otherwise a reference to the not yet existing child.
    FolderItemPtr Child(const std::string& name) const;
    // Existing children, sorted by name.
    std::vector<FolderItemPtr> Children() const;

    // Each throws fw::IOException with the error number on failure.
    void CreateAsFolder() const;         // creates missing parents too; an existing folder is fine
    void Remove() const;                 // a file, or a folder with everything in it
    void MoveToTrash() const;            // freedesktop Trash
    // Moves into the folder; never replaces an existing item of the same name (IOException EEXIST).
    FolderItemPtr MoveInto(const FolderItem& folder) const;
    // Renames within its folder; never replaces an existing item.
    FolderItemPtr RenameTo(const std::string& newName) const;

    // Opens the item with the desktop's default handler (a folder ending in ".app"
    // holding an executable "run" is started directly). Returns false when nothing could be started.
    bool Launch(bool activate = true) const;

    bool operator==(const FolderItem& other) const { return path_ == other.path_; }

private:
    std::string path_;
};

} // namespace fw
