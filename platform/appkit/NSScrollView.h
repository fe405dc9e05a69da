#pragma once
// NSScrollView: the frame of a text view, with its scrollers, the strips above
// the text (inspector bar, ruler, find bar) and the magnification. Magnification
// is clamped to the scroll view's minimum and maximum (0.25 to 4.0); through the
// animator it changes briefly animated, and `magnification` answers the value it
// goes to at once.
#include <QColor>
#include <QPointer>

#include "platform/appkit/NSView.h"
#include "platform/objc/Ref.h"

class QVariantAnimation;
class QVBoxLayout;

namespace appkit {

class NSScroller;
class NSTextView;

class NSScrollView : public NSView {
public:
    NSScrollView();   // with a new text view as its document view
    ~NSScrollView() override;

    NSTextView* documentView() const { return document_.get(); }
    // The strip above the text for the inspector bar, the ruler and the find bar
    // (a vertical layout, empty at first); nullptr once the widget has gone.
    QWidget* stripHost() const { return strip_.data(); }
    QVBoxLayout* stripLayout() const;

    double magnification() const { return target_; }
    void setMagnification(double m);        // at once
    void animateMagnification(double m);    // briefly animated
    bool isAnimating() const;
    void finishAnimation();                 // jumps to the end of a running animation
    double minMagnification = 0.25;
    double maxMagnification = 4.0;
    bool allowsMagnification = false;       // gestures only; messages always magnify

    bool drawsBackground() const;
    void setDrawsBackground(bool v);
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor& c);

    bool hasHorizontalScroller() const { return hasH_; }
    void setHasHorizontalScroller(bool v);
    bool hasVerticalScroller() const { return hasV_; }
    void setHasVerticalScroller(bool v);
    NSScroller* horizontalScroller();
    NSScroller* verticalScroller();
    void setHasBorder(bool v);

    // The proxy that animates what is set through it.
    objc::Object* animator();

private:
    double clamped(double m) const;
    objc::Ref<NSTextView> document_;
    QPointer<QWidget> strip_;
    objc::Ref<NSScroller> h_, v_;
    objc::Ref<objc::Object> animator_;
    QPointer<QVariantAnimation> animation_;
    double target_ = 1.0;
    bool hasH_ = false, hasV_ = true;
};

objc::Class NSScrollViewClass();

} // namespace appkit
