/*
 * Presents a Qt scroll bar as a view whose position is a fraction from 0 to 1, and registers the
 * Objective-C methods that forward to it. The position is not stored: it is worked out from the
 * bar's own minimum, maximum and page step at each call. With no bar, reads give fixed answers and
 * changes are dropped.
 */
#include "platform/appkit/NSScroller.h"

#include <algorithm>
#include <cmath>

#include "platform/objc/ClassBuilder.h"

namespace appkit {

NSScroller::NSScroller() : NSView(NoWidget{}) {
    setIsa(NSScrollerClass());
    attach(new QScrollBar(Qt::Vertical), true);
}

NSScroller::NSScroller(QScrollBar* bar) : NSView(NoWidget{}) {
    setIsa(NSScrollerClass());
    attach(bar, false);
}

double NSScroller::value() const {
    QScrollBar* b = bar();
    // Equal ends mean there is nothing to scroll; leaving here also keeps the division below from
    // dividing by zero.
    if (!b || b->maximum() <= b->minimum()) return 0;
    return double(b->value() - b->minimum()) / double(b->maximum() - b->minimum());
}

void NSScroller::setValue(double v) {
    QScrollBar* b = bar();
    // NaN would pass through the clamp unchanged, and rounding it to an integer has no defined
    // result.
    if (!b || std::isnan(v)) return;
    v = std::clamp(v, 0.0, 1.0);
    b->setValue(b->minimum() + int(std::lround(v * (b->maximum() - b->minimum()))));
}

double NSScroller::knobProportion() const {
    QScrollBar* b = bar();
    if (!b) return 1;
    const double range = b->maximum() - b->minimum();
    // The maximum is the last start position, so the whole length is range plus page: range 300
    // and page 100 give 100 / 400 = 0.25.
    const double whole = range + b->pageStep();
    return whole > 0 ? b->pageStep() / whole : 1.0;
}

objc::Class NSScrollerClass() {
    using objc::CGFloat;
    static objc::Class cls = [] {
        objc::ClassBuilder b("NSScroller", NSViewClass());
        b.instanceType<NSScroller>()
            .method("floatValue", [](NSScroller* self) { return float(self->value()); })
            .method("setFloatValue:", [](NSScroller* self, float v) { self->setValue(v); })
            .method("doubleValue", [](NSScroller* self) { return self->value(); })
            .method("setDoubleValue:", [](NSScroller* self, double v) { self->setValue(v); })
            .method("knobProportion", [](NSScroller* self) { return CGFloat(self->knobProportion()); })
            .method("isEnabled", [](NSScroller* self) -> objc::BOOL {
                return self->bar() && self->bar()->isEnabled() ? objc::YES : objc::NO;
            })
            .method("setEnabled:", [](NSScroller* self, objc::BOOL v) {
                if (self->bar()) self->bar()->setEnabled(v);
            });
        return b.cls();
    }();
    return cls;
}

} // namespace appkit
