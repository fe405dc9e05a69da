/*
 * Decides whether a window's text may be replaced. MayReplace is the gate: it passes at once while
 * textChangFlag is clear, otherwise it runs Ask and, for a save, SaveAnswered, which goes through
 * the save sheet.
 */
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
    // The answer is recognised by address, so it has to be compared while the dialog and its
    // buttons still exist.
    fw::MessageDialogButton* b = d.ShowModalWithin(&window);
    if (b == &d.ActionButton) return Answer::Save;
    if (b == &d.AlternateActionButton) return Answer::DontSave;
    if (b == &d.CancelButton) return Answer::Cancel;
    return Answer::None;
}

bool SaveAnswered(MainWindow& window) {
    const DocumentSave::Outcome outcome = DocumentSave::Save(window);
    // A cancelled sheet, an unknown ending or a failed write leaves the flag set, so the document
    // still counts as changed.
    if (outcome != DocumentSave::Outcome::Written && outcome != DocumentSave::Outcome::EmptyText) return false;
    window.textChangFlag = false;
    return true;
}

bool MayReplace(MainWindow& window) {
    if (!window.textChangFlag) return true;
    switch (Ask(window)) {
    case Answer::Save:
        return SaveAnswered(window);
    case Answer::DontSave:
        // The flag stays set here; the caller clears it once the text has really been replaced.
        return true;
    case Answer::Cancel:
    case Answer::None:
        break;
    }
    return false;
}

} // namespace SavePrompt
