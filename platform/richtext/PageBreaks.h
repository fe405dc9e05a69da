#pragma once
// Page breaks in the editor's document: a form feed (U+000C) in the text, as the
// model keeps it. Qt breaks pages only between blocks, so a block that starts with
// one breaks before itself, and a block with one later in it breaks after itself.
class QTextBlock;
class QTextDocument;

namespace rt {

enum class PageBreak { None, Before, After };

PageBreak PageBreakOf(const QTextBlock& block);

// Gives every block the page-break policy its text asks for (for printing and paging).
void MarkPageBreaks(QTextDocument& doc);

// For a copy that is printed: a block with a form feed inside it is split after each
// one, so the text after a break starts the next page, then every block is marked.
// The editor's own document is never split (that would add paragraphs to the file).
void BreakPagesForPrint(QTextDocument& copy);

} // namespace rt
