#include "documents/RecentFiles.h"

#include "app/GlobalModule.h"
#include "app/MenuAccessors.h"
#include "platform/framework/Exceptions.h"

RecentMenuItem::RecentMenuItem(const std::string& title, const std::string& path)
    : fw::MenuItem(title, "RecentMenuItem") {
    SetTag(path);
}

namespace GlobalModule {

void FileOpenRecentMenu() {
    auto menu = Items::FileOpenRecent();
    if (!menu) throw fw::NilObjectException();
    for (int i = int(RecentOpenFile.size()) - 1; i >= 0; --i) {
        const std::string title = i < int(RecentOpenTitle.size()) ? RecentOpenTitle[size_t(i)] : std::string();
        menu->Insert(0, std::make_shared<RecentMenuItem>(title, RecentOpenFile[size_t(i)]));
    }
}

} // namespace GlobalModule
