#include "menus/SubMenuItem.h"

#include <strings.h>

#include "app/Bridge.h"
#include "platform/objc/Runtime.h"

namespace {

objc::SEL sel(const char* name) { return objc::sel_registerName(name); }

} // namespace

objc::SEL SubMenuItem::ActionSelector() {
    static const std::pair<const char*, const char*> table[] = {
        {"EditFind", "performFindPanelAction:"},
        {"FilePrint", "print:"},
        {"FilePageSetup", "runPageLayout:"},
    };
    for (auto& [name, action] : table)
        if (strcasecmp(Name().c_str(), name) == 0) return GlobalModule::NSSelectorFromString(action);
    return nullptr;
}

bool SubMenuItem::Event_Action() {
    objc::id native = GlobalModule::GetNSMenuItem(shared_from_this());
    objc::msgSend<void>(native, sel("setTag:"), objc::NSInteger(1));
    return objc::msgSend<objc::BOOL>(GlobalModule::NSApp(), sel("sendAction:to:from:"), ActionSelector(),
                                     objc::id(nullptr), native) != objc::NO;
}

void SubMenuItem::Event_EnableMenu() {
    const objc::SEL action = ActionSelector();
    objc::id native = GlobalModule::GetNSMenuItem(shared_from_this());
    if (native) {
        objc::msgSend<void>(native, sel("setTarget:"), objc::id(nullptr));
        objc::msgSend<void>(native, sel("setAction:"), action);
        objc::msgSend<void>(native, sel("setTag:"), objc::NSInteger(1));
    }
    objc::id target = objc::msgSend<objc::id>(GlobalModule::NSApp(), sel("targetForAction:to:from:"), action,
                                              objc::id(nullptr), native);
    if (!target) {
        SetEnabled(false);
        return;
    }
    const objc::SEL validateMenuItem = sel("validateMenuItem:");
    const objc::SEL validateUserInterfaceItem = sel("validateUserInterfaceItem:");
    // Both questions are always asked.
    const bool answersMenuItem = objc::msgSend<objc::BOOL>(target, sel("respondsToSelector:"), validateMenuItem);
    const bool answersInterfaceItem =
        objc::msgSend<objc::BOOL>(target, sel("respondsToSelector:"), validateUserInterfaceItem);
    if (!answersMenuItem && !answersInterfaceItem) {
        SetEnabled(true);
        return;
    }
    bool yes = false;
    if (answersMenuItem && objc::msgSend<objc::BOOL>(target, validateMenuItem, native)) yes = true;
    if (answersInterfaceItem && objc::msgSend<objc::BOOL>(target, validateUserInterfaceItem, native)) yes = true;
    SetEnabled(yes);
}
