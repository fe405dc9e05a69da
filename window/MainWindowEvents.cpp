// The document window's own events: opening, closing, the mouse on its surface,
// resizing, painting, activation and menu enabling.
#include <string>
#include <vector>

#include "app/Bridge.h"
#include "app/GlobalModule.h"
#include "app/NativeTextView.h"
#include "app/NativeUndoManager.h"
#include "app/NativeWindow.h"
#include "platform/framework/Application.h"
#include "platform/framework/BevelButton.h"
#include "platform/framework/Clipboard.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Label.h"
#include "platform/framework/TextArea.h"
#include "platform/framework/Ticks.h"
#include "platform/framework/Timer.h"
#include "tools/SpeechActivity.h"
#include "window/MainWindow.h"
#include "window/StatusLabels.h"


namespace {

// Two presses on the window's surface closer than this many ticks minimise it.
constexpr int64_t kDoublePressTicks = 30;
// Both fills in buildBackdrop take these values, so the picture and its mask share one outline.
constexpr int kRoundArcWidth = 0, kRoundArcHeight = 15;

} // namespace

// Brings a new window to its starting state. Several calls here are toggles that read a flag and
// flip it (ShowRoler, SetSmart, SetAuto), so calling one a second time would undo its first effect
// instead of repeating it.
void MainWindow::Event_Open() {
    setTitleWithFilename();
    objc::id window = NativeWindow();
    NativeWindow::SetTitleVisibility(window, 1);

    // The window keeps the controller; our reference from alloc goes at the end of the block.
    const objc::Ref<> accessory =
        GlobalModule::Init(GlobalModule::Alloc(GlobalModule::NSClassFromString("NSTitlebarAccessoryViewController")));
    NativeTitlebarAccessoryViewController::SetLayoutAttribute(accessory, 2);
    // The controller gets its side and its view before the window takes it in the next step.
    NativeTitlebarAccessoryViewController::SetView(accessory, TitleBarView());
    NativeWindow::AddTitlebarAccessoryViewController(window, accessory);

    objc::id tv = TextView();
    NativeTextView::SetUsesInspectorBar(tv, true);
    // While InspectorBarFlag is false this shows the inspector bar and the ruler together and
    // moves the canvases to make room; with the flag set it would just switch the ruler.
    ShowRoler();
    ShowFind();
    NativeTextView::SetRichText(tv, true);
    NativeTextView::SetImportsGraphics(tv, true);
    NativeTextView::SetUsesFontPanel(tv, true);
    NativeTextView::SetAutomaticTextReplacementEnabled(tv, true);
    NativeTextView::SetAutomaticSpellingCorrectionEnabled(tv, true);
    SetSmart();
    // Writes text replacement and spelling correction again, from AutoFlag, so the values that
    // remain are the ones set here and not those of the direct calls above.
    SetAuto();
    NativeTextView::SetDelegate(tv, objc::nil);
    NativeTextView::SetAllowsUndo(tv, true);
    // Location 0 with length 0: the insertion point stands before the first character and nothing
    // is selected.
    NativeTextView::SetSelectedRange(tv, objc::NSMakeRange(0, 0));

    WindowMaskColor = fw::Color::RGB(255, 255, 255);
    // This first backdrop uses a grey mask (0x64 is 100 in each channel), not WindowMaskColor. The
    // next Event_Paint replaces it, because paintedBackdrop_ does not refer to the picture made
    // here.
    buildBackdrop(std::make_shared<fw::Picture>(Width(), Height(), 32),
                  std::make_shared<fw::Picture>(Width(), Height(), 32), fw::Color::FromHex(0x646464));

    SetFont();
    AcceptFileDrop(true);
    zoom(GlobalModule::zoomValue);
    StatusLabels::ShowZoom(*this, GlobalModule::zoomValue);
    NativeTextView::SetAllowsDocumentBackgroundColorChange(tv, true);
    objc::id scroll = ScrollView();
    NativeScrollView::SetHasHorizontalScroller(scroll, true);
    // The horizontal scroller is asked for after it has been switched on. A scroller's value runs
    // from 0.0 to 1.0, so 1.0 is the far end.
    NativeScroller::SetFloatValue(NativeScrollView::HorizontalScroller(scroll), 1.0f);
    NativeScroller::SetFloatValue(NativeScrollView::VerticalScroller(scroll), 1.0f);
    NativeWindow::SetTabbingMode(window, 2);
    GlobalModule::KeyScript(1);
    selectHBB = 0;
    // The list's open event names the book; should it not have run, book 0 is meant.
    if (selectDB.empty()) selectDB = "Books00";
    LBList(selectDB);
    // Row 0 is shown as chosen, in step with selectHBB.
    fw::Deref(bookHead(0)).SetValue(true);
    fw::Deref(bookBody(0)).SetValue(true);

    // The titles and captions kept here are the baseline for Event_Close. Both are needed: a row
    // without a stored title shows a default caption, so the two can differ from the start.
    titlesAtOpen_ = GlobalModule::bookTitles;
    captionsAtOpen_.clear();
    for (int i = 0; i <= 9; ++i) captionsAtOpen_.push_back(fw::Deref(bookBody(i)).Caption());
}

// Fills the same rounded shape into picture and mask, joins them and shows the result. The shape
// is measured from the window, so callers pass pictures of the window's current size.
void MainWindow::buildBackdrop(fw::PicturePtr back, fw::PicturePtr mask, fw::Color maskColor) {
    const int w = Width(), h = Height();
    // The argument is empty after the move, so the drawing below goes through the member.
    // Event_Paint later compares this member by identity.
    WindowBack = std::move(back);
    fw::Graphics& bg = WindowBack->Graphics();
    bg.SetDrawingColor(fw::Color::RGB(255, 255, 255));
    bg.FillRoundRect(0, 0, w, h, kRoundArcWidth, kRoundArcHeight);
    WindowMask = std::move(mask);
    fw::Graphics& mg = WindowMask->Graphics();
    mg.SetDrawingColor(maskColor);
    mg.FillRoundRect(0, 0, w, h, kRoundArcWidth, kRoundArcHeight);
    // Both shapes must be drawn before the mask is applied, and the mask applied before the
    // picture becomes the backdrop.
    WindowBack->ApplyMask(*WindowMask);
    SetBackdrop(WindowBack);
}

void MainWindow::Event_Paint() {
    // The areas to update do not matter: the backdrop is of the window's current size. Building
    // it costs a pass over every pixel, so a paint that would build the same one keeps it.
    const int w = Width(), h = Height();
    const PaintedBackdrop& last = paintedBackdrop_;
    // Keeps the picture when everything that shaped it still holds. The null tests come first
    // because an expired reference locks to null and would equal an empty member. A window that
    // grew from 800 to 900 wide fails the width test and is drawn anew; a backdrop set elsewhere
    // fails the last one.
    if (WindowBack && WindowMask && last.back.lock() == WindowBack && last.mask.lock() == WindowMask &&
        last.width == w && last.height == h && last.maskColor == WindowMaskColor &&
        WindowBack->Width() == w && WindowBack->Height() == h && Backdrop() == WindowBack)
        return;
    buildBackdrop(std::make_shared<fw::Picture>(w, h, 32), std::make_shared<fw::Picture>(w, h), WindowMaskColor);
    // Recorded after the build, since buildBackdrop is what puts the new pictures into the two
    // members.
    paintedBackdrop_ = {WindowBack, WindowMask, w, h, WindowMaskColor};
}

void MainWindow::Event_ScaleFactorChanged() {}

// Merges this window's book captions into the shared titles, then quits the application: closing
// the window ends the program.
void MainWindow::Event_Close() {
    // The loop indexes 0 to 9. A shorter list grows with empty titles; a longer one keeps its
    // further entries.
    if (GlobalModule::bookTitles.size() < 10) GlobalModule::bookTitles.resize(10);
    for (size_t i = 0; i <= 9; ++i) {
        const std::string caption = fw::Deref(bookBody(int(i))).Caption();
        // Another window may have stored a newer title since this one opened; a caption
        // this window never changed does not undo that.
        const bool storedElsewhere = i < titlesAtOpen_.size() && GlobalModule::bookTitles[i] != titlesAtOpen_[i];
        // A row with no recorded caption counts as changed, so its caption is stored.
        const bool changedHere = i >= captionsAtOpen_.size() || caption != captionsAtOpen_[i];
        // If the title was "A" at opening and another window stored "B", an untouched caption
        // leaves "B" in place, while a caption edited here to "C" replaces it.
        if (!storedElsewhere || changedHere) GlobalModule::bookTitles[i] = caption;
    }
    // Cleared before Quit, so the window no longer counts as modified when quitting begins.
    textChangFlag = false;
    if (auto* app = fw::Application::Instance()) app->Quit();
}

bool MainWindow::Event_MouseDown(int x, int y) {
    // The press point is kept as the anchor that Event_MouseDrag measures from.
    XX = x;
    YY = y;
    // Presses at ticks 1000 and 1029 are 29 apart and minimise; at 1000 and 1030 they do not. The
    // stamp is renewed on every press, so each is measured against the one just before it.
    if (fw::Ticks() - windowclick < kDoublePressTicks) Minimize();
    windowclick = fw::Ticks();
    return true;
}

void MainWindow::Event_MouseDrag(int x, int y) {
    // Pressed at (40, 10) and dragged to (55, 12), the window moves 15 across and 2 down. The
    // anchor stays unchanged because the move brings the same point back under the pointer.
    SetLeft(Left() + int(x - XX));
    SetTop(Top() + int(y - YY));
}

void MainWindow::Event_MouseUp(int, int) {}
bool MainWindow::Event_ConstructContextualMenu(fw::MenuItem*, int, int) { return false; }
bool MainWindow::Event_ContextualMenuAction(fw::MenuItem*) { return false; }
void MainWindow::Event_Resizing() {}

// Full screen forces an opaque window but leaves TranspearentFlag alone, so the translucent look
// returns on the first resize outside full screen. With the flag off and no full screen there is
// nothing to restore.
void MainWindow::Event_Resized() {
    if (FullScreen()) {
        NativeWindow::SetBackgroundColor(NativeWindow(), calibratedWhite(1.0, 1.0));
        NativeWindow::SetOpaque(NativeWindow(), true);
        setTextAreaDrawsBackground(true);
    } else if (TranspearentFlag) {
        NativeWindow::SetBackgroundColor(NativeWindow(), calibratedWhite(1.0, 0.0));
        NativeWindow::SetOpaque(NativeWindow(), false);
        setTextAreaDrawsBackground(false);
    }
}

// Undo and Redo are set both ways. The other items are just switched on here; when a condition
// fails, this handler leaves the item as it was.
void MainWindow::Event_EnableMenuItems() {
    objc::id undo = NativeUndoManager::Of(NativeWindow());
    const bool canUndo = NativeUndoManager::CanUndo(undo);
    const bool canRedo = NativeUndoManager::CanRedo(undo);
    fw::Deref(MenuItemNamed("EditUndo")).SetEnabled(canUndo);
    fw::Deref(MenuItemNamed("EditRedo")).SetEnabled(canRedo);
    if (textChangFlag) fw::Deref(MenuItemNamed("FileSave")).SetEnabled(true);
    if (fw::Deref(MainTextArea()).Text() != "") {
        fw::Deref(MenuItemNamed("SpeachOn")).SetEnabled(true);
        fw::Deref(MenuItemNamed("SpeachOff")).SetEnabled(true);
        fw::Deref(MenuItemNamed("Speachfile")).SetEnabled(true);
    }
    // Speech that runs can be stopped, whatever the document holds now.
    if (SpeechActivity::IsSpeaking()) fw::Deref(MenuItemNamed("SpeachOff")).SetEnabled(true);
    fw::Clipboard clip;
    if (clip.TextAvailable()) fw::Deref(MenuItemNamed("SpeachCripfile")).SetEnabled(true);
    clip.Close();
}

void MainWindow::Event_Activate() {
    fw::MenuItem& menu = fw::Deref(MenuItemNamed("WindowMenu"));
    // Clearing needs its own pass, because the loop below stops at the first match and would leave
    // later ticks standing.
    for (int i = 0; i < menu.Count(); ++i) fw::Deref(menu.Item(i)).SetChecked(false);
    // The tag must survive a round trip through a number: "3" does, while "03" and "abc" do not
    // and are passed over.
    for (int i = 0; i < menu.Count(); ++i) {
        fw::MenuItem& item = fw::Deref(menu.Item(i));
        // An item without a number for its tag matches no window.
        if (!item.Tag().empty() && item.Tag() == std::to_string(item.TagAsInteger()) && item.TagAsInteger() == itemIndex) {
            item.SetChecked(true);
            break;
        }
    }
    GlobalModule::KeyScript(1);
    // The timer repeats while the window is active; Event_Deactivate switches it off.
    fw::Deref(ClipBordTimer()).SetMode(fw::Timer::kModeMultiple);
}

void MainWindow::Event_Deactivate() { fw::Deref(ClipBordTimer()).SetMode(fw::Timer::kModeOff); }
