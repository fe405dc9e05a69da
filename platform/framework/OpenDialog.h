#pragma once
// The open dialog: a title, a prompt, a start folder and a filter text of
// registered file type names. An .rtfd package is chosen as a document, never
// entered. Showing it returns the file chosen, nullptr when cancelled.
#include <string>

#include "platform/framework/FolderItem.h"

namespace fw {

class Window;

class OpenDialog {
public:
    std::string Title;
    std::string PromptText;
    FolderItemPtr InitialFolder;
    std::string Filter;

    FolderItemPtr ShowModal();
    // As a sheet on the window.
    FolderItemPtr ShowModalWithin(Window* parent);
};

} // namespace fw
