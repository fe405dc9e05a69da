#include "resources/tools/PictureCanvas.h"

#include <QPainterPath>
#include <cmath>

namespace pictures {

QPen Stroke(const QColor& c, qreal w) {
    QPen p(c, w);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

// A square image of `points` points at 2x, painted in point coordinates.
QImage Icon(int points, const std::function<void(QPainter&)>& draw) {
    QImage img(points * 2, points * 2, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);
    draw(p);
    p.end();
    return img;
}

// A toolbar icon with a faint light halo, so its dark outlines still read on a
// dark toolbar; on a light one the halo cannot be seen.
QImage ToolIcon(const std::function<void(QPainter&)>& draw) {
    QImage glyph = Icon(32, draw);
    QImage halo(glyph.size(), QImage::Format_ARGB32_Premultiplied);
    halo.fill(Qt::transparent);
    {
        QImage white = glyph;
        QPainter w(&white);
        w.setCompositionMode(QPainter::CompositionMode_SourceIn);
        w.fillRect(white.rect(), QColor(255, 255, 255, 60));
        w.end();
        QPainter h(&halo);
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if (dx * dx + dy * dy <= 5 && (dx || dy)) h.drawImage(QPoint(dx, dy), white);
    }
    QPainter p(&halo);
    p.drawImage(0, 0, glyph);
    p.end();
    return halo;
}

QImage Backdrop(int w, int h, const std::function<void(QPainter&, int, int)>& draw) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    draw(p, w, h);
    p.end();
    return img;
}

void Checkerboard(QPainter& p, const QRectF& r, qreal cell, QColor a, QColor b) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(a);
    p.drawRect(r);
    p.setBrush(b);
    int cols = int(std::ceil(r.width() / cell));
    int rows = int(std::ceil(r.height() / cell));
    for (int y = 0; y < rows; ++y)
        for (int x = (y % 2); x < cols; x += 2)
            p.drawRect(QRectF(r.left() + x * cell, r.top() + y * cell, cell, cell));
    p.restore();
}

// An upper-case A built from strokes: apex, two feet and a bar.
void LetterA(QPainter& p, QPointF apex, qreal height, qreal halfWidth, qreal barFrom, const QPen& pen) {
    QPainterPath a;
    a.moveTo(apex.x() - halfWidth, apex.y() + height);
    a.lineTo(apex);
    a.lineTo(apex.x() + halfWidth, apex.y() + height);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(a);
    qreal barY = apex.y() + height * barFrom;
    qreal off = halfWidth * barFrom;
    p.drawLine(QPointF(apex.x() - off, barY), QPointF(apex.x() + off, barY));
}

} // namespace pictures
