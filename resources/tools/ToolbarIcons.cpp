/*
 * Draws the toolbar's pictures as vector shapes in a square of 32 points. Each public function
 * passes a callback to ToolIcon, which runs it once on a canvas of twice that many pixels and adds
 * a halo reaching about one point outwards, so shapes must stay about a point clear of the edge.
 * Within a callback the order of calls is the stacking order: fills come first, and outlines that
 * hide their ragged ends come last. The on and off pictures of a toggle share one layout and
 * differ in badge and colours.
 */
#include "resources/tools/ToolbarIcons.h"

#include <QLinearGradient>
#include <QPainterPath>

#include "resources/tools/PictureCanvas.h"

namespace pictures {

namespace {

// Only the frames of the ruler, the sub bar window and the table, with the table's header line,
// use this; the other strokes give their own widths.
const qreal kW = 1.8;   // stroke width of the toolbar icons, in points

// The toggle icons share a badge: outlined and grey when off, filled when on.
void Badge(QPainter& p, bool on) {
    QRectF r(3.5, 3.5, 25, 25);
    if (on) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, kAccent.lighter(112));
        g.setColorAt(1, kAccent.darker(108));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(r, 6.5, 6.5);
    } else {
        p.setPen(Stroke(kOffBadge, 1.5));
        p.setBrush(Qt::white);
        // Half the pen falls outside its path, so the rectangle is drawn in: the outer edge lands
        // at 3.5 + 0.4 - 0.75 = 3.15, close to the filled badge's 3.5.
        p.drawRoundedRect(r.adjusted(0.4, 0.4, -0.4, -0.4), 6.2, 6.2);
    }
}

void Sparkle(QPainter& p, QPointF c, qreal r, const QColor& colour) {
    QPainterPath s;
    // The control points sit this far from the centre on both axes and pull the four sides
    // inwards. At 0.5 of r they would lie on the straight line between two tips and give a plain
    // diamond; smaller values give thinner rays.
    qreal k = r * 0.28;
    s.moveTo(c.x(), c.y() - r);
    s.quadTo(c.x() + k, c.y() - k, c.x() + r, c.y());
    s.quadTo(c.x() + k, c.y() + k, c.x(), c.y() + r);
    s.quadTo(c.x() - k, c.y() + k, c.x() - r, c.y());
    s.quadTo(c.x() - k, c.y() - k, c.x(), c.y() - r);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(s);
}

// One typographic quote mark: a dot with a curved tail. `opening` turns it
// upside down, as in “ against ”.
void QuoteMark(QPainter& p, QPointF dot, bool opening, const QColor& c) {
    const qreal r = 2.35;
    p.save();
    p.translate(dot);
    // The origin is already the dot's centre, so the half turn leaves the dot in place and swings
    // the tail from lower left to upper right.
    if (opening) p.rotate(180);
    QPainterPath tail;
    // The tail starts and ends just inside the dot's edge (0.95 of r), so that the two shapes
    // overlap and no gap shows between them.
    tail.moveTo(r * 0.95, -0.2);
    tail.cubicTo(r * 1.2, 3.2, -0.4, 5.6, -2.4, 6.6);
    tail.cubicTo(-0.9, 5.2, 0.1, 3.6, -0.3, r * 0.95);
    tail.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(0, 0), r, r);
    p.drawPath(tail);
    p.restore();
}

} // namespace

QImage RulerIcon() {
    return ToolIcon([](QPainter& p) {
        QRectF body(3, 10, 26, 12);
        p.setPen(Stroke(kInk, kW));
        p.setBrush(kAccentSoft);
        p.drawRoundedRect(body, 2.5, 2.5);
        p.setPen(Stroke(kInk, 1.4));
        for (int i = 0; i < 9; ++i) {
            qreal x = 6.5 + i * 2.375;
            // Ticks 0, 4 and 8 are long, 2 and 6 middling, the odd ones short. All start at 10.9,
            // the inner edge of the body's outline (10 plus half of 1.8).
            qreal len = (i % 4 == 0) ? 6.0 : (i % 2 == 0 ? 4.5 : 3.0);
            p.drawLine(QPointF(x, 10.9), QPointF(x, 10.9 + len));
        }
    });
}

QImage SubBarIcon() {
    return ToolIcon([](QPainter& p) {
        QRectF win(3, 5, 26, 22);
        QPainterPath frame;
        frame.addRoundedRect(win, 3, 3);
        // The clip keeps the square bands inside the round corners. It has to be lifted before the
        // frame is stroked, or the outer half of that stroke would be cut off.
        p.save();
        p.setClipPath(frame);
        p.fillRect(win, Qt::white);
        p.fillRect(QRectF(3, 5, 26, 5.5), QColor(0xEE, 0xF1, 0xF5));
        p.fillRect(QRectF(3, 10.5, 26, 5.5), kAccentSoft);
        p.restore();
        // window buttons
        p.setPen(Qt::NoPen);
        p.setBrush(kInkSoft);
        for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(6.6 + i * 2.7, 7.75), 0.95, 0.95);
        // the sub bar's controls
        p.setBrush(kAccent);
        p.drawRoundedRect(QRectF(6, 12, 3.2, 2.5), 0.8, 0.8);
        p.drawRoundedRect(QRectF(10.6, 12, 3.2, 2.5), 0.8, 0.8);
        p.drawRoundedRect(QRectF(15.2, 12, 7.5, 2.5), 0.8, 0.8);
        p.setPen(Stroke(kLine, 1.2));
        p.drawLine(QPointF(7, 19.5), QPointF(25, 19.5));
        p.drawLine(QPointF(7, 23), QPointF(19, 23));
        p.setPen(Stroke(kInk, 1.0));
        p.drawLine(QPointF(3.5, 10.5), QPointF(28.5, 10.5));
        p.drawLine(QPointF(3.5, 16), QPointF(28.5, 16));
        // Drawn last, so that it covers the clipped edge of the bands and the ends of the dividing
        // lines.
        p.setPen(Stroke(kInk, kW));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(win, 3, 3);
    });
}

QImage AutoIcon(bool on) {
    return ToolIcon([on](QPainter& p) {
        Badge(p, on);
        QColor glyph = on ? Qt::white : kInkSoft;
        // The feet stand at y 23, from x 7.8 to 20.2, which leaves the upper right of the badge
        // free for the sparkles.
        LetterA(p, QPointF(14, 9), 14, 6.2, 0.64, Stroke(glyph, 2.3));
        Sparkle(p, QPointF(22.5, 10.5), 3.6, on ? QColor(0xFF, 0xE2, 0x6E) : kOffBadge);
        Sparkle(p, QPointF(24.2, 17.4), 1.8, on ? QColor(255, 255, 255, 220) : kOffBadge);
    });
}

QImage SmartIcon(bool on) {
    return ToolIcon([on](QPainter& p) {
        Badge(p, on);
        QColor glyph = on ? Qt::white : kInkSoft;
        // “ on the left, ” on the right
        QuoteMark(p, QPointF(8.2, 17.2), true, glyph);
        QuoteMark(p, QPointF(12.9, 17.2), true, glyph);
        // The closing dots sit higher because their tails hang down while the opening ones point
        // up: tips at 12.8 + 6.6 = 19.4 and 17.2 - 6.6 = 10.6, so both pairs fill the same height.
        QuoteMark(p, QPointF(19.1, 12.8), false, glyph);
        QuoteMark(p, QPointF(23.8, 12.8), false, glyph);
    });
}

QImage BackColourIcon() {
    return ToolIcon([](QPainter& p) {
        const QColor tiles[] = {QColor(0xFF, 0xDD, 0xAA), QColor(0xCC, 0xFF, 0xCC), QColor(0xCC, 0xFF, 0xFF)};
        for (int i = 0; i < 3; ++i) {
            // Painted from back to front; each tile leaves a 4.5 point edge of the one before it
            // in view.
            QRectF r(3.5 + i * 4.5, 3.5 + i * 4.5, 16, 16);
            p.setPen(Stroke(kInk, 1.5));
            p.setBrush(tiles[i]);
            p.drawRoundedRect(r, 3, 3);
        }
        // the front tile is a page of text
        p.setPen(Stroke(kInk, 1.3));
        p.drawLine(QPointF(16.5, 18.5), QPointF(24.5, 18.5));
        p.drawLine(QPointF(16.5, 22.0), QPointF(24.5, 22.0));
        p.drawLine(QPointF(16.5, 25.5), QPointF(21.5, 25.5));
    });
}

QImage TransparencyIcon() {
    return ToolIcon([](QPainter& p) {
        QRectF back(4, 4, 16, 16);
        QRectF front(12, 12, 16, 16);
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawRoundedRect(back, 3.5, 3.5);
        QPainterPath frontPath;
        frontPath.addRoundedRect(front, 3.5, 3.5);
        p.save();
        p.setClipPath(frontPath);
        // This covers the part of the blue square under the front one, from 12 to 20 on both axes,
        // which is then tinted again with a translucent blue. Checkerboard restores the painter,
        // so the tint is still drawn without a pen.
        Checkerboard(p, front, 4, QColor(0xFF, 0xFF, 0xFF), QColor(0xCF, 0xD5, 0xDE));
        // where the two overlap, the back square shows through
        p.setBrush(QColor(kAccent.red(), kAccent.green(), kAccent.blue(), 110));
        p.drawRoundedRect(back, 3.5, 3.5);
        p.restore();
        p.setBrush(Qt::NoBrush);
        p.setPen(Stroke(kInk, 1.5));
        p.drawRoundedRect(front, 3.5, 3.5);
    });
}

QImage MagnifierIcon(LensMark mark) {
    return ToolIcon([mark](QPainter& p) {
        const QPointF c(13.5, 13.5);
        const qreal r = 9.0;
        p.setPen(Stroke(kInk, 4.2));
        // The handle goes first because its round end reaches inside the ring, to about 7.7 from
        // the centre against a radius of 9; the lens painted next hides that end.
        p.drawLine(QPointF(20.4, 20.4), QPointF(27.2, 27.2));
        p.setPen(Stroke(kInk, 2.2));
        p.setBrush(QColor(0xF2, 0xF6, 0xFF));
        p.drawEllipse(c, r, r);
        QPen m = Stroke(kAccent, 2.2);
        // There is no default case, so a mark without a case here would leave the lens empty.
        switch (mark) {
        case LensMark::Letter:
            LetterA(p, QPointF(13.5, 8.3), 10.2, 4.4, 0.64, m);
            break;
        case LensMark::Plus:
            p.setPen(m);
            p.drawLine(QPointF(9.0, 13.5), QPointF(18.0, 13.5));
            p.drawLine(QPointF(13.5, 9.0), QPointF(13.5, 18.0));
            break;
        case LensMark::Minus:
            p.setPen(m);
            p.drawLine(QPointF(9.0, 13.5), QPointF(18.0, 13.5));
            break;
        case LensMark::ActualSize: {
            p.setPen(Stroke(kAccent, 1.8));
            // Two figures 1, each 3.9 from the lens centre and with a short flag at the top left,
            // stand around a colon to read 1:1.
            for (qreal x : {9.6, 17.4}) {
                p.drawLine(QPointF(x, 9.4), QPointF(x, 17.6));
                p.drawLine(QPointF(x - 1.4, 10.6), QPointF(x, 9.4));
            }
            p.setPen(Qt::NoPen);
            p.setBrush(kAccent);
            p.drawEllipse(QPointF(13.5, 11.6), 1.05, 1.05);
            p.drawEllipse(QPointF(13.5, 15.6), 1.05, 1.05);
            break;
        }
        }
    });
}

QImage TableIcon() {
    return ToolIcon([](QPainter& p) {
        QRectF r(3.5, 5.5, 25, 21);
        QPainterPath frame;
        frame.addRoundedRect(r, 3, 3);
        p.save();
        p.setClipPath(frame);
        p.fillRect(r, Qt::white);
        p.fillRect(QRectF(r.left(), r.top(), r.width(), 6), kAccent);
        p.restore();
        p.setPen(Stroke(kInk, 1.3));
        p.drawLine(QPointF(r.left(), 16.5), QPointF(r.right(), 16.5));
        p.drawLine(QPointF(r.left(), 21.5), QPointF(r.right(), 21.5));
        p.setPen(Stroke(kInk, 1.3));
        p.drawLine(QPointF(11.8, 11.5), QPointF(11.8, r.bottom()));
        p.drawLine(QPointF(20.2, 11.5), QPointF(20.2, r.bottom()));
        // Inside the blue header the column lines go on in translucent white. They stop at 11.2,
        // where the header line drawn last, 10.6 to 12.4 with its width, hides the change of
        // colour.
        p.setPen(Stroke(QColor(255, 255, 255, 150), 1.3));
        p.drawLine(QPointF(11.8, r.top() + 1), QPointF(11.8, 11.2));
        p.drawLine(QPointF(20.2, r.top() + 1), QPointF(20.2, 11.2));
        p.setPen(Stroke(kInk, kW));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, 3, 3);
        p.drawLine(QPointF(r.left(), 11.5), QPointF(r.right(), 11.5));
    });
}

QImage LinkIcon() {
    return ToolIcon([](QPainter& p) {
        auto link = [&p](QPointF centre, const QColor& c) {
            p.save();
            p.translate(centre);
            // The negative angle turns the link's long axis towards the upper right, along the
            // line between the two centres. These are about 12.4 apart and each link is 16 long,
            // so their ends overlap by about 3.6.
            p.rotate(-45);
            p.setPen(Stroke(c, 3.0));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(-8, -4, 16, 8), 4, 4);
            p.restore();
        };
        link(QPointF(11.6, 20.4), kInk);
        link(QPointF(20.4, 11.6), kAccent);
        // the blue link passes over the dark one on one side only
        p.save();
        p.translate(QPointF(11.6, 20.4));
        p.rotate(-45);
        p.setPen(Stroke(kInk, 3.0));
        // Angles count in sixteenths of a degree, anticlockwise from the right, so this repaints a
        // quarter of the dark link's upper-right end over the blue. The blue crosses that end
        // twice; only one crossing lies on this quarter, which makes the links look threaded.
        // Centre, rotation and pen width must match the dark link above, or the arc would not fall
        // on its stroke.
        p.drawArc(QRectF(0, -4, 8, 8), 0 * 16, 90 * 16);
        p.restore();
    });
}

} // namespace pictures
