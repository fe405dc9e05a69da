/*
 * Holds a toolbar button's state; the setters here store a value and call changed(), which has the
 * owning toolbar copy the state to Qt. Without an owner the values are just kept, and Append shows
 * them.
 */
#include "platform/framework/ToolbarButton.h"

#include "platform/framework/Toolbar.h"
#include "platform/framework/ToolbarButtonImpl.h"

namespace fw {

ToolbarButton::ToolbarButton() : impl_(std::make_unique<Impl>()) {}
ToolbarButton::~ToolbarButton() = default;

void ToolbarButton::changed() {
    if (owner_) owner_->buttonChanged(*this);
}

void ToolbarButton::SetCaption(const std::string& v) { caption_ = v; changed(); }
void ToolbarButton::SetHelpTag(const std::string& v) { helpTag_ = v; changed(); }
void ToolbarButton::SetEnabled(bool v) { enabled_ = v; changed(); }
void ToolbarButton::SetStyle(int v) { style_ = v; changed(); }
void ToolbarButton::SetIcon(PicturePtr p) { icon_ = std::move(p); changed(); }
void ToolbarButton::SetDropDownMenu(MenuItemPtr menu) { dropDownMenu_ = std::move(menu); changed(); }

} // namespace fw
