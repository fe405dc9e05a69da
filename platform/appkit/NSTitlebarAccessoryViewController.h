#pragma once
// NSTitlebarAccessoryViewController: a view that a window shows in its title bar.
// The layout attribute says where: NSLayoutAttributeRight (2) or Trailing at the
// right end of the strip, anything else at its left end.
#include <QPointer>
#include <QWidget>

#include "platform/objc/Responder.h"
#include "platform/objc/Ref.h"
#include "platform/objc/Types.h"

namespace appkit {

class NSView;

inline constexpr objc::NSInteger NSLayoutAttributeLeft = 1;
inline constexpr objc::NSInteger NSLayoutAttributeRight = 2;
inline constexpr objc::NSInteger NSLayoutAttributeBottom = 4;
inline constexpr objc::NSInteger NSLayoutAttributeTrailing = 6;

class NSTitlebarAccessoryViewController : public objc::Responder {
public:
    NSTitlebarAccessoryViewController();

    objc::NSInteger layoutAttribute = NSLayoutAttributeBottom;
    NSView* view() const { return view_.get(); }
    void setView(NSView* view);
    bool isHidden() const { return hidden_; }
    void setHidden(bool v);
    bool atRightEnd() const {
        return layoutAttribute == NSLayoutAttributeRight || layoutAttribute == NSLayoutAttributeTrailing;
    }
    // Shows the view in the strip (once); the window calls it when the controller is added.
    void attachTo(QWidget* strip);
    // The holder of the view in the strip, nullptr before it is added.
    QWidget* holder() const { return holder_.data(); }

private:
    objc::Ref<NSView> view_;
    QPointer<QWidget> holder_;
    bool hidden_ = false;
};

objc::Class NSTitlebarAccessoryViewControllerClass();

} // namespace appkit
