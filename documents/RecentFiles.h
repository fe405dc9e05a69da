#pragma once
// The recent-files submenu.
#include <string>

#include "platform/framework/MenuItem.h"

// An entry of the recent-files submenu: its caption is the title, its tag the native path.
class RecentMenuItem : public fw::MenuItem {
public:
    RecentMenuItem(const std::string& title, const std::string& path);
};

namespace GlobalModule {

// Puts one entry per recent file above the submenu's separator, newest on top.
void FileOpenRecentMenu();

} // namespace GlobalModule
