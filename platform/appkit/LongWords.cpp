#include "platform/appkit/LongWords.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>

namespace appkit {

namespace {

// A space after which a line may always break; no-break spaces join words instead.
bool breaksAfter(QChar c) {
    const char16_t u = c.unicode();
    if (u == u'\t' || u == u'\n' || u == u'\r' || u == QChar::LineSeparator || u == QChar::ParagraphSeparator) return true;
    return c.category() == QChar::Separator_Space && u != 0x00A0 && u != 0x2007 && u != 0x202F;
}

bool stretchHoldsUnbreakable(QStringView stretch, int longest) {
    // The same rules as the layout's. The stretch starts and ends at a break, so its
    // edges lose no context that would matter.
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, stretch.data(), int(stretch.size()));
    qsizetype last = 0;
    for (qsizetype at = lines.toNextBoundary(); at >= 0; at = lines.toNextBoundary()) {
        if (at - last >= longest) return true;
        last = at;
    }
    return stretch.size() - last >= longest;
}

} // namespace

bool HoldsUnbreakable(QStringView text, int longest) {
    if (longest <= 0) return true;
    if (text.size() < longest) return false;
    // Spaces cut the text into stretches cheaply; only a stretch long enough to hold such a
    // word (Japanese text is one stretch between its spaces) goes through the full rules.
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !breaksAfter(text[i])) continue;
        if (i - start >= longest && stretchHoldsUnbreakable(text.mid(start, i - start), longest)) return true;
        start = i + 1;
    }
    return false;
}

namespace {

void wrapAnywhere(QTextDocument& doc, bool anywhere) {
    QTextOption o = doc.defaultTextOption();
    const QTextOption::WrapMode mode = anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (o.wrapMode() == mode) return;   // setting it lays the whole text out again
    o.setWrapMode(mode);
    doc.setDefaultTextOption(o);
}

} // namespace

bool WrapsAnywhere(const QTextDocument& doc) { return doc.defaultTextOption().wrapMode() == QTextOption::WrapAnywhere; }

void FitWrapToWords(QTextDocument& doc) {
    bool any = false;
    for (QTextBlock b = doc.begin(); b.isValid() && !any; b = b.next())
        any = b.length() > kLongWord && HoldsUnbreakable(b.text(), kLongWord);
    wrapAnywhere(doc, any);
}

void FitWrapToChange(QTextDocument& doc, int at, int added) {
    if (WrapsAnywhere(doc)) return;
    const int end = at + std::max(0, added);
    for (QTextBlock b = doc.findBlock(at); b.isValid() && b.position() <= end; b = b.next()) {
        if (b.length() <= kLongWord) continue;
        // A long word that takes in the change reaches at most its length beyond it.
        QTextCursor near(&doc);
        near.setPosition(b.position() + std::max(0, at - b.position() - kLongWord));
        near.setPosition(b.position() + std::min(b.length() - 1, end - b.position() + kLongWord), QTextCursor::KeepAnchor);
        if (HoldsUnbreakable(near.selectedText(), kLongWord)) return wrapAnywhere(doc, true);
    }
}

} // namespace appkit
