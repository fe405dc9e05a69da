/*
 * Finds, selects, replaces and highlights the matches of one search string in a text view. The
 * string, its replacement and the options are shared by all finders, while each finder keeps its
 * own list of matches in cache_. Searching, replacing and painting go through refresh, which
 * rebuilds that list only when the text, the string or a matching option has changed. Matches are
 * sorted and never overlap, and the searches and the painting rely on that.
 */
#include "platform/appkit/TextFinder.h"

#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "platform/appkit/EditorView.h"
#include "platform/appkit/NSTextView.h"
#include "platform/appkit/TextGeometry.h"
#include "platform/appkit/WordBreaks.h"
#include "platform/objc/MessageSend.h"

namespace appkit {

namespace {

objc::NSUInteger endOf(objc::NSRange r) { return r.location + r.length; }

} // namespace

// Handed out by reference, so a caller writes straight into the shared string and no finder is
// told. Each one notices in refresh, by comparing with its cachedFor_.
QString& TextFinder::findString() {
    static QString s;
    return s;
}

QString& TextFinder::replaceString() {
    static QString s;
    return s;
}

FindOptions& TextFinder::options() {
    static FindOptions o;
    return o;
}

void TextFinder::refresh() {
    const FindOptions& o = options();
    // wraps is not compared: it decides where find goes after the last match, not what matches.
    if (!stale_ && cachedFor_ == findString() && cachedOptions_.caseSensitive == o.caseSensitive &&
        cachedOptions_.wholeWords == o.wholeWords)
        return;
    cache_.clear();
    cachedFor_ = findString();
    cachedOptions_ = o;
    stale_ = false;
    const QString& needle = cachedFor_;
    if (needle.isEmpty()) return;
    const QString& text = view_.string();
    const Qt::CaseSensitivity cs = o.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The search resumes after the whole needle, so matches cannot overlap: "aa" in "aaaa" gives 0
    // and 2, not 1. An empty needle would never advance, hence the return above.
    for (qsizetype at = text.indexOf(needle, 0, cs); at >= 0; at = text.indexOf(needle, at + needle.size(), cs)) {
        const qsizetype end = at + needle.size();
        if (o.wholeWords && !WordBreaks::isWholeWords(text, int(at), int(end))) continue;
        cache_.push_back({objc::NSUInteger(at), objc::NSUInteger(needle.size())});
    }
}

std::vector<objc::NSRange> TextFinder::matches() {
    refresh();
    return cache_;
}

std::vector<objc::NSRange> TextFinder::matchesIn(objc::NSRange range) {
    refresh();
    std::vector<objc::NSRange> out;
    // A match only partly inside the range is left out, so replaceAll in a selection changes
    // nothing outside it.
    for (const objc::NSRange& m : cache_)
        if (m.location >= range.location && endOf(m) <= endOf(range)) out.push_back(m);
    return out;
}

void TextFinder::show(objc::NSRange r) {
    view_.setSelectedRange(r);
    objc::msgSend<void>(&view_, objc::sel_registerName("scrollRangeToVisible:"), r);
    // paint colours the match equal to the selection differently, so the old and the new one both
    // need redrawing.
    if (EditorView* e = view_.editor()) e->viewport()->update();
}

bool TextFinder::find(bool forward) {
    refresh();
    if (cache_.empty()) return false;
    const objc::NSRange sel = view_.selectedRange();
    const objc::NSRange* hit = nullptr;
    if (forward) {
        // Starting at the selection's end steps off the match selected now. With a bare caret at
        // 5, a match starting at 5 is still taken.
        auto it = std::find_if(cache_.begin(), cache_.end(), [&](const objc::NSRange& m) { return m.location >= endOf(sel); });
        if (it != cache_.end()) hit = &*it;
        else if (options().wraps) hit = &cache_.front();
    } else {
        auto it = std::find_if(cache_.rbegin(), cache_.rend(), [&](const objc::NSRange& m) { return endOf(m) <= sel.location; });
        if (it != cache_.rend()) hit = &*it;
        else if (options().wraps) hit = &cache_.back();
    }
    if (!hit) return false;
    show(*hit);
    return true;
}

bool TextFinder::findFrom(objc::NSUInteger position) {
    refresh();
    if (cache_.empty()) return false;
    auto it = std::find_if(cache_.begin(), cache_.end(), [&](const objc::NSRange& m) { return m.location >= position; });
    if (it == cache_.end()) {
        if (!options().wraps) return false;
        it = cache_.begin();
    }
    show(*it);
    return true;
}

bool TextFinder::isMatch(objc::NSRange r) {
    refresh();
    return r.length > 0 && std::find(cache_.begin(), cache_.end(), r) != cache_.end();
}

bool TextFinder::replace() {
    if (!view_.flag(TextViewSetting::Editable)) return false;
    const objc::NSRange sel = view_.selectedRange();
    if (!isMatch(sel)) return false;
    QTextCursor c = view_.textCursor();
    c.beginEditBlock();
    // insertText takes the place of the selection and leaves the caret after the new text, so the
    // find in replaceAndFind starts behind the replacement, not inside it.
    c.insertText(replaceString());
    c.endEditBlock();
    view_.setTextCursor(c);
    stale_ = true;
    return true;
}

bool TextFinder::replaceAndFind() {
    const bool replaced = replace();
    const bool found = find(true);
    return replaced || found;
}

int TextFinder::replaceAll(bool inSelection) {
    if (!view_.flag(TextViewSetting::Editable) || !view_.document()) return 0;
    const objc::NSRange sel = view_.selectedRange();
    // A copy, so the edits below cannot disturb the list being walked, even if cache_ is rebuilt
    // meanwhile.
    const std::vector<objc::NSRange> targets = inSelection ? matchesIn(sel) : matches();
    if (targets.empty()) return 0;
    QTextCursor c(view_.document());
    c.beginEditBlock();
    // From the end, so the places still to change do not move.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        c.setPosition(int(it->location));
        c.setPosition(int(endOf(*it)), QTextCursor::KeepAnchor);
        c.insertText(replaceString());
    }
    c.endEditBlock();
    stale_ = true;
    if (inSelection) {
        // Keeps the same stretch selected. Two matches of "cat" replaced by "horse" in a selection
        // of 10 add 2 * (5 - 3) = 4, giving 14. The sum is signed because a shorter replacement
        // makes it negative.
        const qsizetype grown = qsizetype(targets.size()) * (replaceString().size() - findString().size());
        view_.setSelectedRange({sel.location, objc::NSUInteger(std::max<qsizetype>(0, qsizetype(sel.length) + grown))});
    } else {
        QTextCursor caret = view_.textCursor();
        caret.clearSelection();
        view_.setTextCursor(caret);
    }
    return int(targets.size());
}

int TextFinder::selectAll(bool inSelection) {
    const std::vector<objc::NSRange> found = inSelection ? matchesIn(view_.selectedRange()) : matches();
    if (found.empty()) return 0;
    const objc::NSUInteger from = found.front().location, to = endOf(found.back());
    show({from, to - from});
    setHighlighting(true);
    return int(found.size());
}

bool TextFinder::useSelectionForFind() {
    const objc::NSRange sel = view_.selectedRange();
    if (sel.length == 0) return false;
    findString() = view_.string().mid(qsizetype(sel.location), qsizetype(sel.length));
    stale_ = true;
    return true;
}

void TextFinder::setHighlighting(bool on) {
    if (highlighting_ == on) return;
    highlighting_ = on;
    if (EditorView* e = view_.editor()) e->viewport()->update();
}

void TextFinder::paint(QPainter& p, const QRectF& rect) {
    if (!highlighting_ || findString().isEmpty()) return;
    refresh();
    if (cache_.empty()) return;
    const objc::NSRange sel = view_.selectedRange();
    // The decorations effect draws the text with this same painter next, so the multiply mode must
    // not outlast this call.
    p.save();
    // Multiplied in, the colour lies under the letters like a highlighter's.
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.setPen(Qt::NoPen);
    TextGeometry::forVisibleBlocks(view_.document(), rect, [&](const QTextBlock& b) {
        const objc::NSUInteger start = objc::NSUInteger(b.position()), end = start + objc::NSUInteger(b.length());
        // As matches are sorted and do not overlap, their ends rise too, and halving finds the
        // first one that ends after the block's start.
        auto it = std::lower_bound(cache_.begin(), cache_.end(), start,
                                   [](const objc::NSRange& m, objc::NSUInteger v) { return endOf(m) <= v; });
        for (; it != cache_.end() && it->location < end; ++it) {
            const bool current = *it == sel;
            p.setBrush(current ? QColor(255, 170, 40) : QColor(255, 236, 110));
            // Clipped to the block and made relative to it: a match from 8 to 13 in a block
            // starting at 10 gives 0 to 3. The max comes before the subtraction because the values
            // are unsigned.
            const int s = int(std::max(it->location, start) - start), e = int(std::min(endOf(*it), end) - start);
            for (const QRectF& r : TextGeometry::rangeRects(b, s, e, rect)) p.drawRect(r);
        }
    });
    p.restore();
}

} // namespace appkit
