#include "platform/framework/Picture.h"

#include <QColor>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <atomic>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <cstring>
#include <vector>

#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/GraphicsImpl.h"
#include "platform/framework/PictureImpl.h"
#include "platform/framework/QtColor.h"
#include "platform/framework/KnownFolder.h"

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

namespace {

// The pictures decoded ahead, by path. An entry is decoded once, by the prefetch thread or
// by the first FromResource that finds it not yet begun; the other then waits for it.
struct PrefetchEntry {
    std::atomic<bool> taken {false};
    std::promise<QImage> promise;
    std::shared_future<QImage> image = promise.get_future().share();
};

struct Prefetch {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<PrefetchEntry>> entries;
    std::thread thread;
    ~Prefetch() {
        if (thread.joinable()) thread.join();
    }
};

Prefetch& prefetch() {
    static Prefetch p;
    return p;
}

// The content decides the format: some names carry no extension.
QImage decode(const std::string& nativePath) {
    QImageReader reader(QString::fromStdString(nativePath));
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

PicturePtr pictureOf(QImage image) {
    if (image.isNull()) return nullptr;
    auto impl = std::make_unique<Picture::Impl>();
    impl->image = std::move(image);
    return std::make_shared<Picture>(std::move(impl));
}

std::shared_ptr<PrefetchEntry> takePrefetched(const std::string& nativePath) {
    Prefetch& p = prefetch();
    std::lock_guard lock(p.mutex);
    auto it = p.entries.find(nativePath);
    if (it == p.entries.end()) return nullptr;
    auto entry = it->second;
    p.entries.erase(it);   // a later load reads the file again, as without the prefetch
    return entry;
}

} // namespace

void Picture::PrefetchResources() {
    Prefetch& p = prefetch();
    auto resources = KnownFolder::Resources();
    if (!resources) return;
    if (p.thread.joinable()) p.thread.join();
    std::vector<std::pair<std::string, std::shared_ptr<PrefetchEntry>>> work;
    {
        std::lock_guard lock(p.mutex);
        for (const auto& child : resources->Children()) {
            if (child->IsFolder() || !QString::fromStdString(child->Name()).endsWith(".png", Qt::CaseInsensitive))
                continue;
            auto entry = std::make_shared<PrefetchEntry>();
            p.entries[child->NativePath()] = entry;
            work.emplace_back(child->NativePath(), entry);
        }
    }
    p.thread = std::thread([work = std::move(work)] {
        for (const auto& [path, entry] : work)
            if (!entry->taken.exchange(true)) entry->promise.set_value(decode(path));
    });
}

PicturePtr Picture::FromResource(const std::string& fileName) {
    auto resources = KnownFolder::Resources();
    if (!resources) return nullptr;
    auto file = resources->Child(fileName);
    if (!file || !file->Exists() || file->IsFolder()) return nullptr;
    const std::string path = file->NativePath();
    if (auto entry = takePrefetched(path))
        return pictureOf(entry->taken.exchange(true) ? entry->image.get() : decode(path));
    return FromFile(path);
}

PicturePtr Picture::FromFile(const std::string& nativePath) { return pictureOf(decode(nativePath)); }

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
    // Pictures are premultiplied; the grey is read from the straight colour, run by run below.
    const bool premultiplied = m.format() == QImage::Format_ARGB32_Premultiplied;
    if (!premultiplied && m.format() != QImage::Format_ARGB32) m = m.convertToFormat(QImage::Format_ARGB32);
    const int width = img.width(), height = img.height();
    // A window's mask is a rounded rectangle: rows are long runs of one pixel, and most rows
    // equal the one above. A row's runs are found once and kept while the rows repeat; a
    // white run leaves the picture as it is, so the inside of the mask costs nothing.
    struct Run {
        int start, length, grey;
    };
    std::vector<Run> runs;
    const uchar* lastRow = nullptr;
    const size_t rowBytes = size_t(width) * sizeof(QRgb);
    for (int y = 0; y < height; ++y) {
        const uchar* row = m.constScanLine(y);
        if (!lastRow || std::memcmp(row, lastRow, rowBytes) != 0) {
            runs.clear();
            const auto* mk = reinterpret_cast<const QRgb*>(row);
            for (int x = 0; x < width;) {
                const QRgb value = mk[x];
                int end = x + 1;
                while (end < width && mk[end] == value) ++end;
                const QRgb straight = premultiplied ? qUnpremultiply(value) : value;
                // A transparent mask pixel counts as black.
                const int grey = qGray(straight) * qAlpha(straight) / 255;
                if (!runs.empty() && runs.back().grey == grey) runs.back().length += end - x;
                else runs.push_back({x, end - x, grey});
                x = end;
            }
            lastRow = row;
        }
        auto* px = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (const Run& r : runs) {
            if (r.grey == 255) continue;
            if (r.grey == 0) {
                std::fill_n(px + r.start, r.length, QRgb(0));
                continue;
            }
            // Pictures under a mask are mostly one colour too: a pixel like the last is copied.
            QRgb in = px[r.start] ^ 1u, out = 0;
            for (int x = r.start; x < r.start + r.length; ++x) {
                const QRgb p = px[x];
                if (p != in) {
                    in = p;
                    // Premultiplied: scaling all four channels scales the alpha and keeps the colour.
                    out = qRgba(qRed(p) * r.grey / 255, qGreen(p) * r.grey / 255, qBlue(p) * r.grey / 255,
                                qAlpha(p) * r.grey / 255);
                }
                px[x] = out;
            }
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
