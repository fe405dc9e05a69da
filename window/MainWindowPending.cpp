// Operations of the document window whose commands are not built yet. Each moves to
// its subsystem's file when it is built; until then it does nothing.
#include "window/MainWindow.h"

// Toolbar and clipboard actions, side-list and book-row commands (tools/, documents/).
void MainWindow::MainToolbar_Action(fw::Toolbar*, fw::ToolbarButton*) {}
void MainWindow::MainToolbar_DropDownMenuAction(fw::Toolbar*, fw::ToolbarButton*, fw::MenuItem*) {}
// Event_Activate and Event_Deactivate still switch this timer's mode, so it can fire here while
// the window is active; a tick changes nothing.
void MainWindow::ClipBordTimer_Action(fw::Timer*) {}

// Document commands (documents/).

// Formatting and tool commands (tools/).
bool MainWindow::_EditFind_Action() { return true; }
// The result is a constant: true here does not tell a caller that anything was redone. The same
// holds for the other handlers below that return true.
bool MainWindow::_EditRedo_Action() { return true; }
// Event_EnableMenuItems enables the undo and redo items from the undo manager's state,
// independently of these two handlers.
bool MainWindow::_EditUndo_Action() { return true; }
bool MainWindow::_TextLink_Action() { return true; }
bool MainWindow::_TextTable_Action() { return true; }
bool MainWindow::_TextList_Action() { return true; }
bool MainWindow::_TextSpace_Action() { return true; }
// The number passed in is ignored, so every value gives the same result. This applies to each
// handler here that takes an int.
bool MainWindow::_WindowToDock_Action(int) { return true; }
bool MainWindow::_WindowLS_Action(int) { return true; }
bool MainWindow::_Orientation_Action() { return true; }
bool MainWindow::_TextSize_Action(int) { return true; }
bool MainWindow::_FontName_Action(int) { return true; }
bool MainWindow::_TextStyle_Action(int) { return true; }
bool MainWindow::_TextColor_Action(int) { return true; }
bool MainWindow::_EditYank_Action() { return true; }
bool MainWindow::_TextDictRegist_Action() { return true; }
bool MainWindow::_GoogleTranslate_Action() { return true; }
// The matching menu item is enabled while speech runs, even when the document is empty; that state
// comes from Event_EnableMenuItems and not from here.
bool MainWindow::_SpeachOff_Action() { return true; }
bool MainWindow::_FilePropatie_Action() { return true; }
bool MainWindow::_SpeachCrip_Action() { return true; }
bool MainWindow::_Speachfile_Action() { return true; }
bool MainWindow::_SpeachOn_Action() { return true; }
bool MainWindow::_SpeachCripfile_Action() { return true; }
bool MainWindow::_FontPanelOpen_Action() { return true; }
bool MainWindow::_DisplayZoom_Action(int) { return true; }
bool MainWindow::_Ruler_Action(int) { return true; }
bool MainWindow::_Style_Action(int) { return true; }
bool MainWindow::_EditPastePlain_Action() { return true; }
bool MainWindow::_WindowFullScreen_Action() { return true; }
bool MainWindow::_WindowTabBar_Action() { return true; }
bool MainWindow::_DisplayRooler_Action() { return true; }
bool MainWindow::_BackColor_Action(int) { return true; }
bool MainWindow::_EditAuto_Action() { return true; }
bool MainWindow::_EditWord_Action() { return true; }
bool MainWindow::_KeyBordViewer_Action() { return true; }
void MainWindow::toggleRuler() {}
void MainWindow::copyRuler() {}
void MainWindow::pasteRuler() {}
void MainWindow::orderFrontSpacingPanel() {}
void MainWindow::CopyStyle() {}
void MainWindow::PasteStyle() {}
void MainWindow::MakeTable() {}
void MainWindow::LinkPanelOpen() {}
