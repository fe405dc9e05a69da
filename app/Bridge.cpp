// The bridge to AppKit objects that the framework does not expose, and the input source.
#include "app/Bridge.h"

#include <vector>

#include "app/NativeApplication.h"
#include "app/NativeMenu.h"
#include "app/NativeWindow.h"
#include "platform/appkit/NSApplication.h"
#include "platform/framework/Application.h"
#include "platform/inputsource/TextInputSources.h"
#include "platform/objc/Runtime.h"

namespace GlobalModule {

namespace {

fw::MenuItemPtr applicationMenuBar() {
    auto* app = fw::Application::Instance();
    return app ? app->MenuBar : nullptr;
}

// The caption as the native title: only its first "&" goes.
std::string nativeTitle(const fw::MenuItemPtr& item) {
    std::string t = item->Text();
    if (auto amp = t.find('&'); amp != std::string::npos) t.erase(amp, 1);
    return t;
}

} // namespace

objc::SEL NSSelectorFromString(const std::string& name) {
    return objc::NSSelectorFromString(objc::CFStringCreateHeld(name).get());
}

objc::Class NSClassFromString(const char* name) {
    appkit::EnsureApplicationClasses();
    return objc::NSClassFromString(name);
}

objc::id NSApp() { return NativeApplication::Shared(); }

objc::id MainMenu() { return NativeApplication::MainMenu(); }

fw::MenuItemPtr GetParentOf(const fw::MenuItemPtr& item) {
    if (!item) return nullptr;
    fw::MenuItemPtr bar = applicationMenuBar();
    if (!bar) return nullptr;
    // Depth first from the end of the stack: all children of a menu are compared
    // before any of them is searched.
    std::vector<fw::MenuItemPtr> stack{bar};
    while (!stack.empty()) {
        fw::MenuItemPtr menu = stack.back();
        stack.pop_back();
        for (int i = 0; i <= menu->Count() - 1; ++i) {
            fw::MenuItemPtr child = menu->Item(i);
            if (!child) continue;
            if (child == item) return menu;
            if (child->Count() > 0) stack.push_back(child);
        }
    }
    return nullptr;
}

objc::id GetNSMenu(const fw::MenuItemPtr& item) {
    if (!item) return nullptr;
    if (item == applicationMenuBar()) return MainMenu();
    objc::id parentMenu = GetNSMenu(GetParentOf(item));
    return NativeMenuItem::Submenu(NativeMenu::ItemWithTitle(parentMenu, nativeTitle(item)));
}

objc::id GetNSMenuItem(const fw::MenuItemPtr& item) {
    if (!item) return nullptr;
    objc::id parentMenu = GetNSMenu(GetParentOf(item));
    return NativeMenu::ItemWithTitle(parentMenu, nativeTitle(item));
}

void SetMovableWindow(objc::id w) { NativeWindow::SetMovableByWindowBackground(w, true); }
objc::Ref<> NSNew(objc::Class cls) { return objc::msgSend<objc::Ref<>>(cls, objc::sel("new")); }
objc::Ref<> Alloc(objc::Class cls) { return objc::msgSend<objc::Ref<>>(cls, objc::sel("alloc")); }
objc::Ref<> Init(objc::Ref<> obj) {
    // init consumes the receiver's reference and answers its own.
    objc::id made = objc::msgSend<objc::id>(obj.get(), objc::sel("init"));
    obj.leak();
    return objc::Ref<>::adopt(made);
}

void KeyScript(int mode) {
    using namespace inputsource;
    const objc::Ref<InputSource> source =
        mode == 0 ? CurrentASCIICapableKeyboardInputSource() : InputSourceForLanguage(CFSTR("ja"));
    // A missing source is not selected.
    if (!source) return;
    TISSelectInputSource(source);
}

} // namespace GlobalModule
