/*
 * Presents the FontPanel window to native callers as a shared NSFontPanel object that keeps no
 * state of its own. Messages that show the panel go through Shared(), while hiding and visibility
 * queries go through Existing() and so never ask for a new window.
 */
#include "platform/appkit/NSFontPanel.h"

#include "platform/appkit/FontPanel.h"
#include "platform/objc/ClassBuilder.h"
#include "platform/objc/Foundation.h"

namespace appkit {

NSFontPanel::NSFontPanel() : objc::Object(NSFontPanelClass()) {}

NSFontPanel* SharedFontPanel() {
    static NSFontPanel* p = objc::NewImmortal<NSFontPanel>();
    return p;
}

objc::Class NSFontPanelClass() {
    using objc::BOOL;
    using objc::id;
    static objc::Class cls =
        objc::ClassBuilder("NSFontPanel", objc::NSObjectClass())
            .instanceType<NSFontPanel>()
            .classMethod("sharedFontPanel", [](objc::Class) -> id { return SharedFontPanel(); })
            .method("orderFront:", [](NSFontPanel*, id) { FontPanel::Shared().orderFront(); })
            .method("makeKeyAndOrderFront:", [](NSFontPanel*, id) { FontPanel::Shared().orderFront(); })
            .method("orderOut:", [](NSFontPanel*, id) {
                // With no panel yet there is nothing to hide, and the message does nothing.
                if (FontPanel* p = FontPanel::Existing()) p->hide();
            })
            .method("isVisible", [](NSFontPanel*) -> BOOL {
                FontPanel* p = FontPanel::Existing();
                // A panel that does not exist counts as not visible.
                return p && p->isVisible() ? objc::YES : objc::NO;
            });
    return cls;
}

} // namespace appkit
