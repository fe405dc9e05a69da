/*
 * Registers the NSColor class and converts between its objects and QColor. Components are clamped
 * when a colour is constructed, and the messages here never change them afterwards; a variant such
 * as colorWithAlphaComponent: is a new object. That matters because each named colour is one
 * static object given to every caller, so writing to its public fields would change it for all of
 * them.
 */
#include "platform/appkit/NSColor.h"

#include <algorithm>

#include "platform/objc/ClassBuilder.h"
#include "platform/objc/Foundation.h"

namespace appkit {

namespace {

// Out-of-range input is pulled to the nearest end: 1.5 becomes 1 and -0.2 becomes 0.
double unit(double v) { return std::clamp(v, 0.0, 1.0); }

NSColor* constant(double r, double g, double b, double a) { return objc::NewImmortal<NSColor>(r, g, b, a); }

} // namespace

NSColor::NSColor() { setIsa(NSColorClass()); }

NSColor::NSColor(double r, double g, double b, double a) : red(unit(r)), green(unit(g)), blue(unit(b)), alpha(unit(a)) {
    setIsa(NSColorClass());
}

// QColor keeps 16 bits a channel, so a colour sent through it and back by MakeColor can differ in
// the last digits and fail isEqual: against the first.
QColor NSColor::toQColor() const { return QColor::fromRgbF(float(red), float(green), float(blue), float(alpha)); }

objc::Class NSColorClass() {
    using objc::id;
    using objc::CGFloat;
    // The lambda runs once, so the class is complete, with all its methods, before a caller can
    // see it.
    static objc::Class cls = [] {
        objc::ClassBuilder b("NSColor", objc::NSObjectClass());
        b.instanceType<NSColor>();
        // Calibrated, device and sRGB colours are one colour space here.
        for (const char* name : {"colorWithCalibratedRed:green:blue:alpha:", "colorWithDeviceRed:green:blue:alpha:",
                                 "colorWithSRGBRed:green:blue:alpha:", "colorWithRed:green:blue:alpha:"}) {
            // The new object's one reference goes to the caller, which ownedResult() declares. The
            // named colours below lack it because they keep their own reference.
            b.classMethod(name, [](objc::Class, CGFloat r, CGFloat g, CGFloat bl, CGFloat a) -> id {
                 return new NSColor(r, g, bl, a);
             }).ownedResult();
        }
        for (const char* name : {"colorWithCalibratedWhite:alpha:", "colorWithDeviceWhite:alpha:", "colorWithWhite:alpha:"}) {
            // A grey is stored as three equal channels: white 0.5 becomes red, green and blue 0.5.
            b.classMethod(name, [](objc::Class, CGFloat w, CGFloat a) -> id { return new NSColor(w, w, w, a); })
                .ownedResult();
        }
        b.classMethod("whiteColor", [](objc::Class) -> id {
             static NSColor* c = constant(1, 1, 1, 1);
             return c;
         })
            .classMethod("blackColor", [](objc::Class) -> id {
                static NSColor* c = constant(0, 0, 0, 1);
                return c;
            })
            .classMethod("clearColor", [](objc::Class) -> id {
                static NSColor* c = constant(0, 0, 0, 0);
                return c;
            })
            .classMethod("textBackgroundColor", [](objc::Class) -> id {
                static NSColor* c = constant(1, 1, 1, 1);
                return c;
            })
            .classMethod("windowBackgroundColor", [](objc::Class) -> id {
                static NSColor* c = constant(0.925, 0.925, 0.925, 1);
                return c;
            })
            .method("redComponent", [](NSColor* self) { return CGFloat(self->red); })
            .method("greenComponent", [](NSColor* self) { return CGFloat(self->green); })
            .method("blueComponent", [](NSColor* self) { return CGFloat(self->blue); })
            .method("alphaComponent", [](NSColor* self) { return CGFloat(self->alpha); })
            // The luminance weights of the grey a colour prints as.
            .method("whiteComponent", [](NSColor* self) {
                // The weights add up to 1, so a grey gives back its own value, while pure red
                // gives 0.299.
                return CGFloat(0.299 * self->red + 0.587 * self->green + 0.114 * self->blue);
            })
            .method("colorWithAlphaComponent:", [](NSColor* self, CGFloat a) -> id {
                // The constructor clamps the new alpha as well.
                return new NSColor(self->red, self->green, self->blue, a);
            })
            .ownedResult()
            .method("colorUsingColorSpaceName:", [](NSColor* self, id) -> id { return self->retain(); })
            .ownedResult()
            .method("isEqual:", [](NSColor* self, id other) -> objc::BOOL {
                // The cast yields null for nil and for other classes, which makes them unequal.
                // Components are compared exactly but after clamping, so red 1.5 equals red 1.
                auto* o = dynamic_cast<NSColor*>(other);
                return o && o->red == self->red && o->green == self->green && o->blue == self->blue &&
                               o->alpha == self->alpha
                           ? objc::YES
                           : objc::NO;
            })
            .method("description", [](NSColor* self) -> id {
                // std::to_string writes six decimals, so 0.5 reads 0.500000 and closer differences
                // do not show.
                return objc::MakeString("NSCalibratedRGBColorSpace " + std::to_string(self->red) + " " +
                                        std::to_string(self->green) + " " + std::to_string(self->blue) + " " +
                                        std::to_string(self->alpha));
            })
            .ownedResult();
        return b.cls();
    }();
    return cls;
}

NSColor* MakeColor(const QColor& c) {
    // A QColor may hold HSV or CMYK values; converting once gives all four reads the same RGB
    // source.
    const QColor rgb = c.toRgb();
    return new NSColor(rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF());
}

QColor ColorOf(const objc::Object* color, const QColor& fallback) {
    // The cast of a null pointer is null, so nil takes the fallback by the same path as an object
    // of another class.
    auto* c = dynamic_cast<const NSColor*>(color);
    return c ? c->toQColor() : fallback;
}

} // namespace appkit
