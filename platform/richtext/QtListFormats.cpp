#include "platform/richtext/QtListFormats.h"
#include "platform/richtext/CopiedTables.h"
#include "platform/richtext/QtFormats.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QPainter>
#include <QTextBlock>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <unordered_map>
#include <vector>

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
        if (l.start != 1) {
            // Qt counts every list from 1: a list that starts elsewhere has its numbers drawn
            q.setProperty(ListChunkStyle, int(q.style()));
            q.setStyle(QTextListFormat::ListStyleUndefined);
        }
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
    const int style = q.hasProperty(ListChunkStyle) ? q.intProperty(ListChunkStyle) : q.style();
    switch (style) {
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

namespace {

// The number a list's first item has (every piece of a list carries it).
int listStart(const QTextListFormat& f) {
    return f.hasProperty(ListStart) ? f.intProperty(ListStart) : 1;
}

bool numbered(int style) {
    return style == QTextListFormat::ListDecimal || style == QTextListFormat::ListLowerAlpha ||
           style == QTextListFormat::ListUpperAlpha || style == QTextListFormat::ListLowerRoman ||
           style == QTextListFormat::ListUpperRoman;
}

// The marker text as Qt writes it for the item'th item of a list of this format.
QString itemText(const QTextListFormat& f, int style, int item, Qt::LayoutDirection dir) {
    QString number;
    switch (style) {
    case QTextListFormat::ListDecimal: number = QString::number(item); break;
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha: {
        const char16_t base = style == QTextListFormat::ListUpperAlpha ? u'A' : u'a';
        for (int c = item; c > 0; c /= 26) {
            --c;
            number.prepend(QChar(char16_t(base + c % 26)));
        }
        break;
    }
    default: {
        if (item >= 5000) {
            number = QStringLiteral("?");
            break;
        }
        static const int values[] = {1000, 900, 500, 400, 100, 90, 50, 40, 10, 9, 5, 4, 1};
        static const char* const upper[] = {"M", "CM", "D", "CD", "C", "XC", "L", "XL", "X", "IX", "V", "IV", "I"};
        QString roman;
        for (int i = 0, n = item; i < 13; ++i)
            for (; n >= values[i]; n -= values[i]) roman += QLatin1String(upper[i]);
        number = style == QTextListFormat::ListLowerRoman ? roman.toLower() : roman;
    }
    }
    const QString prefix = f.hasProperty(QTextFormat::ListNumberPrefix) ? f.numberPrefix() : QString();
    const QString suffix = f.hasProperty(QTextFormat::ListNumberSuffix) ? f.numberSuffix() : QStringLiteral(".");
    return dir == Qt::RightToLeft ? suffix + number + prefix : prefix + number + suffix;
}

} // namespace

QTextListFormat NextListPiece(const QTextList& before) {
    QTextListFormat f = before.format();
    const int style = f.hasProperty(ListChunkStyle) ? f.intProperty(ListChunkStyle) : f.style();
    if (numbered(style)) {
        f.setProperty(ListChunkStyle, style);
        f.setStyle(QTextListFormat::ListStyleUndefined);
    }
    f.setProperty(ListChunkBefore, before.objectIndex());
    return f;
}

namespace {

// The piece before this one of a list in pieces, if it is there. A piece names one made
// before it, of the same list and level: a name from elsewhere (a copy from another
// document) leads nowhere, and the chain only goes down, so it ends.
const QTextList* pieceBefore(const QTextList* list) {
    const QTextListFormat f = list->format();
    const QVariant before = f.property(ListChunkBefore);
    if (!before.isValid()) return nullptr;
    const int index = before.toInt();
    if (index < 0 || index >= list->objectIndex()) return nullptr;
    const auto* piece = qobject_cast<const QTextList*>(list->document()->object(index));
    if (!piece) return nullptr;
    const QTextListFormat pf = piece->format();
    if (pf.property(ListGroup) != f.property(ListGroup) || pf.property(ListLevelProp) != f.property(ListLevelProp))
        return nullptr;
    return piece;
}

// The piece a list in pieces starts with (the list itself when it is whole).
const QTextList* firstPiece(const QTextList* list) {
    while (const QTextList* before = pieceBefore(list)) list = before;
    return list;
}

} // namespace

QTextListFormat ShownListFormat(const QTextList& list) {
    QTextListFormat f = list.format();
    if (f.hasProperty(ListChunkStyle)) f.setStyle(QTextListFormat::Style(f.intProperty(ListChunkStyle)));
    return f;
}

void RestyleList(QTextList& list, const QTextListFormat& style) {
    std::vector<QTextList*> pieces{&list};
    const QTextList* first = firstPiece(&list);
    if (first != &list || list.count() >= kListPiece) {
        // the other pieces: every list in the document that starts with the same piece
        pieces.clear();
        std::unordered_map<const QTextList*, bool> seen;
        for (QTextBlock b = list.document()->begin(); b.isValid(); b = b.next()) {
            QTextList* l = b.textList();
            if (!l || seen.count(l)) continue;
            const bool same = firstPiece(l) == first;
            seen.emplace(l, same);
            if (same) pieces.push_back(l);
        }
    }
    for (QTextList* piece : pieces) {
        QTextListFormat f = piece->format();
        const bool drawn = f.hasProperty(ListChunkBefore) || listStart(f) != 1;
        if (drawn && numbered(style.style())) {
            f.setStyle(QTextListFormat::ListStyleUndefined);
            f.setProperty(ListChunkStyle, int(style.style()));
        } else {
            f.setStyle(style.style());
            f.clearProperty(ListChunkStyle);
        }
        f.setNumberPrefix(style.numberPrefix());
        f.setNumberSuffix(style.numberSuffix());
        piece->setFormat(f);
    }
}

namespace {

// A numbered list that starts at another number than 1 carries its start through Qt's HTML
// writer, which has no start attribute, as its number prefix between these marks.
constexpr char16_t kStartMark = 0x2064;

bool startsElsewhere(const QTextList& l) {
    const QTextListFormat f = l.format();
    const int style = f.hasProperty(ListChunkStyle) ? f.intProperty(ListChunkStyle) : f.style();
    return numbered(style) && listStart(f) != 1;
}

// The start written where the prefix carries it: <ol start="N" ...>, the prefix as it was.
QString withStarts(QString html) {
    static const QRegularExpression marked(QStringLiteral("<ol ([^>]*-qt-list-number-prefix: ')\u2064(-?\\d+)\u2064"));
    return html.replace(marked, QStringLiteral("<ol start=\"\\2\" \\1"));
}

} // namespace

QString SelectionHtml(const QTextCursor& selection) {
    const QTextDocumentFragment fragment = selection.selection();
    const QTextDocument* doc = selection.document();
    bool pieces = false, starts = false;
    for (QTextBlock b = doc->findBlock(selection.selectionStart()); b.isValid() && b.position() <= selection.selectionEnd() && !pieces;
         b = b.next()) {
        pieces = b.textList() && b.textList()->format().hasProperty(ListChunkBefore);
        starts = starts || (b.textList() && startsElsewhere(*b.textList()));
    }
    if (!pieces && !starts) return TablesForOtherReaders(fragment.toHtml());
    // The copy in a document of its own, each piece in its style and those that go on
    // with the list before them marked, so that the list's end and start between them can
    // be taken out of the HTML; the first piece of a list carries its start.
    QTextDocument copy;
    copy.setDefaultFont(doc->defaultFont());
    QTextCursor(&copy).insertFragment(fragment);
    std::unordered_map<qint64, const QTextList*> lastOf;
    const QString mark = QStringLiteral("\u2063\u2063");
    for (QTextBlock b = copy.begin(); b.isValid(); b = b.next()) {
        QTextList* l = b.textList();
        if (!l || l->itemNumber(b) != 0) continue;
        QTextListFormat f = l->format();
        const qint64 key = qint64(f.intProperty(ListGroup)) * 16 + f.intProperty(ListLevelProp);
        const bool goesOn = f.hasProperty(ListChunkBefore) && lastOf.count(key);
        const bool start = !goesOn && startsElsewhere(*l);
        lastOf[key] = l;
        if (f.hasProperty(ListChunkStyle)) f.setStyle(QTextListFormat::Style(f.intProperty(ListChunkStyle)));
        f.clearProperty(ListChunkStyle);
        f.clearProperty(ListChunkBefore);
        if (goesOn) f.setNumberPrefix(mark + f.numberPrefix());
        if (start)
            f.setNumberPrefix(QChar(kStartMark) + QString::number(listStart(f)) + QChar(kStartMark) + f.numberPrefix());
        l->setFormat(f);
    }
    QString html = QTextDocumentFragment(&copy).toHtml();
    static const QRegularExpression join(QStringLiteral("</(ol|ul)>\\s*<\\1 [^>]*\u2063\u2063[^>]*>"));
    html.replace(join, QString());
    if (!html.contains(mark) || copy.blockCount() > kJoinedCopy) return TablesForOtherReaders(withStarts(html));
    // A piece that ends before an item of a deeper level: the lists joined for real (Qt's
    // own cost, that of the square of their length).
    std::unordered_map<qint64, QTextList*> whole;
    for (QTextBlock b = copy.begin(); b.isValid(); b = b.next()) {
        QTextList* piece = b.textList();
        if (!piece) continue;
        const QTextListFormat f = piece->format();
        const qint64 key = qint64(f.intProperty(ListGroup)) * 16 + f.intProperty(ListLevelProp);
        auto it = whole.find(key);
        if (it == whole.end()) {
            whole.emplace(key, piece);
            continue;
        }
        if (it->second == piece) continue;
        const int indent = b.blockFormat().indent();   // Qt adds the list's indent to a block it takes out
        piece->remove(b);
        QTextBlockFormat own = b.blockFormat();
        own.setIndent(indent);
        QTextCursor(b).setBlockFormat(own);
        it->second->add(b);
    }
    return TablesForOtherReaders(withStarts(QTextDocumentFragment(&copy).toHtml()));
}

namespace {

// The items in the pieces before each piece, by its object index, kept until the
// document changes: a paint near the end of a long list walks the chain once.
std::unordered_map<int, int>& itemsBefore(const QTextDocument* doc) {
    static std::unordered_map<const QTextDocument*, std::unordered_map<int, int>> all;
    auto it = all.find(doc);
    if (it == all.end()) {
        it = all.emplace(doc, std::unordered_map<int, int>{}).first;
        QObject::connect(doc, &QTextDocument::contentsChanged, [doc] { all[doc].clear(); });
        QObject::connect(doc, &QObject::destroyed, [doc] { all.erase(doc); });
    }
    return it->second;
}

int itemsBefore(const QTextList* list) {
    std::unordered_map<int, int>& known = itemsBefore(list->document());
    std::vector<const QTextList*> chain;
    int items = 0;
    for (const QTextList* piece = list; piece; piece = pieceBefore(piece)) {
        if (auto it = known.find(piece->objectIndex()); it != known.end()) {
            items = it->second + (piece == list ? 0 : piece->count());
            if (piece == list) return items;
            break;
        }
        chain.push_back(piece);
    }
    // from the first piece not known on to this one
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) items += (*(it - 1))->count();
        known[(*it)->objectIndex()] = items;
    }
    return items;
}

} // namespace

int ListItemNumber(const QTextBlock& block) {
    const QTextList* list = block.textList();
    if (!list) return 0;
    return listStart(list->format()) + itemsBefore(list) + list->itemNumber(block);
}

void DrawListNumber(QPainter& p, const QTextBlock& block, const QPointF& origin) {
    const QTextList* list = block.textList();
    if (!list || !list->format().hasProperty(ListChunkStyle)) return;
    const QTextListFormat lf = list->format();
    const int style = lf.intProperty(ListChunkStyle);
    const QTextLayout* layout = block.layout();
    if (!numbered(style) || !layout || layout->lineCount() == 0) return;
    // Placed and drawn as Qt places its own numbers: right-aligned a space before the first line.
    const QTextDocument* doc = block.document();
    QFont font = QTextCursor(block).charFormat().font();
    if (QPaintDevice* device = doc->documentLayout()->paintDevice()) font = QFont(font, device);
    const QFontMetrics metrics(font);
    const Qt::LayoutDirection dir = block.textDirection();
    const QString text = itemText(lf, style, ListItemNumber(block), dir);
    QPointF pos = origin.toPoint();
    const QRectF line = layout->lineAt(0).naturalTextRect();
    pos += line.topLeft().toPoint();
    if (dir == Qt::RightToLeft) pos.rx() += line.width();
    const qreal width = metrics.horizontalAdvance(text);
    const qreal space = metrics.horizontalAdvance(QLatin1Char(' '));
    const qreal left = dir == Qt::LeftToRight ? pos.x() - space - width : pos.x() + space;
    const QTextCharFormat cf = QTextCursor(block).charFormat();
    QTextLayout marker(text, font, doc->documentLayout()->paintDevice());
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setTextDirection(dir);
    marker.setTextOption(option);
    marker.beginLayout();
    QTextLine first = marker.createLine();
    if (first.isValid()) first.setLeadingIncluded(true);
    marker.endLayout();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QBrush fg = cf.foreground();
    p.setPen(QPen(fg.style() != Qt::NoBrush ? fg : QBrush(Qt::black), 0));
    marker.draw(&p, QPointF(left, pos.y()));
    p.restore();
}

} // namespace rt
