/*
 * Puts a native view into a window's title-bar strip and keeps the strip's holder widget in step
 * with a hidden flag. The flag lives in the controller, so it can be set before or after attachTo
 * makes the holder. The class table at the end passes messages on to these same methods, after
 * checking the argument of setView:.
 */
#include "platform/appkit/NSTitlebarAccessoryViewController.h"

#include "platform/appkit/NSView.h"
#include "platform/appkit/TitlebarAccessoryStrip.h"
#include "platform/objc/ClassBuilder.h"
#include "platform/objc/Foundation.h"

namespace appkit {

NSTitlebarAccessoryViewController::NSTitlebarAccessoryViewController() {
    setIsa(NSTitlebarAccessoryViewControllerClass());
}

void NSTitlebarAccessoryViewController::setView(NSView* view) { view_ = objc::Ref<NSView>::retain(view); }

void NSTitlebarAccessoryViewController::setHidden(bool v) {
    hidden_ = v;
    if (holder_) holder_->setVisible(!v);
}

void NSTitlebarAccessoryViewController::attachTo(QWidget* strip) {
    auto* s = dynamic_cast<TitlebarAccessoryStrip*>(strip);
    // A failed check changes nothing, so a controller without a view can still be attached by a
    // later call once it has one.
    if (!s || holder_ || !view_ || !view_->widget()) return;
    // The end is picked here from layoutAttribute: 2 and 6 give true, the default 4 gives false.
    holder_ = s->add(view_->widget(), atRightEnd());
    // Brings in a setHidden call made before there was a holder.
    holder_->setVisible(!hidden_);
}

objc::Class NSTitlebarAccessoryViewControllerClass() {
    using objc::id;
    static objc::Class cls = [] {
        objc::ClassBuilder b("NSTitlebarAccessoryViewController", objc::NSResponderClass());
        b.instanceType<NSTitlebarAccessoryViewController>()
            .method("setLayoutAttribute:", [](NSTitlebarAccessoryViewController* self, objc::NSInteger a) {
                self->layoutAttribute = a;
            })
            .method("layoutAttribute", [](NSTitlebarAccessoryViewController* self) { return self->layoutAttribute; })
            .method("setView:", [](NSTitlebarAccessoryViewController* self, id v) {
                auto* view = dynamic_cast<NSView*>(v);
                // nil passes and clears the view; only a non-nil object of another class throws.
                if (v && !view) throw objc::ArgumentMismatch("-[NSTitlebarAccessoryViewController setView:]: not a view");
                self->setView(view);
            })
            .method("view", [](NSTitlebarAccessoryViewController* self) -> id { return self->view(); })
            .method("setHidden:", [](NSTitlebarAccessoryViewController* self, objc::BOOL v) { self->setHidden(v); })
            .method("isHidden", [](NSTitlebarAccessoryViewController* self) -> objc::BOOL {
                return self->isHidden() ? objc::YES : objc::NO;
            });
        return b.cls();
    }();
    return cls;
}

} // namespace appkit
