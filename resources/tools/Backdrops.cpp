/*
 * Paints the strips and the corner that frame a window, straight in image pixels at the sizes
 * written here. Each function hands Backdrop a callback that first lays a gradient over the whole
 * image and then draws the line and any details on top. Footer and Corner share their height,
 * colours and top line, so that the two join without a seam.
 */
#include "resources/tools/Backdrops.h"

#include <QLinearGradient>

#include "resources/tools/PictureCanvas.h"

namespace pictures {

namespace {

void VerticalPanel(QPainter& p, int w, int h, QColor top, QColor bottom) {
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(QRect(0, 0, w, h), g);
}

const QColor kFooterTop(0xF3, 0xF5, 0xF8);
const QColor kFooterBottom(0xE4, 0xE8, 0xEE);

} // namespace

// The 7-pixel strip above the text: with the ruler shown it carries a ruler's
// fringe of ticks every 8 pixels, a longer one every 40.
QImage RulerStrip(bool withTicks) {
    return Backdrop(1500, 7, [withTicks](QPainter& p, int w, int h) {
        VerticalPanel(p, w, h, kPanelTop, kPanelBottom);
        if (withTicks) {
            for (int x = 8; x < w; x += 8) {
                bool major = x % 40 == 0;
                // Both kinds of tick end on row 5, right above the line on row 6: a long one fills
                // rows 2 to 5, a short one rows 4 and 5.
                p.fillRect(QRect(x, major ? 2 : 4, 1, major ? 4 : 2), major ? QColor(0x8E, 0x98, 0xA8) : QColor(0xB4, 0xBC, 0xC8));
            }
        }
        p.fillRect(QRect(0, h - 1, w, 1), kLine);
    });
}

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
        // Backdrop leaves antialiasing off, and dots this small need it to look round.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col <= row; ++col) {
                // Row 0 has one dot at (12, 5); row 2 has three, at x 12, 8.5 and 5 with y 12.
                QPointF c(12 - col * 3.5, 12 - (2 - row) * 3.5);
                p.setBrush(QColor(255, 255, 255, 200));
                p.drawEllipse(c + QPointF(0.5, 0.5), 1.05, 1.05);
                p.setBrush(QColor(0x8E, 0x98, 0xA8));
                p.drawEllipse(c, 1.0, 1.0);
            }
    });
}

QImage SideStrip() {
    return Backdrop(15, 2400, [](QPainter& p, int w, int h) {
        QLinearGradient g(0, 0, w, 0);
        g.setColorAt(0, QColor(0xE7, 0xEA, 0xEF));
        g.setColorAt(1, QColor(0xF4, 0xF6, 0xF9));
        p.fillRect(QRect(0, 0, w, h), g);
        p.fillRect(QRect(w - 1, 0, 1, h), kLine);
    });
}

} // namespace pictures
