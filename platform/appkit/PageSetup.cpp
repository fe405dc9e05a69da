#include "platform/appkit/PageSetup.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

#include "platform/framework/Services.h"
#include "platform/richtext/PageBreaks.h"

#include <memory>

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
    // A copy of the document, paged at the printer's page size, breaking pages at
    // the form feeds its text holds now (split there, so the text after one starts a page).
    // Its parent is the original, where the copy finds the pictures.
    std::unique_ptr<QTextDocument> copy(document.clone(const_cast<QTextDocument*>(&document)));
    rt::BreakPagesForPrint(*copy);
    copy->print(&Printer());
    return true;
}

} // namespace appkit
