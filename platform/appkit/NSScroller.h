#pragma once
// NSScroller: one scroll bar of a scroll view. Its value runs from 0 (start) to 1
// (end) of what can be scrolled; setting it scrolls.
#include <QPointer>
#include <QScrollBar>

#include "platform/appkit/NSView.h"

namespace appkit {

class NSScroller : public NSView {
public:
    NSScroller();   // alloc/init: a scroll bar of its own
    explicit NSScroller(QScrollBar* bar);
    QScrollBar* bar() const { return qobject_cast<QScrollBar*>(widget()); }
    double value() const;
    void setValue(double v);
    double knobProportion() const;
};

objc::Class NSScrollerClass();

} // namespace appkit
