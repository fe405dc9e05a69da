/*
 * Shows a save dialog set up from the object's fields, unless services() holds a replacement that
 * answers instead.
 */
#include "platform/framework/SaveAsDialog.h"

#include <QApplication>

#include "platform/framework/PackageFileDialog.h"
#include "platform/framework/Services.h"
#include "platform/framework/Window.h"

namespace fw {

FolderItemPtr SaveAsDialog::ShowModal() { return ShowModalWithin(nullptr); }

FolderItemPtr SaveAsDialog::ShowModalWithin(Window* parent) {
    if (auto& a = services().saveAsDialog) return a(*this, parent);
    // With no parent the active window becomes the Qt parent, but RunFileDialog below still
    // receives nullptr, so it can tell the two cases apart.
    PackageFileDialog dialog(parent ? parent->widget() : QApplication::activeWindow(), PackageFileDialog::Mode::Save);
    // Empty fields are skipped, which leaves Qt's own title, label and folder in place.
    if (!Title.empty()) dialog.setWindowTitle(QString::fromStdString(Title));
    if (!PromptText.empty()) dialog.setLabelText(QFileDialog::FileName, QString::fromStdString(PromptText));
    if (InitialFolder) dialog.setDirectory(QString::fromStdString(InitialFolder->NativePath()));
    dialog.setTypeFilter(Filter, Choices);
    if (!SuggestedFileName.empty()) dialog.selectFile(QString::fromStdString(SuggestedFileName));
    const QString path = RunFileDialog(dialog, parent);
    return path.isEmpty() ? nullptr : FolderItem::FromPath(path.toStdString());
}

} // namespace fw
