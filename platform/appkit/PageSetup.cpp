/*
 * Runs the page layout and print panels on one printer shared by the whole process, so a layout
 * accepted in the first is what the second starts from.
 */
#include "platform/appkit/PageSetup.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

#include "platform/framework/Services.h"

namespace appkit {

namespace {

// A runner set in the framework's services stands in for the modal exec, and its result counts as
// the user's answer.
bool run(QDialog& dialog) {
    if (auto& runner = fw::services().pageSetupDialog) return runner(dialog);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

QPrinter& PageSetup::Printer() {
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

bool PageSetup::RunPageLayout(QWidget* parent) {
    QPageSetupDialog dialog(&Printer(), parent);
    dialog.setWindowTitle(QStringLiteral("ページ設定"));
    return run(dialog);
}

bool PageSetup::Print(const QTextDocument& document, QWidget* parent) {
    QPrintDialog dialog(&Printer(), parent);
    dialog.setWindowTitle(QStringLiteral("プリント"));
    if (!run(dialog)) return false;
    // print() pages a copy of the document at the printer's page size.
    document.print(&Printer());
    return true;
}

} // namespace appkit
