/*
 * Finds items in the main menu bar by a fresh name lookup on each call; nothing is cached, so
 * callers must test every result for null before using it.
 */
#include "app/MenuAccessors.h"

#include "menus/MainMenuBar.h"

namespace Items {

namespace {
fw::MenuItemPtr bar() { return MainMenuBar::Instance(); }
}

fw::MenuItemPtr FontName(int index) { return bar()->FindItem("FontName", index); }
fw::MenuItemPtr Voice(int index) { return bar()->FindItem("Voice", index); }
fw::MenuItemPtr FileOpenRecent() { return bar()->FindItem("FileOpenRecent"); }
fw::MenuItemPtr OpenRecentClear() { return bar()->FindItem("OpenRecentClear"); }
fw::MenuItemPtr ClipbordMenu() { return bar()->FindItem("ClipbordMenu"); }

} // namespace Items
