#pragma once
// A message dialog: an icon, a message, an explanation and up to three buttons
// (action, alternate action, cancel), shown modally or as a sheet on a window.
// Showing it returns the button pressed, nullptr when none was.
#include <functional>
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

    // Tests and headless runs answer instead of the user: given the dialog and the window
    // it would be a sheet on (nullptr when modal on its own), return one of its buttons or
    // nullptr. nullptr restores the dialog.
    using Answerer = std::function<MessageDialogButton*(MessageDialog& dialog, Window* parent)>;
    static void SetAnswererForTesting(Answerer answerer);
};

} // namespace fw
