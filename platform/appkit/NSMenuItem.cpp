/*
 * Maps native menu item messages onto a framework menu item. Title, enabled state and check mark
 * go to the model while it lives and to the object's own fields otherwise; target, action and tag
 * are always the object's own. NativeItemFor makes the native object on first request and attaches
 * it to the model item, so later requests return the same object with its target and action
 * intact.
 */
#include "platform/appkit/NSMenuItem.h"

#include "platform/appkit/NSMenu.h"
#include "platform/objc/ClassBuilder.h"
#include "platform/objc/Foundation.h"
#include "platform/objc/String.h"

namespace appkit {

namespace {

// The void pointer stored under this key is cast back to NSMenuItem without a check, so nothing of
// another type may be stored under it.
constexpr const char* kAttachment = "NSMenuItem";
constexpr objc::NSInteger kOnState = 1, kOffState = 0;

} // namespace

NSMenuItem::NSMenuItem() : objc::Object(NSMenuItemClass()) {}

NSMenuItem::NSMenuItem(const fw::MenuItemPtr& model) : objc::Object(NSMenuItemClass()), model_(model) {}

std::string NativeTitle(const fw::MenuItem& item) {
    if (item.IsSeparator()) return {};
    std::string t = item.Text();
    // Only one "&" goes: "&Open" becomes "Open", and "Save && Quit" becomes "Save & Quit".
    if (auto amp = t.find('&'); amp != std::string::npos) t.erase(amp, 1);
    return t;
}

std::string NSMenuItem::title() const {
    if (auto m = model()) return NativeTitle(*m);
    return ownTitle_;
}

// A living model is the only place written to. Since model_ is set just at construction, an item
// that loses its model falls back to the untouched defaults: an empty title, enabled and
// unchecked.
void NSMenuItem::setTitle(const std::string& title) {
    if (auto m = model()) m->SetText(title);
    else ownTitle_ = title;
}

bool NSMenuItem::isEnabled() const {
    if (auto m = model()) return m->Enabled();
    return ownEnabled_;
}

void NSMenuItem::setEnabled(bool enabled) {
    if (auto m = model()) m->SetEnabled(enabled);
    else ownEnabled_ = enabled;
}

bool NSMenuItem::isChecked() const {
    if (auto m = model()) return m->Checked();
    return ownChecked_;
}

void NSMenuItem::setChecked(bool checked) {
    if (auto m = model()) m->SetChecked(checked);
    else ownChecked_ = checked;
}

bool NSMenuItem::isSeparator() const {
    auto m = model();
    // A free-standing item has no model to ask and is never a separator.
    return m && m->IsSeparator();
}

objc::Class NSMenuItemClass() {
    using objc::BOOL;
    using objc::id;
    using objc::NSInteger;
    static objc::Class cls =
        objc::ClassBuilder("NSMenuItem", objc::NSObjectClass())
            .instanceType<NSMenuItem>()
            .method("title", [](NSMenuItem* self) -> id { return objc::MakeString(self->title()); })
            .ownedResult()
            .method("setTitle:", [](NSMenuItem* self, const std::string& t) { self->setTitle(t); })
            .method("submenu", [](NSMenuItem* self) -> id { return NativeMenuFor(self->model()); })
            .method("hasSubmenu", [](NSMenuItem* self) -> BOOL {
                // Asking can create and attach the submenu as a side effect; an item without
                // children below the top level answers NO.
                return NativeMenuFor(self->model()) ? objc::YES : objc::NO;
            })
            .method("menu", [](NSMenuItem* self) -> id {
                auto m = self->model();
                fw::MenuItem* parent = m ? m->Parent() : nullptr;
                return parent ? NativeMenuFor(parent->shared_from_this()) : nullptr;
            })
            .method("target", [](NSMenuItem* self) { return self->target; })
            .method("setTarget:", [](NSMenuItem* self, id t) { self->target = t; })
            .method("action", [](NSMenuItem* self) { return self->action; })
            .method("setAction:", [](NSMenuItem* self, objc::SEL a) { self->action = a; })
            .method("tag", [](NSMenuItem* self) { return self->tag; })
            .method("setTag:", [](NSMenuItem* self, NSInteger t) { self->tag = t; })
            .method("isEnabled", [](NSMenuItem* self) -> BOOL { return self->isEnabled() ? objc::YES : objc::NO; })
            .method("setEnabled:", [](NSMenuItem* self, BOOL v) { self->setEnabled(v); })
            .method("state", [](NSMenuItem* self) { return self->isChecked() ? kOnState : kOffState; })
            .method("setState:", [](NSMenuItem* self, NSInteger s) { self->setChecked(s == kOnState); })
            .method("isSeparatorItem", [](NSMenuItem* self) -> BOOL {
                return self->isSeparator() ? objc::YES : objc::NO;
            })
            .method("isHidden", [](NSMenuItem* self) -> BOOL {
                auto m = self->model();
                // Hidden is the reverse of the model's Visible(); without a model the answer is
                // NO.
                return m && !m->Visible() ? objc::YES : objc::NO;
            });
    return cls;
}

NSMenuItem* NativeItemFor(const fw::MenuItemPtr& item) {
    if (!item) return nullptr;
    // Returning the attached object keeps identity stable, so a target or action set through one
    // lookup is there at the next.
    if (auto kept = item->Attachment(kAttachment)) return static_cast<NSMenuItem*>(kept.get());
    auto* native = new NSMenuItem(item);
    // The attachment owns the creation reference, so callers get a borrowed pointer and must not
    // release it without retaining it first.
    item->SetAttachment(kAttachment,
                        std::shared_ptr<void>(native, [](void* p) { static_cast<NSMenuItem*>(p)->release(); }));
    return native;
}

} // namespace appkit
