#include "platform/appkit/PageSetup.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace appkit {

namespace {

std::function<bool(QDialog&)>& runner() {
    static std::function<bool(QDialog&)> r;
    return r;
}

bool run(QDialog& dialog) {
    if (runner()) return runner()(dialog);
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

void PageSetup::SetDialogRunnerForTesting(std::function<bool(QDialog&)> r) { runner() = std::move(r); }

} // namespace appkit
