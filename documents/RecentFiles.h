#pragma once
// The recent-files list and its submenu: at most 20 (path, title) pairs, newest
// first, one entry per title without regard to case.
#include <string>

#include "platform/framework/MenuItem.h"

// An entry of the recent-files submenu: its caption is the title, its tag the native path.
// Choosing it opens the file in a further document window.
class RecentMenuItem : public fw::MenuItem {
public:
    RecentMenuItem(const std::string& title, const std::string& path);

    bool Event_Action();

    bool HasOwnAction() const override { return true; }
    bool Action() override { return Event_Action(); }
};

namespace GlobalModule {

inline constexpr int kRecentFilesLimit = 20;

// Puts one entry per recent file above the submenu's separator, newest on top.
void FileOpenRecentMenu();
// Puts the file at the top; an entry with an equal title goes, else the 21st.
void FileOpenRecentAdd(const std::string& path, const std::string& title);
// Empties the list and the submenu's entries.
void FileOpenRecentClear();

} // namespace GlobalModule
