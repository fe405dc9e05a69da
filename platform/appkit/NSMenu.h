#pragma once
// NSMenu: the native menu that shows the children of one framework menu item
// (the menu bar's is the main menu). Its items are the model's children at the
// moment of asking, so items added, removed or renamed at run time show at once.
#include <memory>
#include <string>

#include "platform/framework/MenuItem.h"
#include "platform/objc/Object.h"
#include "platform/objc/Types.h"

namespace appkit {

class NSMenuItem;

class NSMenu : public objc::Object {
public:
    NSMenu();                                        // a free-standing, empty menu (alloc/init)
    explicit NSMenu(const fw::MenuItemPtr& model);

    fw::MenuItemPtr model() const { return model_.lock(); }
    std::string title() const;
    objc::NSInteger numberOfItems() const;
    NSMenuItem* itemAtIndex(objc::NSInteger index) const;        // nil outside the menu
    NSMenuItem* itemWithTitle(const std::string& title) const;   // the first of that title, or nil
    objc::NSInteger indexOfItem(const objc::Object* item) const; // -1 when not in the menu
    // Validates every item that has an action, as AppKit does before showing the menu:
    // enabled when a target is found and it validates the item (or answers no validation).
    void update();

    bool autoenablesItems = true;

private:
    std::weak_ptr<fw::MenuItem> model_;
};

objc::Class NSMenuClass();

// The native menu that shows the item's children: for a menu bar (an item without a
// parent), a top menu (even an empty one) and any item with children; nil otherwise.
// Made on first use and kept as long as the item; borrowed.
NSMenu* NativeMenuFor(const fw::MenuItemPtr& item);

} // namespace appkit
