#pragma once
// NSColor: a colour with red, green, blue and alpha components from 0 to 1.
// The constructors (colorWith...) hand their new object to the caller; the named
// colours (whiteColor, clearColor ...) are constants that live for the program.
#include <QColor>

#include "platform/objc/Object.h"
#include "platform/objc/Types.h"

namespace appkit {

class NSColor : public objc::Object {
public:
    NSColor();   // opaque black
    NSColor(double red, double green, double blue, double alpha);
    double red = 0, green = 0, blue = 0, alpha = 1;
    QColor toQColor() const;
};

objc::Class NSColorClass();

// A new colour (one reference, for the caller).
NSColor* MakeColor(const QColor& c);
// The colour of an object that should be an NSColor; `fallback` for nil and other objects.
QColor ColorOf(const objc::Object* color, const QColor& fallback);

} // namespace appkit
