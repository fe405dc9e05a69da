/*
 * Lets the user pick one existing file, through the handler in services() if one is set and
 * otherwise through a PackageFileDialog filled from the fields.
 */
#include "platform/framework/OpenDialog.h"

#include <QApplication>

#include "platform/framework/PackageFileDialog.h"
#include "platform/framework/Services.h"
#include "platform/framework/Window.h"

namespace fw {

FolderItemPtr OpenDialog::ShowModal() { return ShowModalWithin(nullptr); }

FolderItemPtr OpenDialog::ShowModalWithin(Window* parent) {
    if (auto& a = services().openDialog) return a(*this, parent);
    PackageFileDialog dialog(parent ? parent->widget() : QApplication::activeWindow(), PackageFileDialog::Mode::Open);
    if (!Title.empty()) dialog.setWindowTitle(QString::fromStdString(Title));
    if (!PromptText.empty()) dialog.setLabelText(QFileDialog::LookIn, QString::fromStdString(PromptText));
    if (InitialFolder) dialog.setDirectory(QString::fromStdString(InitialFolder->NativePath()));
    // Passed on even when empty, since an empty filter yields the entry for every file.
    dialog.setTypeFilter(Filter);
    const QString path = RunFileDialog(dialog, parent);
    // An empty path means the dialog was cancelled.
    return path.isEmpty() ? nullptr : FolderItem::FromPath(path.toStdString());
}

} // namespace fw
