#pragma once
// The one page setup of the application: the page layout panel (NSApplication's
// runPageLayout:) changes it, and printing (the text view's print:) uses it.
#include <functional>

class QDialog;
class QPrinter;
class QTextDocument;
class QWidget;

namespace appkit {

class PageSetup {
public:
    // The shared printer and its page layout, made on first use.
    static QPrinter& Printer();
    // Shows the page layout panel; true when the user accepted it.
    static bool RunPageLayout(QWidget* parent);
    // Shows the print panel and prints the document paged by the page setup;
    // true when it was printed.
    static bool Print(const QTextDocument& document, QWidget* parent);
};

} // namespace appkit
