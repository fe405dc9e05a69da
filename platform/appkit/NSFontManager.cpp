/*
 * Gives native callers the shared font manager and sends its panel messages to the application's
 * single FontPanel window. The manager holds no state of its own, so both messages end in
 * FontPanel or in the shared NSFontPanel object.
 */
#include "platform/appkit/NSFontManager.h"

#include "platform/appkit/FontPanel.h"
#include "platform/appkit/NSFontPanel.h"
#include "platform/objc/ClassBuilder.h"
#include "platform/objc/Foundation.h"

namespace appkit {

NSFontManager::NSFontManager() : objc::Object(NSFontManagerClass()) {}

NSFontManager* SharedFontManager() {
    static NSFontManager* m = objc::NewImmortal<NSFontManager>();
    return m;
}

objc::Class NSFontManagerClass() {
    using objc::id;
    static objc::Class cls =
        objc::ClassBuilder("NSFontManager", objc::NSObjectClass())
            .instanceType<NSFontManager>()
            .classMethod("sharedFontManager", [](objc::Class) -> id { return SharedFontManager(); })
            .method("orderFrontFontPanel:", [](NSFontManager*, id) { FontPanel::Shared().orderFront(); })
            .method("fontPanel:", [](NSFontManager*, objc::BOOL create) -> id {
                // A plain query (create is NO) must not bring a panel into being, hence Existing()
                // rather than Shared().
                if (!create && !FontPanel::Existing()) return nullptr;
                return SharedFontPanel();
            });
    return cls;
}

} // namespace appkit
