// Operations of the document window whose commands are not built yet. Each moves to
// its subsystem's file when it is built; until then it does nothing.
#include "window/MainWindow.h"

// Construction, control sets and view state (window/).
MainWindow::~MainWindow() = default;
fw::Canvas* MainWindow::RollerCanvas() const { return nullptr; }
fw::Canvas* MainWindow::TabRightCanvas() const { return nullptr; }
fw::Label* MainWindow::windowTitle() const { return nullptr; }
fw::Label* MainWindow::BarText(int) const { return nullptr; }
SubToolbar* MainWindow::MainToolbar() const { return nullptr; }
fw::Timer* MainWindow::OpenTimer() const { return nullptr; }
fw::TextArea* MainWindow::MainTextArea() const { return nullptr; }
fw::Canvas* MainWindow::FutterCanvas() const { return nullptr; }
fw::Canvas* MainWindow::EdgeCanvas() const { return nullptr; }
fw::Timer* MainWindow::ClipBordTimer() const { return nullptr; }
fw::Timer* MainWindow::TextCountTimer() const { return nullptr; }
fw::ListBox* MainWindow::LB0() const { return nullptr; }
fw::BevelButton* MainWindow::bookBody(int) const { return nullptr; }
fw::TextField* MainWindow::bookTF(int) const { return nullptr; }
fw::BevelButton* MainWindow::bookHead(int) const { return nullptr; }
fw::Canvas* MainWindow::LeftCanvas() const { return nullptr; }
objc::id MainWindow::TextView() const { return nullptr; }
objc::id MainWindow::NativeWindow() const { return nullptr; }
void MainWindow::_CreateControls0() {}
void MainWindow::_CreateControls1() {}

void MainWindow::MainToolbar_Action(fw::Toolbar*, fw::ToolbarButton*) {}
void MainWindow::MainToolbar_Open(fw::Toolbar*) {}
void MainWindow::MainToolbar_DropDownMenuAction(fw::Toolbar*, fw::ToolbarButton*, fw::MenuItem*) {}
void MainWindow::OpenTimer_Action(fw::Timer*) {}
void MainWindow::MainTextArea_Open(fw::TextArea*) {}
void MainWindow::MainTextArea_DropObject(fw::TextArea*, fw::DragItem*, int) {}
void MainWindow::MainTextArea_EnableMenuItems(fw::TextArea*) {}
bool MainWindow::MainTextArea_ConstructContextualMenu(fw::TextArea*, fw::MenuItem*, int, int) { return false; }
bool MainWindow::MainTextArea_ContextualMenuAction(fw::TextArea*, fw::MenuItem*) { return false; }
void MainWindow::MainTextArea_TextChange(fw::TextArea*) {}
bool MainWindow::MainTextArea_KeyDown(fw::TextArea*, const std::string&) { return false; }
void MainWindow::MainTextArea_SelChange(fw::TextArea*) {}
bool MainWindow::MainTextArea_MouseDown(fw::TextArea*, int, int) { return false; }
void MainWindow::MainTextArea_MouseMove(fw::TextArea*, int, int) {}
void MainWindow::MainTextArea_MouseUp(fw::TextArea*, int, int) {}
void MainWindow::ClipBordTimer_Action(fw::Timer*) {}
void MainWindow::TextCountTimer_Action(fw::Timer*) {}
void MainWindow::LB0_DoubleClick(fw::ListBox*) {}
bool MainWindow::LB0_DragRow(fw::ListBox*, fw::DragItem*, int) { return false; }
void MainWindow::LB0_Open(fw::ListBox*) {}
bool MainWindow::LB0_CellBackgroundPaint(fw::ListBox*, int, int) { return false; }
bool MainWindow::LB0_MouseDown(fw::ListBox*, int, int) { return false; }
bool MainWindow::LB0_MouseDrag(fw::ListBox*, int, int) { return false; }
void MainWindow::LB0_MouseUp(fw::ListBox*, int, int) {}
void MainWindow::LB0_DropObject(fw::ListBox*, fw::DragItem*, int) {}
bool MainWindow::LB0_KeyDown(fw::ListBox*, const std::string&) { return false; }
void MainWindow::LB0_Change(fw::ListBox*) {}
void MainWindow::bookBody_Action(fw::BevelButton*) {}
void MainWindow::bookBody_Open(fw::BevelButton*) {}
void MainWindow::bookTF_TextChange(fw::TextField*) {}
bool MainWindow::bookTF_KeyDown(fw::TextField*, const std::string&) { return false; }
void MainWindow::bookHead_Action(fw::BevelButton*) {}
void MainWindow::bookHead_LostFocus(fw::BevelButton*) {}
void MainWindow::bookHead_Open(fw::BevelButton*) {}

void MainWindow::Event_MouseUp(int, int) {}
bool MainWindow::Event_MouseDown(int, int) { return false; }
void MainWindow::Event_Resizing() {}
bool MainWindow::Event_ConstructContextualMenu(fw::MenuItem*, int, int) { return false; }
bool MainWindow::Event_ContextualMenuAction(fw::MenuItem*) { return false; }
void MainWindow::Event_Resized() {}
void MainWindow::Event_EnableMenuItems() {}
void MainWindow::Event_Activate() {}
void MainWindow::Event_Paint() {}
void MainWindow::Event_ScaleFactorChanged() {}
void MainWindow::Event_MouseDrag(int, int) {}
void MainWindow::Event_Deactivate() {}
void MainWindow::setTitleWithFilename() {}
void MainWindow::ShowRoler() {}
void MainWindow::SetFont() {}
void MainWindow::zoom(double) {}
void MainWindow::SetAuto() {}
void MainWindow::SetSmart() {}
void MainWindow::ShowFind() {}

// Document commands (documents/).
bool MainWindow::Event_CancelClose() { return false; }
void MainWindow::Event_DropObject(const std::vector<std::string>&, int) {}
bool MainWindow::_FileSave_Action() { return true; }
bool MainWindow::_FileSaveAs_Action() { return true; }
bool MainWindow::_FilePdf_Action() { return true; }
bool MainWindow::_FileText_Action() { return true; }
bool MainWindow::_FileHTML_Action() { return true; }
bool MainWindow::_FileClose_Action() { return true; }
bool MainWindow::_FilePrint_Action() { return false; }
bool MainWindow::_FileNew_Action() { return true; }
bool MainWindow::SaveFile() { return false; }
std::string MainWindow::SavePDF() { return {}; }
void MainWindow::SaveText() {}
void MainWindow::OpenHtmlAsText() {}
void MainWindow::LBList(const std::string&) {}

// Formatting and tool commands (tools/).
bool MainWindow::_EditFind_Action() { return true; }
bool MainWindow::_EditRedo_Action() { return true; }
bool MainWindow::_EditUndo_Action() { return true; }
bool MainWindow::_TextLink_Action() { return true; }
bool MainWindow::_TextTable_Action() { return true; }
bool MainWindow::_TextList_Action() { return true; }
bool MainWindow::_TextSpace_Action() { return true; }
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
void MainWindow::ShowInspectorBar() {}
void MainWindow::MakeWindowTransparent() {}
void MainWindow::MakeTable() {}
void MainWindow::LinkPanelOpen() {}
