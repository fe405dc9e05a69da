// The toolbar's drop-down menus, attached when the toolbar opens.
#include "app/Pictures.h"
#include "platform/framework/Exceptions.h"
#include "tools/SubToolbar.h"
#include "window/MainWindow.h"

namespace {

// The icon is a function, so a picture is fetched when the menu is built and not when the table is
// written.
struct Entry { const char* caption; fw::PicturePtr (*icon)(); };

// Builds a new menu on each call. Items keep the order of the list, so an entry's place is also
// its index in the menu.
fw::MenuItemPtr menuOf(std::initializer_list<Entry> entries) {
    auto menu = std::make_shared<fw::MenuItem>();
    for (const Entry& e : entries) {
        auto item = std::make_shared<fw::MenuItem>(e.caption);
        item->SetIcon(e.icon());
        menu->Append(item);
    }
    return menu;
}

} // namespace

// The drop-down items belong to SubToolbar, so the toolbar must really be one; for another type
// the cast gives null.
void MainWindow::MainToolbar_Open(fw::Toolbar* toolbar) {
    auto& bar = fw::Deref(dynamic_cast<SubToolbar*>(toolbar));
    fw::MenuItemPtr colours = menuOf({{"白", Pictures::WhiteB},
                                      {"淡灰色", Pictures::LightGrayB},
                                      {"灰色", Pictures::GrayB},
                                      {"淡黄色", Pictures::YellowB},
                                      {"淡緑色", Pictures::GreenB},
                                      {"淡青色", Pictures::BlueB},
                                      {"淡赤色", Pictures::RedB},
                                      {"淡黒色", Pictures::BlackB}});
    // Index 0 is the first entry above, 白 (white). Putting another entry before it would move the
    // starting tick.
    colours->Item(0)->SetChecked(true);
    fw::Deref(bar.ToolItem4).SetDropDownMenu(colours);
    fw::Deref(bar.ToolItem6).SetDropDownMenu(menuOf({{"実際のサイズ", Pictures::ZoomN},
                                                     {"文字を拡大", Pictures::ZoomOut},
                                                     {"文字を縮小", Pictures::ZoomIn}}));
}
