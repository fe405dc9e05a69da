#pragma once
// The menu-item model. One tree (the menu bar) is shared by the application and
// every window; each window shows it in its own Qt menu bar.
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Picture.h"

namespace fw {

class MenuItem;
using MenuItemPtr = std::shared_ptr<MenuItem>;
class Window;

class MenuItem : public std::enable_shared_from_this<MenuItem> {
public:
    static constexpr int kNoIndex = INT_MIN;   // an item outside any item set

    explicit MenuItem(std::string text = "", std::string name = "");
    virtual ~MenuItem();

    // Model properties. Setting one tells the views.
    const std::string& Name() const { return name_; }
    void SetName(const std::string& v) { name_ = v; changed(false); }
    int Index() const { return index_; }
    void SetIndex(int v) { index_ = v; }
    const std::string& Text() const { return text_; }   // "-" is a separator
    void SetText(const std::string& v);
    bool IsSeparator() const { return text_ == "-"; }
    const std::string& Shortcut() const { return shortcut_; }   // "Cmd+Shift+S", "Option+esc", "Cmd-3"
    void SetShortcut(const std::string& v) { shortcut_ = v; changed(false); }
    bool Checked() const { return checked_; }
    void SetChecked(bool v) { if (checked_ != v) { checked_ = v; changed(false); } }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v) { if (enabled_ != v) { enabled_ = v; changed(false); } }
    bool AutoEnable() const { return autoEnable_; }
    void SetAutoEnable(bool v) { autoEnable_ = v; }
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { if (visible_ != v) { visible_ = v; changed(true); } }
    const PicturePtr& Icon() const { return icon_; }
    void SetIcon(PicturePtr p) { icon_ = std::move(p); changed(false); }
    const std::string& Tag() const { return tag_; }
    void SetTag(const std::string& v) { tag_ = v; }
    long long TagAsInteger() const;   // 0 when the tag is no integer

    // Children, in menu order.
    int Count() const { return int(children_.size()); }
    MenuItemPtr Item(int i) const;    // nullptr outside 0..Count()-1
    void Append(MenuItemPtr child);
    void Insert(int position, MenuItemPtr child);   // position clamped to 0..Count()
    void Remove(int position);
    void Remove(const MenuItemPtr& child);
    void RemoveAll();
    MenuItem* Parent() const { return parent_; }
    int PositionOf(const MenuItem* child) const;   // -1 when not a child

    // Lookups anywhere below this item, depth first in menu order.
    MenuItemPtr Child(const std::string& name) const;            // direct child by name
    MenuItemPtr FindItem(const std::string& name) const;         // first of that name
    MenuItemPtr FindItem(const std::string& name, int index) const;
    // Installs a new member of an item set: after the set's last member, in that
    // member's menu, with the next index. False when the set has no member yet.
    bool InstallSetMember(MenuItemPtr member);

    // An item class with an action of its own overrides these.
    virtual bool HasOwnAction() const { return false; }
    virtual bool Action() { return false; }
    // Run during every enable pass, after automatic enabling.
    virtual void EnableMenu() {}

    // The root's observers hear of every change below it (structure = children added,
    // removed or shown/hidden). Views register here.
    using Observer = std::function<void(MenuItem& item, bool structure)>;
    int AddObserver(Observer o);
    void RemoveObserver(int id);

    // Walks this item and everything below it, in menu order.
    void ForEach(const std::function<void(MenuItem&)>& f);

    // State another layer keeps with this item (its native counterparts), released with the item.
    std::shared_ptr<void> Attachment(const std::string& key) const;
    void SetAttachment(const std::string& key, std::shared_ptr<void> value);

protected:
    void changed(bool structure);

private:
    std::string name_, text_, shortcut_, tag_;
    int index_ = kNoIndex;
    bool checked_ = false, enabled_ = true, autoEnable_ = true, visible_ = true;
    PicturePtr icon_;
    std::vector<MenuItemPtr> children_;
    MenuItem* parent_ = nullptr;
    std::vector<std::pair<int, Observer>> observers_;
    int nextObserver_ = 1;
    std::vector<std::pair<std::string, std::shared_ptr<void>>> attachments_;
};

// An item the platform it was designed for shows in the application menu (About,
// Preferences). Here it stays where it was appended.
class ApplicationMenuItem : public MenuItem {
public:
    using MenuItem::MenuItem;
};

// The quit item: choosing it asks the application to quit.
class QuitMenuItem : public MenuItem {
public:
    using MenuItem::MenuItem;
    bool HasOwnAction() const override { return true; }
    bool Action() override;
};

// Handler tables keyed by item name: plain handlers and handlers of item sets that get the index.
class MenuHandlerHost {
public:
    using Handler = std::function<bool()>;
    using IndexHandler = std::function<bool(int)>;
    void AddMenuHandler(const std::string& name, Handler h);
    void AddMenuHandler(const std::string& name, IndexHandler h);
    bool HasMenuHandler(const std::string& name) const;
    // Runs the handler for the item; false when none is registered or it returned false.
    // `handled` tells whether a handler existed.
    bool RunMenuHandler(const MenuItem& item, bool* handled = nullptr);
    const std::vector<std::string>& MenuHandlerNames() const { return order_; }

private:
    struct Entry { Handler plain; IndexHandler indexed; };
    std::vector<std::pair<std::string, Entry>> handlers_;
    std::vector<std::string> order_;
};

} // namespace fw
