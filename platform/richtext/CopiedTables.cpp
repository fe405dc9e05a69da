/*
 * Rewrites the opening tag of each table cell in a piece of HTML and copies everything between
 * those tags unchanged. TablesForOtherReaders finds the tags and joins the result; cellTag works
 * on one tag alone, reading its style attribute and giving back the new tag.
 */
#include "platform/richtext/CopiedTables.h"

#include <QRegularExpression>

namespace rt {

namespace {

// A tag without a style attribute only gains valign="top".
QString cellTag(const QString& tag) {
    static const QRegularExpression styleAttr(QStringLiteral("style=\"([^\"]*)\""));
    const QRegularExpressionMatch sm = styleAttr.match(tag);
    QString style = sm.hasMatch() ? sm.captured(1) : QString();
    static const QRegularExpression align(QStringLiteral("vertical-align:\\s*(middle|bottom|top)"));
    const QRegularExpressionMatch am = align.match(style);
    const QString valign = am.hasMatch() ? am.captured(1) : QStringLiteral("top");   // Qt's own default
    for (const char* side : {"top", "right", "bottom", "left"}) {
        const QString name = QStringLiteral("border-") + QLatin1String(side);
        const QRegularExpression width(QStringLiteral("\\s*%1:\\s*([0-9.]+px);").arg(name));
        const QRegularExpression colour(QStringLiteral("\\s*%1-color:\\s*(#[0-9a-fA-F]+);").arg(name));
        const QRegularExpression kind(QStringLiteral("\\s*%1-style:\\s*([a-z-]+);").arg(name));
        const QRegularExpressionMatch k = kind.match(style);
        // A side without a style property is left as it stands, even if it has a width or a
        // colour.
        if (!k.hasMatch()) continue;
        const QRegularExpressionMatch w = width.match(style);
        const QRegularExpressionMatch c = colour.match(style);
        // "border-top:1px; border-top-color:#000000; border-top-style:solid;" becomes "
        // border-top:1px solid #000000;". For "none" the three properties go and nothing replaces
        // them.
        const QString rule = k.captured(1) == QLatin1String("none")
                                 ? QString()
                                 : QStringLiteral(" %1:%2 %3%4;").arg(name, w.hasMatch() ? w.captured(1) : QStringLiteral("1px"),
                                                                    k.captured(1), c.hasMatch() ? u' ' + c.captured(1) : QString());
        style.remove(width).remove(colour).remove(kind);
        style += rule;
    }
    QString out = tag;
    // The offsets of the match belong to the tag as it came in, so the style is replaced before
    // the insertion below shifts the text.
    if (sm.hasMatch()) out.replace(sm.capturedStart(0), sm.capturedLength(0), QStringLiteral("style=\"%1\"").arg(style));
    out.insert(3, QStringLiteral(" valign=\"%1\"").arg(valign));
    return out;
}

} // namespace

QString TablesForOtherReaders(const QString& html) {
    if (!html.contains(QLatin1String("<td"))) return html;
    // The lookahead wants a space or ">" after "<td", so a longer element name is not taken for a
    // cell, and cellTag can insert its attribute at offset 3.
    static const QRegularExpression td(QStringLiteral("<td(?=[ >])[^>]*>"));
    QString out;
    out.reserve(html.size() + html.size() / 16);
    qsizetype at = 0;
    // at is the end of the last cell tag handled; the text from there to the next match is copied
    // first, and what follows the final match after the loop.
    for (auto it = td.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(html).mid(at, m.capturedStart() - at);
        out += cellTag(m.captured(0));
        at = m.capturedEnd();
    }
    out += QStringView(html).mid(at);
    return out;
}

} // namespace rt
