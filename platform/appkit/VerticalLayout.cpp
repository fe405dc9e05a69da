#include "platform/appkit/VerticalLayout.h"
#include "platform/richtext/QtFormats.h"
#include "platform/richtext/TextDocumentBridge.h"

#include <QApplication>
#include <QGlyphRun>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QRawFont>
#include <QScrollBar>
#include <QWheelEvent>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <vector>

#include "platform/appkit/EditorView.h"
#include "platform/appkit/NSTextView.h"
#include "platform/appkit/TextGeometry.h"

namespace appkit {

namespace {

// How far above the baseline the middle of an ideograph's em box lies, in ems.
constexpr double kEmMiddle = 0.38;

// Commas and full stops sit at the top right of their cell in vertical text.
bool isCornerMark(char32_t c) { return c == 0x3001 || c == 0x3002 || c == 0xFF0C || c == 0xFF0E; }

// Small kana move up and right a little.
bool isSmallKana(char32_t c) {
    static const char32_t small[] = {0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E,
                                     0x3095, 0x3096, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5,
                                     0x30E7, 0x30EE, 0x30F5, 0x30F6};
    return std::find(std::begin(small), std::end(small), c) != std::end(small);
}

// The look of a character being composed: the input method's marks for its part (the
// underline, the segment being converted), else the look typing gives it.
QTextCharFormat composedFormat(const QTextLayout& l, int at, const QTextCharFormat& typing) {
    for (const QTextLayout::FormatRange& r : l.formats())
        if (at >= r.start && at < r.start + r.length) return r.format;
    return typing;
}

Qt::PenStyle underlinePen(QTextCharFormat::UnderlineStyle s) {
    switch (s) {
    case QTextCharFormat::DashUnderline: return Qt::DashLine;
    case QTextCharFormat::DotLine: return Qt::DotLine;
    case QTextCharFormat::DashDotLine: return Qt::DashDotLine;
    case QTextCharFormat::DashDotDotLine: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

// Tells which characters join the cell of the one before them: the voiced sound marks, other
// non-spacing or enclosing marks, and variation selectors. U+304B followed by U+3099 thus makes
// one cell, turned as a unit.
bool isCombining(char32_t c) {
    return c == 0x3099 || c == 0x309A || QChar::category(c) == QChar::Mark_NonSpacing ||
           QChar::category(c) == QChar::Mark_Enclosing || (c >= 0xFE00 && c <= 0xFE0F);
}

// One upright character (with what combines with it) on one line.
struct Cell {
    const QTextLayout* layout;
    QTextLine line;
    QPointF origin;      // of the block's lines
    // A half-open range counted in the block's text with any preedit inserted, as QTextLine
    // counts. A surrogate pair or a combining mark makes it longer than 1.
    int from, to;        // layout positions
    char32_t ch;
    int docFrom;         // document position of the character, -1 inside a preedit
};

} // namespace

// The ranges are tested in rising order and the first that holds c decides, so exceptions sit
// inside their own range. U+30A2 is kana and returns true, U+30FC in the same range returns false,
// and whatever no range holds stays turned.
bool VerticalLayout::IsUpright(char32_t c) {
    if (c < 0x1100) return false;
    if (c <= 0x11FF) return true;                            // hangul jamo
    if (c >= 0x2460 && c <= 0x24FF) return true;             // enclosed numbers
    if (c >= 0x2E80 && c <= 0x2FFF) return true;             // radicals
    if (c >= 0x3000 && c <= 0x303F) {                        // CJK symbols and punctuation
        if (c >= 0x3008 && c <= 0x3011) return false;        // brackets turn
        if (c >= 0x3014 && c <= 0x301F) return false;
        if (c == 0x3030) return false;                       // wavy dash
        // The ideographic space is blank either way, so it needs no cell.
        return c != 0x3000;
    }
    if (c >= 0x3040 && c <= 0x30FF) return c != 0x30FC && c != 0x30A0;   // kana; the long vowel mark turns
    if (c >= 0x3100 && c <= 0x31FF) return true;             // bopomofo, hangul compatibility, small kana
    if (c >= 0x3200 && c <= 0x4DBF) return true;             // enclosed and compatibility forms, extension A
    if (c >= 0x4E00 && c <= 0x9FFF) return true;             // unified ideographs
    if (c >= 0xA960 && c <= 0xA97F) return true;
    if (c >= 0xAC00 && c <= 0xD7FF) return true;             // hangul syllables
    if (c >= 0xF900 && c <= 0xFAFF) return true;             // compatibility ideographs
    if (c >= 0xFE30 && c <= 0xFE4F) return false;            // forms already vertical
    if (c >= 0xFF01 && c <= 0xFF60) {                        // full-width forms
        static const char32_t turned[] = {0xFF08, 0xFF09, 0xFF0D, 0xFF1C, 0xFF1D, 0xFF1E,
                                          0xFF3B, 0xFF3D, 0xFF3F, 0xFF5B, 0xFF5C, 0xFF5D, 0xFF5E, 0xFF5F, 0xFF60};
        return std::find(std::begin(turned), std::end(turned), c) == std::end(turned);
    }
    if (c >= 0xFF61 && c <= 0xFFDC) return c != 0xFF70;      // half-width kana and hangul
    if (c >= 0xFFE0 && c <= 0xFFE6) return true;
    if (c >= 0x1F000 && c <= 0x1FAFF) return true;           // pictographs and emoji
    if (c >= 0x20000 && c <= 0x3FFFF) return true;           // ideograph extensions
    return false;
}

// The text is turned clockwise, so its rightward direction runs down the screen and its downward
// direction runs to the left. Each arrow maps to the text direction that points its way on screen.
int VerticalLayout::TurnedKey(int key) {
    switch (key) {
    case Qt::Key_Down: return Qt::Key_Right;   // on along the column
    case Qt::Key_Up: return Qt::Key_Left;
    case Qt::Key_Left: return Qt::Key_Down;    // the next column lies to the left
    case Qt::Key_Right: return Qt::Key_Up;
    default: return 0;
    }
}

bool VerticalLayout::wheel(const QWheelEvent& e) {
    EditorView* editor = view_.editor();
    if (!editor) return false;
    // Columns follow from right to left along the horizontal bar, whose start (the
    // first column) is its right end. A sideways wheel already moves that way; a wheel
    // turned towards the user goes on to the columns to the left, as a wheel left does.
    auto along = [](QPoint d) { return QPoint(std::abs(d.y()) >= std::abs(d.x()) ? -d.y() : d.x(), 0); };
    const QPoint angle = along(e.angleDelta()), pixels = along(e.pixelDelta());
    if (angle.isNull() && pixels.isNull()) return false;
    // Shift would make the bar jump a page; the wheel keeps its own steps.
    QWheelEvent turned(e.position(), e.globalPosition(), pixels, angle, e.buttons(), e.modifiers() & ~Qt::ShiftModifier,
                       e.phase(), e.inverted(), e.source(), e.pointingDevice());
    QCoreApplication::sendEvent(editor->horizontalScrollBar(), &turned);
    return true;
}

QRectF VerticalLayout::inputCaret() const {
    EditorView* editor = view_.editor();
    QGraphicsTextItem* item = view_.textItem();
    if (!editor || !item) return {};
    const QTextCursor cursor = item->textCursor();
    const QTextBlock b = cursor.block();
    QTextLayout* l = b.layout();
    if (!l || l->lineCount() == 0) return {};
    const int at = cursor.positionInBlock() + int(l->preeditAreaText().size());
    const QTextLine line = l->lineForTextPosition(at);
    if (!line.isValid()) return {};
    const QRectF caret = QRectF(line.cursorToX(at), line.y(), 1, line.height()).translated(TextGeometry::blockOrigin(b));
    const QRectF shown = editor->mapFromScene(item->mapToScene(caret)).boundingRect();
    return shown.translated(editor->viewport()->pos());
}

void VerticalLayout::paint(QPainter& p, const QStyleOptionGraphicsItem& option, QWidget* widget,
                           const std::function<void()>& paintText) {
    QTextDocument* doc = view_.document();
    QGraphicsTextItem* item = view_.textItem();
    if (!doc || !item) {
        paintText();
        return;
    }
    const QRectF exposed = option.exposedRect;
    const QTextCursor cursor = item->textCursor();
    const int selFrom = cursor.selectionStart(), selTo = cursor.selectionEnd();

    // The upright characters in view.
    std::vector<Cell> cells;
    TextGeometry::forVisibleBlocks(doc, exposed, [&](const QTextBlock& b) {
        QTextLayout* l = b.layout();
        QString text = b.text();
        const int preeditAt = l->preeditAreaPosition();
        const QString preedit = l->preeditAreaText();
        if (!preedit.isEmpty()) text.insert(preeditAt, preedit);
        const QPointF origin = TextGeometry::blockOrigin(b);
        auto docPos = [&](int i) {
            if (preedit.isEmpty() || i < preeditAt) return b.position() + i;
            if (i < preeditAt + preedit.size()) return -1;
            return b.position() + i - int(preedit.size());
        };
        for (int li = 0; li < l->lineCount(); ++li) {
            const QTextLine line = l->lineAt(li);
            const QRectF lineRect = line.rect().translated(origin);
            if (!lineRect.intersects(exposed)) continue;
            const int end = line.textStart() + line.textLength();
            for (int i = line.textStart(); i < end;) {
                char32_t c = text[i].unicode();
                int next = i + 1;
                if (text[i].isHighSurrogate() && next < end && text[next].isLowSurrogate()) {
                    c = QChar::surrogateToUcs4(text[i], text[next]);
                    ++next;
                }
                if (!IsUpright(c)) {
                    i = next;
                    continue;
                }
                // What combines with it stands with it.
                while (next < end) {
                    char32_t m = text[next].unicode();
                    int after = next + 1;
                    if (text[next].isHighSurrogate() && after < end && text[after].isLowSurrogate()) {
                        m = QChar::surrogateToUcs4(text[next], text[after]);
                        ++after;
                    }
                    if (!isCombining(m)) break;
                    next = after;
                }
                cells.push_back({l, line, origin, i, next, c, docPos(i)});
                i = next;
            }
        }
    });
    if (cells.empty()) {
        paintText();
        return;
    }

    // Clip the turned glyphs away, in device space where the cells are plain rectangles.
    const QTransform toDevice = p.worldTransform();
    QRegion holes;
    for (size_t i = 0; i < cells.size();) {
        // Characters in a row on one line clip as one rectangle.
        size_t j = i + 1;
        while (j < cells.size() && cells[j].from == cells[j - 1].to &&
               cells[j].line.lineNumber() == cells[i].line.lineNumber() && cells[j].origin == cells[i].origin)
            ++j;
        const Cell& a = cells[i];
        const double x1 = a.line.cursorToX(a.from), x2 = a.line.cursorToX(cells[j - 1].to);
        const QRectF r(QPointF(std::min(x1, x2), a.line.y()), QPointF(std::max(x1, x2), a.line.y() + a.line.height()));
        holes += toDevice.mapRect(r.translated(a.origin)).toRect();
        i = j;
    }
    // The caret stays visible where it stands between two upright characters.
    if (!cursor.hasSelection()) {
        const QTextBlock b = cursor.block();
        if (QTextLayout* l = b.layout(); l && l->lineCount() > 0) {
            int at = cursor.positionInBlock();
            if (!l->preeditAreaText().isEmpty() && at >= l->preeditAreaPosition()) at += int(l->preeditAreaText().size());
            const QTextLine line = l->lineForTextPosition(at);
            if (line.isValid()) {
                const double x = line.cursorToX(at);
                const QRectF caret(QPointF(x - 1.5, line.y()), QPointF(x + 1.5, line.y() + line.height()));
                holes -= QRegion(toDevice.mapRect(caret.translated(TextGeometry::blockOrigin(b))).toAlignedRect());
            }
        }
    }
    const QRect deviceExposed = toDevice.mapRect(exposed).toAlignedRect();
    p.save();
    p.setWorldTransform(QTransform());
    p.setClipRegion(QRegion(deviceExposed) - holes, Qt::IntersectClip);
    p.setWorldTransform(toDevice);
    paintText();
    p.restore();

    // Then each upright character standing in its cell.
    const QPalette palette = widget ? widget->palette() : QApplication::palette();
    const QPalette::ColorGroup group = item->hasFocus() ? QPalette::Active : QPalette::Inactive;
    const QColor highlight = palette.color(group, QPalette::Highlight);
    const QColor highlighted = palette.color(group, QPalette::HighlightedText);
    const QColor plain = item->defaultTextColor();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (const Cell& c : cells) {
        const double x1 = c.line.cursorToX(c.from), x2 = c.line.cursorToX(c.to);
        const QRectF cell = QRectF(QPointF(std::min(x1, x2), c.line.y()),
                                   QPointF(std::max(x1, x2), c.line.y() + c.line.height()))
                                .translated(c.origin);
        const bool selected = c.docFrom >= 0 && c.docFrom >= selFrom && c.docFrom < selTo;
        QTextCharFormat format;
        if (c.docFrom >= 0) {
            QTextCursor at(doc);
            at.setPosition(c.docFrom + 1);
            format = at.charFormat();
        } else {
            format = composedFormat(*c.layout, c.from, cursor.charFormat());
        }
        if (selected) p.fillRect(cell, highlight);
        else if (format.hasProperty(QTextFormat::BackgroundBrush)) p.fillRect(cell, format.background());
        QColor ink = plain;
        if (selected) ink = highlighted;
        else if (format.hasProperty(QTextFormat::ForegroundBrush)) ink = format.foreground().color();
        p.setPen(ink);
        const double baseline = c.line.y() + c.line.ascent() + c.origin.y();
        double standingEm = 0;   // of the glyphs stood up, to draw a line clear of them
        for (const QGlyphRun& run : c.line.glyphRuns(c.from, c.to - c.from)) {
            const QList<QPointF> positions = run.positions();
            const QList<quint32> glyphs = run.glyphIndexes();
            if (glyphs.isEmpty()) continue;
            const QRawFont font = run.rawFont();
            const double em = font.pixelSize();
            standingEm = std::max(standingEm, em);
            const double advance = font.advancesForGlyphIndexes({glyphs.first()}).value(0).x();
            const QPointF first = positions.first();
            // Turned back about the middle of its em box.
            QPointF middle(cell.center().x(), baseline - kEmMiddle * em);
            p.save();
            p.translate(middle);
            p.rotate(-90);
            p.translate(-advance / 2, kEmMiddle * em);
            if (isCornerMark(c.ch)) p.translate(0.55 * em, -0.62 * em);
            else if (isSmallKana(c.ch)) p.translate(0.08 * em, -0.08 * em);
            QGlyphRun standing(run);
            QList<QPointF> moved;
            moved.reserve(positions.size());
            for (const QPointF& q : positions) moved << (q - first);
            standing.setPositions(moved);
            p.drawGlyphRun(QPointF(0, 0), standing);
            p.restore();
        }
        const bool underline = format.fontUnderline() || format.underlineStyle() != QTextCharFormat::NoUnderline;
        const bool doubleStrike = format.boolProperty(rt::DoubleStrike);
        if (underline || format.fontStrikeOut() || doubleStrike) {
            QPen pen(ink);
            pen.setWidthF(std::max(1.0, c.line.height() / 24));
            p.setPen(pen);
            if (underline) {
                QPen under(pen);
                under.setStyle(underlinePen(format.underlineStyle()));
                if (!selected && format.underlineColor().isValid()) under.setColor(format.underlineColor());
                p.setPen(under);
                // Beside the standing glyph's em box, not through its strokes; a double one twice.
                const double y = std::min(cell.bottom() - 1, std::max(baseline + 2, baseline + (0.5 - kEmMiddle) * standingEm + 1.5));
                p.drawLine(QPointF(cell.left(), y), QPointF(cell.right(), y));
                if (rt::IsDoubleUnderline(format)) {
                    const double y2 = std::min(cell.bottom() - 0.5, y + 2 * pen.widthF() + 1);
                    p.drawLine(QPointF(cell.left(), y2), QPointF(cell.right(), y2));
                }
                p.setPen(pen);
            }
            if (format.fontStrikeOut() || doubleStrike) {
                QPen strike(pen);
                if (!selected && format.hasProperty(rt::StrikeColour))
                    strike.setColor(QColor::fromRgb(QRgb(format.property(rt::StrikeColour).toUInt())));
                p.setPen(strike);
                const double y = baseline - c.line.ascent() / 3;
                const double apart = doubleStrike ? pen.widthF() * 1.5 : 0;
                p.drawLine(QPointF(cell.left(), y - apart), QPointF(cell.right(), y - apart));
                if (doubleStrike) p.drawLine(QPointF(cell.left(), y + apart), QPointF(cell.right(), y + apart));
                p.setPen(pen);
            }
        }
    }
    p.restore();
}

} // namespace appkit
