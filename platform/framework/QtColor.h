#pragma once
// The one conversion between the framework's colour and Qt's. The framework's alpha byte
// counts transparency (0 opaque), Qt's counts opacity.
#include <QColor>

#include "platform/framework/Color.h"

namespace fw {

QColor ToQColor(Color c);
Color FromQColor(const QColor& c);

} // namespace fw
