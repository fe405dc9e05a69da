#include "platform/richtext/QtListFormats.h"
#include "platform/richtext/QtFormats.h"

namespace rt {

QTextListFormat ToQtListFormat(const ListLevel& l, int group, int level) {
    QTextListFormat q;
    switch (l.format) {
    case NumberFormat::Decimal: q.setStyle(QTextListFormat::ListDecimal); break;
    case NumberFormat::LowerAlpha: q.setStyle(QTextListFormat::ListLowerAlpha); break;
    case NumberFormat::UpperAlpha: q.setStyle(QTextListFormat::ListUpperAlpha); break;
    case NumberFormat::LowerRoman: q.setStyle(QTextListFormat::ListLowerRoman); break;
    case NumberFormat::UpperRoman: q.setStyle(QTextListFormat::ListUpperRoman); break;
    case NumberFormat::None: q.setStyle(QTextListFormat::ListStyleUndefined); break;
    case NumberFormat::Bullet:
        if (l.bullet == QStringLiteral("\u25e6")) q.setStyle(QTextListFormat::ListCircle);
        else if (l.bullet == QStringLiteral("\u25aa") || l.bullet == QStringLiteral("\u25a0")) q.setStyle(QTextListFormat::ListSquare);
        else if (l.bullet == QStringLiteral("\u2022") || l.bullet.isEmpty()) q.setStyle(QTextListFormat::ListDisc);
        else {
            // a bullet Qt has no style for (the hyphen bullet, a dash, a check mark) is drawn as itself
            q.setStyle(QTextListFormat::ListStyleUndefined);
            q.setProperty(ListDrawnMarker, true);
        }
        break;
    }
    q.setIndent(level + 1);
    if (l.format != NumberFormat::Bullet && l.format != NumberFormat::None) {
        q.setNumberPrefix(QString());
        q.setNumberSuffix(l.suffix);
    }
    q.setProperty(ListGroup, group);
    q.setProperty(ListLevelProp, level);
    q.setProperty(ListBullet, l.bullet);
    q.setProperty(ListStart, l.start);
    q.setProperty(ListIndent, l.indent);
    return q;
}

ListLevel FromQtListFormat(const QTextListFormat& q, int level) {
    ListLevel l;
    switch (q.style()) {
    case QTextListFormat::ListDecimal: l.format = NumberFormat::Decimal; break;
    case QTextListFormat::ListLowerAlpha: l.format = NumberFormat::LowerAlpha; break;
    case QTextListFormat::ListUpperAlpha: l.format = NumberFormat::UpperAlpha; break;
    case QTextListFormat::ListLowerRoman: l.format = NumberFormat::LowerRoman; break;
    case QTextListFormat::ListUpperRoman: l.format = NumberFormat::UpperRoman; break;
    case QTextListFormat::ListCircle: l.format = NumberFormat::Bullet; l.bullet = QStringLiteral("\u25e6"); break;
    case QTextListFormat::ListSquare: l.format = NumberFormat::Bullet; l.bullet = QStringLiteral("\u25aa"); break;
    case QTextListFormat::ListStyleUndefined:
        l.format = q.boolProperty(ListDrawnMarker) ? NumberFormat::Bullet : NumberFormat::None;
        break;
    case QTextListFormat::ListDisc: default: l.format = NumberFormat::Bullet; break;
    }
    if (q.hasProperty(ListBullet) && l.format == NumberFormat::Bullet) l.bullet = q.stringProperty(ListBullet);
    if (q.hasProperty(QTextFormat::ListNumberSuffix)) l.suffix = q.numberSuffix();
    l.start = q.hasProperty(ListStart) ? q.intProperty(ListStart) : 1;
    l.indent = q.hasProperty(ListIndent) ? q.intProperty(ListIndent) : 720 * (level + 1);
    return l;
}

} // namespace rt
