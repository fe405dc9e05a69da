// The document window's font, size, style and colour commands (menu "フォーマット").
// Each acts on the window's text area, then moves the check marks of its item set.
#include "dialogs/SizeWindow.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SelectColor.h"
#include "platform/framework/TextArea.h"
#include "app/Bridge.h"
#include "app/NativeApplication.h"
#include "app/NativeFormatting.h"
#include "platform/objc/ClassRecord.h"
#include "tools/FormatTables.h"
#include "tools/TextFormatting.h"
#include "window/MainWindow.h"

using namespace FormatTables;

// Index 14 opens the size sheet and leaves the sizing to it; every other index goes to ApplySize,
// which ignores what it does not know.
bool MainWindow::_TextSize_Action(int index) {
    if (index == kSizeSheet) fw::Implicit<SizeWindow>()->ShowModalWithin(this);
    else TextFormatting::ApplySize(fw::Deref(MainTextArea()), index);
    // Both bounds are 11, so commands 12 to 14 clear the fixed sizes and mark nothing. Making
    // 14-point text smaller gives 12 points, yet the entry for 12 stays unmarked.
    TextFormatting::MoveMark(fw::Deref(MenuBar()), "TextSize", kSizeCount - 1, index, kSizeCount - 1);
    return true;
}

bool MainWindow::_FontName_Action(int index) {
    // selectFontNo is the index of the marked font. The old mark goes first, so choosing the same
    // font again still ends with it checked.
    fw::Deref(MenuItemNamed("FontName", int(selectFontNo))).SetChecked(false);
    fw::MenuItem& chosen = fw::Deref(MenuItemNamed("FontName", index));
    chosen.SetChecked(true);
    selectFontNo = index;
    // The item's caption serves as the font name, so the menu texts must be real font names.
    TextFormatting::ApplyFont(fw::Deref(MainTextArea()), chosen.Text());
    return true;
}

bool MainWindow::_TextStyle_Action(int index) {
    TextFormatting::ApplyStyle(fw::Deref(MainTextArea()), index);
    // The mark shows the last command chosen, not the state of the text: choosing bold twice
    // toggles it twice and leaves the mark on.
    TextFormatting::MoveMark(fw::Deref(MenuBar()), "TextStyle", kStyleCount - 1, index, kStyleCount - 1);
    return true;
}

bool MainWindow::_TextColor_Action(int index) {
    TextFormatting::ApplyTextColor(fw::Deref(MainTextArea()), index);
    // Runs after a cancelled picker too, so 13 and 14 always clear the colour marks.
    TextFormatting::MoveMark(fw::Deref(MenuBar()), "TextColor", kTextColorCount - 1, index, kTextColorCount - 1);
    return true;
}

bool MainWindow::_FontPanelOpen_Action() {
    NativeApplication::OrderFrontFontPanel();
    return true;
}

bool MainWindow::_OpenColorPanel_Action() {
    OpenColorPanel();
    return true;
}

void MainWindow::OpenColorPanel() {
    fw::Color c = fw::Color::FromHex(0x000000);
    if (fw::SelectColor(c, kSelectColorPrompt)) fw::Deref(MainTextArea()).SetSelTextColor(c);
}

void MainWindow::OpenFontPanel() {
    // The sender is the font panel class itself.
    NativeFontManager::OrderFrontFontPanel(NativeFontManager::Shared(), GlobalModule::NSClassFromString("NSFontPanel"));
}

// Sets the area's own size, where ApplySize works on the selection.
void MainWindow::SetFontSize(int64_t size) { fw::Deref(MainTextArea()).SetTextSize(double(size)); }
