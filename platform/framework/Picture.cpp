#include "platform/framework/Picture.h"

#include <QColor>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/GraphicsImpl.h"
#include "platform/framework/PictureImpl.h"
#include "platform/framework/QtColor.h"
#include "platform/framework/SpecialFolder.h"

namespace fw {

Picture::Picture(int width, int height) : impl_(std::make_unique<Impl>()) {
    impl_->image = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_ARGB32_Premultiplied);
    impl_->image.fill(Qt::transparent);
}

Picture::Picture(int width, int height, int depth) : impl_(std::make_unique<Impl>()) {
    impl_->image = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_ARGB32_Premultiplied);
    // one fill: a window-sized picture is megabytes, and a backdrop is made while the window opens
    impl_->image.fill(depth == 32 ? Qt::white : Qt::transparent);
    if (depth == 32) hasAlpha_ = false;
}

fw::Graphics& Picture::Graphics() {
    if (!graphics_) graphics_ = MakeGraphics(impl_->image);
    return *graphics_;
}

Picture::Picture(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    if (!impl_) impl_ = std::make_unique<Impl>();
    if (!impl_->image.isNull() && impl_->image.format() != QImage::Format_ARGB32_Premultiplied)
        impl_->image = impl_->image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

Picture::~Picture() = default;

PicturePtr Picture::FromResource(const std::string& fileName) {
    auto resources = SpecialFolder::Resources();
    if (!resources) return nullptr;
    auto file = resources->Child(fileName);
    if (!file || !file->Exists() || file->IsFolder()) return nullptr;
    return FromFile(file->NativePath());
}

PicturePtr Picture::FromFile(const std::string& nativePath) {
    // The content decides the format: some names carry no extension.
    QImageReader reader(QString::fromStdString(nativePath));
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull()) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return std::make_shared<Picture>(std::move(impl));
}

int Picture::Width() const { return impl_->image.width(); }
int Picture::Height() const { return impl_->image.height(); }
bool Picture::IsNull() const { return impl_->image.isNull(); }

void Picture::Fill(Color c) {
    if (!IsNull()) impl_->image.fill(ToQColor(c));
}

void Picture::FillRoundRect(int x, int y, int w, int h, int arcW, int arcH, Color c) {
    if (IsNull() || w <= 0 || h <= 0) return;
    QPainter p(&impl_->image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(c));
    // The arcs are given as diameters.
    p.drawRoundedRect(QRectF(x, y, w, h), arcW / 2.0, arcH / 2.0, Qt::AbsoluteSize);
}

void Picture::ApplyMask(const Picture& mask) {
    QImage& img = impl_->image;
    if (img.isNull() || mask.IsNull()) return;
    QImage m = mask.impl_->image;
    if (m.size() != img.size()) m = m.scaled(img.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m = m.convertToFormat(QImage::Format_ARGB32);
    const int width = img.width(), height = img.height();
    // Masks are mostly long runs of one pixel: the grey is worked out once per run.
    QRgb lastMask = 0;
    int grey = 0;
    for (int y = 0; y < height; ++y) {
        auto* px = reinterpret_cast<QRgb*>(img.scanLine(y));
        const auto* mk = reinterpret_cast<const QRgb*>(m.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (mk[x] != lastMask || (x == 0 && y == 0)) {
                lastMask = mk[x];
                // A transparent mask pixel counts as black.
                grey = qGray(lastMask) * qAlpha(lastMask) / 255;
            }
            if (grey == 255) continue;   // leaves the pixel as it is
            if (grey == 0) {
                px[x] = 0;
                continue;
            }
            const QRgb p = px[x];
            // Premultiplied: scaling all four channels scales the alpha and keeps the colour.
            px[x] = qRgba(qRed(p) * grey / 255, qGreen(p) * grey / 255, qBlue(p) * grey / 255, qAlpha(p) * grey / 255);
        }
    }
}

Color Picture::PixelAt(int x, int y) const {
    const QImage& img = impl_->image;
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
        throw OutOfBoundsException("Pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the picture");
    const QRgb p = qUnpremultiply(img.pixel(x, y));
    return Color{uint8_t(qRed(p)), uint8_t(qGreen(p)), uint8_t(qBlue(p)), uint8_t(255 - qAlpha(p))};
}

} // namespace fw
