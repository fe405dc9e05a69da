#include "documents/SavePrompt.h"

#include "documents/DocumentSave.h"
#include "documents/DocumentStrings.h"
#include "platform/framework/MessageDialog.h"
#include "window/MainWindow.h"

namespace SavePrompt {

Answer Ask(MainWindow& window) {
    fw::MessageDialog d;
    d.Icon = fw::MessageDialog::kGraphicCaution;
    d.ActionButton.Caption = DocumentStrings::kPromptSave;
    d.CancelButton.Visible = true;
    d.AlternateActionButton.Visible = true;
    d.AlternateActionButton.Caption = DocumentStrings::kPromptDontSave;
    d.ActionButton.Default = true;
    d.Message = DocumentStrings::kPromptMessage;
    d.Explanation = DocumentStrings::kPromptExplanation;
    fw::MessageDialogButton* b = d.ShowModalWithin(&window);
    if (b == &d.ActionButton) return Answer::Save;
    if (b == &d.AlternateActionButton) return Answer::DontSave;
    if (b == &d.CancelButton) return Answer::Cancel;
    return Answer::None;
}

bool MayReplace(MainWindow& window) {
    if (!window.textChangFlag) return true;
    switch (Ask(window)) {
    case Answer::Save:
        if (DocumentSave::Save(window) != DocumentSave::Outcome::Written) return false;
        window.textChangFlag = false;
        return true;
    case Answer::DontSave:
        return true;
    case Answer::Cancel:
    case Answer::None:
        break;
    }
    return false;
}

} // namespace SavePrompt
