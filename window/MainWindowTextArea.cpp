// The text area's events and the count timer: the default style of new text, the four
// rules that mark the document modified, and the counters of the title-bar strip.
#include "app/GlobalModule.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Label.h"
#include "platform/framework/TextArea.h"
#include "window/MainWindow.h"
#include "window/StatusLabels.h"

namespace {
// A text longer than this many characters, or grown by more than this since the baseline,
// counts as modified.
constexpr int64_t kModifiedLength = 100;
// Key presses beyond this many count as editing.
constexpr int64_t kKeyPressesBeforeEditing = 10;
} // namespace

void MainWindow::MainTextArea_Open(fw::TextArea* area) {
    fw::TextArea& a = fw::Deref(area);
    a.SetTextSize(double(GlobalModule::sysFontSize));
    a.SetTextFont(GlobalModule::sysFontName);
    a.SetTextColor(GlobalModule::sysFontColor);
    textCount = StatusLabels::CharacterCount(a);
}

void MainWindow::MainTextArea_TextChange(fw::TextArea* area) {
    if (StatusLabels::CharacterCount(fw::Deref(area)) > kModifiedLength) textChangFlag = true;
}

bool MainWindow::MainTextArea_KeyDown(fw::TextArea*, const std::string&) {
    if (KeyDownCount > kKeyPressesBeforeEditing) textChangFlag = true;
    ++KeyDownCount;
    return false;
}

void MainWindow::MainTextArea_SelChange(fw::TextArea* area) {
    // The selected characters keep their colours; the default colour waits for what is typed next.
    fw::Deref(area).SetTextColor(GlobalModule::sysFontColor);
    textChangFlag = true;
}

void MainWindow::MainTextArea_DropObject(fw::TextArea*, fw::DragItem*, int) {}
void MainWindow::MainTextArea_EnableMenuItems(fw::TextArea*) {}
bool MainWindow::MainTextArea_ConstructContextualMenu(fw::TextArea*, fw::MenuItem*, int, int) { return false; }
bool MainWindow::MainTextArea_ContextualMenuAction(fw::TextArea*, fw::MenuItem*) { return false; }
bool MainWindow::MainTextArea_MouseDown(fw::TextArea*, int, int) { return false; }
void MainWindow::MainTextArea_MouseMove(fw::TextArea*, int, int) {}
void MainWindow::MainTextArea_MouseUp(fw::TextArea*, int, int) {}

void MainWindow::TextCountTimer_Action(fw::Timer*) {
    fw::TextArea& area = fw::Deref(MainTextArea());
    fw::Deref(BarText(5)).SetText(std::to_string(StatusLabels::LineCount(area)));
    const int64_t characters = StatusLabels::CharacterCount(area);
    fw::Deref(BarText(3)).SetText(std::to_string(characters));
    if (characters - textCount > kModifiedLength) textChangFlag = true;
}

void MainWindow::OpenTimer_Action(fw::Timer*) {}
