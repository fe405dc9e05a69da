#pragma once
// The replaceable services of the program, in one place: the dialogs that wait for the
// user, the message box, the clock, the fonts, the script runner, the held keys, how an
// unhandled exception is shown, the input-source backend, and the files and folders
// the program finds for itself. An empty entry means the real service, found where it is
// used; the input backend and the menu bar are kept here once made. Tests put their own
// answers here for the length of a test (tests/support/TestServices.h puts everything back).
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/Color.h"
#include "platform/framework/FolderItem.h"

class QAccessibleEvent;
class QDialog;

namespace inputsource {
class Backend;
}

namespace fw {

class DragItem;
class ListBox;
class MenuItem;
class MessageDialog;
class MessageDialogButton;
class OpenDialog;
class SaveAsDialog;
class Window;

struct Services {
    // Dialogs, answered in place of the user. `parent` is the window the dialog would be a
    // sheet on, nullptr when it is modal on its own.
    std::function<FolderItemPtr(const OpenDialog& dialog, Window* parent)> openDialog;
    std::function<FolderItemPtr(const SaveAsDialog& dialog, Window* parent)> saveAsDialog;
    // One of the dialog's buttons, or nullptr when none was pressed.
    std::function<MessageDialogButton*(MessageDialog& dialog, Window* parent)> messageDialog;
    // The colour chosen, or nullopt to cancel.
    std::function<std::optional<Color>(Color initial, const std::string& prompt)> selectColor;
    // Runs the page-setup dialog; true when it was accepted.
    std::function<bool(QDialog& dialog)> pageSetupDialog;
    // The text tools' panels: given the fields shown (a panel's Answer), the fields to apply,
    // or an empty value to leave the panel open to the user.
    std::function<std::any(const std::any& shown)> panelAnswer;
    std::function<void(const std::string& text)> msgBox;

    // Ticks of 1/60 s.
    std::function<int64_t()> clock;
    // The installed font families.
    std::vector<std::string> fonts;
    std::function<void(const FolderItem& script, const std::vector<std::string>& parameters)> scriptRunner;
    // Whether the key with this virtual key code is held.
    std::function<bool(int virtualKeyCode)> keyState;
    // How an exception that reached the application's handler is shown.
    std::function<void(const std::string& message)> exceptionReporter;
    std::shared_ptr<inputsource::Backend> inputBackend;
    // The drag that follows an accepted row drag (Qt's drag runs its own event loop).
    std::function<void(ListBox& list, DragItem& drag)> dragPerformer;
    // Where the accessibility events of the text editor go.
    std::function<void(QAccessibleEvent& event)> accessibleEvents;
    // Told of each panel, ruler and font action asked of a text view, by its selector.
    std::function<void(const std::string& selector)> textViewActions;

    // Files and folders.
    std::string dictionaryFolder = "/usr/share/hunspell";
    std::string webEngineModule;    // the HTML engine's plug-in
    std::string speechStateFile;    // where a running speech notes its process
    struct Folders {
        std::string executable, applicationData, desktop, trash, temporary;
    } folders;

    // The menu bar every window shows, built on first use.
    std::shared_ptr<MenuItem> mainMenuBar;
};

// The program's one set, for the whole of its run.
Services& services();

} // namespace fw
