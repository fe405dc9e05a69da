// AppKit bridge functions. (The menu lookups and the input source come with the menu layer.)
#include "app/Bridge.h"

#include "platform/objc/Runtime.h"

namespace GlobalModule {

objc::SEL NSSelectorFromString(const std::string& name) { return objc::NSSelectorFromString(name.c_str()); }
objc::Class NSClassFromString(const char* name) { return objc::NSClassFromString(name); }
objc::id NSApp() {
    objc::Class cls = NSClassFromString("NSApplication");
    if (!cls) return nullptr;
    return objc::msgSend<objc::id>(reinterpret_cast<objc::id>(cls), objc::sel_registerName("sharedApplication"));
}
objc::id MainMenu() { return objc::msgSend<objc::id>(NSApp(), objc::sel_registerName("mainMenu")); }
fw::MenuItemPtr GetParentOf(const fw::MenuItemPtr&) { return nullptr; }
objc::id GetNSMenu(const fw::MenuItemPtr&) { return nullptr; }
objc::id GetNSMenuItem(const fw::MenuItemPtr&) { return nullptr; }
void SetMovableWindow(objc::id w) { objc::msgSend<void>(w, objc::sel_registerName("setMovableByWindowBackground:"), objc::YES); }
objc::id NSNew(objc::Class cls) { return objc::msgSend<objc::id>(reinterpret_cast<objc::id>(cls), objc::sel_registerName("new")); }
objc::id Alloc(objc::Class cls) { return objc::msgSend<objc::id>(reinterpret_cast<objc::id>(cls), objc::sel_registerName("alloc")); }
objc::id Init(objc::id obj) { return objc::msgSend<objc::id>(obj, objc::sel_registerName("init")); }
void KeyScript(int) {}

} // namespace GlobalModule
