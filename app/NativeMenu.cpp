/*
 * Sends messages to native menus and their items. GetNSMenu in the bridge alternates ItemWithTitle
 * and Submenu to walk down from the menu bar, and a nil at one step carries through to a nil
 * result.
 */
#include "app/NativeMenu.h"

#include "platform/objc/CoreFoundation.h"
#include "platform/objc/MessageSend.h"

namespace NativeMenu {

// The Ref keeps the string alive during the send. Titles must match exactly, so the bridge removes
// the first "&" beforehand: "&File" is looked up as "File".
objc::id ItemWithTitle(objc::id menu, const std::string& title) {
    const objc::Ref<objc::String> s = objc::CFStringCreateHeld(title);
    return objc::msgSend<objc::id>(menu, objc::sel("itemWithTitle:"), s.get());
}

} // namespace NativeMenu

namespace NativeMenuItem {

using objc::sel;

objc::id Submenu(objc::id item) { return objc::msgSend<objc::id>(item, sel("submenu")); }
void SetTag(objc::id item, objc::NSInteger tag) { objc::msgSend<void>(item, sel("setTag:"), tag); }
// The item does not retain its target, so the target must outlive its use here.
void SetTarget(objc::id item, objc::id target) { objc::msgSend<void>(item, sel("setTarget:"), target); }
void SetAction(objc::id item, objc::SEL action) { objc::msgSend<void>(item, sel("setAction:"), action); }

} // namespace NativeMenuItem
