// Draws the bundle's pictures: menu swatches, toolbar icons and window backdrops.
//   draw_pictures OUTDIR [--sheet SHEET.png]
// Icons are drawn at twice their point size (toolbar 32 pt as 64 px, menu 16 pt
// as 32 px); backdrops at the pixel size of their canvases. Stretchable backdrops
// vary only across their short side, so they look the same cut or stretched.
#include <QColor>
#include <QConicalGradient>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <QTransform>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// One palette for every picture.
const QColor kInk(0x2B, 0x34, 0x45);
const QColor kInkSoft(0x6B, 0x75, 0x87);
const QColor kLine(0xC9, 0xD0, 0xDA);
const QColor kPanelTop(0xF7, 0xF8, 0xFA);
const QColor kPanelBottom(0xE9, 0xEC, 0xF1);
const QColor kAccent(0x2F, 0x6F, 0xEB);
const QColor kAccentSoft(0xDC, 0xE8, 0xFF);
const QColor kOffBadge(0xA3, 0xAC, 0xBA);
const QColor kHighlighter(0xFF, 0xDD, 0x4D);

QPen Stroke(const QColor& c, qreal w) {
    QPen p(c, w);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

// A square image of `points` points at 2x, painted in point coordinates.
QImage Icon(int points, const std::function<void(QPainter&)>& draw) {
    QImage img(points * 2, points * 2, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it has to be cleared before shapes are blended
    // onto it; otherwise the parts left unpainted would show noise.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on the draw function works in points: (8, 8), the centre of a 16 pt icon, lands on
    // pixel (16, 16). Pen widths are scaled too, so a 0.6 pt pen paints 1.2 pixels.
    p.scale(2, 2);
    draw(p);
    // The painter lets go of the image before the image is returned, instead of holding it until
    // its destructor runs.
    p.end();
    return img;
}

// A toolbar icon with a faint light halo, so its dark outlines still read on a
// dark toolbar; on a light one the halo cannot be seen.
QImage ToolIcon(const std::function<void(QPainter&)>& draw) {
    // The drawing is made once and used twice: as a stencil for the halo and, unchanged, as the
    // top layer.
    QImage glyph = Icon(32, draw);
    QImage halo(glyph.size(), QImage::Format_ARGB32_Premultiplied);
    halo.fill(Qt::transparent);
    {
        // The copy shares its pixels with glyph until a painter opens on it; then it detaches, so
        // glyph keeps its colours for the last step.
        QImage white = glyph;
        QPainter w(&white);
        // SourceIn keeps the alpha of what is already there and takes the colour from the fill. An
        // opaque pixel becomes white at alpha 60, an empty one stays empty, and soft edges stay
        // soft.
        w.setCompositionMode(QPainter::CompositionMode_SourceIn);
        w.fillRect(white.rect(), QColor(255, 255, 255, 60));
        w.end();
        QPainter h(&halo);
        // The offsets are pixels, not points, as this painter is not scaled. The test drops the
        // four corners (2 * 2 + 2 * 2 = 8 > 5) and the centre, which leaves 20 of 25 copies. Where
        // copies overlap, their thin white adds up, so the halo is strongest next to the shape and
        // fades within two pixels.
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if (dx * dx + dy * dy <= 5 && (dx || dy)) h.drawImage(QPoint(dx, dy), white);
    }
    // The painter h ended with the block above. That matters, because an image takes one active
    // painter at a time and this one could not begin while h was open.
    QPainter p(&halo);
    p.drawImage(0, 0, glyph);
    p.end();
    return halo;
}

// Unlike Icon, this neither scales nor turns on antialiasing: draw gets the size in pixels, and
// rectangles with whole coordinates fill exact pixel rows and columns.
QImage Backdrop(int w, int h, const std::function<void(QPainter&, int, int)>& draw) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    draw(p, w, h);
    p.end();
    return img;
}

// ---- menu swatches (16 pt) ------------------------------------------------

// A dark inner ring for light menus and a light outer one for dark menus.
void SwatchRings(QPainter& p) {
    // Callers arrive with the swatch colour still set as brush; without this reset the ellipses
    // below would be filled and cover the swatch.
    p.setBrush(Qt::NoBrush);
    // At radius 6.2 and width 0.6 the dark ring covers 5.9 to 6.5, so it straddles the edge of the
    // 6.25 disc.
    p.setPen(QPen(QColor(0, 0, 0, 56), 0.6));
    p.drawEllipse(QPointF(8, 8), 6.2, 6.2);
    // The light ring covers 6.55 to 7.15: just outside the dark one and still within the 8 points
    // from the centre to the canvas edge.
    p.setPen(QPen(QColor(255, 255, 255, 90), 0.6));
    p.drawEllipse(QPointF(8, 8), 6.85, 6.85);
}

// Text colour: a round swatch of exactly that colour, ringed so that light
// colours stand out on a light menu.
QImage TextSwatch(QColor c) {
    return Icon(16, [c](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QPointF(8, 8), 6.25, 6.25);
        SwatchRings(p);
    });
}

// The tile runs from 2.25 to 13.75 on both axes, which centres it on the 16 pt canvas. The fill,
// the checkerboard's clip and the border are all derived from it, so they stay aligned if it
// changes.
const QRectF kTile(2.25, 2.25, 11.5, 11.5);

// The square counterpart of SwatchRings. The dark line sits 0.3 inside the tile, half its width,
// so its outer side falls on the tile's edge; the light line covers 0.05 to 0.65 outside. The
// corner radii follow the same offsets from the tile's 2.5: 2.5 - 0.3 = 2.2 and 2.5 + 0.35 = 2.85.
void TileBorder(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x45, 0x50, 0x63, 96), 0.6));
    p.drawRoundedRect(kTile.adjusted(0.3, 0.3, -0.3, -0.3), 2.2, 2.2);
    p.setPen(QPen(QColor(255, 255, 255, 90), 0.6));
    p.drawRoundedRect(kTile.adjusted(-0.35, -0.35, 0.35, 0.35), 2.85, 2.85);
}

// Background colour: a square tile like a sheet of paper in that colour.
QImage BackTile(QColor c) {
    return Icon(16, [c](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(kTile, 2.5, 2.5);
        TileBorder(p);
    });
}

// Paints the whole of r in colour a, then lays cells of colour b over half of it. The painter's
// own pen and brush are put back at the end. Rounded corners are the caller's business: set a clip
// path first.
void Checkerboard(QPainter& p, const QRectF& r, qreal cell, QColor a, QColor b) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(a);
    p.drawRect(r);
    p.setBrush(b);
    // Rounding up keeps a part cell at the right or bottom edge, which would then stick out of r
    // and needs the caller's clip. The two uses here divide evenly: 11.5 / 2.875 and 16 / 4 both
    // give 4.
    int cols = int(std::ceil(r.width() / cell));
    int rows = int(std::ceil(r.height() / cell));
    // Odd rows start one column further in: with four columns, row 0 paints columns 0 and 2, row 1
    // paints 1 and 3.
    for (int y = 0; y < rows; ++y)
        for (int x = (y % 2); x < cols; x += 2)
            p.drawRect(QRectF(r.left() + x * cell, r.top() + y * cell, cell, cell));
    p.restore();
}

QImage TransparentTile() {
    return Icon(16, [](QPainter& p) {
        QPainterPath tile;
        tile.addRoundedRect(kTile, 2.5, 2.5);
        p.save();
        p.setClipPath(tile);
        Checkerboard(p, kTile, 2.875, QColor(0xFF, 0xFF, 0xFF), QColor(0xC6, 0xCC, 0xD5));
        // The clip has to go before the border is drawn, because the light border line lies
        // outside the tile and would be cut away.
        p.restore();
        TileBorder(p);
    });
}

// "その他": a colour wheel of the same size as the text swatches.
QImage ColourWheel() {
    return Icon(16, [](QPainter& p) {
        // The gradient starts at twelve o'clock (90 degrees) and runs counter-clockwise.
        QConicalGradient hue(QPointF(8, 8), 90);
        const int steps = 12;
        // Qt blends between stops in RGB, so the hues must be set at short steps. Stop 4 of 12
        // sits at 1/3 with hue 1/3, green. The last stop wraps to hue 0 through i % steps, the
        // same red as the first, so the wheel closes without a seam.
        for (int i = 0; i <= steps; ++i) hue.setColorAt(qreal(i) / steps, QColor::fromHsvF(qreal(i % steps) / steps, 0.85, 1.0));
        p.setPen(Qt::NoPen);
        p.setBrush(hue);
        p.drawEllipse(QPointF(8, 8), 6.25, 6.25);
        // A white veil over the wheel: nearly opaque in the middle, alpha 60 at 45 % of the radius
        // and clear at the rim, so the hues grow stronger towards the edge.
        QRadialGradient white(QPointF(8, 8), 6.25);
        white.setColorAt(0, QColor(255, 255, 255, 235));
        white.setColorAt(0.45, QColor(255, 255, 255, 60));
        white.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(white);
        p.drawEllipse(QPointF(8, 8), 6.25, 6.25);
        SwatchRings(p);
    });
}

// An upper-case A built from strokes: apex, two feet and a bar.
void LetterA(QPainter& p, QPointF apex, qreal height, qreal halfWidth, qreal barFrom, const QPen& pen) {
    // Both legs form one path, so the pen's round join shapes the apex. The pen set here also
    // draws the bar below.
    QPainterPath a;
    a.moveTo(apex.x() - halfWidth, apex.y() + height);
    a.lineTo(apex);
    a.lineTo(apex.x() + halfWidth, apex.y() + height);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(a);
    // The legs spread evenly from the apex, so at the fraction barFrom of the height they are that
    // same fraction of halfWidth from the middle, and the bar ends on them. With apex (8, 2.6),
    // height 10.4, halfWidth 4.6 and barFrom 0.66, the bar lies at y = 9.464 and runs from x =
    // 4.964 to 11.036.
    qreal barY = apex.y() + height * barFrom;
    qreal off = halfWidth * barFrom;
    p.drawLine(QPointF(apex.x() - off, barY), QPointF(apex.x() + off, barY));
}

// "スタイル背景色": a letter on a highlighter stroke.
QImage HighlightedA() {
    return Icon(16, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kHighlighter);
        p.drawRoundedRect(QRectF(1.75, 7.0, 12.5, 6.75), 1.5, 1.5);
        // a light edge keeps the letter readable on a dark menu
        LetterA(p, QPointF(8, 2.6), 10.4, 4.6, 0.66, Stroke(QColor(255, 255, 255, 110), 2.6));
        // The same letter again with a pen 1.0 narrower, which leaves 0.5 pt of the light stroke
        // visible on either side. The order matters: the wide stroke would otherwise cover the
        // ink.
        LetterA(p, QPointF(8, 2.6), 10.4, 4.6, 0.66, Stroke(kInk, 1.6));
    });
}

// Painted from back to front: the sheet, then the clip across its top edge (y 1.25 to 4.25 over an
// edge at 2.75), then three lines of text, the last one shorter like the end of a paragraph.
QImage ClipboardIcon() {
    return Icon(16, [](QPainter& p) {
        p.setPen(Stroke(kInk, 1.1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(2.75, 2.75, 10.5, 11.75), 1.6, 1.6);
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawRoundedRect(QRectF(5.25, 1.25, 5.5, 3.0), 1.2, 1.2);
        p.setPen(Stroke(kInkSoft, 1.0));
        p.drawLine(QPointF(5.25, 7.5), QPointF(10.75, 7.5));
        p.drawLine(QPointF(5.25, 9.75), QPointF(10.75, 9.75));
        p.drawLine(QPointF(5.25, 12.0), QPointF(8.75, 12.0));
    });
}

// ---- toolbar icons (32 pt) ------------------------------------------------

const qreal kW = 1.8;   // stroke width of the toolbar icons, in points

QImage RulerIcon() {
    return ToolIcon([](QPainter& p) {
        QRectF body(3, 10, 26, 12);
        p.setPen(Stroke(kInk, kW));
        p.setBrush(kAccentSoft);
        p.drawRoundedRect(body, 2.5, 2.5);
        p.setPen(Stroke(kInk, 1.4));
        for (int i = 0; i < 9; ++i) {
            // Nine ticks from 6.5 to 6.5 + 8 * 2.375 = 25.5, which leaves 3.5 points to the body's
            // edge at both ends.
            qreal x = 6.5 + i * 2.375;
            // Ticks 0, 4 and 8 are long, 2 and 6 middling, the odd ones short. They start at 10.9,
            // where the inner side of the outline lies: 10 plus half of kW.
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
        p.save();
        // fillRect paints square corners, so the bands are clipped to the rounded frame. They
        // stack as title bar from 5 to 10.5, sub bar from 10.5 to 16, and white page below.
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
        // The outline comes last and outside the clip: it covers the edges of the bands and the
        // ends of the two dividers, and keeps its full width.
        p.setPen(Stroke(kInk, kW));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(win, 3, 3);
    });
}

// The toggle icons share a badge: outlined and grey when off, filled when on.
void Badge(QPainter& p, bool on) {
    QRectF r(3.5, 3.5, 25, 25);
    if (on) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        // The factors are percentages: 112 makes the top slightly brighter than the accent colour,
        // 108 the bottom slightly darker.
        g.setColorAt(0, kAccent.lighter(112));
        g.setColorAt(1, kAccent.darker(108));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(r, 6.5, 6.5);
    } else {
        p.setPen(Stroke(kOffBadge, 1.5));
        p.setBrush(Qt::white);
        // The 1.5 pen centred 0.4 inside the rectangle reaches 0.35 outside it, so the outlined
        // badge looks about as large as the filled one.
        p.drawRoundedRect(r.adjusted(0.4, 0.4, -0.4, -0.4), 6.2, 6.2);
    }
}

// A four-pointed star: four curves join tips that lie r from the centre. A control point at r / 2
// on both axes would give straight sides; at 0.28 r they bend inwards. For r = 3.6 the control
// points lie 1.008 from the centre on both axes.
void Sparkle(QPainter& p, QPointF c, qreal r, const QColor& colour) {
    QPainterPath s;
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

// The badge is an opaque ground and must be painted first. Both states use the same shapes at the
// same places and differ only in badge and colours, so the glyph does not jump when one picture
// replaces the other.
QImage AutoIcon(bool on) {
    return ToolIcon([on](QPainter& p) {
        Badge(p, on);
        QColor glyph = on ? Qt::white : kInkSoft;
        LetterA(p, QPointF(14, 9), 14, 6.2, 0.64, Stroke(glyph, 2.3));
        Sparkle(p, QPointF(22.5, 10.5), 3.6, on ? QColor(0xFF, 0xE2, 0x6E) : kOffBadge);
        Sparkle(p, QPointF(24.2, 17.4), 1.8, on ? QColor(255, 255, 255, 220) : kOffBadge);
    });
}

// One typographic quote mark: a dot with a curved tail. `opening` turns it
// upside down, as in “ against ”.
void QuoteMark(QPainter& p, QPointF dot, bool opening, const QColor& c) {
    const qreal r = 2.35;
    p.save();
    // With the dot's centre moved to the origin, the turn below spins the mark about its dot. The
    // tail runs down and to the left; turned by 180 degrees it runs up and to the right.
    p.translate(dot);
    if (opening) p.rotate(180);
    QPainterPath tail;
    tail.moveTo(r * 0.95, -0.2);
    tail.cubicTo(r * 1.2, 3.2, -0.4, 5.6, -2.4, 6.6);
    tail.cubicTo(-0.9, 5.2, 0.1, 3.6, -0.3, r * 0.95);
    tail.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(0, 0), r, r);
    // The tail is painted apart from the dot: joined in one path, the default odd-even fill would
    // leave a hole where they overlap.
    p.drawPath(tail);
    p.restore();
}

QImage SmartIcon(bool on) {
    return ToolIcon([on](QPainter& p) {
        Badge(p, on);
        QColor glyph = on ? Qt::white : kInkSoft;
        // “ on the left, ” on the right
        QuoteMark(p, QPointF(8.2, 17.2), true, glyph);
        QuoteMark(p, QPointF(12.9, 17.2), true, glyph);
        // The closing dots sit higher because their tails hang down, to 12.8 + 6.6 = 19.4, while
        // the opening tails rise to 17.2 - 6.6 = 10.6. Both pairs thus fill nearly the same band
        // of the badge.
        QuoteMark(p, QPointF(19.1, 12.8), false, glyph);
        QuoteMark(p, QPointF(23.8, 12.8), false, glyph);
    });
}

QImage BackColourIcon() {
    return ToolIcon([](QPainter& p) {
        const QColor tiles[] = {QColor(0xFF, 0xDD, 0xAA), QColor(0xCC, 0xFF, 0xCC), QColor(0xCC, 0xFF, 0xFF)};
        for (int i = 0; i < 3; ++i) {
            // The tiles start at 3.5, 8 and 12.5 and are painted from back to front. The last
            // spans 12.5 to 28.5, so the text lines below, from 16.5 to 24.5, keep 4 points clear
            // on both sides.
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
        // This clip does two jobs: it rounds the checkerboard's corners, and it confines the
        // second, translucent drawing of the back square to the overlap from 12 to 20. Without it
        // the tint would also darken the solid square's edges.
        p.save();
        p.setClipPath(frontPath);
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

// Selects what MagnifierIcon draws inside the lens. Its switch has no default branch, so a new
// value needs a case there or the lens stays empty.
enum class LensMark { Letter, Plus, Minus, ActualSize };

QImage MagnifierIcon(LensMark mark) {
    return ToolIcon([mark](QPainter& p) {
        const QPointF c(13.5, 13.5);
        const qreal r = 9.0;
        // The handle goes first: its round cap reaches back to about 7.7 points from the lens
        // centre, inside the radius of 9, and the filled lens then hides that end.
        p.setPen(Stroke(kInk, 4.2));
        p.drawLine(QPointF(20.4, 20.4), QPointF(27.2, 27.2));
        p.setPen(Stroke(kInk, 2.2));
        p.setBrush(QColor(0xF2, 0xF6, 0xFF));
        p.drawEllipse(c, r, r);
        QPen m = Stroke(kAccent, 2.2);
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
            // Draws "1:1". The two ones stand 3.9 points left and right of the lens centre at
            // 13.5, each an upright with a short flag, and the dots below form the colon.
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
        // The header takes 6 points, down to 11.5; lines at 16.5 and 21.5 then divide the rest,
        // down to 26.5, into three rows of 5.
        p.drawLine(QPointF(r.left(), 16.5), QPointF(r.right(), 16.5));
        p.drawLine(QPointF(r.left(), 21.5), QPointF(r.right(), 21.5));
        p.setPen(Stroke(kInk, 1.3));
        p.drawLine(QPointF(11.8, 11.5), QPointF(11.8, r.bottom()));
        p.drawLine(QPointF(20.2, 11.5), QPointF(20.2, r.bottom()));
        // The column lines change colour at the header, as dark ink would be hard to see on the
        // accent colour. They begin a point below the top, clear of the outline.
        p.setPen(Stroke(QColor(255, 255, 255, 150), 1.3));
        p.drawLine(QPointF(11.8, r.top() + 1), QPointF(11.8, 11.2));
        p.drawLine(QPointF(20.2, r.top() + 1), QPointF(20.2, 11.2));
        p.setPen(Stroke(kInk, kW));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, 3, 3);
        // Drawn last with the wider pen, this line covers the place where the light and dark
        // column lines meet.
        p.drawLine(QPointF(r.left(), 11.5), QPointF(r.right(), 11.5));
    });
}

QImage LinkIcon() {
    return ToolIcon([](QPainter& p) {
        auto link = [&p](QPointF centre, const QColor& c) {
            p.save();
            p.translate(centre);
            // Negative angles turn counter-clockwise in Qt, so the capsule's long axis rises to
            // the right, along the line between the two centres. These are about 12.4 points apart
            // and a link is 16 long, so the links overlap by about 3.6.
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
        // Retraces a quarter of the dark link's near end: in the turned frame the circle is that
        // end's cap, and 0 to 90 degrees, counted in sixteenths, runs from its tip to its upper
        // side. The links cross once on this quarter and once on the lower one, so dark lies on
        // top at one crossing and blue at the other, and they look interlocked.
        p.drawArc(QRectF(0, -4, 8, 8), 0 * 16, 90 * 16);
        p.restore();
    });
}

// ---- backdrops --------------------------------------------------------------

void VerticalPanel(QPainter& p, int w, int h, QColor top, QColor bottom) {
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(QRect(0, 0, w, h), g);
}

// The 7-pixel strip above the text: with the ruler shown it carries a ruler's
// fringe of ticks every 8 pixels, a longer one every 40.
QImage RulerStrip(bool withTicks) {
    return Backdrop(1500, 7, [withTicks](QPainter& p, int w, int h) {
        VerticalPanel(p, w, h, kPanelTop, kPanelBottom);
        if (withTicks) {
            // Starting at 8 leaves the left edge without a tick.
            for (int x = 8; x < w; x += 8) {
                bool major = x % 40 == 0;
                // Long ticks fill rows 2 to 5 and short ones rows 4 and 5, so both stand on the
                // line drawn in row 6.
                p.fillRect(QRect(x, major ? 2 : 4, 1, major ? 4 : 2), major ? QColor(0x8E, 0x98, 0xA8) : QColor(0xB4, 0xBC, 0xC8));
            }
        }
        p.fillRect(QRect(0, h - 1, w, 1), kLine);
    });
}

// Footer and Corner share these two colours and the height of 15, so their gradients agree row by
// row and no seam shows where they meet.
const QColor kFooterTop(0xF3, 0xF5, 0xF8);
const QColor kFooterBottom(0xE4, 0xE8, 0xEE);

QImage Footer() {
    return Backdrop(3840, 15, [](QPainter& p, int w, int h) {
        VerticalPanel(p, w, h, kFooterTop, kFooterBottom);
        p.fillRect(QRect(0, 0, w, 1), kLine);
    });
}

// The bottom-right corner: the footer with a resize grip of dots.
QImage Corner() {
    return Backdrop(15, 15, [](QPainter& p, int w, int h) {
        VerticalPanel(p, w, h, kFooterTop, kFooterBottom);
        p.fillRect(QRect(0, 0, w, 1), kLine);
        // Antialiasing is switched on only now, for the round dots; the panel and its line are
        // whole pixels and do not need it.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col <= row; ++col) {
                // Columns count leftwards from x = 12 and rows end at y = 12. Row 0 has one dot at
                // (12, 5), row 2 has three at x = 12, 8.5 and 5, which makes a triangle in the
                // bottom-right corner.
                QPointF c(12 - col * 3.5, 12 - (2 - row) * 3.5);
                // A light dot half a pixel down and to the right is painted first; its rim shows
                // beside the grey dot and makes it look raised.
                p.setBrush(QColor(255, 255, 255, 200));
                p.drawEllipse(c + QPointF(0.5, 0.5), 1.05, 1.05);
                p.setBrush(QColor(0x8E, 0x98, 0xA8));
                p.drawEllipse(c, 1.0, 1.0);
            }
    });
}

QImage SideStrip() {
    return Backdrop(15, 2400, [](QPainter& p, int w, int h) {
        // This gradient runs across the width, not down the height, so the strip can be cut or
        // stretched vertically. The line goes on the right-hand column.
        QLinearGradient g(0, 0, w, 0);
        g.setColorAt(0, QColor(0xE7, 0xEA, 0xEF));
        g.setColorAt(1, QColor(0xF4, 0xF6, 0xF9));
        p.fillRect(QRect(0, 0, w, h), g);
        p.fillRect(QRect(w - 1, 0, 1, h), kLine);
    });
}

// One output file. main appends fileName to the output directory unchanged, so a leading blank, as
// in " Blue.png", is part of the name. draw takes no arguments: whatever varies is already bound
// into it.
struct Picture {
    const char* fileName;
    std::function<QImage()> draw;
};

std::vector<Picture> Pictures() {
    // Both helpers return a function that draws later. The inner lambda copies r, g and b, which
    // it must, since those parameters are gone by the time main calls it.
    auto text = [](int r, int g, int b) { return [=] { return TextSwatch(QColor(r, g, b)); }; };
    auto back = [](int r, int g, int b) { return [=] { return BackTile(QColor(r, g, b)); }; };
    return {
        {"Ruller.png", RulerIcon},
        {"RoolerSize.png", [] { return RulerStrip(true); }},
        {" Black.png", text(0x00, 0x00, 0x00)},
        {" Blue.png", text(0x00, 0x00, 0xFF)},
        {" Cyan.png", text(0x00, 0xFF, 0xFF)},
        {" Green.png", text(0x00, 0xFF, 0x00)},
        {" LightGray.png", text(0x66, 0x66, 0x66)},
        {" Magenta.png", text(0xFF, 0x00, 0xFF)},
        {" Purple.png", text(0x80, 0x00, 0xFF)},
        {" Red.png", text(0xFF, 0x00, 0x00)},
        {" Yellow.png", text(0xFF, 0xFF, 0x00)},
        {"Brown.png", text(0x99, 0x66, 0x33)},
        {"lightblue.png", text(0x00, 0x80, 0xFF)},
        {"Orange.png", text(0xFF, 0x7F, 0x00)},
        {"Other.png", ColourWheel},
        {"Back.png", HighlightedA},
        {"SubBar.png", SubBarIcon},
        {"RoolerSize2.png", [] { return RulerStrip(false); }},
        {"Smert.png", [] { return SmartIcon(false); }},
        {"Auto.png", [] { return AutoIcon(false); }},
        {"TextBackColor.png", BackColourIcon},
        {"BlackB.png", back(0x33, 0x33, 0x33)},
        {"BlueB.png", back(0xCC, 0xFF, 0xFF)},
        {"YellowB.png", back(0xFF, 0xDD, 0xAA)},
        {"WhiteB.png", back(0xFF, 0xFF, 0xFF)},
        {"RedB.png", back(0xFF, 0xCC, 0xCC)},
        {"TranspearentB.png", TransparentTile},
        {"GreenB.png", back(0xCC, 0xFF, 0xCC)},
        {" Gray.png", text(0x33, 0x33, 0x33)},
        {"GrayB.png", back(0xE0, 0xE0, 0xE0)},
        {"LightGrayB.png", back(0xF0, 0xF0, 0xF0)},
        {"Futter.png", Footer},
        {"Zoom.png", [] { return MagnifierIcon(LensMark::Letter); }},
        // ZoomOut stands beside "文字を拡大" (enlarge), ZoomIn beside "文字を縮小".
        {"ZoomOut.png", [] { return MagnifierIcon(LensMark::Plus); }},
        {"ZoomN.png", [] { return MagnifierIcon(LensMark::ActualSize); }},
        {"ZoomIn.png", [] { return MagnifierIcon(LensMark::Minus); }},
        {"LeftSide.png", SideStrip},
        {"Auto2.png", [] { return AutoIcon(true); }},
        {"Smert2.png", [] { return SmartIcon(true); }},
        {"Table.png", TableIcon},
        {"Edge.png", Corner},
        {"TranspearentIcon.png", TransparencyIcon},
        {"Clip.png", ClipboardIcon},
        {"Link", LinkIcon},
    };
}

// Every picture on light and dark ground, at full and at display size.
QImage ContactSheet(const std::vector<std::pair<QString, QImage>>& images) {
    const int cell = 150, cols = 6;
    int icons = 0;
    // Images of at most 64 by 64 go into the grid, the others are shown as strips. The loop below
    // repeats this test, and the two must agree, or the grid runs into the strips.
    for (const auto& [name, img] : images) icons += (img.width() <= 64 && img.height() <= 64);
    // Rounds up: 40 small pictures in 6 columns take (40 + 5) / 6 = 7 rows.
    int rows = (icons + cols - 1) / cols;
    const int stripsTop = rows * cell + 10;
    // Room is kept for six strips of 40 pixels; the present list has four.
    QImage sheet(cols * cell, stripsTop + 6 * 40 + 20, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0xFA, 0xFA, 0xFB));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont f = p.font();
    f.setPixelSize(11);
    p.setFont(f);
    int i = 0, strip = 0;
    for (const auto& [name, img] : images) {
        if (img.width() <= 64 && img.height() <= 64) {
            // Fills the grid row by row: picture 8 goes to column 2 of row 1, at x = 300, y = 150.
            int x = (i % cols) * cell, y = (i / cols) * cell;
            p.fillRect(QRect(x + 4, y + 4, cell - 8, 76), Qt::white);
            p.drawImage(QPoint(x + 10, y + 10), img);
            // Icons are drawn at twice their point size, so half the width is their display size.
            // The same number serves as height, which holds because the small pictures are square.
            int small = img.width() / 2;
            p.drawImage(QRect(x + 84, y + 10, small, small), img);
            p.fillRect(QRect(x + 4, y + 82, cell - 8, 44), QColor(0x2A, 0x2D, 0x33));
            p.drawImage(QRect(x + 10, y + 86, small, small), img);
            p.setPen(QColor(0x33, 0x33, 0x33));
            p.drawText(QRect(x, y + 128, cell, 18), Qt::AlignCenter, "\"" + name + "\"");
            ++i;
        } else {
            int y = stripsTop + strip * 40;
            p.setPen(QColor(0x33, 0x33, 0x33));
            p.drawText(QRect(4, y, 140, 16), Qt::AlignLeft, "\"" + name + "\"");
            // wide strips cut to the sheet, tall ones laid on their side
            QImage shown = img.height() > img.width() ? img.transformed(QTransform().rotate(-90)) : img;
            // Cuts the strip to 300 pixels and doubles it to 600, which from x = 150 ends at 750
            // on the 900 pixel sheet. scaled() does not smooth by default, so single-pixel ticks
            // and lines stay sharp.
            QImage scaled = shown.copy(0, 0, std::min(shown.width(), 300), shown.height())
                                .scaled(std::min(shown.width(), 300) * 2, shown.height() * 2);
            p.drawImage(QPoint(150, y), scaled);
            ++strip;
        }
    }
    p.end();
    return sheet;
}

} // namespace

// Returns 2 for a missing argument and 1 for a file that cannot be written. It stops at the first
// failure, and pictures saved before it stay on disk.
int main(int argc, char** argv) {
    // Needed before text is painted, as fonts depend on it. It may also take Qt's own options out
    // of argc and argv, which is why the arguments are read afterwards.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: draw_pictures OUTDIR [--sheet SHEET.png]\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    QString sheetPath;
    // The option counts only directly after OUTDIR and with a path behind it.
    if (argc >= 4 && QString::fromLatin1(argv[2]) == "--sheet") sheetPath = QString::fromLocal8Bit(argv[3]);

    std::vector<std::pair<QString, QImage>> drawn;
    for (const auto& pic : Pictures()) {
        // Painting was done with premultiplied alpha; PNG stores straight alpha, so the image is
        // converted before it is saved and kept for the sheet.
        QImage img = pic.draw().convertToFormat(QImage::Format_ARGB32);
        // Saving creates no directories, so OUTDIR has to exist already.
        const QString path = outDir + "/" + QString::fromUtf8(pic.fileName);
        // The format is given because "Link" has no extension to tell it.
        if (!img.save(path, "PNG")) {
            std::fprintf(stderr, "draw_pictures: cannot write %s\n", path.toLocal8Bit().constData());
            return 1;
        }
        drawn.emplace_back(QString::fromUtf8(pic.fileName), img);
    }
    // The sheet is composed only when a path was given, and from the images just written, not from
    // the files.
    if (!sheetPath.isEmpty() && !ContactSheet(drawn).save(sheetPath, "PNG")) {
        std::fprintf(stderr, "draw_pictures: cannot write %s\n", sheetPath.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
