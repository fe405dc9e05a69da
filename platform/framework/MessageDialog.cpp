/*
 * Shows a MessageDialog as a QMessageBox and reports which button ended it. Both public calls meet
 * in one function, which hands the dialog to the handler in services() if one is set. Otherwise it
 * copies the model into a Qt box, runs it and maps the clicked Qt button back to its model button.
 * The result points into the dialog itself, so callers compare it with a member's address and must
 * not use it after the dialog is gone.
 */
#include "platform/framework/MessageDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/framework/Services.h"
#include "platform/framework/Window.h"

namespace fw {

namespace {

QMessageBox::Icon iconOf(int code) {
    switch (code) {
    case MessageDialog::kGraphicNote: return QMessageBox::Information;
    case MessageDialog::kGraphicCaution: return QMessageBox::Warning;
    case MessageDialog::kGraphicStop: return QMessageBox::Critical;
    case MessageDialog::kGraphicQuestion: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

MessageDialogButton* show(MessageDialog& d, Window* parent) {
    if (auto& a = services().messageDialog) return a(d, parent);

    // Without a given parent the active window, if any, owns the box, but the box then blocks the
    // whole application instead of becoming a sheet.
    QWidget* parentWidget = parent ? parent->widget() : QApplication::activeWindow();
    QMessageBox box(parentWidget);
    box.setIcon(iconOf(d.Icon));
    box.setWindowTitle(QString::fromStdString(d.Title));
    box.setText(QString::fromStdString(d.Message));
    box.setInformativeText(QString::fromStdString(d.Explanation));
    // A "<b>" in the message appears as typed instead of being read as markup.
    box.setTextFormat(Qt::PlainText);
    if (parent && parent->widget()) {
        box.setWindowFlag(Qt::Sheet);
        box.setWindowModality(Qt::WindowModal);
    } else {
        box.setWindowModality(Qt::ApplicationModal);
    }

    struct Entry {
        MessageDialogButton* model;
        QPushButton* button;
    };
    std::vector<Entry> entries;
    auto add = [&](MessageDialogButton& b, QMessageBox::ButtonRole role, const char* fallback) {
        if (!b.Visible) return;
        const std::string caption = b.Caption.empty() ? fallback : b.Caption;
        QPushButton* qb = box.addButton(QString::fromStdString(caption), role);
        entries.push_back({&b, qb});
        if (b.Default) box.setDefaultButton(qb);
        if (b.Cancel) box.setEscapeButton(qb);
    };
    // Laid out from the right: action, cancel, then the alternate action apart on the left.
    add(d.ActionButton, QMessageBox::AcceptRole, "OK");
    add(d.CancelButton, QMessageBox::RejectRole, "キャンセル");
    add(d.AlternateActionButton, QMessageBox::DestructiveRole, "");
    // With no visible button the box is not run, and the caller gets the same nullptr as when no
    // button was pressed.
    if (entries.empty()) return nullptr;
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (auto& e : entries)
        if (e.button == clicked) return e.model;
    return nullptr;
}

} // namespace

// Only the action button is made visible, so an untouched dialog offers a single OK.
MessageDialog::MessageDialog() {
    ActionButton.Caption = "OK";
    ActionButton.Visible = true;
    ActionButton.Default = true;
    CancelButton.Caption = "キャンセル";
    CancelButton.Cancel = true;
}

MessageDialogButton* MessageDialog::ShowModal() { return show(*this, nullptr); }
MessageDialogButton* MessageDialog::ShowModalWithin(Window* parent) { return show(*this, parent); }

} // namespace fw
