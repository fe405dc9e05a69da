#pragma once
// Menu items of the application's menu bar, found by name (and index); nullptr when absent.
#include "platform/framework/MenuItem.h"

namespace Items {

fw::MenuItemPtr FontName(int index);
fw::MenuItemPtr Voice(int index);
fw::MenuItemPtr FileOpenRecent();
fw::MenuItemPtr OpenRecentClear();
fw::MenuItemPtr ClipbordMenu();

} // namespace Items
