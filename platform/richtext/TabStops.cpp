/*
 * Keeps a paragraph's tab stops twice in one block format: as given, under a property of its own,
 * and shifted by the first line's start for Qt's layout. Setting writes both, and reading prefers
 * the property, falling back to Qt's own positions for formats that never went through here. Any
 * change of indents makes the shifted copy stale until it is realigned.
 */
#include "platform/richtext/TabStops.h"

#include <QTextDocument>
#include <QTextList>
#include <QVariant>

namespace rt {

namespace {

QList<QVariant> toVariants(const QList<QTextOption::Tab>& tabs) {
    QList<QVariant> out;
    out.reserve(tabs.size());
    for (const QTextOption::Tab& t : tabs) out.append(QVariant::fromValue(t));
    return out;
}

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
    QList<QTextOption::Tab> shifted = stops;
    // With a left margin of 40 and a text indent of -20 outside a list, the line starts at 20, so
    // a stop at 100 becomes 80.
    for (QTextOption::Tab& t : shifted) t.position -= start;
    f.setTabPositions(shifted);
}

void RealignTabStops(QTextBlockFormat& f, const QTextDocument* doc) {
    if (f.hasProperty(kTabStopsProperty) || f.hasProperty(QTextFormat::TabPositions)) SetTabStops(f, TabStops(f), doc);
}

} // namespace rt
