// What the preferences dialog does: it shows the settings when it opens, writes each
// choice into its setting at once, and restores or resets them on request.
#include "dialogs/PrefWindow.h"

#include <cstdlib>

#include "app/Bridge.h"
#include "app/GlobalModule.h"
#include "app/NativeWindow.h"
#include "app/Voices.h"
#include "dialogs/PrefTables.h"
#include "platform/framework/SilenceEvents.h"
#include "platform/objc/Runtime.h"

namespace {

// Titled, closable, utility window, heads-up look: a small panel with a close button only.
constexpr objc::NSUInteger kPanelStyle = 0x1 | 0x2 | 0x10 | 0x2000;

// Guards the table lookups: with 4 papers, rows 0 to 3 pass, while -1 and 4 do not.
bool inRange(int row, int count) { return row >= 0 && row < count; }

// Checks against the rows the menu really has; a missing menu or row is skipped and the selection
// stays as it is.
void select(fw::PopupMenu* menu, int row) {
    if (menu && inRange(row, menu->RowCount())) menu->SetListIndex(row);
}

// Only switches on; nothing here clears the other button of the pair.
void select(fw::RadioButton* button) {
    if (button) button->SetValue(true);
}

} // namespace

void PrefWindow::Event_Open() {
    objc::id native = Handle();
    NativeWindow::SetStyleMask(native, kPanelStyle);
    GlobalModule::SetMovableWindow(native);

    {
        // Showing the settings is no choice of the user's: no handler runs, nothing changes.
        fw::SilenceEvents silence;
        // The two pairs count in opposite directions: button 0 of FileOpenBB stands for true,
        // button 0 of FindButton for false. The action handlers use the same mapping.
        select(FileOpenBB(GlobalModule::OpenNewWindowFlag ? 0 : 1));
        select(FindButton(GlobalModule::FindFlag ? 1 : 0));

        // Font and size: the last matching row; colour and voice: the first. No match keeps the layout's row.
        if (auto* menu = PopupName()) {
            for (int row = 0; row < menu->RowCount(); ++row)
                if (PrefTables::SameText(menu->List(row), GlobalModule::sysFontName)) menu->SetListIndex(row);
        }
        if (auto* menu = PopupSize()) {
            // The size captions are plain numbers, so "14" parses to 14.0 and matches a stored 14.
            for (int row = 0; row < menu->RowCount(); ++row)
                if (std::strtod(menu->List(row).c_str(), nullptr) == double(GlobalModule::sysFontSize))
                    menu->SetListIndex(row);
        }
        // Searches the table instead of the menu, which works because the layout adds the colour
        // rows in table order.
        for (int row = 0; row < PrefTables::kColorCount; ++row) {
            if (PrefTables::kColors[row].color == GlobalModule::sysFontColor) {
                select(PopupColor(), row);
                break;
            }
        }
        int paper = PrefTables::kDefaultPaperRow;   // any other paper type shows "A4 縦"
        for (int row = 0; row < PrefTables::kPaperCount; ++row) {
            if (PrefTables::SameText(PrefTables::kPaper[row].caption, GlobalModule::sysPaperType)) {
                paper = row;
                break;
            }
        }
        // The fallback row changes the display only: an unlisted paper type and its width stay
        // stored until the user picks a row or resets.
        select(PopUpWindow(), paper);
        if (int voice = Voices::IndexOf(GlobalModule::selectVoice); voice >= 0) select(PopupVoice(), voice);
    }

    // The copy for PBCancel_Action is taken only on opening, so cancelling also undoes a reset by
    // PBDefort_Action. A new setting needs a line here and one there.
    tSelectVoice = GlobalModule::selectVoice;
    tSysFontColor = GlobalModule::sysFontColor;
    tSysFontName = GlobalModule::sysFontName;
    tSysFontSize = GlobalModule::sysFontSize;
    tSysPaperType = GlobalModule::sysPaperType;
    tSysWindowWidth = GlobalModule::sysWindowWidth;
    tOpenNewWindowFlag = GlobalModule::OpenNewWindowFlag;
    tFindFlag = GlobalModule::FindFlag;
}

// Both buttons share this handler and the index of the one passed in decides: button 1 stores
// false.
void PrefWindow::FileOpenBB_Action(fw::RadioButton* button) {
    GlobalModule::OpenNewWindowFlag = button->Index() == 0;
}

void PrefWindow::FindButton_Action(fw::RadioButton* button) {
    GlobalModule::FindFlag = button->Index() == 1;
}

// Type and width come from one row, so they stay a pair: row 2 stores "B4 縦" and 1110. A row
// outside the table changes neither.
void PrefWindow::PopUpWindow_Change(fw::PopupMenu* menu) {
    const int row = menu->ListIndex();
    if (!inRange(row, PrefTables::kPaperCount)) return;
    GlobalModule::sysPaperType = PrefTables::kPaper[row].caption;
    GlobalModule::sysWindowWidth = PrefTables::kPaper[row].windowWidth;
}

void PrefWindow::PopupName_Change(fw::PopupMenu* menu) {
    const int row = menu->ListIndex();
    if (inRange(row, PrefTables::kFontCount)) GlobalModule::sysFontName = PrefTables::kFontNames[row];
}

// Takes the number from the table, not from the caption: row 4 gives 18.
void PrefWindow::PopupSize_Change(fw::PopupMenu* menu) {
    const int row = menu->ListIndex();
    if (inRange(row, PrefTables::kSizeCount)) GlobalModule::sysFontSize = PrefTables::kSizes[row];
}

void PrefWindow::PopupColor_Change(fw::PopupMenu* menu) {
    const int row = menu->ListIndex();
    if (inRange(row, PrefTables::kColorCount)) GlobalModule::sysFontColor = PrefTables::kColors[row].color;
}

// Stores the voice's name, which Event_Open turns back into a row through Voices::IndexOf.
void PrefWindow::PopupVoice_Change(fw::PopupMenu* menu) {
    const int row = menu->ListIndex();
    if (inRange(row, Voices::kCount)) GlobalModule::selectVoice = Voices::NameAt(row);
}

void PrefWindow::PopupName_Open(fw::PopupMenu*) {}
void PrefWindow::PopupSize_Open(fw::PopupMenu*) {}
void PrefWindow::PopupColor_Open(fw::PopupMenu*) {}
void PrefWindow::PopUpWindow_Open(fw::PopupMenu*) {}
void PrefWindow::PopupVoice_Open(fw::PopupMenu*) {}

// The settings are restored before Close(), because closing ends the instance that holds the
// copies. The controls are left alone, as the window goes away with them.
void PrefWindow::PBCancel_Action(fw::PushButton*) {
    GlobalModule::selectVoice = tSelectVoice;
    GlobalModule::sysFontColor = tSysFontColor;
    GlobalModule::sysFontName = tSysFontName;
    GlobalModule::sysFontSize = tSysFontSize;
    GlobalModule::sysPaperType = tSysPaperType;
    GlobalModule::sysWindowWidth = tSysWindowWidth;
    GlobalModule::OpenNewWindowFlag = tOpenNewWindowFlag;
    GlobalModule::FindFlag = tFindFlag;
    Close();
}

// Keeps the changes: the handlers have already stored each choice.
void PrefWindow::PBClose_Action(fw::PushButton*) { Close(); }

void PrefWindow::PBDefort_Action(fw::PushButton*) {
    {
        // These selections update the display only. The settings are written below, which also
        // works when a control is absent.
        fw::SilenceEvents silence;
        select(FileOpenBB(0));
        select(FindButton(0));
        select(PopUpWindow(), PrefTables::kDefaultPaperRow);
        select(PopupColor(), PrefTables::kDefaultColorRow);
        select(PopupName(), PrefTables::kDefaultFontRow);
        select(PopupSize(), PrefTables::kDefaultSizeRow);
        select(PopupVoice(), PrefTables::kDefaultVoiceRow);
    }
    // The defaults are the values of the default rows and buttons.
    GlobalModule::OpenNewWindowFlag = true;
    GlobalModule::FindFlag = false;
    GlobalModule::selectVoice = Voices::NameAt(PrefTables::kDefaultVoiceRow);
    GlobalModule::sysFontColor = PrefTables::kColors[PrefTables::kDefaultColorRow].color;
    GlobalModule::sysFontName = PrefTables::kFontNames[PrefTables::kDefaultFontRow];
    GlobalModule::sysFontSize = PrefTables::kSizes[PrefTables::kDefaultSizeRow];
    // With the present tables this pair becomes "A4 縦" and 907.
    GlobalModule::sysPaperType = PrefTables::kPaper[PrefTables::kDefaultPaperRow].caption;
    GlobalModule::sysWindowWidth = PrefTables::kPaper[PrefTables::kDefaultPaperRow].windowWidth;
}
