/*
 * Sends messages to the shared NSApplication object, which each function fetches anew through
 * Shared(). If the class is not found, Shared() gives nil and the sends do nothing, so SendAction
 * answers false and the object results are nil.
 */
#include "app/NativeApplication.h"

#include "app/Bridge.h"
#include "platform/objc/MessageSend.h"

namespace NativeApplication {

namespace {

// The selector must take exactly one object argument, its sender, and so must end in a colon.
void sendNil(const char* selector) { objc::msgSend<void>(Shared(), objc::sel(selector), objc::nil); }

} // namespace

objc::id Shared() {
    objc::Class cls = GlobalModule::NSClassFromString("NSApplication");
    if (!cls) return nullptr;
    return objc::msgSend<objc::id>(cls, objc::sel("sharedApplication"));
}

objc::id MainMenu() { return objc::msgSend<objc::id>(Shared(), objc::sel("mainMenu")); }

void OrderFrontStandardAboutPanel() { sendNil("orderFrontStandardAboutPanel:"); }
void OrderFrontFontPanel() { sendNil("orderFrontFontPanel:"); }
void RunPageLayout() { sendNil("runPageLayout:"); }

bool SendAction(objc::SEL action, objc::id to, objc::id from) {
    return objc::msgSend<objc::BOOL>(Shared(), objc::sel("sendAction:to:from:"), action, to, from) != objc::NO;
}

objc::id TargetForAction(objc::SEL action, objc::id to, objc::id from) {
    return objc::msgSend<objc::id>(Shared(), objc::sel("targetForAction:to:from:"), action, to, from);
}

} // namespace NativeApplication
