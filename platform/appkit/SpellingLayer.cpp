/*
 * Finds misspelt words paragraph by paragraph and turns them into wavy lines to paint. The answers
 * are kept as user data on each text block, stamped with the block's revision and length, and
 * misspellings() checks a block again when the stamp no longer fits. contentsChange can update a
 * long paragraph's answers in place, which spares it that full check. For painting, squiggles
 * measures the lines and draw strokes them.
 */
#include "platform/appkit/SpellingLayer.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>

#include "platform/appkit/TextGeometry.h"

namespace appkit {

namespace {

// Paragraphs longer than this are checked around each change only.
constexpr int kWholeCheckLength = 4000;
// How far around a change in a long paragraph words are looked at again.
constexpr int kAroundChange = 64;

// The block owns this object once setUserData has taken it. The ranges in bad count from the
// paragraph's start, in ascending order, which squiggles needs for its binary search.
class SpellingData : public QTextBlockUserData {
public:
    // Matches no real block, so fresh data gets its first check.
    int revision = -1;
    int length = -1;
    std::vector<SpellChecker::Range> bad;
};

SpellingData* dataOf(const QTextBlock& b) { return dynamic_cast<SpellingData*>(b.userData()); }

bool current(const SpellingData* d, const QTextBlock& b) {
    return d && d->revision == b.revision() && d->length == b.length();
}

void checkWhole(QTextBlock b, SpellingData* d) {
    d->bad = SpellChecker::Shared().misspellings(b.text());
    d->revision = b.revision();
    d->length = b.length();
}

// Peaks lie half the amplitude above and below y. With amplitude 2 the step is 3.2; from 0 to 9
// the points fall at 3.2, 6.4 and 9.6, the last pulled back to 9.
void wavyLine(QPainterPath& path, double left, double right, double y, double amplitude) {
    const double step = std::max(1.5, amplitude * 1.6);
    path.moveTo(left, y);
    bool up = true;
    for (double x = left + step; x < right + step * 0.5; x += step) {
        path.lineTo(std::min(x, right), y + (up ? -amplitude : amplitude) * 0.5);
        up = !up;
    }
}

} // namespace

SpellingLayer::SpellingLayer(QTextDocument* doc) : doc_(doc) {}

// The reference points into the block's own data, so a later check of that block changes what it
// shows.
const std::vector<SpellingLayer::Range>& SpellingLayer::misspellings(const QTextBlock& block) {
    static const std::vector<Range> none;
    if (!block.isValid()) return none;
    SpellingData* d = dataOf(block);
    if (!d) {
        if (block.userData()) return none;   // someone else's data: not ours to replace
        d = new SpellingData;
        const_cast<QTextBlock&>(block).setUserData(d);
    }
    if (!current(d, block)) checkWhole(block, d);
    return d->bad;
}

std::optional<SpellingLayer::Range> SpellingLayer::misspeltWordAt(int position) {
    const QTextBlock b = doc_->findBlock(position);
    if (!b.isValid()) return std::nullopt;
    const int at = position - b.position();
    for (const Range& r : misspellings(b))
        if (at >= r.start && at <= r.start + r.length) return Range{r.start + b.position(), r.length};
    return std::nullopt;
}

// A word that starts before from is passed over, even if it reaches beyond it.
std::optional<SpellingLayer::Range> SpellingLayer::nextMisspelling(int from) {
    for (QTextBlock b = doc_->findBlock(std::max(0, from)); b.isValid(); b = b.next()) {
        for (const Range& r : misspellings(b))
            if (r.start + b.position() >= from) return Range{r.start + b.position(), r.length};
    }
    return std::nullopt;
}

void SpellingLayer::contentsChange(int at, int removed, int added) {
    if (!enabled_) return;
    const QTextBlock b = doc_->findBlock(at);
    // A change across paragraphs, or in a short one, is checked whole when next asked.
    if (!b.isValid() || b.length() <= kWholeCheckLength || at + added > b.position() + b.length()) return;
    SpellingData* d = dataOf(b);
    // The stored length must be the one before this change: after typing one character into a
    // paragraph of length 5000, b.length() is 5001 and d->length must be 5000. Otherwise the old
    // stamp stays and misspellings() checks the whole paragraph.
    if (!d || d->revision < 0 || d->length != b.length() - added + removed) return;
    const int local = at - b.position();
    const int delta = added - removed;
    // For 3 characters added at 1000, words ending before 936 stay, a word at 1100 moves to 1103,
    // and those between are dropped to be looked up again.
    std::vector<Range> kept;
    for (const Range& r : d->bad) {
        if (r.start + r.length < local - kAroundChange) kept.push_back(r);
        else if (r.start > local + removed + kAroundChange) kept.push_back({r.start + delta, r.length});
    }
    // Look again from a space before the change to a space after it.
    const QString text = b.text();
    int from = std::max(0, local - kAroundChange);
    while (from > 0 && !text[from - 1].isSpace()) --from;
    int to = std::min(int(text.size()), local + added + kAroundChange);
    while (to < text.size() && !text[to].isSpace()) ++to;
    for (const Range& r : SpellChecker::Shared().misspellings(text, from, to)) kept.push_back(r);
    // Widening to the nearest spaces can reach words already kept, so the same range may appear
    // twice. Sorting puts equal ranges side by side, as unique needs.
    std::sort(kept.begin(), kept.end(), [](const Range& a, const Range& c) { return a.start < c.start; });
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    d->bad = std::move(kept);
    // The new stamp makes current() accept these answers without a full check.
    d->revision = b.revision();
    d->length = b.length();
}

std::vector<SpellingLayer::Squiggle> SpellingLayer::squiggles(const QRectF& rect, int caret) {
    std::vector<Squiggle> out;
    if (!enabled_) return out;
    TextGeometry::forVisibleBlocks(doc_, rect, [&](const QTextBlock& b) {
        // Only the misspellings on the lines shown: a long paragraph has thousands.
        const std::vector<Range>& bad = misspellings(b);
        const auto [from, to] = TextGeometry::textWithin(b, rect);
        // Starts at the first word that ends after from: with words at 0 to 4 and 10 to 14 and
        // from at 12, it is the second.
        auto r = std::lower_bound(bad.begin(), bad.end(), from,
                                  [](const Range& x, int at) { return x.start + x.length <= at; });
        for (; r != bad.end() && r->start < to; ++r) {
            if (b.position() + r->start + r->length == caret) continue;
            for (const auto& u : TextGeometry::rangeUnderlines(b, r->start, r->start + r->length, rect))
                out.push_back({u.left, u.right, u.baseline + std::max(1.5, u.descent * 0.45),
                               std::clamp(u.descent * 0.35, 1.5, 3.0)});
        }
    });
    return out;
}

void SpellingLayer::draw(QPainter& p, const std::vector<Squiggle>& lines) {
    if (lines.empty()) return;
    // One path for all: a stroke each would cost the painter's setting up each time.
    QPainterPath path;
    // Each wavy line begins with moveTo, so separate words are not joined.
    for (const Squiggle& s : lines) wavyLine(path, s.left, s.right, s.y, s.amplitude);
    p.save();
    QPen pen(QColor(230, 30, 30));
    pen.setWidthF(1.0);
    pen.setCosmetic(false);
    p.setPen(pen);
    // drawPath would otherwise fill the waves with the painter's current brush.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

void SpellingLayer::paint(QPainter& p, const QRectF& rect, int caret) { draw(p, squiggles(rect, caret)); }

} // namespace appkit
