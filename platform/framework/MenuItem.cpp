/*
 * Holds the menu model, a tree of items that reports its own changes, and a table that runs
 * handlers by item name. Parents own their children through shared pointers, and children point
 * back with a raw parent_, which each insertion and removal must keep right. Mutators finish their
 * edit and then call changed(), which climbs the parents so that an observer on the root hears of
 * the whole tree.
 */
#include "platform/framework/MenuItem.h"

#include <algorithm>
#include <cstdlib>

#include "platform/framework/Application.h"

namespace fw {

MenuItem::MenuItem(std::string text, std::string name) : name_(std::move(name)), text_(std::move(text)) {}

MenuItem::~MenuItem() {
    // Children may live on through other shared pointers, and their raw parent_ would dangle.
    for (auto& c : children_) c->parent_ = nullptr;
}

void MenuItem::SetText(const std::string& v) {
    if (text_ == v) return;
    // Must be read before text_ changes. Becoming or ceasing to be a separator counts as a
    // structure change, since a view needs a different kind of entry for it.
    const bool wasSeparator = IsSeparator();
    text_ = v;
    changed(wasSeparator != IsSeparator());
}

long long MenuItem::TagAsInteger() const {
    if (tag_.empty()) return 0;
    char* end = nullptr;
    long long v = std::strtoll(tag_.c_str(), &end, 10);
    // The whole tag has to be a number: "12" gives 12, "12a" gives 0. Values out of range are
    // clamped by strtoll.
    return (end && *end == '\0') ? v : 0;
}

MenuItemPtr MenuItem::Item(int i) const {
    if (i < 0 || i >= Count()) return nullptr;
    return children_[size_t(i)];
}

void MenuItem::Append(MenuItemPtr child) { Insert(Count(), std::move(child)); }

void MenuItem::Insert(int position, MenuItemPtr child) {
    if (!child) return;
    // An item has one parent at a time, so inserting it elsewhere moves it, and the old parent
    // reports a change as well.
    if (child->parent_) child->parent_->Remove(child);
    // Clamped after the removal, which may have shortened this very list. Appending the first of
    // three children asks for position 3, finds two left and inserts at 2, the end.
    position = std::clamp(position, 0, Count());
    child->parent_ = this;
    children_.insert(children_.begin() + position, std::move(child));
    changed(true);
}

void MenuItem::Remove(int position) {
    if (position < 0 || position >= Count()) return;
    // Done before the erase, which may destroy the item.
    children_[size_t(position)]->parent_ = nullptr;
    children_.erase(children_.begin() + position);
    changed(true);
}

// A null pointer or an item that is not a child gives position -1, which is ignored.
void MenuItem::Remove(const MenuItemPtr& child) { Remove(PositionOf(child.get())); }

void MenuItem::RemoveAll() {
    if (children_.empty()) return;
    for (auto& c : children_) c->parent_ = nullptr;
    children_.clear();
    changed(true);
}

int MenuItem::PositionOf(const MenuItem* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return int(i);
    return -1;
}

MenuItemPtr MenuItem::Child(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// Searches depth first, without testing this item itself: a match inside the first child's submenu
// wins over a later sibling of that child.
MenuItemPtr MenuItem::FindItem(const std::string& name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c;
        if (auto found = c->FindItem(name)) return found;
    }
    return nullptr;
}

MenuItemPtr MenuItem::FindItem(const std::string& name, int index) const {
    for (auto& c : children_) {
        if (c->name_ == name && c->index_ == index) return c;
        if (auto found = c->FindItem(name, index)) return found;
    }
    return nullptr;
}

// Adds member behind the item of the same name with the highest index, anywhere in the tree. With
// indexes 0, 1 and 2 present it gets 3 and goes right after 2. Items without an index do not
// count; if none is found, the result is false and nothing changes.
bool MenuItem::InstallSetMember(MenuItemPtr member) {
    if (!member) return false;
    MenuItem* lastParent = nullptr;
    int lastPos = -1, lastIndex = -1;
    ForEach([&](MenuItem& it) {
        for (int i = 0; i < it.Count(); ++i) {
            auto& c = it.children_[size_t(i)];
            if (c->name_ == member->name_ && c.get() != member.get() && c->index_ != kNoIndex &&
                c->index_ >= lastIndex) {
                lastParent = &it;
                lastPos = i;
                lastIndex = c->index_;
            }
        }
    });
    if (!lastParent) return false;
    member->index_ = lastIndex + 1;
    lastParent->Insert(lastPos + 1, std::move(member));
    return true;
}

int MenuItem::AddObserver(Observer o) {
    int id = nextObserver_++;
    observers_.emplace_back(id, std::move(o));
    return id;
}

// An unknown id has no effect.
void MenuItem::RemoveObserver(int id) {
    std::erase_if(observers_, [id](auto& p) { return p.first == id; });
}

void MenuItem::ForEach(const std::function<void(MenuItem&)>& f) {
    f(*this);
    // Copy: a callback may change the children.
    auto kids = children_;
    for (auto& c : kids) c->ForEach(f);
}

// Null both for an unknown key and for one stored with a null value.
std::shared_ptr<void> MenuItem::Attachment(const std::string& key) const {
    for (auto& [k, v] : attachments_)
        if (k == key) return v;
    return nullptr;
}

void MenuItem::SetAttachment(const std::string& key, std::shared_ptr<void> value) {
    for (auto& [k, v] : attachments_)
        if (k == key) { v = std::move(value); return; }
    attachments_.emplace_back(key, std::move(value));
}

void MenuItem::changed(bool structure) {
    // Observers sit on the root; a structure change names the item whose children changed.
    for (MenuItem* m = this; m; m = m->parent_) {
        if (m->observers_.empty()) continue;
        // Observers run from a copy, so one may add or remove observers while being called.
        auto obs = m->observers_;
        for (auto& [id, o] : obs) o(*this, structure);
    }
}

bool QuitMenuItem::Action() {
    if (auto* app = Application::Instance()) app->Quit();
    return true;
}

void MenuHandlerHost::AddMenuHandler(const std::string& name, Handler h) {
    for (auto& [n, e] : handlers_)
        if (n == name) { e = Entry{std::move(h), nullptr}; return; }
    handlers_.emplace_back(name, Entry{std::move(h), nullptr});
    order_.push_back(name);
}

void MenuHandlerHost::AddMenuHandler(const std::string& name, IndexHandler h) {
    for (auto& [n, e] : handlers_)
        if (n == name) { e = Entry{nullptr, std::move(h)}; return; }
    handlers_.emplace_back(name, Entry{nullptr, std::move(h)});
    order_.push_back(name);
}

bool MenuHandlerHost::HasMenuHandler(const std::string& name) const {
    return std::any_of(handlers_.begin(), handlers_.end(), [&](auto& p) { return p.first == name; });
}

// The result is the handler's own answer; handled tells whether the name was registered at all, so
// a handler returning false differs from no handler.
bool MenuHandlerHost::RunMenuHandler(const MenuItem& item, bool* handled) {
    for (auto& [n, e] : handlers_) {
        if (n != item.Name()) continue;
        if (handled) *handled = true;
        // An item without an index reaches an indexed handler as 0.
        if (e.indexed) return e.indexed(item.Index() == MenuItem::kNoIndex ? 0 : item.Index());
        if (e.plain) return e.plain();
        return false;
    }
    if (handled) *handled = false;
    return false;
}

} // namespace fw
