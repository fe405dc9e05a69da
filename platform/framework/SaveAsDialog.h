#pragma once
// The save dialog: a title, a prompt, a start folder, a suggested file name and a
// filter text of registered file type names. A name ending in ".rtfd" is taken as
// a document even when such a package exists (after asking to replace it).
// Showing it returns the file chosen (which may not exist yet), nullptr when cancelled.
#include <string>

#include "platform/framework/FolderItem.h"

namespace fw {

class Window;

class SaveAsDialog {
public:
    std::string Title;
    std::string PromptText;
    FolderItemPtr InitialFolder;
    std::string SuggestedFileName;
    std::string Filter;
    // The filter's types offered as entries of their own (names joined with ";"), the first
    // chosen at first; "" offers every type of the filter. A name that ends in none of the
    // filter's endings gets the chosen entry's.
    std::string Choices;

    FolderItemPtr ShowModal();
    FolderItemPtr ShowModalWithin(Window* parent);
};

} // namespace fw
