/*
 * Turns the drawing calls of a Graphics into QPainter operations on a lent painter or on an image.
 * Each call passes a lambda to Impl::paint, which restores the lent painter afterwards or uses a
 * fresh one for the image. Pen, brush, font and hints therefore don't carry over from one call to
 * the next, and every call sets up what it needs from the colour, pen size and text fields kept in
 * the Graphics. Drawing and measuring text build the font from the same fields, so the
 * measurements match what is drawn.
 */
#include "platform/framework/Graphics.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include "platform/framework/ControlStyle.h"
#include "platform/framework/GraphicsImpl.h"
#include "platform/framework/Picture.h"
#include "platform/framework/PictureImpl.h"

namespace fw {

Graphics::Graphics(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Graphics::~Graphics() = default;

// Keeps only a pointer to the painter, which must stay alive and active while the context draws.
// The caller supplies the size because nothing here asks the painter for it.
std::unique_ptr<Graphics> MakeGraphics(QPainter& painter, int width, int height) {
    auto impl = std::make_unique<Graphics::Impl>();
    impl->painter = &painter;
    impl->width = width;
    impl->height = height;
    return std::make_unique<Graphics>(std::move(impl));
}

// The image is held by pointer, so it must outlive the context and stay at the same address.
std::unique_ptr<Graphics> MakeGraphics(QImage& image) {
    auto impl = std::make_unique<Graphics::Impl>();
    impl->image = &image;
    impl->width = image.width();
    impl->height = image.height();
    return std::make_unique<Graphics>(std::move(impl));
}

// An image is asked for its present size, so replacing its contents with another size shows here
// at once; the stored numbers serve the painter case.
int Graphics::Width() const { return impl_->image ? impl_->image->width() : impl_->width; }
int Graphics::Height() const { return impl_->image ? impl_->image->height() : impl_->height; }

namespace {
// The miter join keeps the corners of stroked rectangles sharp, where Qt's default join would
// bevel them.
QPen penOf(Color c, double size) {
    QPen pen(ToQColor(c));
    pen.setWidthF(size);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}
// Strokes sit inside the rectangle, as the frames of the designed toolkit do.
QRectF strokeRect(double x, double y, double w, double h, double pen) {
    // A stroke is centred on its path, so the path moves in by half the pen. With x 10, w 20 and
    // pen 2 the path runs from 11 to 29 and the ink covers 10 to 30.
    return QRectF(x + pen / 2, y + pen / 2, w - pen, h - pen);
}
} // namespace

void Graphics::FillRect(double x, double y, double w, double h) {
    const QColor c = ToQColor(color_);
    impl_->paint([&](QPainter& p) { p.fillRect(QRectF(x, y, w, h), c); });
}

void Graphics::DrawRect(double x, double y, double w, double h) {
    impl_->paint([&](QPainter& p) {
        p.setPen(penOf(color_, penSize_));
        p.setBrush(Qt::NoBrush);
        p.drawRect(strokeRect(x, y, w, h, penSize_));
    });
}

void Graphics::FillRoundRect(double x, double y, double w, double h, double aw, double ah) {
    if (w <= 0 || h <= 0) return;
    impl_->paint([&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ToQColor(color_));
        // Qt takes radii while the arguments are full widths and heights, hence the halves: an arc
        // of 10 gives a radius of 5. AbsoluteSize keeps Qt from reading them as percentages.
        p.drawRoundedRect(QRectF(x, y, w, h), aw / 2.0, ah / 2.0, Qt::AbsoluteSize);
    });
}

void Graphics::DrawRoundRect(double x, double y, double w, double h, double aw, double ah) {
    if (w <= 0 || h <= 0) return;
    impl_->paint([&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(penOf(color_, penSize_));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(strokeRect(x, y, w, h, penSize_), aw / 2.0, ah / 2.0, Qt::AbsoluteSize);
    });
}

void Graphics::FillOval(double x, double y, double w, double h) {
    impl_->paint([&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ToQColor(color_));
        p.drawEllipse(QRectF(x, y, w, h));
    });
}

void Graphics::DrawOval(double x, double y, double w, double h) {
    impl_->paint([&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(penOf(color_, penSize_));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(strokeRect(x, y, w, h, penSize_));
    });
}

void Graphics::DrawLine(double x1, double y1, double x2, double y2) {
    impl_->paint([&](QPainter& p) {
        p.setPen(penOf(color_, penSize_));
        p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    });
}

void Graphics::ClearRect(double x, double y, double w, double h) {
    impl_->paint([&](QPainter& p) {
        // Painting a transparent colour in the normal mode would change nothing; Clear mode
        // overwrites the pixels, alpha included. The mode ends with this paint call.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.fillRect(QRectF(x, y, w, h), Qt::transparent);
    });
}

void Graphics::DrawPicture(const Picture& pic, double x, double y) {
    if (pic.IsNull()) return;
    DrawPicture(pic, x, y, pic.Width(), pic.Height());
}

void Graphics::DrawPicture(const Picture& pic, double x, double y, double w, double h) {
    if (pic.IsNull() || w <= 0 || h <= 0) return;
    // A picture drawn onto itself is drawn from a copy.
    const QImage src = &pic.impl().image == impl_->image ? pic.impl().image.copy() : pic.impl().image;
    impl_->paint([&](QPainter& p) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(x, y, w, h), src);
    });
}

void Graphics::DrawText(const std::string& text, double x, double y) {
    const QFont f = ControlFont(TextFont, TextSize, Bold, Italic, Underline);
    impl_->paint([&](QPainter& p) {
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(f);
        p.setPen(ToQColor(color_));
        p.drawText(QPointF(x, y), QString::fromStdString(text));
    });
}

double Graphics::TextWidth(const std::string& text) const {
    // The advance is where following text would start, which can differ from the width of the
    // visible ink.
    return QFontMetricsF(ControlFont(TextFont, TextSize, Bold, Italic, Underline))
        .horizontalAdvance(QString::fromStdString(text));
}

double Graphics::TextHeight() const {
    // Ascent plus descent, without the leading between lines.
    return QFontMetricsF(ControlFont(TextFont, TextSize, Bold, Italic, Underline)).height();
}

double Graphics::TextAscent() const {
    return QFontMetricsF(ControlFont(TextFont, TextSize, Bold, Italic, Underline)).ascent();
}

} // namespace fw
