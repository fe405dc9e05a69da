#include "platform/richtext/PageBreaks.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace rt {

PageBreak PageBreakOf(const QTextBlock& block) {
    const QString text = block.text();
    const qsizetype at = text.indexOf(QChar(0x000C));
    if (at < 0) return PageBreak::None;
    return at == 0 ? PageBreak::Before : PageBreak::After;
}

void MarkPageBreaks(QTextDocument& doc) {
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    const bool modified = doc.isModified();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const PageBreak want = PageBreakOf(b);
        const QTextFormat::PageBreakFlags flags = want == PageBreak::Before  ? QTextFormat::PageBreak_AlwaysBefore
                                                  : want == PageBreak::After ? QTextFormat::PageBreak_AlwaysAfter
                                                                             : QTextFormat::PageBreak_Auto;
        QTextBlockFormat f = b.blockFormat();
        if (f.pageBreakPolicy() == flags) continue;
        f.setPageBreakPolicy(flags);
        QTextCursor(b).setBlockFormat(f);
    }
    doc.setModified(modified);
    doc.setUndoRedoEnabled(undo);
}

void BreakPagesForPrint(QTextDocument& copy) {
    copy.setUndoRedoEnabled(false);
    for (QTextBlock b = copy.begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        // A form feed that starts the block breaks before it already.
        const qsizetype at = text.indexOf(QChar(0x000C), 1);
        if (at < 0 || at + 1 >= text.size()) continue;
        QTextCursor c(b);
        c.setPosition(b.position() + int(at) + 1);
        QTextList* list = b.textList();
        c.insertBlock();
        // The text after the break goes on in the same paragraph, not as a new list item.
        if (list) list->remove(c.block());
        // b now ends at its form feed; the loop goes on with the rest, which may hold more.
    }
    MarkPageBreaks(copy);
    // A block that starts and ends with one breaks on both sides.
    for (QTextBlock b = copy.begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        if (text.size() < 2 || text.front() != QChar(0x000C) || text.back() != QChar(0x000C)) continue;
        QTextBlockFormat f = b.blockFormat();
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore | QTextFormat::PageBreak_AlwaysAfter);
        QTextCursor(b).setBlockFormat(f);
    }
}

} // namespace rt
