#pragma once
// What every picture of the bundle is drawn with: the one palette, the pen, the
// canvases of a menu swatch, a toolbar icon and a backdrop, and the shapes the
// swatches and the icons share (a checkerboard, a letter A).
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <functional>

namespace pictures {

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

QPen Stroke(const QColor& c, qreal w);

// A square image of `points` points at 2x, painted in point coordinates.
QImage Icon(int points, const std::function<void(QPainter&)>& draw);

// A toolbar icon with a faint light halo, so its dark outlines still read on a
// dark toolbar; on a light one the halo cannot be seen.
QImage ToolIcon(const std::function<void(QPainter&)>& draw);

QImage Backdrop(int w, int h, const std::function<void(QPainter&, int, int)>& draw);

void Checkerboard(QPainter& p, const QRectF& r, qreal cell, QColor a, QColor b);

// An upper-case A built from strokes: apex, two feet and a bar.
void LetterA(QPainter& p, QPointF apex, qreal height, qreal halfWidth, qreal barFrom, const QPen& pen);

} // namespace pictures
