// The save prompt before a modified document's window closes (also when a quit closes it).
#include "documents/SavePrompt.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/TextArea.h"
#include "window/MainWindow.h"

bool MainWindow::Event_CancelClose() {
    if (!textChangFlag) return false;
    switch (SavePrompt::Ask(*this)) {
    case SavePrompt::Answer::Save: {
        // An empty document has nothing to lose: it closes. A written one stops being
        // modified and stays open; a cancelled or failed save keeps it modified.
        const bool empty = fw::Deref(MainTextArea()).Text().empty();
        return !(SavePrompt::SaveAnswered(*this) && empty);
    }
    case SavePrompt::Answer::DontSave:
        return false;
    case SavePrompt::Answer::Cancel:
    case SavePrompt::Answer::None:
        break;
    }
    return true;
}
