#include "window/MainWindow.h"

#include "menus/MainMenuBar.h"

MainWindow::MainWindow() = default;
MainWindow::~MainWindow() = default;

void MainWindow::Layout() {
    SetMenuBar(MainMenuBar::Instance());
    SetWidth(1000);
    SetHeight(900);
    SetMinimumSize(600, 400);
    SetMaximumSize(32000, 32000);
    Type = 0;
    SetTitle("Velmarine");
    HasCloseButton = HasMaximizeButton = HasMinimizeButton = HasFullScreenButton = Resizeable = true;
    HasBackgroundColor = false;
    LiveResize = true;
    ShownWhenMade = true;
}

// A window without a menu bar gives nullptr, so callers must test the result.
fw::MenuItemPtr MainWindow::MenuItemNamed(const std::string& name) const {
    return MenuBar() ? MenuBar()->FindItem(name) : nullptr;
}

fw::MenuItemPtr MainWindow::MenuItemNamed(const std::string& name, int index) const {
    return MenuBar() ? MenuBar()->FindItem(name, index) : nullptr;
}

// Kept by hand in step with the Event_ methods the class declares; a new one does not appear here
// by itself.
std::vector<std::string> MainWindow::ImplementedEvents() const {
    return {"Open", "MouseUp", "MouseDown", "Resizing", "Close", "ConstructContextualMenu", "ContextualMenuAction",
            "Resized", "CancelClose", "EnableMenuItems", "Activate", "Paint", "ScaleFactorChanged", "MouseDrag",
            "DropObject", "Deactivate"};
}
