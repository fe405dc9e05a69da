/*
 * Translates between TextStyle and Qt's character formats, and applies a style to a whole
 * document. A member left unset adds no property to the format, so merging it changes only what
 * was asked for.
 */
#include "platform/framework/TextStyleFormat.h"

#include <QTextCursor>
#include <QTextDocument>

#include "platform/framework/QtColor.h"

namespace fw {

QTextCharFormat FormatOf(const TextStyle& s) {
    QTextCharFormat f;
    if (s.font) f.setFontFamilies({QString::fromStdString(*s.font)});
    if (s.size && *s.size > 0) f.setFontPointSize(*s.size);
    // False sets the normal weight explicitly; leaving it out would not turn bold off in a merge.
    if (s.bold) f.setFontWeight(*s.bold ? QFont::Bold : QFont::Normal);
    if (s.italic) f.setFontItalic(*s.italic);
    if (s.underline) f.setFontUnderline(*s.underline);
    if (s.color) f.setForeground(ToQColor(*s.color));
    return f;
}

TextStyle StyleOf(const QTextCharFormat& f, const QFont& fallback) {
    TextStyle s;
    const QStringList families = f.fontFamilies().toStringList();
    s.font = families.isEmpty() ? fallback.family().toStdString() : families.first().toStdString();
    s.size = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : fallback.pointSizeF();
    // Heavier weights than Bold also read as bold, while DemiBold does not.
    s.bold = f.fontWeight() >= QFont::Bold;
    s.italic = f.fontItalic();
    s.underline = f.fontUnderline();
    if (f.hasProperty(QTextFormat::ForegroundBrush)) s.color = FromQColor(f.foreground().color());
    return s;
}

QTextCharFormat ApplyToDocument(QTextDocument& doc, const TextStyle& s) {
    // The default font serves text without a font of its own and an empty document, where the
    // merge below finds no text to change.
    QFont def = doc.defaultFont();
    if (s.font) def.setFamilies({QString::fromStdString(*s.font)});
    if (s.size && *s.size > 0) def.setPointSizeF(*s.size);
    doc.setDefaultFont(def);
    const QTextCharFormat f = FormatOf(s);
    QTextCursor all(&doc);
    all.select(QTextCursor::Document);
    all.mergeCharFormat(f);
    return f;
}

} // namespace fw
