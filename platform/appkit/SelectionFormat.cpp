/*
 * Reads and changes the character, paragraph and list formats at a view's selection. Each function
 * that takes a view works on the view's text cursor and stops at once when that cursor is null;
 * the writers group their changes in one edit block. Paragraph changes pass through editBlocks,
 * which lends each format to a callback, while setList walks the same paragraphs to change list
 * membership. The remaining functions convert line heights or filter a format's properties and
 * touch no document.
 */
#include "platform/appkit/SelectionFormat.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <cmath>

#include "platform/appkit/NSTextView.h"
#include "platform/richtext/QtListFormats.h"
#include "platform/richtext/TabStops.h"

namespace appkit {

namespace {

// The ranges rely on the numbering of QTextFormat::Property. The second also takes in vertical
// alignment and the text outline; anchors and tooltips fall outside all of them.
bool isStyleProperty(int p) {
    return (p >= QTextFormat::FirstFontProperty && p <= QTextFormat::LastFontProperty) ||
           (p >= QTextFormat::TextUnderlineColor && p <= QTextFormat::TextUnderlineStyle) ||
           (p >= QTextFormat::TextSuperScriptBaseline && p <= QTextFormat::TextBaselineOffset) ||
           p == QTextFormat::ForegroundBrush || p == QTextFormat::BackgroundBrush;
}

// Margins, indents, line height and tab positions lie inside the block range. The object index
// that ties a paragraph to its list lies outside, so a copied ruler cannot carry list membership.
bool isRulerProperty(int p) {
    return (p >= QTextFormat::BlockAlignment && p <= QTextFormat::BlockTrailingHorizontalRulerWidth) ||
           p == QTextFormat::LayoutDirection || p == rt::kTabStopsProperty;
}

} // namespace

QTextCharFormat SelectionFormat::charFormat(const NSTextView& view) {
    const QTextCursor c = view.textCursor();
    if (c.isNull()) return {};
    if (!c.hasSelection()) return view.typingFormat();
    QTextCursor first(c.document());
    // QTextCursor::charFormat() describes the character before the cursor, hence the extra 1: for
    // a selection from 5 to 9 the cursor stands at 6 and gives the format of the character at 5.
    first.setPosition(c.selectionStart() + 1);
    return first.charFormat();
}

void SelectionFormat::mergeChar(NSTextView& view, const QTextCharFormat& f) {
    QTextCursor c = view.textCursor();
    if (c.isNull()) return;
    if (!c.hasSelection()) {
        view.mergeTypingFormat(f);
        return;
    }
    c.beginEditBlock();
    c.mergeCharFormat(f);
    c.endEditBlock();
}

QTextBlockFormat SelectionFormat::blockFormat(const NSTextView& view) {
    const QTextCursor c = view.textCursor();
    if (c.isNull()) return {};
    return c.document()->findBlock(c.selectionStart()).blockFormat();
}

void SelectionFormat::editBlocks(NSTextView& view, const std::function<void(QTextBlockFormat&)>& edit) {
    QTextCursor c = view.textCursor();
    if (c.isNull()) return;
    QTextDocument* doc = c.document();
    const int from = c.selectionStart(), to = c.selectionEnd();
    QTextCursor work(doc);
    work.beginEditBlock();
    // With paragraphs at 0, 10 and 20, a selection from 3 to 20 edits those at 0 and 10, then
    // stops because the next one starts exactly at the end. A caret edits just its own paragraph.
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
        QTextBlockFormat f = b.blockFormat();
        edit(f);
        work.setPosition(b.position());
        // This replaces the whole format. What edit leaves alone survives because f began as a
        // full copy.
        work.setBlockFormat(f);
        // A selection that ends right at a paragraph's start leaves that paragraph alone.
        if (to == from) break;
        if (b.next().isValid() && b.next().position() == to) break;
    }
    work.endEditBlock();
}

void SelectionFormat::setList(NSTextView& view, const std::optional<QTextListFormat>& list) {
    QTextCursor c = view.textCursor();
    if (c.isNull()) return;
    QTextDocument* doc = c.document();
    const int from = c.selectionStart(), to = c.selectionEnd();
    std::vector<QTextBlock> blocks;
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
        blocks.push_back(b);
        if (to == from || (b.next().isValid() && b.next().position() == to)) break;
    }
    if (blocks.empty()) return;
    QTextCursor work(doc);
    work.beginEditBlock();
    if (!list) {
        for (const QTextBlock& b : blocks) {
            if (QTextList* l = b.textList()) {
                l->remove(b);
                // Read after remove(), so that writing it back does not restore the membership.
                // Removal leaves the list's indent on the paragraph, which the zero clears.
                QTextBlockFormat f = b.blockFormat();
                f.setIndent(0);
                work.setPosition(b.position());
                work.setBlockFormat(f);
            }
        }
    } else if (QTextList* existing = blocks.front().textList()) {
        // The list goes on in the new style and takes in the rest of the selection.
        rt::RestyleList(*existing, *list);
        for (const QTextBlock& b : blocks)
            if (b.textList() != existing) {
                if (QTextList* other = b.textList()) other->remove(b);
                existing->add(b);
            }
    } else {
        // A new list is made when the first paragraph has none, even if later ones do; those leave
        // their lists to join this one. An indent of zero or less becomes 1.
        QTextListFormat f = *list;
        if (f.indent() <= 0) f.setIndent(1);
        work.setPosition(blocks.front().position());
        QTextList* made = work.createList(f);
        for (size_t i = 1; i < blocks.size(); ++i) {
            if (QTextList* other = blocks[i].textList()) other->remove(blocks[i]);
            made->add(blocks[i]);
        }
    }
    work.endEditBlock();
}

std::optional<QTextListFormat> SelectionFormat::listFormat(const NSTextView& view) {
    const QTextCursor c = view.textCursor();
    if (c.isNull()) return std::nullopt;
    if (QTextList* l = c.document()->findBlock(c.selectionStart()).textList()) return rt::ShownListFormat(*l);
    return std::nullopt;
}

// Qt keeps a proportional height in percent, so 150 reads as 1.5. Fixed, minimum and other kinds
// of height read as 1.0.
double SelectionFormat::lineSpacing(const QTextBlockFormat& f) {
    if (f.lineHeightType() == QTextBlockFormat::ProportionalHeight && f.lineHeight() > 0) return f.lineHeight() / 100.0;
    return 1.0;
}

// A multiple of zero or less leaves f as it was. One within 1e-6 of 1.0 is stored as single
// height, and 1.5 is stored as 150 percent.
void SelectionFormat::setLineSpacing(QTextBlockFormat& f, double multiple) {
    if (multiple <= 0) return;
    if (std::abs(multiple - 1.0) < 1e-6) f.setLineHeight(0, QTextBlockFormat::SingleHeight);
    else f.setLineHeight(multiple * 100.0, QTextBlockFormat::ProportionalHeight);
}

// Properties that f does not set stay unset in the result, so merging it into another format
// leaves those of the target alone.
QTextCharFormat SelectionFormat::styleOnly(const QTextCharFormat& f) {
    QTextCharFormat out;
    const auto props = f.properties();
    for (auto it = props.begin(); it != props.end(); ++it)
        if (isStyleProperty(it.key())) out.setProperty(it.key(), it.value());
    return out;
}

QTextBlockFormat SelectionFormat::rulerOnly(const QTextBlockFormat& f) {
    QTextBlockFormat out;
    const auto props = f.properties();
    for (auto it = props.begin(); it != props.end(); ++it)
        if (isRulerProperty(it.key())) out.setProperty(it.key(), it.value());
    return out;
}

} // namespace appkit
