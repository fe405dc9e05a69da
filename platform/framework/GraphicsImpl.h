#pragma once
// Inside the framework only: a Graphics draws through a painter that a paint
// event lends it, or onto a picture's image with a painter of its own per call.
#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>

#include "platform/framework/Graphics.h"

namespace fw {

struct Graphics::Impl {
    QPainter* painter = nullptr;   // lent, not owned
    QImage* image = nullptr;       // drawn on, not owned
    int width = 0, height = 0;

    void paint(const std::function<void(QPainter&)>& f) const {
        if (painter) {
            painter->save();
            f(*painter);
            painter->restore();
        } else if (image && !image->isNull()) {
            QPainter p(image);
            p.setRenderHint(QPainter::Antialiasing);
            f(p);
        }
    }
};

// A context over a painter for the duration of a paint event.
std::unique_ptr<Graphics> MakeGraphics(QPainter& painter, int width, int height);
// A context that draws on an image (a picture's).
std::unique_ptr<Graphics> MakeGraphics(QImage& image);

} // namespace fw
