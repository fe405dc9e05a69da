#pragma once
// Inside the framework only: the Qt image behind a fw::Picture.
#include <QImage>

#include "platform/framework/Picture.h"

namespace fw {

struct Picture::Impl {
    QImage image;   // Format_ARGB32_Premultiplied
};

} // namespace fw
