#pragma once
// A font item of the Format menu's font submenu: a member of the item set "FontName".
#include <memory>

#include "platform/framework/MenuItem.h"

class FontName : public fw::MenuItem {
public:
    FontName();
    // Makes a new member and installs it after the set's last member in the application's menu bar.
    static std::shared_ptr<FontName> Make();
};
