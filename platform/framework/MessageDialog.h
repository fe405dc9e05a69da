#pragma once
// A message dialog: an icon, a message, an explanation and up to three buttons
// (action, alternate action, cancel), shown modally or as a sheet on a window.
// Showing it returns the button pressed, nullptr when none was.
#include <string>

namespace fw {

class Window;

class MessageDialogButton {
public:
    std::string Caption;
    bool Visible = false;
    bool Default = false;
    bool Cancel = false;
};

class MessageDialog {
public:
    static constexpr int kGraphicNone = -1, kGraphicNote = 0, kGraphicCaution = 1, kGraphicStop = 2,
                         kGraphicQuestion = 3;

    MessageDialog();

    int Icon = kGraphicNote;
    std::string Title;
    std::string Message;
    std::string Explanation;
    // The action button shows "OK" and is the default; the cancel button, once made
    // visible, shows "キャンセル" unless given a caption, and answers Escape.
    MessageDialogButton ActionButton;
    MessageDialogButton AlternateActionButton;
    MessageDialogButton CancelButton;

    MessageDialogButton* ShowModal();
    MessageDialogButton* ShowModalWithin(Window* parent);
};

} // namespace fw
