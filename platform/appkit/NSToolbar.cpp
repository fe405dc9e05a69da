/*
 * Answers and sets the visibility of a Qt toolbar through native messages, holding it by a
 * QPointer because the toolbar is not the wrapper's own and may go first.
 */
#include "platform/appkit/NSToolbar.h"

#include "platform/objc/ClassBuilder.h"
#include "platform/objc/Foundation.h"

namespace appkit {

NSToolbar::NSToolbar() { setIsa(NSToolbarClass()); }

NSToolbar::NSToolbar(QToolBar* bar) : bar_(bar) { setIsa(NSToolbarClass()); }

objc::Class NSToolbarClass() {
    static objc::Class cls = [] {
        objc::ClassBuilder b("NSToolbar", objc::NSObjectClass());
        b.instanceType<NSToolbar>()
            .method("isVisible", [](NSToolbar* self) -> objc::BOOL {
                // With no toolbar, or after Qt has deleted it, this answers NO and setVisible:
                // does nothing.
                return self->bar() && self->bar()->isVisible() ? objc::YES : objc::NO;
            })
            .method("setVisible:", [](NSToolbar* self, objc::BOOL v) {
                if (self->bar()) self->bar()->setVisible(v);
            })
            // The items are the framework toolbar's; there is no native list of them.
            .method("items", [](NSToolbar*) -> objc::id { return nullptr; });
        return b.cls();
    }();
    return cls;
}

} // namespace appkit
