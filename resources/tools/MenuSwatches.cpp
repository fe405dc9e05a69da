#include "resources/tools/MenuSwatches.h"

#include <QConicalGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include "resources/tools/PictureCanvas.h"

namespace pictures {

namespace {

// A dark inner ring for light menus and a light outer one for dark menus.
void SwatchRings(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 56), 0.6));
    p.drawEllipse(QPointF(8, 8), 6.2, 6.2);
    p.setPen(QPen(QColor(255, 255, 255, 90), 0.6));
    p.drawEllipse(QPointF(8, 8), 6.85, 6.85);
}

const QRectF kTile(2.25, 2.25, 11.5, 11.5);

void TileBorder(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x45, 0x50, 0x63, 96), 0.6));
    p.drawRoundedRect(kTile.adjusted(0.3, 0.3, -0.3, -0.3), 2.2, 2.2);
    p.setPen(QPen(QColor(255, 255, 255, 90), 0.6));
    p.drawRoundedRect(kTile.adjusted(-0.35, -0.35, 0.35, 0.35), 2.85, 2.85);
}

} // namespace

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

// Background colour: a square tile like a sheet of paper in that colour.
QImage BackTile(QColor c) {
    return Icon(16, [c](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(kTile, 2.5, 2.5);
        TileBorder(p);
    });
}

QImage TransparentTile() {
    return Icon(16, [](QPainter& p) {
        QPainterPath tile;
        tile.addRoundedRect(kTile, 2.5, 2.5);
        p.save();
        p.setClipPath(tile);
        Checkerboard(p, kTile, 2.875, QColor(0xFF, 0xFF, 0xFF), QColor(0xC6, 0xCC, 0xD5));
        p.restore();
        TileBorder(p);
    });
}

// "その他": a colour wheel of the same size as the text swatches.
QImage ColourWheel() {
    return Icon(16, [](QPainter& p) {
        QConicalGradient hue(QPointF(8, 8), 90);
        const int steps = 12;
        for (int i = 0; i <= steps; ++i) hue.setColorAt(qreal(i) / steps, QColor::fromHsvF(qreal(i % steps) / steps, 0.85, 1.0));
        p.setPen(Qt::NoPen);
        p.setBrush(hue);
        p.drawEllipse(QPointF(8, 8), 6.25, 6.25);
        QRadialGradient white(QPointF(8, 8), 6.25);
        white.setColorAt(0, QColor(255, 255, 255, 235));
        white.setColorAt(0.45, QColor(255, 255, 255, 60));
        white.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(white);
        p.drawEllipse(QPointF(8, 8), 6.25, 6.25);
        SwatchRings(p);
    });
}

// "スタイル背景色": a letter on a highlighter stroke.
QImage HighlightedA() {
    return Icon(16, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kHighlighter);
        p.drawRoundedRect(QRectF(1.75, 7.0, 12.5, 6.75), 1.5, 1.5);
        // a light edge keeps the letter readable on a dark menu
        LetterA(p, QPointF(8, 2.6), 10.4, 4.6, 0.66, Stroke(QColor(255, 255, 255, 110), 2.6));
        LetterA(p, QPointF(8, 2.6), 10.4, 4.6, 0.66, Stroke(kInk, 1.6));
    });
}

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

} // namespace pictures
