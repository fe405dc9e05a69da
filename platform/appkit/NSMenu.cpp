/*
 * Answers native menu messages straight from the framework's menu tree, without keeping a list of
 * items. An NSMenu holds only a weak pointer to the model item whose children it shows, and each
 * query locks it first, so a free-standing menu or one whose model has gone behaves as empty.
 * Children are handed out through NativeItemFor, and menus through NativeMenuFor, which attaches
 * each one to its model item.
 */
#include "platform/appkit/NSMenu.h"

#include "platform/appkit/NSApplication.h"
#include "platform/appkit/NSMenuItem.h"
#include "platform/objc/ClassBuilder.h"
#include "platform/objc/Foundation.h"
#include "platform/objc/MessageSend.h"
#include "platform/objc/String.h"

namespace appkit {

namespace {

// NSMenuItem.cpp uses a different key, so one model item can carry both its native item and its
// native menu.
constexpr const char* kAttachment = "NSMenu";

// In a tree of bar, File and Open, File qualifies because its parent has no parent; Open has a
// grandparent and qualifies only once it has children.
bool showsMenu(const fw::MenuItem& item) {
    fw::MenuItem* parent = item.Parent();
    // The bar itself, a top menu (shown as a menu even while empty), or an item with children.
    return !parent || !parent->Parent() || item.Count() > 0;
}

} // namespace

NSMenu::NSMenu() : objc::Object(NSMenuClass()) {}

NSMenu::NSMenu(const fw::MenuItemPtr& model) : objc::Object(NSMenuClass()), model_(model) {}

std::string NSMenu::title() const {
    auto m = model();
    return m && m->Parent() ? NativeTitle(*m) : std::string();
}

objc::NSInteger NSMenu::numberOfItems() const {
    auto m = model();
    return m ? m->Count() : 0;
}

NSMenuItem* NSMenu::itemAtIndex(objc::NSInteger index) const {
    auto m = model();
    // With three items, indexes 0 to 2 pass; the check comes before the narrowing to int.
    if (!m || index < 0 || index >= m->Count()) return nullptr;
    return NativeItemFor(m->Item(int(index)));
}

NSMenuItem* NSMenu::itemWithTitle(const std::string& title) const {
    auto m = model();
    if (!m) return nullptr;
    for (int i = 0; i < m->Count(); ++i) {
        auto child = m->Item(i);
        // Separators are skipped because their native title is "", which a search for an empty
        // title would otherwise match.
        if (!child->IsSeparator() && NativeTitle(*child) == title) return NativeItemFor(child);
    }
    return nullptr;
}

objc::NSInteger NSMenu::indexOfItem(const objc::Object* item) const {
    auto m = model();
    // The cast turns nil and objects of other classes into nullptr, so they answer -1, as does an
    // item without a model.
    auto* native = dynamic_cast<const NSMenuItem*>(item);
    if (!m || !native) return -1;
    auto model = native->model();
    return model ? m->PositionOf(model.get()) : -1;
}

void NSMenu::update() {
    if (!autoenablesItems) return;
    for (objc::NSInteger i = 0; i < numberOfItems(); ++i) {
        NSMenuItem* item = itemAtIndex(i);
        // Items without an action belong to the framework's own enabling.
        if (!item || !item->action) continue;
        // An item whose action finds no target is disabled without ValidateItem being called.
        objc::id target = TargetForAction(item->action, item->target, item);
        item->setEnabled(target && ValidateItem(target, item));
    }
}

objc::Class NSMenuClass() {
    using objc::id;
    using objc::NSInteger;
    static objc::Class cls =
        objc::ClassBuilder("NSMenu", objc::NSObjectClass())
            .instanceType<NSMenu>()
            .method("title", [](NSMenu* self) -> id { return objc::MakeString(self->title()); })
            .ownedResult()
            .method("numberOfItems", [](NSMenu* self) { return self->numberOfItems(); })
            .method("itemAtIndex:", [](NSMenu* self, NSInteger i) -> id { return self->itemAtIndex(i); })
            .method("itemWithTitle:", [](NSMenu* self, objc::String* title) -> id {
                return title ? self->itemWithTitle(title->utf8()) : nullptr;
            })
            .method("indexOfItem:", [](NSMenu* self, id item) { return self->indexOfItem(item); })
            .method("indexOfItemWithTitle:", [](NSMenu* self, objc::String* title) -> NSInteger {
                // An unknown title gives nil, which indexOfItem answers with -1.
                return title ? self->indexOfItem(self->itemWithTitle(title->utf8())) : -1;
            })
            .method("supermenu", [](NSMenu* self) -> id {
                auto m = self->model();
                fw::MenuItem* parent = m ? m->Parent() : nullptr;
                // Parent() is a raw pointer, while NativeMenuFor needs a shared one to attach the
                // menu to.
                return parent ? NativeMenuFor(parent->shared_from_this()) : nullptr;
            })
            .method("update", [](NSMenu* self) { self->update(); })
            .method("autoenablesItems", [](NSMenu* self) -> objc::BOOL {
                return self->autoenablesItems ? objc::YES : objc::NO;
            })
            .method("setAutoenablesItems:", [](NSMenu* self, objc::BOOL v) { self->autoenablesItems = v; });
    return cls;
}

NSMenu* NativeMenuFor(const fw::MenuItemPtr& item) {
    if (!item || !showsMenu(*item)) return nullptr;
    // Testing showsMenu first means an item that has lost its children answers nil even if a menu
    // is still attached; when children return, that same menu is handed out again.
    if (auto kept = item->Attachment(kAttachment)) return static_cast<NSMenu*>(kept.get());
    auto* native = new NSMenu(item);
    // The attachment takes over the creation reference and releases it when dropped. The menu
    // points back only weakly, so the two do not keep each other alive.
    item->SetAttachment(kAttachment,
                        std::shared_ptr<void>(native, [](void* p) { static_cast<NSMenu*>(p)->release(); }));
    return native;
}

} // namespace appkit
