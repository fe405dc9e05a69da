/*
 * Builds the frame around a text view and routes background, scroller and magnification messages
 * to the view's editor. The frame stacks a strip widget above the editor, which takes the
 * remaining height. target_ holds the magnification being aimed for, so it can differ from what
 * the editor shows while an animation runs. Direct setters apply the value at once, whereas the
 * animator proxy calls animateMagnification. The document view and its editor are looked up on
 * each call, and without them setters keep what they can and getters answer defaults.
 */
#include "platform/appkit/NSScrollView.h"

#include <QFrame>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "platform/appkit/EditorView.h"
#include "platform/appkit/NSColor.h"
#include "platform/appkit/NSScroller.h"
#include "platform/appkit/NSTextView.h"
#include "platform/objc/ClassBuilder.h"
#include "platform/objc/Foundation.h"

namespace appkit {

namespace {

constexpr int kAnimationMs = 160;

// What the animator of a scroll view answers: setters animate the change.
class ScrollViewAnimator : public objc::Object {
public:
    explicit ScrollViewAnimator(NSScrollView* owner);
    NSScrollView* owner = nullptr;   // not retained: the scroll view keeps its animator
};

objc::Class animatorClass() {
    static objc::Class cls = [] {
        objc::ClassBuilder b("NSScrollViewAnimator", objc::NSObjectClass());
        // The proxy forwards to its scroll view and does nothing once owner has been cleared.
        b.method("setMagnification:", [](ScrollViewAnimator* self, objc::CGFloat m) {
             if (self->owner) self->owner->animateMagnification(m);
         })
            .method("setMagnification:centeredAtPoint:", [](ScrollViewAnimator* self, objc::CGFloat m, objc::NSPoint) {
                // The point is not used, so this scales just as the shorter message does.
                if (self->owner) self->owner->animateMagnification(m);
            })
            .method("magnification", [](ScrollViewAnimator* self) {
                // This is the goal of a running animation, not the size currently shown.
                return objc::CGFloat(self->owner ? self->owner->magnification() : 1.0);
            });
        return b.cls();
    }();
    return cls;
}

ScrollViewAnimator::ScrollViewAnimator(NSScrollView* o) : objc::Object(animatorClass()), owner(o) {}

} // namespace

NSScrollView::NSScrollView() : NSView(NoWidget{}) {
    // The base constructor is given no class here, so the object's own class is set by hand.
    setIsa(NSScrollViewClass());
    auto* frame = new QFrame;
    frame->setObjectName("NSScrollView");
    frame->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* strip = new QWidget(frame);
    strip->setObjectName("NSScrollViewStrips");
    auto* stripLayout = new QVBoxLayout(strip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->setSpacing(0);
    strip_ = strip;
    layout->addWidget(strip);
    // adopt takes over the reference that new created; a further retain would keep the text view
    // alive after document_ is reset.
    document_ = objc::Ref<NSTextView>::adopt(new NSTextView());
    document_->setEnclosingScrollView(this);
    // The stretch of 1 gives the editor all spare height, while the strip, added without a
    // stretch, takes only what its contents need.
    layout->addWidget(document_->editor(), 1);
    attach(frame, true);
    // These calls repeat the field defaults on purpose: they pass the scroll bar policies to the
    // editor, which is why document_ must exist first.
    setHasHorizontalScroller(false);
    setHasVerticalScroller(true);
}

NSScrollView::~NSScrollView() {
    // The animation is a child of the editor and calls into it, so it is stopped before the editor
    // is torn down.
    if (animation_) animation_->stop();
    // Others may still hold the proxy. With owner cleared, its setters do nothing and its
    // magnification answers 1.0.
    if (auto* a = dynamic_cast<ScrollViewAnimator*>(animator_.get())) a->owner = nullptr;
    // The text view may also be retained elsewhere, so its pointer back to this object is cleared
    // before the reference is dropped.
    if (document_) document_->setEnclosingScrollView(nullptr);
    // The text view's editor goes with it, before the frame it stands in.
    document_.reset();
}

QVBoxLayout* NSScrollView::stripLayout() const {
    return strip_ ? qobject_cast<QVBoxLayout*>(strip_->layout()) : nullptr;
}

double NSScrollView::clamped(double m) const {
    // std::clamp requires its lower bound not to exceed the upper one. If the minimum is set to 5
    // while the maximum is 4, lo becomes 4 and every value yields 4. With the defaults, 10 becomes
    // 4.0 and 0.1 becomes 0.25. Changing a bound does not adjust target_; it counts from the next
    // magnification set.
    const double lo = std::min(minMagnification, maxMagnification);
    return std::clamp(m, lo, maxMagnification);
}

void NSScrollView::setMagnification(double m) {
    // NaN would pass through std::clamp, whose comparisons are all false for it, and end up in
    // target_.
    if (std::isnan(m)) return;
    // An animation stopped before its end does not emit finished, so the old goal cannot later
    // overwrite the new value.
    if (animation_) animation_->stop();
    target_ = clamped(m);
    if (EditorView* e = document_ ? document_->editor() : nullptr) e->setMagnification(target_, true);
}

void NSScrollView::animateMagnification(double m) {
    if (std::isnan(m)) return;
    EditorView* e = document_ ? document_->editor() : nullptr;
    if (!e) {
        // Without an editor there is nothing to scale, but magnification() still answers the
        // requested value.
        target_ = clamped(m);
        return;
    }
    if (animation_) animation_->stop();
    target_ = clamped(m);
    // Starting from the size shown, not from the previous goal, avoids a jump. If a change from
    // 1.0 to 2.0 is redirected to 1.0 when it has reached 1.6, the new animation runs from 1.6 to
    // 1.0.
    const double from = e->magnification();
    if (std::abs(from - target_) < 1e-9) {
        // Nothing to animate; the text still wraps anew.
        e->setMagnification(target_, true);
        return;
    }
    // The editor is the parent, so an unfinished animation is destroyed along with it.
    auto* a = new QVariantAnimation(e);
    a->setDuration(kAnimationMs);
    a->setEasingCurve(QEasingCurve::OutCubic);
    a->setStartValue(from);
    a->setEndValue(target_);
    QPointer<EditorView> view = e;
    // Frames only scale; the text wraps once, at the end.
    QObject::connect(a, &QVariantAnimation::valueChanged, e, [view](const QVariant& v) {
        if (view) view->setMagnification(v.toDouble(), false);
    });
    // The goal is copied so that the closing step needs no access to this scroll view and is
    // unaffected by later changes to target_.
    const double goal = target_;
    QObject::connect(a, &QVariantAnimation::finished, e, [view, goal] {
        if (view) view->setMagnification(goal, true);
    });
    // Stored before start, so isAnimating() is already right when the first frame is delivered.
    // The object deletes itself on stopping, after which the QPointer reads as null.
    animation_ = a;
    a->start(QAbstractAnimation::DeleteWhenStopped);
}

// The state is checked as well as the pointer because Qt defers the deletion: a stopped animation
// can still be there for a moment.
bool NSScrollView::isAnimating() const { return animation_ && animation_->state() == QAbstractAnimation::Running; }

void NSScrollView::finishAnimation() {
    if (!isAnimating()) return;
    // Jumping to the end runs the last frame and the finishing step.
    animation_->setCurrentTime(animation_->duration());
}

bool NSScrollView::drawsBackground() const {
    EditorView* e = document_ ? document_->editor() : nullptr;
    // Without an editor the view claims to draw its background, in line with the white that
    // backgroundColor() answers.
    return e ? e->drawsScrollBackground() : true;
}

void NSScrollView::setDrawsBackground(bool v) {
    // The editor takes the flag and the colour together, so the current colour is passed back to
    // leave it unchanged.
    if (EditorView* e = document_ ? document_->editor() : nullptr) e->setScrollBackground(v, e->scrollBackground());
}

QColor NSScrollView::backgroundColor() const {
    EditorView* e = document_ ? document_->editor() : nullptr;
    return e ? e->scrollBackground() : QColor(Qt::white);
}

void NSScrollView::setBackgroundColor(const QColor& c) {
    // Here the flag is passed back unchanged; setting a colour does not switch drawing on.
    if (EditorView* e = document_ ? document_->editor() : nullptr) e->setScrollBackground(e->drawsScrollBackground(), c);
}

void NSScrollView::setHasHorizontalScroller(bool v) {
    hasH_ = v;
    // A wanted horizontal bar appears only when the content is too wide; hasH_ records the wish,
    // not whether the bar is showing.
    if (EditorView* e = document_ ? document_->editor() : nullptr)
        e->setHorizontalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void NSScrollView::setHasVerticalScroller(bool v) {
    hasV_ = v;
    // Always there when wanted, so the wrap width does not jump as the text grows.
    if (EditorView* e = document_ ? document_->editor() : nullptr)
        e->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

NSScroller* NSScrollView::horizontalScroller() {
    EditorView* e = document_ ? document_->editor() : nullptr;
    if (!e) return nullptr;
    // The wrapper is reused while it stands for the editor's current bar and replaced if the
    // editor has another one. The result is borrowed, and replacement drops this view's reference
    // to the old wrapper.
    if (!h_ || h_->bar() != e->horizontalScrollBar())
        h_ = objc::Ref<NSScroller>::adopt(new NSScroller(e->horizontalScrollBar()));
    return h_.get();
}

NSScroller* NSScrollView::verticalScroller() {
    EditorView* e = document_ ? document_->editor() : nullptr;
    if (!e) return nullptr;
    // The same rule as for the horizontal scroller, applied to the vertical bar.
    if (!v_ || v_->bar() != e->verticalScrollBar())
        v_ = objc::Ref<NSScroller>::adopt(new NSScroller(e->verticalScrollBar()));
    return v_.get();
}

void NSScrollView::setHasBorder(bool v) {
    // Once the widget has gone the cast gives nullptr and the call does nothing.
    if (auto* f = qobject_cast<QFrame*>(widget())) f->setFrameShape(v ? QFrame::StyledPanel : QFrame::NoFrame);
}

objc::Object* NSScrollView::animator() {
    // Made on first use and then kept. The proxy's pointer back is not counted, so the pair forms
    // no reference cycle.
    if (!animator_) animator_ = objc::Ref<objc::Object>::adopt(new ScrollViewAnimator(this));
    return animator_.get();
}

objc::Class NSScrollViewClass() {
    using objc::BOOL;
    using objc::CGFloat;
    using objc::id;
    static objc::Class cls = [] {
        objc::ClassBuilder b("NSScrollView", NSViewClass());
        b.instanceType<NSScrollView>()
            .method("documentView", [](NSScrollView* self) -> id { return self->documentView(); })
            .method("animator", [](NSScrollView* self) -> id { return self->animator(); })
            .method("magnification", [](NSScrollView* self) { return CGFloat(self->magnification()); })
            .method("setMagnification:", [](NSScrollView* self, CGFloat m) { self->setMagnification(m); })
            .method("setMagnification:centeredAtPoint:", [](NSScrollView* self, CGFloat m, objc::NSPoint) {
                // The centre point is ignored; the change is the same as for setMagnification:.
                self->setMagnification(m);
            })
            .method("minMagnification", [](NSScrollView* self) { return CGFloat(self->minMagnification); })
            .method("setMinMagnification:", [](NSScrollView* self, CGFloat m) { self->minMagnification = m; })
            .method("maxMagnification", [](NSScrollView* self) { return CGFloat(self->maxMagnification); })
            .method("setMaxMagnification:", [](NSScrollView* self, CGFloat m) { self->maxMagnification = m; })
            .method("allowsMagnification", [](NSScrollView* self) -> BOOL {
                return self->allowsMagnification ? objc::YES : objc::NO;
            })
            .method("setAllowsMagnification:", [](NSScrollView* self, BOOL v) { self->allowsMagnification = v; })
            .method("drawsBackground", [](NSScrollView* self) -> BOOL {
                return self->drawsBackground() ? objc::YES : objc::NO;
            })
            .method("setDrawsBackground:", [](NSScrollView* self, BOOL v) { self->setDrawsBackground(v); })
            .method("backgroundColor", [](NSScrollView* self) -> id {
                // MakeColor creates a new object whose creation reference ends with this temporary
                // Ref, so the association is what carries the colour to the return below. The next
                // call puts a fresh colour in its place.
                self->setAssociatedObject("backgroundColor",
                                          objc::Ref<NSColor>::adopt(MakeColor(self->backgroundColor())).get());
                return self->associatedObject("backgroundColor");
            })
            .method("setBackgroundColor:", [](NSScrollView* self, id c) {
                // White is the fallback handed to ColorOf, the same colour backgroundColor()
                // answers without an editor.
                self->setBackgroundColor(ColorOf(c, QColor(Qt::white)));
            })
            .method("hasHorizontalScroller", [](NSScrollView* self) -> BOOL {
                return self->hasHorizontalScroller() ? objc::YES : objc::NO;
            })
            .method("setHasHorizontalScroller:", [](NSScrollView* self, BOOL v) { self->setHasHorizontalScroller(v); })
            .method("hasVerticalScroller", [](NSScrollView* self) -> BOOL {
                return self->hasVerticalScroller() ? objc::YES : objc::NO;
            })
            .method("setHasVerticalScroller:", [](NSScrollView* self, BOOL v) { self->setHasVerticalScroller(v); })
            .method("horizontalScroller", [](NSScrollView* self) -> id { return self->horizontalScroller(); })
            .method("verticalScroller", [](NSScrollView* self) -> id { return self->verticalScroller(); })
            .method("setAutohidesScrollers:", [](NSScrollView*, BOOL) {})
            .method("contentSize", [](NSScrollView* self) {
                EditorView* e = self->documentView() ? self->documentView()->editor() : nullptr;
                if (!e) return objc::NSMakeSize(0, 0);
                // The viewport leaves out the scroll bars, so this is the room left for text, in
                // widget pixels.
                return objc::NSMakeSize(e->viewport()->width(), e->viewport()->height());
            })
            .method("documentVisibleRect", [](NSScrollView* self) {
                EditorView* e = self->documentView() ? self->documentView()->editor() : nullptr;
                if (!e) return objc::NSZeroRect;
                // mapToScene yields a polygon, so its bounding box is taken. The result is in
                // scene coordinates, unlike contentSize.
                const QRectF r = e->mapToScene(e->viewport()->rect()).boundingRect();
                return objc::NSMakeRect(r.x(), r.y(), r.width(), r.height());
            });
        return b.cls();
    }();
    return cls;
}

} // namespace appkit
