#include "platform/appkit/StylePasteboards.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/appkit/NSTextView.h"
#include "platform/appkit/SelectionFormat.h"
#include "platform/richtext/TabStops.h"

namespace appkit {

namespace {

// A style that says every property outright, so that pasting it also takes away
// what the target had and the source had not (bold from bold text, and so on).
QTextCharFormat complete(const QTextCharFormat& f, const QFont& base) {
    QTextCharFormat out;
    const QFont font = f.font().resolve(base);
    out.setFont(font, QTextCharFormat::FontPropertiesAll);
    // How a text with a long paragraph is shaped is the editor's, not the style's.
    out.clearProperty(QTextFormat::FontStyleStrategy);
    out.setFontUnderline(f.fontUnderline());
    out.setUnderlineStyle(f.underlineStyle());
    out.setVerticalAlignment(f.verticalAlignment());
    out.merge(SelectionFormat::styleOnly(f));
    return out;
}

} // namespace

void StylePasteboards::clear() {
    font_.reset();
    ruler_.reset();
}

void StylePasteboards::copyFont(const NSTextView& view) {
    if (!view.document()) return;
    font_ = complete(SelectionFormat::charFormat(view), view.document()->defaultFont());
}

bool StylePasteboards::pasteFont(NSTextView& view) {
    QTextDocument* doc = view.document();
    if (!font_ || !doc) return false;
    QTextCursor c = view.textCursor();
    if (!c.hasSelection()) {
        view.mergeTypingFormat(*font_);
        return true;
    }
    const int from = c.selectionStart(), to = c.selectionEnd();
    QTextCursor work(doc);
    work.beginEditBlock();
    // Run by run: each keeps what is not its look (a link, an image), and loses its own
    // colours when the copied style has none.
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const int s = std::max(from, frag.position()), e = std::min(to, frag.position() + frag.length());
            if (s >= e) continue;
            QTextCharFormat f = frag.charFormat();
            if (!font_->hasProperty(QTextFormat::ForegroundBrush)) f.clearForeground();
            if (!font_->hasProperty(QTextFormat::BackgroundBrush)) f.clearBackground();
            f.merge(*font_);
            work.setPosition(s);
            work.setPosition(e, QTextCursor::KeepAnchor);
            work.setCharFormat(f);
        }
    }
    work.endEditBlock();
    return true;
}

void StylePasteboards::copyRuler(const NSTextView& view) {
    if (!view.document()) return;
    QTextBlockFormat f = SelectionFormat::rulerOnly(SelectionFormat::blockFormat(view));
    // Said outright, so that pasting also resets what the target paragraph set.
    QTextBlockFormat out;
    out.setAlignment(f.alignment());
    out.setLeftMargin(f.leftMargin());
    out.setRightMargin(f.rightMargin());
    out.setTopMargin(f.topMargin());
    out.setBottomMargin(f.bottomMargin());
    out.setTextIndent(f.textIndent());
    out.setIndent(f.indent());
    rt::SetTabStops(out, rt::TabStops(f), nullptr);
    out.setLineHeight(f.lineHeight(), f.lineHeightType());
    out.merge(f);
    ruler_ = out;
}

bool StylePasteboards::pasteRuler(NSTextView& view) {
    if (!ruler_ || !view.document()) return false;
    const QTextBlockFormat copied = *ruler_;
    const QTextDocument* doc = view.document();
    SelectionFormat::editBlocks(view, [&copied, doc](QTextBlockFormat& f) {
        f.merge(copied);
        rt::RealignTabStops(f, doc);   // the stops stay where they were; this paragraph's indents may differ
    });
    return true;
}

} // namespace appkit
