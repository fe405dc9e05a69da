// The view commands (zoom, vertical layout, ruler and inspector bar) and the ones
// that hand a job to the text view's own tools: its panels and its copy and paste
// of the ruler and of the font style. Each action goes straight to the text view,
// with no sender.
#include "app/GlobalModule.h"
#include "app/NativeTextView.h"
#include "app/NativeWindow.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/TextArea.h"
#include "tools/FormatTables.h"
#include "tools/ZoomSteps.h"
#include "window/MainWindow.h"
#include "window/StatusLabels.h"

using namespace FormatTables;

namespace {

void tellTextView(const MainWindow& w, const char* action) { NativeTextView::PerformAction(w.TextView(), action); }

} // namespace

bool MainWindow::_TextLink_Action() {
    tellTextView(*this, "orderFrontLinkPanel:");
    return true;
}

bool MainWindow::_TextTable_Action() {
    MakeTable();
    return true;
}

bool MainWindow::_TextList_Action() {
    tellTextView(*this, "orderFrontListPanel:");
    return true;
}

bool MainWindow::_TextSpace_Action() {
    tellTextView(*this, "orderFrontSpacingPanel:");
    return true;
}

bool MainWindow::_Style_Action(int index) {
    switch (index) {
    case 0: orderFrontSpacingPanel(); break;
    case 1: CopyStyle(); break;
    case 2: PasteStyle(); break;
    default: break;
    }
    return true;
}

bool MainWindow::_Ruler_Action(int index) {
    switch (index) {
    case 0: {
        toggleRuler();
        // The mark only flips; it is never compared with the ruler itself.
        fw::MenuItem& item = fw::Deref(MenuItemNamed("Ruler", 0));
        item.SetChecked(!item.Checked());
        fw::Deref(MainTextArea()).SetFocus();
        break;
    }
    case 1: copyRuler(); break;
    case 2: pasteRuler(); break;
    default: break;
    }
    return true;
}

bool MainWindow::_DisplayZoom_Action(int index) {
    const ZoomSteps::Step step = ZoomSteps::Menu(GlobalModule::zoomValue, index);
    GlobalModule::zoomValue = step.value;
    if (step.apply) zoom(step.magnification);
    StatusLabels::ShowZoom(*this, GlobalModule::zoomValue);
    return true;
}

bool MainWindow::_Orientation_Action() {
    const objc::NSInteger orientation = OrientationFlag ? 0 : 1;
    NativeTextView::SetLayoutOrientation(TextView(), orientation);
    fw::Deref(MenuItemNamed("Orientation")).SetText(OrientationFlag ? kToVertical : kToHorizontal);
    OrientationFlag = !OrientationFlag;
    return true;
}

bool MainWindow::_WindowTabBar_Action() {
    ShowInspectorBar();
    return true;
}

bool MainWindow::_DisplayRooler_Action() {
    ShowRoler();
    return true;
}

void MainWindow::toggleRuler() { tellTextView(*this, "toggleRuler:"); }
void MainWindow::copyRuler() { tellTextView(*this, "copyRuler:"); }
void MainWindow::pasteRuler() { tellTextView(*this, "pasteRuler:"); }
void MainWindow::orderFrontSpacingPanel() { tellTextView(*this, "orderFrontSpacingPanel:"); }
void MainWindow::CopyStyle() { tellTextView(*this, "copyFont:"); }
void MainWindow::PasteStyle() { tellTextView(*this, "pasteFont:"); }
void MainWindow::MakeTable() { tellTextView(*this, "orderFrontTablePanel:"); }
void MainWindow::LinkPanelOpen() { tellTextView(*this, "orderFrontLinkPanel:"); }

void MainWindow::ModifyTitleBar() {
    objc::id window = NativeWindow();
    NativeWindow::SetTitlebarAppearsTransparent(window, true);
    // The full-size content view bit.
    NativeWindow::SetStyleMask(window, NativeWindow::StyleMask(window) | 0x8000);
    NativeWindow::SetTitleVisibility(window, 1);
}

void MainWindow::ShowTabBar() {
    NativeTextView::SetUsesInspectorBar(TextView(), !TitleBarFlag);
    TitleBarFlag = !TitleBarFlag;
}
