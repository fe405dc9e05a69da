#pragma once
// A button of a window toolbar: push or drop-down style, caption, help tag, icon
// and enabled state, each changeable at run time. A drop-down button's menu is a
// menu item whose children are the entries.
#include <memory>
#include <string>

#include "platform/framework/MenuItem.h"
#include "platform/framework/Picture.h"

namespace fw {

class Toolbar;
class ToolbarButton;
using ToolbarButtonPtr = std::shared_ptr<ToolbarButton>;

class ToolbarButton {
public:
    static constexpr int kStylePushButton = 0, kStyleSeparator = 1, kStyleSpace = 2, kStyleDropDown = 3;

    ToolbarButton();
    ~ToolbarButton();
    ToolbarButton(const ToolbarButton&) = delete;
    ToolbarButton& operator=(const ToolbarButton&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(const std::string& v) { name_ = v; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& v);
    const std::string& HelpTag() const { return helpTag_; }
    void SetHelpTag(const std::string& v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    int Style() const { return style_; }
    void SetStyle(int v);
    const PicturePtr& Icon() const { return icon_; }
    void SetIcon(PicturePtr p);
    const MenuItemPtr& DropDownMenu() const { return dropDownMenu_; }
    void SetDropDownMenu(MenuItemPtr menu);

    Toolbar* Owner() const { return owner_; }

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    friend class Toolbar;
    void changed();
    std::unique_ptr<Impl> impl_;
    Toolbar* owner_ = nullptr;
    std::string name_, caption_, helpTag_;
    bool enabled_ = true;
    int style_ = kStylePushButton;
    PicturePtr icon_;
    MenuItemPtr dropDownMenu_;
};

} // namespace fw
