// The save prompt before a modified document's window closes (also when a quit closes it).
#include "documents/SavePrompt.h"
#include "window/MainWindow.h"

bool MainWindow::Event_CancelClose() {
    if (!textChangFlag) return false;
    switch (SavePrompt::Ask(*this)) {
    case SavePrompt::Answer::Save:
        // Only a document that was written stops being modified; the window stays open.
        if (SaveFile()) textChangFlag = false;
        return true;
    case SavePrompt::Answer::DontSave:
        return false;
    case SavePrompt::Answer::Cancel:
    case SavePrompt::Answer::None:
        break;
    }
    return true;
}
