// What the toolbar's buttons and its two drop-down lists do. The buttons are told
// apart by name and the entries by caption, letter case disregarded.
#include "app/GlobalModule.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/TextArea.h"
#include "platform/framework/ToolbarButton.h"
#include "tools/FormatTables.h"
#include "tools/ToolText.h"
#include "tools/ZoomSteps.h"
#include "window/MainWindow.h"
#include "window/StatusLabels.h"

using namespace FormatTables;

void MainWindow::MainToolbar_Action(fw::Toolbar*, fw::ToolbarButton* button) {
    const std::string name = fw::Deref(button).Name();
    // ToolItem4 and ToolItem6 act only through their lists.
    using Operation = void (MainWindow::*)();
    // The member pointers are bound to a window only when called, so one static table serves all
    // windows. A null operation marks a button that is known but does nothing when pressed.
    static const std::pair<const char*, Operation> kOperations[] = {
        {"ToolItem0", &MainWindow::ShowRoler},
        {"ToolItem1", &MainWindow::ShowInspectorBar},
        {"ToolItem2", &MainWindow::SetAuto},
        {"ToolItem3", &MainWindow::SetSmart},
        {"ToolItem4", nullptr},
        {"ToolItem5", &MainWindow::MakeWindowTransparent},
        {"ToolItem6", nullptr},
        {"ToolItem7", &MainWindow::MakeTable},
        {"ToolItem8", &MainWindow::LinkPanelOpen},
    };
    for (const auto& [itemName, operation] : kOperations) {
        // The first matching name ends the search, whether or not it has an operation; a name
        // outside the table falls through without effect.
        if (!ToolText::SameText(name, itemName)) continue;
        if (operation) (this->*operation)();
        return;
    }
}

void MainWindow::MainToolbar_DropDownMenuAction(fw::Toolbar*, fw::ToolbarButton* button, fw::MenuItem* hitItem) {
    fw::ToolbarButton& b = fw::Deref(button);
    fw::MenuItem& chosen = fw::Deref(hitItem);
    if (ToolText::SameText(b.Name(), "ToolItem4")) {
        // A caption that matches no entry leaves the colour alone, but the steps after the loop
        // still run.
        for (const Background& bg : kBackgrounds) {
            if (!ToolText::SameText(chosen.Text(), bg.caption)) continue;
            fw::Deref(MainTextArea()).SetBackgroundColor(bg.color);
            break;
        }
        fw::MenuItem& list = fw::Deref(b.DropDownMenu());
        // Clears entries 0 to 7 before checking the chosen one, as the reverse order would wipe
        // the new mark. The list must hold at least eight items.
        for (int i = 0; i < kBackgroundCount; ++i) fw::Deref(list.Item(i)).SetChecked(false);
        chosen.SetChecked(true);
        // Translucency and the menu's marks are left as they are.
        setTextAreaDrawsBackground(true);
    } else if (ToolText::SameText(b.Name(), "ToolItem6")) {
        // The step keeps the value to store apart from the magnification to apply, because the
        // toolbar zooms slightly past what it stores. zoomValue is global, so the next step from
        // the menu starts from the value left here.
        const ZoomSteps::Step step = ZoomSteps::Toolbar(GlobalModule::zoomValue, chosen.Text());
        GlobalModule::zoomValue = step.value;
        if (step.apply) zoom(step.magnification);
        // Refreshed from the stored value even when the step applied no zoom.
        StatusLabels::ShowZoom(*this, GlobalModule::zoomValue);
    }
}
