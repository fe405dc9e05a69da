// The document window's 48 controls: creation in the designed order, their designer
// properties, the 97 event bindings and the accessors.
#include "app/Pictures.h"
#include "platform/framework/Canvas.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Label.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/TextArea.h"
#include "platform/framework/TextField.h"
#include "tools/SubToolbar.h"
#include "window/BarText.h"
#include "window/BookRowLayout.h"
#include "window/Designer.h"
#include "window/MainWindow.h"
#include "window/MainWindowTimer.h"
#include "window/bookBody.h"
#include "window/bookHead.h"
#include "window/bookTF.h"

namespace {

// Names the control, hands it to the window and finds it again by name and index, so the index has
// to be set before the call; BarText does that in its constructor. RegisterControl is given no
// name, which is why SetName comes first. The reference returned relies on the window keeping the
// control: makeBookRowMember passes a temporary pointer and goes on using the result.
template <class T>
T& registered(fw::Window& w, std::shared_ptr<T> control, const char* name) {
    control->SetName(name);
    w.RegisterControl(control);
    return fw::Deref(w.Find<T>(name, control->Index()));
}

// The four framed canvases share their designer properties.
void applyCanvas(fw::Canvas& c, const std::string& parent, int l, int t, int w, int h, bool lockL, bool lockT,
                 bool lockR, bool lockB) {
    Designer::Place(c, parent, l, t, w, h, lockL, lockT, lockR, lockB);
    c.SetTransparent(true);
    c.SetAllowFocus(false);
    c.SetEnabled(true);
    c.SetVisible(true);
    c.SetTooltip("");
}

// The backdrop is a function that supplies the picture and is called only when given;
// TabRightCanvas passes nullptr and gets none. The frame is in window coordinates even under a
// parent: EdgeCanvas at 985, 885 lies at the right end of FutterCanvas, which spans 0 to 1000
// across.
void makeCanvas(fw::Window& w, const char* name, fw::PicturePtr (*backdrop)(), const std::string& parent, int l,
                int t, int width, int h, bool lockL, bool lockT, bool lockR, bool lockB) {
    auto canvas = std::make_shared<fw::Canvas>(&w);
    registered(w, canvas, name);
    // The picture comes before the designer properties.
    if (backdrop) fw::Deref(w.Find<fw::Canvas>(name)).SetBackdrop(backdrop());
    applyCanvas(fw::Deref(w.Find<fw::Canvas>(name)), parent, l, t, width, h, lockL, lockT, lockR, lockB);
}

// The index identifies the label in its set and also picks its design: index 3 becomes the "0" at
// left 805.
void makeBarText(fw::Window& w, int index) {
    auto member = std::make_shared<MainWindowSets::BarText>(&w, index);
    registered(w, member, MainWindowSets::BarText::kSetName);
    fw::Deref(w.Find<MainWindowSets::BarText>(MainWindowSets::BarText::kSetName, index)).ApplyDesignerProperties(index);
}

void makeTimer(MainWindow& w, const char* name, int mode, int period) {
    auto timer = std::make_shared<MainWindowTimer>(&w);
    registered(w, timer, name);
    auto& t = fw::Deref(w.Find<fw::Timer>(name));
    t.SetRunMode(mode);
    t.SetPeriod(period);
}

} // namespace

// The second step goes on with the book rows where the first stops: body 4, at position 12, is
// made in the first, its field, at position 13, in the second.
void MainWindow::CreateControls() {
    _CreateControls0();
    _CreateControls1();
}

// The frames fit the 1000 by 900 window set in Layout: the text area spans 142 to 992 across and 7
// to 885 down, ending where FutterCanvas begins, and the list starts at 130, right below ten book
// rows of 13.
void MainWindow::_CreateControls0() {
    makeCanvas(*this, "RollerCanvas", Pictures::RoolerSize, "", 127, 0, 1500, 7, true, true, false, false);
    // Has to come before windowTitle and the BarText labels, which name it as their parent;
    // otherwise placing them raises. It spans -79 to -44 down, and windowTitle, from -67 to -49,
    // lies within it.
    makeCanvas(*this, "TabRightCanvas", nullptr, "", 400, -79, 500, 35, true, true, false, false);

    {
        auto title = std::make_shared<fw::Label>(this);
        auto& t = registered(*this, title, "windowTitle");
        Designer::Place(t, "TabRightCanvas", 400, -67, 120, 18, false, true, true, false);
        t.SetMultiline(false);
        t.SetSelectable(false);
        t.SetTextAlignment(0);
        t.SetTextColor(Designer::kLabelGrey);
        t.SetTransparent(true);
        t.SetFontName("System");
        t.SetFontSize(14);
        t.SetText("Velmarine");
    }
    // This is creation order only. Position and text follow from the index, so 2 comes first yet
    // stands at left 776, to the right of 1 at 599.
    for (int index : {2, 3, 0, 1, 4, 5}) makeBarText(*this, index);

    {
        auto toolbar = std::make_shared<SubToolbar>(this);
        auto& t = registered(*this, toolbar, "MainToolbar");
        t.SetVisible(true);
        t.SetEnabled(true);
        bindToolbar();
    }
    // Kept: a designed timer that nothing ever starts.
    makeTimer(*this, "OpenTimer", fw::Timer::kModeOff, 2000);
    bindTimer("OpenTimer", &MainWindow::OpenTimer_Action);

    {
        auto area = std::make_shared<fw::TextArea>(this);
        auto& a = registered(*this, area, "MainTextArea");
        // Locked on all four edges, so the text area takes up a change of window size both ways;
        // the list below is not locked on the right and changes only in height.
        Designer::Place(a, "", 142, 7, 850, 878, true, true, true, true);
        a.SetBackgroundColor(fw::Color::FromHex(0xFFFEFE));
        a.SetHasBorder(true);
        a.SetEnabled(true);
        a.SetTooltip("");
        a.SetHasHorizontalScrollbar(false);
        a.SetHasVerticalScrollbar(true);
        a.SetTextColor(fw::Color::FromHex(0x000000));
        a.SetVisible(true);
        a.SetTextFont("System");
        a.SetTextSize(20);
        a.SetValue("");
        a.SetAllowTabs(true);
        a.SetTabStop(false);
        a.SetHideSelection(true);
        a.SetAllowFocusRing(false);
        a.SetReadOnly(false);
        // Bound after the properties, so SetValue("") above does not reach
        // MainTextArea_TextChange.
        bindTextArea();
    }

    makeCanvas(*this, "FutterCanvas", Pictures::Futter, "", 0, 885, 1000, 15, true, false, true, true);
    // Locked right and bottom only, so it keeps its 15 by 15 size and follows the window's corner
    // while its parent stretches. The parent has to be made first.
    makeCanvas(*this, "EdgeCanvas", Pictures::Edge, "FutterCanvas", 985, 885, 15, 15, false, false, true, true);
    makeTimer(*this, "ClipBordTimer", fw::Timer::kModeMultiple, 1000);
    bindTimer("ClipBordTimer", &MainWindow::ClipBordTimer_Action);
    makeTimer(*this, "TextCountTimer", fw::Timer::kModeMultiple, 1000);
    bindTimer("TextCountTimer", &MainWindow::TextCountTimer_Action);

    {
        auto list = std::make_shared<fw::ListBox>(this);
        auto& l = registered(*this, list, "LB0");
        Designer::Place(l, "", 15, 130, 112, 755, true, true, false, true);
        l.SetHasBorder(true);
        l.SetColumnCount(1);
        l.SetColumnWidths("100%");
        l.SetDefaultRowHeight(-1);
        l.SetEnabled(true);
        l.SetVisible(true);
        l.SetGridLinesHorizontalStyle(2);
        l.SetHasHeader(true);
        l.SetSortedColumn(-1);
        l.SetTooltip("");
        l.SetInitialValue("ファイル名");
        l.SetHasHorizontalScrollbar(false);
        l.SetHasVerticalScrollbar(true);
        l.SetDropIndicatorVisible(true);
        l.SetTransparent(true);
        l.SetFontName("Osaka");
        l.SetFontSize(9);
        l.SetBold(false);
        l.SetItalic(false);
        l.SetUnderline(false);
        l.SetAllowRowDragging(true);
        l.SetAllowRowReordering(true);
        l.SetRowSelectionType(0);
        // As with the text area, the handlers come last, so setting up the list does not run
        // LB0_Change.
        bindList();
    }

    for (int position = 0; position < BookRowLayout::kFirstStep; ++position) makeBookRowMember(position);
}

void MainWindow::_CreateControls1() {
    for (int position = BookRowLayout::kFirstStep; position < BookRowLayout::kCount; ++position)
        makeBookRowMember(position);
    makeCanvas(*this, "LeftCanvas", Pictures::LeftSide, "", 0, 0, 15, 885, true, true, false, true);
}

// Makes one book-row control in a fixed order: register, apply the designer properties of its
// index, bind. A position outside the table raises in At before anything is made.
void MainWindow::makeBookRowMember(int position) {
    const auto& m = BookRowLayout::At(position);
    switch (m.kind) {
    case BookRowLayout::Kind::Body: {
        auto& b = registered(*this, std::make_shared<MainWindowSets::bookBody>(this, m.index),
                             MainWindowSets::bookBody::kSetName);
        b.ApplyDesignerProperties(m.index);
        // Without the namespace, bookBody is this window's accessor, which finds the control just
        // registered; MainWindowSets::bookBody above is the class. The other two kinds work the
        // same way.
        bindBookBody(bookBody(m.index));
        break;
    }
    case BookRowLayout::Kind::Field: {
        auto& f = registered(*this, std::make_shared<MainWindowSets::bookTF>(this, m.index),
                             MainWindowSets::bookTF::kSetName);
        f.ApplyDesignerProperties(m.index);
        bindBookTF(bookTF(m.index));
        break;
    }
    case BookRowLayout::Kind::Head: {
        auto& h = registered(*this, std::make_shared<MainWindowSets::bookHead>(this, m.index),
                             MainWindowSets::bookHead::kSetName);
        h.ApplyDesignerProperties(m.index);
        bindBookHead(bookHead(m.index));
        break;
    }
    }
}

// Each binding finds the control again by name (and index) and hands the event to this window.

void MainWindow::bindToolbar() {
    // Deref makes a missing toolbar raise here, before a handler is set. The handlers capture the
    // window and the control as raw pointers, so they may run only while both exist.
    auto find = [this] { return &fw::Deref(Find<fw::Toolbar>("MainToolbar")); };
    fw::Toolbar* t = find();
    t->Action = [this, t](fw::ToolbarButton* b) { MainToolbar_Action(t, b); };
    t = find();
    t->Open = [this, t] { MainToolbar_Open(t); };
    t = find();
    t->DropDownMenuAction = [this, t](fw::ToolbarButton* b, fw::MenuItem* item) {
        MainToolbar_DropDownMenuAction(t, b, item);
    };
}

void MainWindow::bindTimer(const std::string& name, void (MainWindow::*handler)(fw::Timer*)) {
    fw::Timer* t = &fw::Deref(Find<fw::Timer>(name));
    // A call through a member pointer still honours overriding: the three timer handlers bound
    // here are virtual, so a subclass's version runs.
    t->Action = [this, t, handler] { (this->*handler)(t); };
}

void MainWindow::bindTextArea() {
    auto find = [this] { return &fw::Deref(Find<fw::TextArea>("MainTextArea")); };
    fw::TextArea* a = find();
    a->Open = [this, a] { MainTextArea_Open(a); };
    a = find();
    // The control passes a reference and the window's handler takes a pointer, so obj is never
    // null on this path.
    a->DropObject = [this, a](fw::DragItem& obj, int action) { MainTextArea_DropObject(a, &obj, action); };
    a = find();
    a->EnableMenuItems = [this, a] { MainTextArea_EnableMenuItems(a); };
    a = find();
    a->ConstructContextualMenu = [this, a](fw::MenuItem* base, int x, int y) {
        return MainTextArea_ConstructContextualMenu(a, base, x, y);
    };
    a = find();
    a->ContextualMenuAction = [this, a](fw::MenuItem* hit) { return MainTextArea_ContextualMenuAction(a, hit); };
    a = find();
    a->TextChange = [this, a] { MainTextArea_TextChange(a); };
    a = find();
    a->KeyDown = [this, a](const std::string& key) { return MainTextArea_KeyDown(a, key); };
    a = find();
    a->SelChange = [this, a] { MainTextArea_SelChange(a); };
    a = find();
    a->MouseDown = [this, a](int x, int y) { return MainTextArea_MouseDown(a, x, y); };
    a = find();
    a->MouseMove = [this, a](int x, int y) { MainTextArea_MouseMove(a, x, y); };
    a = find();
    a->MouseUp = [this, a](int x, int y) { MainTextArea_MouseUp(a, x, y); };
}

void MainWindow::bindList() {
    auto find = [this] { return &fw::Deref(Find<fw::ListBox>("LB0")); };
    fw::ListBox* l = find();
    l->DoubleClick = [this, l] { LB0_DoubleClick(l); };
    l = find();
    l->DragRow = [this, l](fw::DragItem& drag, int row) { return LB0_DragRow(l, &drag, row); };
    l = find();
    l->Open = [this, l] { LB0_Open(l); };
    l = find();
    // The graphics argument is dropped; the handler gets only the cell's row and column, and its
    // result goes back to the list.
    l->CellBackgroundPaint = [this, l](fw::Graphics&, int row, int column) {
        return LB0_CellBackgroundPaint(l, row, column);
    };
    l = find();
    l->MouseDown = [this, l](int x, int y) { return LB0_MouseDown(l, x, y); };
    l = find();
    // The handler returns a bool, but this event passes no result back to the list, unlike
    // MouseDown.
    l->MouseDrag = [this, l](int x, int y) { LB0_MouseDrag(l, x, y); };
    l = find();
    l->MouseUp = [this, l](int x, int y) { LB0_MouseUp(l, x, y); };
    l = find();
    l->DropObject = [this, l](fw::DragItem& obj, int action) { LB0_DropObject(l, &obj, action); };
    l = find();
    l->KeyDown = [this, l](const std::string& key) { return LB0_KeyDown(l, key); };
    l = find();
    l->Change = [this, l] { LB0_Change(l); };
}

// Takes the control instead of finding it by name, so a button made at run time can be bound the
// same way. A nullptr raises before any handler is set.
void MainWindow::bindBookBody(fw::BevelButton* member) {
    fw::BevelButton* b = &fw::Deref(member);
    b->Action = [this, b] { bookBody_Action(b); };
    b->Open = [this, b] { bookBody_Open(b); };
}

void MainWindow::bindBookTF(fw::TextField* member) {
    fw::TextField* f = &fw::Deref(member);
    // The field goes along as the argument, so one handler serves the whole set and can tell the
    // rows apart by index.
    f->TextChange = [this, f] { bookTF_TextChange(f); };
    f->KeyDown = [this, f](const std::string& key) { return bookTF_KeyDown(f, key); };
}

void MainWindow::bindBookHead(fw::BevelButton* member) {
    fw::BevelButton* b = &fw::Deref(member);
    b->Action = [this, b] { bookHead_Action(b); };
    // Of the two button sets, only the heads get a handler for losing focus.
    b->LostFocus = [this, b] { bookHead_LostFocus(b); };
    b->Open = [this, b] { bookHead_Open(b); };
}

// Accessors: the control registered under the name (and index), nullptr when none is.

fw::Canvas* MainWindow::RollerCanvas() const { return Find<fw::Canvas>("RollerCanvas"); }
fw::Canvas* MainWindow::TabRightCanvas() const { return Find<fw::Canvas>("TabRightCanvas"); }
fw::Label* MainWindow::windowTitle() const { return Find<fw::Label>("windowTitle"); }
// Six labels of the layout share this name, so the index picks one; 1, for instance, is the zoom
// value.
fw::Label* MainWindow::BarText(int index) const { return Find<fw::Label>("BarText", index); }
SubToolbar* MainWindow::MainToolbar() const { return Find<SubToolbar>("MainToolbar"); }
fw::Timer* MainWindow::OpenTimer() const { return Find<fw::Timer>("OpenTimer"); }
fw::TextArea* MainWindow::MainTextArea() const { return Find<fw::TextArea>("MainTextArea"); }
fw::Canvas* MainWindow::FutterCanvas() const { return Find<fw::Canvas>("FutterCanvas"); }
fw::Canvas* MainWindow::EdgeCanvas() const { return Find<fw::Canvas>("EdgeCanvas"); }
fw::Timer* MainWindow::ClipBordTimer() const { return Find<fw::Timer>("ClipBordTimer"); }
fw::Timer* MainWindow::TextCountTimer() const { return Find<fw::Timer>("TextCountTimer"); }
fw::ListBox* MainWindow::LB0() const { return Find<fw::ListBox>("LB0"); }
// The layout registers indices 0 to 9. Another index gives nullptr unless a member made at run
// time carries it.
fw::BevelButton* MainWindow::bookBody(int index) const { return Find<fw::BevelButton>("bookBody", index); }
fw::TextField* MainWindow::bookTF(int index) const { return Find<fw::TextField>("bookTF", index); }
fw::BevelButton* MainWindow::bookHead(int index) const { return Find<fw::BevelButton>("bookHead", index); }
fw::Canvas* MainWindow::LeftCanvas() const { return Find<fw::Canvas>("LeftCanvas"); }

// Gives nullptr until the text area has been created, so callers must allow for that. The handle
// is asked for anew at each call and not kept.
objc::id MainWindow::ScrollView() const { return MainTextArea() ? MainTextArea()->Handle() : nullptr; }
