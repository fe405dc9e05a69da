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

} // namespace rt
