/*
 * Lets a menu item act through the native responder chain instead of a registered closure. The
 * item's name selects a selector; enabling looks up that selector's target and asks it for
 * validation, while choosing the item sends the same selector from the native item.
 */
#include "menus/SubMenuItem.h"

#include <strings.h>

#include "app/Bridge.h"
#include "app/NativeApplication.h"
#include "app/NativeFoundation.h"
#include "app/NativeMenu.h"
#include "platform/objc/SelectorRecord.h"

objc::SEL SubMenuItem::ActionSelector() {
    static const std::pair<const char*, const char*> table[] = {
        {"EditFind", "performFindPanelAction:"},
        {"FilePrint", "print:"},
        {"FilePageSetup", "runPageLayout:"},
    };
    for (auto& [name, action] : table)
        if (strcasecmp(Name().c_str(), name) == 0) return GlobalModule::NSSelectorFromString(action);
    // Any name outside the table has no native action.
    return nullptr;
}

bool SubMenuItem::Event_Action() {
    objc::id native = GlobalModule::GetNSMenuItem(shared_from_this());
    // Set before sending, because the receiver gets this item as sender and
    // performFindPanelAction: reads the sender's tag to pick its operation.
    NativeMenuItem::SetTag(native, 1);
    return NativeApplication::SendAction(ActionSelector(), objc::nil, native);
}

void SubMenuItem::Event_EnableMenu() {
    const objc::SEL action = ActionSelector();
    objc::id native = GlobalModule::GetNSMenuItem(shared_from_this());
    if (native) {
        // With a nil target AppKit searches the responder chain, so the command follows the focus.
        NativeMenuItem::SetTarget(native, objc::nil);
        NativeMenuItem::SetAction(native, action);
        NativeMenuItem::SetTag(native, 1);
    }
    objc::id target = NativeApplication::TargetForAction(action, objc::nil, native);
    if (!target) {
        SetEnabled(false);
        return;
    }
    const objc::SEL validateMenuItem = objc::sel("validateMenuItem:");
    const objc::SEL validateUserInterfaceItem = objc::sel("validateUserInterfaceItem:");
    // Both questions are always asked.
    const bool answersMenuItem = NativeObject::RespondsToSelector(target, validateMenuItem);
    const bool answersInterfaceItem = NativeObject::RespondsToSelector(target, validateUserInterfaceItem);
    // A target that implements the action but neither validation method counts as willing.
    if (!answersMenuItem && !answersInterfaceItem) {
        SetEnabled(true);
        return;
    }
    bool yes = false;
    // One yes is enough: a no from validateMenuItem: and a yes from validateUserInterfaceItem:
    // still enable the item.
    if (answersMenuItem && NativeObject::Ask(target, validateMenuItem, native)) yes = true;
    if (answersInterfaceItem && NativeObject::Ask(target, validateUserInterfaceItem, native)) yes = true;
    SetEnabled(yes);
}
