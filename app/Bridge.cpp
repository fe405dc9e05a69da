// The bridge to AppKit objects that the framework does not expose, and the input source.
#include "app/Bridge.h"

#include <vector>

#include "app/NativeApplication.h"
#include "platform/appkit/NSApplication.h"
#include "platform/framework/Application.h"
#include "platform/inputsource/TextInputSources.h"
#include "platform/objc/Runtime.h"

namespace GlobalModule {

namespace {

objc::SEL sel(const char* name) { return objc::sel_registerName(name); }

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

objc::id itemWithTitle(objc::id menu, const std::string& title) {
    objc::CFStringRef s = objc::CFStringCreateWithCString(objc::kCFAllocatorDefault, title.c_str(),
                                                          objc::kCFStringEncodingUTF8);
    objc::id found = objc::msgSend<objc::id>(menu, sel("itemWithTitle:"), s);
    objc::CFRelease(s);
    return found;
}

} // namespace

objc::SEL NSSelectorFromString(const std::string& name) {
    objc::CFStringRef s = objc::CFStringCreateWithCString(objc::kCFAllocatorDefault, name.c_str(),
                                                          objc::kCFStringEncodingUTF8);
    objc::SEL result = objc::NSSelectorFromString(s);
    objc::CFRelease(s);
    return result;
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
    objc::id native = itemWithTitle(parentMenu, nativeTitle(item));
    return objc::msgSend<objc::id>(native, sel("submenu"));
}

objc::id GetNSMenuItem(const fw::MenuItemPtr& item) {
    if (!item) return nullptr;
    objc::id parentMenu = GetNSMenu(GetParentOf(item));
    return itemWithTitle(parentMenu, nativeTitle(item));
}

void SetMovableWindow(objc::id w) { objc::msgSend<void>(w, sel("setMovableByWindowBackground:"), objc::YES); }
objc::Ref<> NSNew(objc::Class cls) { return objc::Ref<>::adopt(objc::msgSend<objc::id>(cls, sel("new"))); }
objc::Ref<> Alloc(objc::Class cls) { return objc::Ref<>::adopt(objc::msgSend<objc::id>(cls, sel("alloc"))); }
objc::Ref<> Init(objc::Ref<> obj) {
    objc::id made = objc::msgSend<objc::id>(obj.get(), sel("init"));
    obj.leak();
    return objc::Ref<>::adopt(made);
}

void KeyScript(int mode) {
    using namespace inputsource;
    TISInputSourceRef source =
        mode == 0 ? TISCopyCurrentASCIICapableKeyboardInputSource() : TISCopyInputSourceForLanguage(CFSTR("ja"));
    // A missing source is neither selected nor released.
    if (!source) return;
    TISSelectInputSource(source);
    CFRelease(source);
}

} // namespace GlobalModule
