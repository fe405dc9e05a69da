#pragma once
// NSApplication: the shared application object, last link of the responder chain.
// It dispatches actions along the chain of the key window: the first responder,
// its next responders (superviews, then the window), the window's delegate, the
// application and the application's delegate.
#include <functional>

#include "platform/objc/Responder.h"
#include "platform/objc/Types.h"

class QWidget;

namespace appkit {

class NSApplication : public objc::Responder {
public:
    NSApplication();
    objc::id delegate = nullptr;   // not retained
};

// Installs NSApplication, NSMenu and NSMenuItem (once), so NSClassFromString finds them.
void EnsureApplicationClasses();
objc::Class NSApplicationClass();
// The one instance, which sharedApplication answers.
NSApplication* SharedApplication();

// Who the key window is: the window layer registers this (an object that answers
// firstResponder, or nil when no window has the focus). nullptr removes it.
void SetKeyWindowProvider(std::function<objc::id()> provider);

// targetForAction:to:from:: a given target when it responds to the action, else the
// first object of the chain above that does; nil when none.
objc::id TargetForAction(objc::SEL action, objc::id target, objc::id sender);
// sendAction:to:from:: performs the action on that target with the sender; false when none took it.
bool SendAction(objc::SEL action, objc::id target, objc::id sender);
// How AppKit validates an item for a target: validateMenuItem: when the target answers it,
// else validateUserInterfaceItem:, else enabled.
bool ValidateItem(objc::id target, objc::id item);

// The about panel shown by orderFrontStandardAboutPanel:, nullptr before the first one.
QWidget* AboutPanel();

} // namespace appkit
