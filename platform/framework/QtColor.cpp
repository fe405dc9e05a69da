/*
 * Converts colours both ways by subtracting alpha from 255, so 64 becomes 191 and back.
 */
#include "platform/framework/QtColor.h"

namespace fw {

QColor ToQColor(Color c) { return QColor(c.red, c.green, c.blue, 255 - c.alpha); }

Color FromQColor(const QColor& q) {
    const QColor c = q.toRgb();
    return Color{uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()), uint8_t(255 - c.alpha())};
}

} // namespace fw
