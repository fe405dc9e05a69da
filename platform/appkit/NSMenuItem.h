#pragma once
// NSMenuItem: the native counterpart of one framework menu item. Title, enabled
// state and check mark are the model's own, read at every message, so the native
// side follows captions changed at run time; target, action and tag live here.
#include <memory>
#include <string>

#include "platform/framework/MenuItem.h"
#include "platform/objc/Object.h"
#include "platform/objc/Types.h"

namespace appkit {

class NSMenuItem : public objc::Object {
public:
    NSMenuItem();                                        // a free-standing item (alloc/init)
    explicit NSMenuItem(const fw::MenuItemPtr& model);   // the counterpart of a model item

    // nullptr for a free-standing item and after the model item has gone.
    fw::MenuItemPtr model() const { return model_.lock(); }

    std::string title() const;
    void setTitle(const std::string& title);
    bool isEnabled() const;
    void setEnabled(bool enabled);
    bool isChecked() const;
    void setChecked(bool checked);
    bool isSeparator() const;

    objc::id target = nullptr;   // not retained, as in AppKit
    objc::SEL action = nullptr;
    objc::NSInteger tag = 0;

private:
    std::weak_ptr<fw::MenuItem> model_;
    std::string ownTitle_;
    bool ownEnabled_ = true, ownChecked_ = false;
};

objc::Class NSMenuItemClass();

// The native title of a model item: its caption without its first "&" ("" for a separator).
std::string NativeTitle(const fw::MenuItem& item);

// The native item that shows `item`, made on first use and kept as long as the item;
// nil for nullptr. The result is borrowed.
NSMenuItem* NativeItemFor(const fw::MenuItemPtr& item);

} // namespace appkit
