/*
 * Keeps the recent files in two parallel lists and mirrors them in a submenu. Index i of the title
 * list, the path list and the submenu means the same entry, so an insertion or removal has to be
 * made in all three. The submenu is filled once from the loaded lists and then changed step by
 * step. Its last two places, the separator and the clear item, are not entries.
 */
#include "documents/RecentFiles.h"

#include <algorithm>

#include "app/GlobalModule.h"
#include "app/MenuAccessors.h"
#include "window/StatusLabels.h"
#include "documents/DocumentIO.h"
#include "documents/DocumentStrings.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/TextArea.h"
#include "platform/framework/TextCase.h"
#include "platform/framework/Window.h"
#include "window/MainWindow.h"

RecentMenuItem::RecentMenuItem(const std::string& title, const std::string& path)
    : fw::MenuItem(title) {
    SetTag(path);
}

bool RecentMenuItem::Event_Action() {
    const std::string path = Tag();
    // The file gets a window of its own, so no open document is replaced and no save question is
    // needed.
    auto* window = fw::NewWindow<MainWindow>();
    window->Show();
    auto* area = window->MainTextArea();
    if (area && GlobalModule::ReadRTFDFromFile(area, path)) {
        area->SetFocus();
        window->textChangFlag = false;
        StatusLabels::ShowCounts(*window);
    } else {
        fw::MsgBox(DocumentStrings::kRecentMissing);
    }
    return true;
}

namespace GlobalModule {

namespace {

fw::MenuItemPtr Submenu() {
    auto menu = Items::FileOpenRecent();
    // Callers fetch the submenu first, so this throws before a list has been changed.
    if (!menu) throw fw::NilObjectException();
    return menu;
}

// The recent entries of the submenu stand above its separator and clear item.
int RecentItemCount(const fw::MenuItem& menu) { return std::max(0, menu.Count() - 2); }

} // namespace

void FileOpenRecentMenu() {
    auto menu = Submenu();
    // The lists were cut to one length when loaded; never read past either.
    const size_t n = std::min(RecentOpenFile.size(), RecentOpenTitle.size());
    // Goes from oldest to newest, each inserted at 0: with three entries the order is 2, 1, 0,
    // which leaves entry 0 on top. With no entries the loop does not run.
    for (size_t i = n; i-- > 0;) menu->Insert(0, std::make_shared<RecentMenuItem>(RecentOpenTitle[i], RecentOpenFile[i]));
}

void FileOpenRecentAdd(const std::string& path, const std::string& title) {
    auto menu = Submenu();
    const size_t n = std::min(RecentOpenFile.size(), RecentOpenTitle.size());
    // Both lists are cut to the shorter one, so that each title has its path before the indexes
    // are used.
    RecentOpenFile.resize(n);
    RecentOpenTitle.resize(n);

    RecentOpenFile.insert(RecentOpenFile.begin(), path);
    RecentOpenTitle.insert(RecentOpenTitle.begin(), title);
    menu->Insert(0, std::make_shared<RecentMenuItem>(title, path));

    // Starts at 1 to pass over the new entry. Adding "a" to B, A gives a, B, A; index 2 matches
    // without regard to case and goes, leaving a, B. The length is then what it was before, so
    // nothing more is cut.
    for (size_t i = 1; i < RecentOpenTitle.size(); ++i) {
        if (fw::SameIgnoringCase(RecentOpenTitle[i], title)) {
            RecentOpenTitle.erase(RecentOpenTitle.begin() + long(i));
            RecentOpenFile.erase(RecentOpenFile.begin() + long(i));
            // The submenu may hold fewer entries than the lists; without this test the separator
            // or the clear item could be removed.
            if (int(i) < RecentItemCount(*menu)) menu->Remove(int(i));
            return;
        }
    }
    if (RecentOpenFile.size() > size_t(kRecentFilesLimit)) {
        RecentOpenFile.resize(kRecentFilesLimit);
        RecentOpenTitle.resize(kRecentFilesLimit);
    }
    // A stored list may have been longer than the limit: the submenu loses what the lists lost.
    while (RecentItemCount(*menu) > int(RecentOpenFile.size())) menu->Remove(int(RecentOpenFile.size()));
}

void FileOpenRecentClear() {
    auto menu = Submenu();
    // Each removal moves the next entry up to 0, and the count taken at the start stops the loop
    // before the separator.
    for (int k = RecentItemCount(*menu); k > 0; --k) menu->Remove(0);
    RecentOpenFile.clear();
    RecentOpenTitle.clear();
}

} // namespace GlobalModule
