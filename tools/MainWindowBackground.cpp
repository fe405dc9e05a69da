// The editor's background colours (submenu "エディタの背景色") and the text area's
// background drawing. The translucency switch itself, MakeWindowTransparent, stands
// with the window's view state.
#include "platform/framework/Exceptions.h"
#include "platform/framework/TextArea.h"
#include "tools/FormatTables.h"
#include "tools/TextFormatting.h"
#include "window/MainWindow.h"

using namespace FormatTables;

bool MainWindow::_BackColor_Action(int index) {
    if (index == kBackColorTranslucent) {
        MakeWindowTransparent();
        return true;
    }
    if (index < 0 || index >= kBackgroundCount) return true;
    fw::Deref(MainTextArea()).SetBackgroundColor(kBackgrounds[index].color);
    // The window keeps its translucent background; only the text backgrounds come back.
    TranspearentFlag = false;
    setTextAreaDrawsBackground(true);
    TextFormatting::MoveMark(fw::Deref(MenuBar()), "BackColor", kBackColorItems - 1, index, kBackgroundCount - 1);
    return true;
}

void MainWindow::TextAreaTransparent(bool draws) { setTextAreaDrawsBackground(draws); }
