#include "platform/richtext/TabStops.h"

#include <QTextDocument>
#include <QTextList>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// The stops as a property. Paragraphs in a row mostly have the same stops: they share
// one list, so that a long row of stops is held once, not once per paragraph format.
QList<QVariant> toVariants(const QList<QTextOption::Tab>& tabs) {
    thread_local QList<QTextOption::Tab> lastTabs;
    thread_local QList<QVariant> last;
    if (tabs == lastTabs && last.size() == tabs.size()) return last;
    QList<QVariant> out;
    out.reserve(tabs.size());
    for (const QTextOption::Tab& t : tabs) out.append(QVariant::fromValue(t));
    lastTabs = tabs;
    last = out;
    return out;
}

// The layout is given at most this many stops of a paragraph (as many as Word keeps); the
// paragraph's own list keeps them all. The layout's copy depends on the indents, so it
// cannot be shared between paragraphs of different indents.
constexpr qsizetype kLayoutStops = 64;

} // namespace

QList<QTextOption::Tab> TabStops(const QTextBlockFormat& f) {
    if (!f.hasProperty(kTabStopsProperty)) return f.tabPositions();
    QList<QTextOption::Tab> out;
    for (const QVariant& v : f.property(kTabStopsProperty).toList()) out.append(v.value<QTextOption::Tab>());
    return out;
}

double FirstLineStart(const QTextBlockFormat& f, const QTextDocument* doc) {
    double levels = f.indent();
    if (doc) {
        if (auto* list = qobject_cast<QTextList*>(doc->objectForFormat(f))) levels += list->format().indent();
    }
    const double indentWidth = doc ? doc->indentWidth() : 40.0;
    return f.leftMargin() + f.textIndent() + levels * indentWidth;
}

void SetTabStops(QTextBlockFormat& f, const QList<QTextOption::Tab>& stops, const QTextDocument* doc) {
    // Set even when there are none, so that merging this format takes the target's stops away.
    f.setProperty(kTabStopsProperty, toVariants(stops));
    const double start = FirstLineStart(f, doc);
    // The layout measures from the line's start, so a stop at or left of it is never reached.
    QList<QTextOption::Tab> shifted;
    for (const QTextOption::Tab& t : stops) {
        if (t.position - start <= 0) continue;
        shifted.append(t);
        shifted.back().position -= start;
        if (shifted.size() == kLayoutStops) break;
    }
    // Under a hanging indent the left indent is a stop for the first line, as the other
    // readers of these files have it: "1.<tab>" puts the text at the indent.
    if (f.textIndent() < 0) {
        const double hang = -f.textIndent();
        auto at = std::lower_bound(shifted.begin(), shifted.end(), hang,
                                   [](const QTextOption::Tab& t, double p) { return t.position < p; });
        if (at == shifted.end() || std::abs(at->position - hang) > 0.5)
            shifted.insert(at, QTextOption::Tab(hang, QTextOption::LeftTab));
    }
    f.setTabPositions(shifted);
}

void RealignTabStops(QTextBlockFormat& f, const QTextDocument* doc) {
    if (f.hasProperty(kTabStopsProperty) || f.hasProperty(QTextFormat::TabPositions) || f.textIndent() < 0)
        SetTabStops(f, TabStops(f), doc);
}

} // namespace rt
