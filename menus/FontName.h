#pragma once
// A further member of the item set "FontName" in the Format menu's font submenu.
#include <memory>

#include "platform/framework/MenuItem.h"

class FontName : public fw::MenuItem {
public:
    // Name "FontName", automatic enabling on, index 0, caption "フォント", visible, no shortcut.
    FontName();
    // Makes a new member and installs it in the application's menu bar, right after the
    // set's last member with the next index. Nil object when there is no menu bar.
    static std::shared_ptr<FontName> Make();
};
