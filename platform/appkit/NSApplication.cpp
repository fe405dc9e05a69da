/*
 * Finds the object that should perform an action and sends it there, and registers the
 * NSApplication class, whose messages wrap the same functions. The key window comes from a
 * provider set by the window layer; while there is none, the search goes straight to the
 * application and its delegate. SendAction and the targetForAction messages all choose through
 * TargetForAction, so they agree on the target. The about panel is separate: it is built at its
 * first showing and then reused.
 */
#include "platform/appkit/NSApplication.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "platform/appkit/NSMenu.h"
#include "platform/appkit/NSMenuItem.h"
#include "platform/framework/Application.h"
#include "platform/objc/ClassBuilder.h"
#include "platform/objc/Foundation.h"
#include "platform/objc/MessageSend.h"

namespace appkit {

namespace {

// A static inside a function exists from its first use, so a provider can be registered during
// start-up whatever order the program's globals are built in.
std::function<objc::id()>& keyWindowProvider() {
    static std::function<objc::id()> provider;
    return provider;
}

objc::id keyWindow() {
    auto& provider = keyWindowProvider();
    // Calling an empty std::function throws, so an unset provider has to be tested first.
    return provider ? provider() : nullptr;
}

objc::SEL sel(const char* name) { return objc::sel_registerName(name); }

// Accepts nil, which lets callers pass an unset delegate or target without a test of their own.
bool responds(objc::id o, objc::SEL s) { return o && objc::RespondsToSelector(o, s); }

// Asks by message, so it works for any object; one that does not answer delegate counts as having
// none.
objc::id delegateOf(objc::id o) {
    static const objc::SEL delegate = sel("delegate");
    return responds(o, delegate) ? objc::msgSend<objc::id>(o, delegate) : nullptr;
}

QPointer<QDialog>& aboutPanel() {
    static QPointer<QDialog> panel;
    return panel;
}

std::string versionText() {
    auto* app = fw::Application::Instance();
    if (!app) return "1.0.0";
    return std::to_string(app->Version.major) + "." + std::to_string(app->Version.minor) + "." +
           std::to_string(app->Version.bug);
}

void showAboutPanel() {
    auto& panel = aboutPanel();
    auto* app = fw::Application::Instance();
    const QString name = QString::fromStdString(app ? app->Name : std::string("Velmarine"));
    if (!panel) {
        panel = new QDialog();
        // Closing only hides the dialog, so the next showing finds the same labels again.
        panel->setAttribute(Qt::WA_DeleteOnClose, false);
        panel->setObjectName("AboutPanel");
        auto* layout = new QVBoxLayout(panel);
        auto* title = new QLabel(panel);
        title->setObjectName("AboutName");
        QFont big = title->font();
        big.setBold(true);
        big.setPointSizeF(big.pointSizeF() * 1.6);
        title->setFont(big);
        title->setAlignment(Qt::AlignCenter);
        auto* version = new QLabel(panel);
        version->setObjectName("AboutVersion");
        version->setAlignment(Qt::AlignCenter);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, panel);
        QObject::connect(buttons, &QDialogButtonBox::accepted, panel, &QDialog::close);
        layout->addWidget(title);
        layout->addWidget(version);
        layout->addWidget(buttons);
    }
    panel->setWindowTitle(name + " について");
    // The texts are set at each showing, so a changed name or version appears. The labels are
    // looked up by the object names given above; renaming one there makes findChild return null
    // here.
    panel->findChild<QLabel*>("AboutName")->setText(name);
    panel->findChild<QLabel*>("AboutVersion")->setText(QString("バージョン %1").arg(QString::fromStdString(versionText())));
    // Not modal: the panel stays beside the windows, as the standard one does.
    panel->show();
    panel->raise();
    panel->activateWindow();
}

} // namespace

NSApplication::NSApplication() { setIsa(NSApplicationClass()); }

objc::Class NSApplicationClass() {
    using objc::id;
    // The class is built on the first call and the same one is returned afterwards.
    static objc::Class cls =
        objc::ClassBuilder("NSApplication", objc::NSResponderClass())
            .instanceType<NSApplication>()
            .classMethod("sharedApplication", [](objc::Class) -> id { return SharedApplication(); })
            .method("mainMenu", [](NSApplication*) -> id {
                auto* app = fw::Application::Instance();
                // Nil until the framework application exists.
                return app ? NativeMenuFor(app->MenuBar) : nullptr;
            })
            .method("keyWindow", [](NSApplication*) { return keyWindow(); })
            .method("mainWindow", [](NSApplication*) { return keyWindow(); })
            .method("delegate", [](NSApplication* self) { return self->delegate; })
            .method("setDelegate:", [](NSApplication* self, id d) { self->delegate = d; })
            .method("targetForAction:", [](NSApplication*, objc::SEL a) { return TargetForAction(a, nullptr, nullptr); })
            .method("targetForAction:to:from:",
                    [](NSApplication*, objc::SEL a, id to, id from) { return TargetForAction(a, to, from); })
            .method("sendAction:to:from:", [](NSApplication*, objc::SEL a, id to, id from) -> objc::BOOL {
                return SendAction(a, to, from) ? objc::YES : objc::NO;
            })
            .method("orderFrontStandardAboutPanel:", [](NSApplication*, id) { showAboutPanel(); });
    return cls;
}

void EnsureApplicationClasses() {
    // The returned classes are not needed; asking for each one is what registers it.
    NSMenuItemClass();
    NSMenuClass();
    NSApplicationClass();
}

NSApplication* SharedApplication() {
    static NSApplication* app = objc::NewImmortal<NSApplication>();
    return app;
}

void SetKeyWindowProvider(std::function<objc::id()> provider) { keyWindowProvider() = std::move(provider); }

// The sender plays no part in the choice. For a nil target the order is the first responder's
// chain, the window, the window's delegate, the application, then its delegate.
objc::id TargetForAction(objc::SEL action, objc::id target, objc::id sender) {
    if (!action) return nullptr;
    // A given target is final: if it does not respond, the answer is nil and the chain is not
    // tried.
    if (target) return responds(target, action) ? target : nullptr;
    static const objc::SEL firstResponder = sel("firstResponder");
    if (objc::id window = keyWindow()) {
        // A window that has no first responder, or does not answer the message, starts the chain
        // itself.
        objc::id first = responds(window, firstResponder) ? objc::msgSend<objc::id>(window, firstResponder) : nullptr;
        if (objc::id found = objc::Responder::FindResponder(first ? first : window, action)) return found;
        // A first responder whose chain does not reach its window.
        if (first && responds(window, action)) return window;
        if (objc::id d = delegateOf(window); responds(d, action)) return d;
    }
    NSApplication* app = SharedApplication();
    if (responds(app, action)) return app;
    if (responds(app->delegate, action)) return app->delegate;
    return nullptr;
}

// True means a target was found and messaged. It says nothing of what the action did, since any
// result is dropped.
bool SendAction(objc::SEL action, objc::id target, objc::id sender) {
    objc::id to = TargetForAction(action, target, sender);
    if (!to) return false;
    static const objc::SEL perform = sel("performSelector:withObject:");
    objc::msgSend<void>(to, perform, action, sender);
    return true;
}

bool ValidateItem(objc::id target, objc::id item) {
    static const objc::SEL validateMenuItem = sel("validateMenuItem:");
    static const objc::SEL validateUserInterfaceItem = sel("validateUserInterfaceItem:");
    // A target that answers both messages is asked only this one.
    if (responds(target, validateMenuItem)) return objc::msgSend<objc::BOOL>(target, validateMenuItem, item);
    if (responds(target, validateUserInterfaceItem))
        return objc::msgSend<objc::BOOL>(target, validateUserInterfaceItem, item);
    // Reached for a nil target too, so an item without a target counts as enabled here.
    return true;
}

// Null again if the dialog has been destroyed.
QWidget* AboutPanel() { return aboutPanel().data(); }

} // namespace appkit
