// The save prompt before a modified document's window closes (also when a quit closes it).
#include "platform/framework/MessageDialog.h"
#include "window/MainWindow.h"

bool MainWindow::Event_CancelClose() {
    if (!textChangFlag) return false;
    fw::MessageDialog d;
    d.Icon = fw::MessageDialog::kGraphicCaution;
    d.Message = "アプリを閉じる前に、変更した書類を保存しますか？";
    d.Explanation = "保存しない場合は、変更した部分は破棄されます。 ";
    d.ActionButton.Caption = "保存";
    d.ActionButton.Default = true;
    d.ActionButton.Visible = true;
    d.AlternateActionButton.Caption = "保存しない";
    d.AlternateActionButton.Visible = true;
    d.CancelButton.Visible = true;
    fw::MessageDialogButton* answer = d.ShowModalWithin(this);
    if (answer == &d.ActionButton) {
        // Only a document that was written stops being modified; the window stays open.
        if (SaveFile()) textChangFlag = false;
        return true;
    }
    if (answer == &d.AlternateActionButton) return false;
    return true;
}
