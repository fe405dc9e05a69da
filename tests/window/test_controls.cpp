// The window's 48 controls as the layout makes them: names, indexes, kinds, parents,
// frames and creation order; the four control sets; the properties' initial values.
#include <gtest/gtest.h>

#include <QImage>
#include <climits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/Pictures.h"
#include "platform/framework/BevelButton.h"
#include "platform/framework/Canvas.h"
#include "platform/framework/DragItem.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/GraphicsImpl.h"
#include "platform/framework/Label.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/TextArea.h"
#include "platform/framework/TextField.h"
#include "platform/framework/Toolbar.h"
#include "platform/framework/Timer.h"
#include "tests/window/WindowFixture.h"
#include "tools/SubToolbar.h"
#include "window/BarText.h"
#include "window/bookBody.h"
#include "window/bookHead.h"
#include "window/bookTF.h"

namespace {

using windowtest::WindowTest;

// The classes told apart in the table of expected controls; `isKind` maps each to a cast.
enum class Kind { Canvas, Label, BarText, Toolbar, Timer, TextArea, ListBox, Body, Head, Field };

bool isKind(fw::Control* c, Kind k) {
    switch (k) {
    case Kind::Canvas: return dynamic_cast<fw::Canvas*>(c);
    // A bar text also passes the cast to a label, so it is ruled out here; otherwise a BarText
    // where a plain label belongs would go unnoticed.
    case Kind::Label: return dynamic_cast<fw::Label*>(c) && !dynamic_cast<MainWindowSets::BarText*>(c);
    case Kind::BarText: return dynamic_cast<MainWindowSets::BarText*>(c);
    case Kind::Toolbar: return dynamic_cast<SubToolbar*>(c);
    case Kind::Timer: return dynamic_cast<fw::Timer*>(c);
    case Kind::TextArea: return dynamic_cast<fw::TextArea*>(c);
    case Kind::ListBox: return dynamic_cast<fw::ListBox*>(c);
    case Kind::Body: return dynamic_cast<MainWindowSets::bookBody*>(c);
    case Kind::Head: return dynamic_cast<MainWindowSets::bookHead*>(c);
    case Kind::Field: return dynamic_cast<MainWindowSets::bookTF*>(c);
    }
    // Reached only with a value outside the enumeration, as each named kind returns above.
    return false;
}

// Compared directly with Index(), so it has to equal the value the framework gives a control that
// belongs to no set.
constexpr int N = INT_MIN;   // outside any set
// Marks the toolbar and the timers, whose frames are not checked. It stands in `left`, and the
// remaining numbers of such a row are zero by aggregate initialization.
constexpr int kNoFrame = -9999;

// One row of the layout. The frame is in window coordinates even for a child: bookTF 3 is expected
// at 36, 40 inside a body at 35, 39, not at 1, 1.
struct Expected {
    const char* name;
    int index;
    Kind kind;
    const char* parent;   // "" for the window, "set$i" for a set member
    int left, top, width, height;
};

// The order of the rows is the order of creation and is itself checked, so rows must not be sorted
// by index: BarText comes as 2, 3, 0, 1, 4, 5. The ten book rows are 13 high and start at 13 times
// their index, which puts row 7 at 91 and the list below them at 130. The list and the text area
// both end at 885, where the footer begins. The fields of rows 0 and 6 sit at 35, the others at
// 36.
const Expected kControls[48] = {
    {"RollerCanvas", N, Kind::Canvas, "", 127, 0, 1500, 7},
    {"TabRightCanvas", N, Kind::Canvas, "", 400, -79, 500, 35},
    {"windowTitle", N, Kind::Label, "TabRightCanvas", 400, -67, 120, 18},
    {"BarText", 2, Kind::BarText, "TabRightCanvas", 776, -63, 30, 16},
    {"BarText", 3, Kind::BarText, "TabRightCanvas", 805, -63, 70, 16},
    {"BarText", 0, Kind::BarText, "TabRightCanvas", 565, -63, 36, 16},
    {"BarText", 1, Kind::BarText, "TabRightCanvas", 599, -63, 35, 16},
    {"BarText", 4, Kind::BarText, "TabRightCanvas", 698, -63, 30, 16},
    {"BarText", 5, Kind::BarText, "TabRightCanvas", 724, -63, 50, 16},
    {"MainToolbar", N, Kind::Toolbar, "", kNoFrame},
    {"OpenTimer", N, Kind::Timer, "", kNoFrame},
    {"MainTextArea", N, Kind::TextArea, "", 142, 7, 850, 878},
    {"FutterCanvas", N, Kind::Canvas, "", 0, 885, 1000, 15},
    {"EdgeCanvas", N, Kind::Canvas, "FutterCanvas", 985, 885, 15, 15},
    {"ClipBordTimer", N, Kind::Timer, "", kNoFrame},
    {"TextCountTimer", N, Kind::Timer, "", kNoFrame},
    {"LB0", N, Kind::ListBox, "", 15, 130, 112, 755},
    {"bookBody", 0, Kind::Body, "", 35, 0, 92, 13},
    {"bookTF", 0, Kind::Field, "bookBody$0", 35, 1, 90, 11},
    {"bookHead", 0, Kind::Head, "", 15, 0, 21, 13},
    {"bookHead", 1, Kind::Head, "", 15, 13, 21, 13},
    {"bookBody", 1, Kind::Body, "", 35, 13, 92, 13},
    {"bookTF", 1, Kind::Field, "bookBody$1", 36, 14, 90, 11},
    {"bookHead", 2, Kind::Head, "", 15, 26, 21, 13},
    {"bookHead", 3, Kind::Head, "", 15, 39, 21, 13},
    {"bookHead", 4, Kind::Head, "", 15, 52, 21, 13},
    {"bookHead", 5, Kind::Head, "", 15, 65, 21, 13},
    {"bookBody", 2, Kind::Body, "", 35, 26, 92, 13},
    {"bookTF", 2, Kind::Field, "bookBody$2", 36, 27, 90, 11},
    {"bookBody", 4, Kind::Body, "", 35, 52, 92, 13},
    {"bookTF", 4, Kind::Field, "bookBody$4", 36, 53, 90, 11},
    {"bookBody", 5, Kind::Body, "", 35, 65, 92, 13},
    {"bookTF", 5, Kind::Field, "bookBody$5", 36, 66, 90, 11},
    {"bookBody", 3, Kind::Body, "", 35, 39, 92, 13},
    {"bookTF", 3, Kind::Field, "bookBody$3", 36, 40, 90, 11},
    {"bookBody", 6, Kind::Body, "", 35, 78, 92, 13},
    {"bookTF", 6, Kind::Field, "bookBody$6", 35, 79, 90, 11},
    {"bookHead", 6, Kind::Head, "", 15, 78, 21, 13},
    {"bookHead", 7, Kind::Head, "", 15, 91, 21, 13},
    {"bookBody", 7, Kind::Body, "", 35, 91, 92, 13},
    {"bookTF", 7, Kind::Field, "bookBody$7", 36, 92, 90, 11},
    {"bookHead", 8, Kind::Head, "", 15, 104, 21, 13},
    {"bookHead", 9, Kind::Head, "", 15, 117, 21, 13},
    {"bookBody", 8, Kind::Body, "", 35, 104, 92, 13},
    {"bookTF", 8, Kind::Field, "bookBody$8", 36, 105, 90, 11},
    {"bookBody", 9, Kind::Body, "", 35, 117, 92, 13},
    {"bookTF", 9, Kind::Field, "bookBody$9", 36, 118, 90, 11},
    {"LeftCanvas", N, Kind::Canvas, "", 0, 0, 15, 885},
};

// Gives the notation of the table: a set member parent reads like "bookBody$3", a single control
// gives its bare name, and a control directly on the window gives an empty string.
std::string parentName(const fw::Control* c) {
    const fw::Control* p = c->Parent();
    if (!p) return "";
    return p->Index() == N ? p->Name() : p->Name() + "$" + std::to_string(p->Index());
}

TEST_F(WindowTest, TheLayoutMakesTheFortyEightControlsInOrderWithTheirFramesAndParents) {
    const auto& controls = window->Controls();
    // Stops the test on a wrong count, as the loop indexes the vector up to 47.
    ASSERT_EQ(controls.size(), 48u);
    for (size_t k = 0; k < 48; ++k) {
        const Expected& e = kControls[k];
        fw::Control* c = controls[k].get();
        // Names the control in each failure message, counted from 1.
        SCOPED_TRACE("control " + std::to_string(k + 1) + " " + e.name);
        EXPECT_EQ(c->Name(), e.name);
        EXPECT_EQ(c->Index(), e.index);
        EXPECT_TRUE(isKind(c, e.kind));
        EXPECT_EQ(parentName(c), e.parent);
        // Lookups by name (and index) find this very control.
        EXPECT_EQ(e.index == N ? window->FindControl(e.name) : window->FindControl(e.name, e.index), c);
        // Name, index, kind, parent and lookup are checked for these rows as well; only the frame
        // is passed over.
        if (e.left == kNoFrame) continue;
        // The frame as laid out, in window coordinates (the footer moved by no inspector-bar switch).
        EXPECT_EQ(c->Left(), e.left);
        EXPECT_EQ(c->Top(), e.top);
        EXPECT_EQ(c->Width(), e.width);
        EXPECT_EQ(c->Height(), e.height);
    }
}

// A window whose control handlers only note that they ran, and for which control.
class HandlerProbe : public MainWindow {
public:
    // Two runs are equal when the handler's name matches and the control is the very same object.
    // Comparing the pointer is what tells bookBody(3) from bookBody(4), since both run the same
    // handler.
    struct Run {
        std::string handler;
        const fw::Control* control;
        bool operator==(const Run&) const = default;
        // GoogleTest finds this function by argument-dependent lookup and uses it in failure
        // messages, so they show "bookBody_Action for bookBody(3)" and not raw bytes.
        friend void PrintTo(const Run& r, std::ostream* os) {
            *os << r.handler << " for " << (r.control ? r.control->Name() : "nil");
            if (r.control && r.control->Index() != fw::Control::kNoIndex) *os << "(" << r.control->Index() << ")";
        }
    };
    // Filled in the order in which the handlers run. Opening the window may add entries of its
    // own, so it has to be emptied before an event is raised.
    std::vector<Run> ran;

// Defines an override that notes its own name and the control and then returns. `override` makes a
// signature that differs from MainWindow's fail to compile, and __VA_OPT__ puts in the comma only
// when the event has further arguments. Result() gives false for the bool handlers and is also
// valid for void. MainWindow's own handler is not called, so raising an event has no effect beyond
// the note, and null or dummy arguments are enough.
#define VM_PROBE(Handler, Result, Control, ...)                      \
    Result Handler(Control* c __VA_OPT__(, ) __VA_ARGS__) override { \
        ran.push_back({#Handler, c});                                \
        return Result();                                             \
    }
    // A handler added to MainWindow needs a line here as well as a row in kBindings; without the
    // line the real handler would run and nothing would be noted.
    VM_PROBE(MainToolbar_Action, void, fw::Toolbar, fw::ToolbarButton*)
    VM_PROBE(MainToolbar_Open, void, fw::Toolbar)
    VM_PROBE(MainToolbar_DropDownMenuAction, void, fw::Toolbar, fw::ToolbarButton*, fw::MenuItem*)
    VM_PROBE(OpenTimer_Action, void, fw::Timer)
    VM_PROBE(ClipBordTimer_Action, void, fw::Timer)
    VM_PROBE(TextCountTimer_Action, void, fw::Timer)
    VM_PROBE(MainTextArea_Open, void, fw::TextArea)
    VM_PROBE(MainTextArea_DropObject, void, fw::TextArea, fw::DragItem*, int)
    VM_PROBE(MainTextArea_EnableMenuItems, void, fw::TextArea)
    VM_PROBE(MainTextArea_ConstructContextualMenu, bool, fw::TextArea, fw::MenuItem*, int, int)
    VM_PROBE(MainTextArea_ContextualMenuAction, bool, fw::TextArea, fw::MenuItem*)
    VM_PROBE(MainTextArea_TextChange, void, fw::TextArea)
    VM_PROBE(MainTextArea_KeyDown, bool, fw::TextArea, const std::string&)
    VM_PROBE(MainTextArea_SelChange, void, fw::TextArea)
    VM_PROBE(MainTextArea_MouseDown, bool, fw::TextArea, int, int)
    VM_PROBE(MainTextArea_MouseMove, void, fw::TextArea, int, int)
    VM_PROBE(MainTextArea_MouseUp, void, fw::TextArea, int, int)
    VM_PROBE(LB0_DoubleClick, void, fw::ListBox)
    VM_PROBE(LB0_DragRow, bool, fw::ListBox, fw::DragItem*, int)
    VM_PROBE(LB0_Open, void, fw::ListBox)
    VM_PROBE(LB0_CellBackgroundPaint, bool, fw::ListBox, int, int)
    VM_PROBE(LB0_MouseDown, bool, fw::ListBox, int, int)
    VM_PROBE(LB0_MouseDrag, bool, fw::ListBox, int, int)
    VM_PROBE(LB0_MouseUp, void, fw::ListBox, int, int)
    VM_PROBE(LB0_DropObject, void, fw::ListBox, fw::DragItem*, int)
    VM_PROBE(LB0_KeyDown, bool, fw::ListBox, const std::string&)
    VM_PROBE(LB0_Change, void, fw::ListBox)
    VM_PROBE(bookBody_Action, void, fw::BevelButton)
    VM_PROBE(bookBody_Open, void, fw::BevelButton)
    VM_PROBE(bookTF_TextChange, void, fw::TextField)
    VM_PROBE(bookTF_KeyDown, bool, fw::TextField, const std::string&)
    VM_PROBE(bookHead_Action, void, fw::BevelButton)
    VM_PROBE(bookHead_LostFocus, void, fw::BevelButton)
    VM_PROBE(bookHead_Open, void, fw::BevelButton)
#undef VM_PROBE
};

// An argument for the drop and drag events. The same object is handed out each time, which does no
// harm because the probe's handlers do not read it.
fw::DragItem& someDrag() {
    static fw::DragItem drag;
    return drag;
}
fw::Graphics& someGraphics() {
    // The image is constructed before the graphics that draw on it. Function statics are destroyed
    // in reverse order, so the image is still there when the graphics go.
    static QImage image(10, 10, QImage::Format_ARGB32);
    static std::unique_ptr<fw::Graphics> g = fw::MakeGraphics(image);
    return *g;
}

// Raises one event of a control as the framework does; false when the event has no handler.
using Raise = bool (*)(fw::Control&);
// Expands to a lambda without captures, which is what lets it convert to the plain function
// pointer Raise. The cast to a reference throws std::bad_cast when the control is not of the named
// type, so a wrong row in the table cannot pass. An event without a handler is reported by false
// and not called, because calling an empty std::function would throw.
#define VM_RAISE(Type, Event, ...)                      \
    [](fw::Control& c) {                                \
        auto& control = dynamic_cast<Type&>(c);         \
        if (!control.Event) return false;               \
        control.Event(__VA_ARGS__);                     \
        return true;                                    \
    }

// One event of one control or of a whole set, with the handler it should reach. The name of the
// handler is compared with the text that VM_PROBE makes from the method's name, so it has to be
// spelled exactly alike.
struct Binding {
    const char* control;
    int members;           // 0: a single control; n: the set's members 0..n-1
    const char* event;
    Raise raise;
    const char* handler;   // nullptr: the window leaves the event unbound
};

// Rows with nullptr at the end are checked too: they state that the window leaves that event
// alone, so binding it later makes the test fail until the row is changed. For a set one row
// covers every member, so the bookBody Action row raises ten events.
const Binding kBindings[] = {
    {"MainToolbar", 0, "Action", VM_RAISE(fw::Toolbar, Action, nullptr), "MainToolbar_Action"},
    {"MainToolbar", 0, "Open", VM_RAISE(fw::Toolbar, Open), "MainToolbar_Open"},
    {"MainToolbar", 0, "DropDownMenuAction", VM_RAISE(fw::Toolbar, DropDownMenuAction, nullptr, nullptr),
     "MainToolbar_DropDownMenuAction"},
    {"OpenTimer", 0, "Action", VM_RAISE(fw::Timer, Action), "OpenTimer_Action"},
    {"ClipBordTimer", 0, "Action", VM_RAISE(fw::Timer, Action), "ClipBordTimer_Action"},
    {"TextCountTimer", 0, "Action", VM_RAISE(fw::Timer, Action), "TextCountTimer_Action"},
    {"MainTextArea", 0, "Open", VM_RAISE(fw::TextArea, Open), "MainTextArea_Open"},
    {"MainTextArea", 0, "DropObject", VM_RAISE(fw::TextArea, DropObject, someDrag(), 0), "MainTextArea_DropObject"},
    {"MainTextArea", 0, "EnableMenuItems", VM_RAISE(fw::TextArea, EnableMenuItems), "MainTextArea_EnableMenuItems"},
    {"MainTextArea", 0, "ConstructContextualMenu", VM_RAISE(fw::TextArea, ConstructContextualMenu, nullptr, 1, 2),
     "MainTextArea_ConstructContextualMenu"},
    {"MainTextArea", 0, "ContextualMenuAction", VM_RAISE(fw::TextArea, ContextualMenuAction, nullptr),
     "MainTextArea_ContextualMenuAction"},
    {"MainTextArea", 0, "TextChange", VM_RAISE(fw::TextArea, TextChange), "MainTextArea_TextChange"},
    {"MainTextArea", 0, "KeyDown", VM_RAISE(fw::TextArea, KeyDown, "a"), "MainTextArea_KeyDown"},
    {"MainTextArea", 0, "SelChange", VM_RAISE(fw::TextArea, SelChange), "MainTextArea_SelChange"},
    {"MainTextArea", 0, "MouseDown", VM_RAISE(fw::TextArea, MouseDown, 1, 2), "MainTextArea_MouseDown"},
    {"MainTextArea", 0, "MouseMove", VM_RAISE(fw::TextArea, MouseMove, 1, 2), "MainTextArea_MouseMove"},
    {"MainTextArea", 0, "MouseUp", VM_RAISE(fw::TextArea, MouseUp, 1, 2), "MainTextArea_MouseUp"},
    {"MainTextArea", 0, "GotFocus", VM_RAISE(fw::TextArea, GotFocus), nullptr},
    {"MainTextArea", 0, "LostFocus", VM_RAISE(fw::TextArea, LostFocus), nullptr},
    {"LB0", 0, "DoubleClick", VM_RAISE(fw::ListBox, DoubleClick), "LB0_DoubleClick"},
    {"LB0", 0, "DragRow", VM_RAISE(fw::ListBox, DragRow, someDrag(), 0), "LB0_DragRow"},
    {"LB0", 0, "Open", VM_RAISE(fw::ListBox, Open), "LB0_Open"},
    {"LB0", 0, "CellBackgroundPaint", VM_RAISE(fw::ListBox, CellBackgroundPaint, someGraphics(), 0, 0),
     "LB0_CellBackgroundPaint"},
    {"LB0", 0, "MouseDown", VM_RAISE(fw::ListBox, MouseDown, 1, 2), "LB0_MouseDown"},
    {"LB0", 0, "MouseDrag", VM_RAISE(fw::ListBox, MouseDrag, 1, 2), "LB0_MouseDrag"},
    {"LB0", 0, "MouseUp", VM_RAISE(fw::ListBox, MouseUp, 1, 2), "LB0_MouseUp"},
    {"LB0", 0, "DropObject", VM_RAISE(fw::ListBox, DropObject, someDrag(), 0), "LB0_DropObject"},
    {"LB0", 0, "KeyDown", VM_RAISE(fw::ListBox, KeyDown, "a"), "LB0_KeyDown"},
    {"LB0", 0, "Change", VM_RAISE(fw::ListBox, Change), "LB0_Change"},
    {"LB0", 0, "GotFocus", VM_RAISE(fw::ListBox, GotFocus), nullptr},
    {"LB0", 0, "LostFocus", VM_RAISE(fw::ListBox, LostFocus), nullptr},
    {"bookBody", 10, "Action", VM_RAISE(fw::BevelButton, Action), "bookBody_Action"},
    {"bookBody", 10, "Open", VM_RAISE(fw::BevelButton, Open), "bookBody_Open"},
    {"bookBody", 10, "GotFocus", VM_RAISE(fw::BevelButton, GotFocus), nullptr},
    {"bookBody", 10, "LostFocus", VM_RAISE(fw::BevelButton, LostFocus), nullptr},
    {"bookTF", 10, "TextChange", VM_RAISE(fw::TextField, TextChange), "bookTF_TextChange"},
    {"bookTF", 10, "KeyDown", VM_RAISE(fw::TextField, KeyDown, "a"), "bookTF_KeyDown"},
    {"bookTF", 10, "Open", VM_RAISE(fw::TextField, Open), nullptr},
    {"bookTF", 10, "GotFocus", VM_RAISE(fw::TextField, GotFocus), nullptr},
    {"bookTF", 10, "LostFocus", VM_RAISE(fw::TextField, LostFocus), nullptr},
    {"bookHead", 10, "Action", VM_RAISE(fw::BevelButton, Action), "bookHead_Action"},
    {"bookHead", 10, "LostFocus", VM_RAISE(fw::BevelButton, LostFocus), "bookHead_LostFocus"},
    {"bookHead", 10, "Open", VM_RAISE(fw::BevelButton, Open), "bookHead_Open"},
    {"bookHead", 10, "GotFocus", VM_RAISE(fw::BevelButton, GotFocus), nullptr},
};
#undef VM_RAISE

// Raises the rows' events on these controls and checks that each ran its handler, once, for it.
void expectBindings(HandlerProbe& w, const std::vector<fw::Control*>& controls, const Binding& b) {
    for (fw::Control* c : controls) {
        SCOPED_TRACE(std::string(b.control) + "(" + std::to_string(c->Index()) + ")." + b.event);
        // Drops what opening the window or the previous control left behind, so the comparison
        // below sees this one event only.
        w.ran.clear();
        const bool raised = b.raise(*c);
        if (!b.handler) {
            EXPECT_FALSE(raised) << "the event is bound";
            // Goes on with the next control, as there is no run to compare for an unbound event.
            continue;
        }
        // A failed ASSERT leaves this function only; the calling test goes on with its next row.
        ASSERT_TRUE(raised) << "the event is not bound";
        // The whole list is compared, so a handler that ran twice, a second handler, or the right
        // handler with another control would each fail.
        EXPECT_EQ(w.ran, (std::vector<HandlerProbe::Run>{{b.handler, c}}));
    }
}

// With `members` at 0 the control is looked up by name alone, otherwise by name and each index
// from 0 up to members - 1. A control that is not found stays in the list as nullptr, so the
// caller has to check before raising anything on it.
std::vector<fw::Control*> membersOf(const fw::Window& w, const Binding& b) {
    std::vector<fw::Control*> found;
    if (b.members == 0) found.push_back(w.FindControl(b.control));
    for (int i = 0; i < b.members; ++i) found.push_back(w.FindControl(b.control, i));
    return found;
}

TEST_F(WindowTest, EachControlEventRunsItsWindowHandlerForThatControl) {
    // A probe is opened in addition to the fixture's window because the handlers are virtual: the
    // layout's bindings are the same, but they end in the overrides that take notes.
    auto* probe = open<HandlerProbe>();
    for (const Binding& b : kBindings) {
        const std::vector<fw::Control*> controls = membersOf(*probe, b);
        // All members are checked before the first event is raised, since `expectBindings`
        // dereferences each pointer.
        for (fw::Control* c : controls) ASSERT_NE(c, nullptr) << b.control;
        expectBindings(*probe, controls, b);
    }
}

TEST_F(WindowTest, EachSetHoldsExactlyItsMembersAndNoOtherIndex) {
    struct Set { const char* name; int count; };
    for (const Set& s : {Set{"BarText", 6}, Set{"bookHead", 10}, Set{"bookBody", 10}, Set{"bookTF", 10}}) {
        SCOPED_TRACE(s.name);
        for (int i = 0; i < s.count; ++i) {
            fw::Control* c = window->FindControl(s.name, i);
            ASSERT_NE(c, nullptr) << i;
            EXPECT_EQ(c->Index(), i);
        }
        // The index just past the end and -1 are the two nearest wrong ones; for BarText that
        // means 6 and -1 find nothing while 0 to 5 do.
        EXPECT_EQ(window->FindControl(s.name, s.count), nullptr);
        EXPECT_EQ(window->FindControl(s.name, -1), nullptr);
    }
    // The accessors agree, and a missing member raises on use.
    EXPECT_EQ(window->BarText(1)->Text(), "1.0");
    EXPECT_EQ(window->bookTF(9)->Parent(), window->bookBody(9));
    // The accessor itself does not throw for an absent member but returns null. The exception
    // comes from Deref, at the point where the result is used.
    EXPECT_EQ(window->BarText(6), nullptr);
    EXPECT_THROW(fw::Deref(window->bookBody(10)), fw::NilObjectException);
}

TEST_F(WindowTest, TheRowsAndLabelsCarryTheirDesignerLook) {
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // Builds "00:" to "09:", which is enough for the ten rows.
        EXPECT_EQ(window->bookHead(i)->Caption(), "0" + std::to_string(i) + ":");
        // The rows are not uniform: only 0 and 6 have a tooltip, and further down only the fields
        // of rows 1 and 7 allow a focus ring. Both are part of the expected look, so they must
        // survive any attempt to build the rows in one loop.
        EXPECT_EQ(window->bookBody(i)->Tooltip(), i == 0 || i == 6 ? "データ" : "");
        EXPECT_EQ(window->bookHead(i)->Tooltip(), "");
        EXPECT_FALSE(window->bookHead(i)->AllowFocus());
        EXPECT_FALSE(window->bookBody(i)->AllowFocus());
        EXPECT_EQ(window->bookBody(i)->CaptionAlignment(), 3);
        EXPECT_EQ(window->bookHead(i)->CaptionAlignment(), 0);
        fw::TextField* f = window->bookTF(i);
        // The title fields are hidden at first, so each body's caption is what shows.
        EXPECT_FALSE(f->Visible());
        EXPECT_EQ(f->Text(), "");
        EXPECT_EQ(f->AllowFocusRing(), i == 1 || i == 7);
        EXPECT_FALSE(f->HasBorder());
        EXPECT_EQ(f->BackgroundColor(), fw::Color::FromHex(0xEAEAEA));
        EXPECT_EQ(f->FontSize(), 9);
    }
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(window->BarText(i)->FontSize(), 12) << i;
        EXPECT_EQ(window->BarText(i)->TextColor(), fw::Color::RGB(76, 76, 76)) << i;
        EXPECT_TRUE(window->BarText(i)->Transparent()) << i;
    }
    const char* texts[] = {"拡大 :", "1.0", "語数:", "0", "行数:", "0"};
    // Member 1 shows the zoom value once the window is open; the others keep the layout's text.
    for (int i : {0, 2, 3, 4, 5}) EXPECT_EQ(window->BarText(i)->Text(), texts[i]) << i;
    EXPECT_EQ(window->windowTitle()->Text(), "Velmarine");
    EXPECT_EQ(window->windowTitle()->FontSize(), 14);
    // The framed canvases show their pictures; the title-bar canvas has none.
    EXPECT_EQ(window->FutterCanvas()->Backdrop(), Pictures::Futter());
    EXPECT_EQ(window->EdgeCanvas()->Backdrop(), Pictures::Edge());
    EXPECT_EQ(window->LeftCanvas()->Backdrop(), Pictures::LeftSide());
    EXPECT_NE(window->LeftCanvas()->Backdrop(), nullptr);
    EXPECT_EQ(window->TabRightCanvas()->Backdrop(), nullptr);
    fw::ListBox* list = window->LB0();
    EXPECT_EQ(list->Heading(0), "ファイル名");
    EXPECT_EQ(list->ColumnCount(), 1);
    EXPECT_TRUE(list->AllowRowReordering());
    EXPECT_EQ(list->FontName(), "Osaka");
    fw::TextArea* area = window->MainTextArea();
    EXPECT_EQ(area->BackgroundColor(), fw::Color::FromHex(0xFFFEFE));
    EXPECT_TRUE(area->AllowTabs());
    EXPECT_FALSE(area->TabStop());
    EXPECT_TRUE(area->HideSelection());
    EXPECT_FALSE(area->AllowFocusRing());
    EXPECT_FALSE(area->ReadOnly());
}

TEST_F(WindowTest, TheToolbarHasItsNineButtons) {
    // The icon is kept as a function and not as a picture, so it is fetched only when the button
    // is compared.
    struct Button { const char* name; const char* caption; int style; const char* help; fw::PicturePtr (*icon)(); };
    const Button buttons[] = {
        {"ToolItem0", "ルーラー", 0, "ルーラー表示/非表示", Pictures::Ruller},
        {"ToolItem1", "サブバー", 0, "タイトルバー縮小", Pictures::SubBar},
        {"ToolItem2", "Auto設定", 0, "Auto機能を追加", Pictures::Auto},
        {"ToolItem3", "Smert機能", 0, "スマート機能を追加", Pictures::Smert},
        {"ToolItem4", "BackColor", 3, "バックカラー設定", Pictures::TextBackColor},
        {"ToolItem5", "透明", 0, "バック透明", Pictures::TranspearentIcon},
        {"ToolItem6", "Zoom", 3, "文字ズーム", Pictures::Zoom},
        {"ToolItem7", "表", 0, "表作成", Pictures::Table},
        {"ToolItem8", "リンク", 0, "リンク作成", Pictures::Link},
    };
    SubToolbar* bar = window->MainToolbar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->Count(), 9);
    // Pointers to the toolbar's members, in button order. They let the loop check that the
    // property ToolItem0 and the item at position 0 are the same button, and so on up to 8; code
    // that goes by property and code that goes by position then agree.
    fw::ToolbarButtonPtr SubToolbar::*props[] = {&SubToolbar::ToolItem0, &SubToolbar::ToolItem1, &SubToolbar::ToolItem2,
                                                 &SubToolbar::ToolItem3, &SubToolbar::ToolItem4, &SubToolbar::ToolItem5,
                                                 &SubToolbar::ToolItem6, &SubToolbar::ToolItem7, &SubToolbar::ToolItem8};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(buttons[i].name);
        fw::ToolbarButton* b = bar->Item(i);
        EXPECT_EQ(b, (bar->*props[i]).get());
        EXPECT_EQ(b->Name(), buttons[i].name);
        EXPECT_EQ(b->Caption(), buttons[i].caption);
        EXPECT_EQ(b->Style(), buttons[i].style);
        EXPECT_EQ(b->HelpTag(), buttons[i].help);
        EXPECT_TRUE(b->Enabled());
        // Checked apart from the comparison that follows, which would also hold if both pictures
        // were null.
        EXPECT_NE(b->Icon(), nullptr);
        EXPECT_EQ(b->Icon(), buttons[i].icon());
    }
    // The toolbar's open event gave the two drop-down buttons their menus.
    const auto& colours = bar->ToolItem4->DropDownMenu();
    // Asserted before the menu is dereferenced; the same is done for the zoom menu below.
    ASSERT_TRUE(colours);
    const char* colourNames[] = {"白", "淡灰色", "灰色", "淡黄色", "淡緑色", "淡青色", "淡赤色", "淡黒色"};
    ASSERT_EQ(colours->Count(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(colours->Item(i)->Text(), colourNames[i]);
        // The first colour alone starts with a check mark.
        EXPECT_EQ(colours->Item(i)->Checked(), i == 0);
        EXPECT_NE(colours->Item(i)->Icon(), nullptr);
    }
    const auto& zoom = bar->ToolItem6->DropDownMenu();
    ASSERT_TRUE(zoom);
    ASSERT_EQ(zoom->Count(), 3);
    EXPECT_EQ(zoom->Item(0)->Text(), "実際のサイズ");
    // The zoom texts matter beyond their looks, because the toolbar's zoom steps are selected by
    // these captions.
    EXPECT_EQ(zoom->Item(1)->Text(), "文字を拡大");
    EXPECT_EQ(zoom->Item(2)->Text(), "文字を縮小");
    EXPECT_EQ(zoom->Item(0)->Icon(), Pictures::ZoomN());
}

TEST_F(WindowTest, TheTimersStartInTheirModes) {
    // By the time the test looks, the window has been shown and its events have run, and this
    // timer is off while the other two repeat.
    EXPECT_EQ(window->OpenTimer()->Mode(), fw::Timer::kModeOff);
    EXPECT_EQ(window->OpenTimer()->Period(), 2000);
    EXPECT_EQ(window->TextCountTimer()->Mode(), fw::Timer::kModeMultiple);
    EXPECT_EQ(window->TextCountTimer()->Period(), 1000);
    EXPECT_EQ(window->ClipBordTimer()->Mode(), fw::Timer::kModeMultiple);
    EXPECT_EQ(window->ClipBordTimer()->Period(), 1000);
}

TEST_F(WindowTest, MembersMadeAtRunTimeCopyTheDesignerMemberWithIndexZero) {
    auto label = MainWindowSets::BarText::Make(window);
    // The index is 0 although the values copied are those of the layout's BarText 2: the text
    // "語数:", left edge 776 and width 30. Index 0 in the layout is a different label, with the text
    // "拡大 :" at 565.
    EXPECT_EQ(label->Index(), 0);
    EXPECT_EQ(label->Text(), "語数:");
    EXPECT_EQ(label->Left(), 776);
    EXPECT_EQ(label->Width(), 30);
    EXPECT_EQ(label->Parent(), window->TabRightCanvas());

    auto body = MainWindowSets::bookBody::Make(window);
    EXPECT_EQ(body->Index(), 0);
    EXPECT_EQ(body->Caption(), "Books00");
    EXPECT_TRUE(body->Value());
    auto field = MainWindowSets::bookTF::Make(window);
    EXPECT_EQ(field->Parent(), window->bookBody(0));
    MainWindowSets::bookHead::Make(window);
    // The 48 controls of the layout plus the four made here: label, body, field and head. Each
    // call to Make therefore adds its control to the window.
    EXPECT_EQ(window->Controls().size(), 52u);
    // The same bindings as the layout's members.
    auto* probe = open<HandlerProbe>();
    // The pointers are held in a list so that exactly these new controls are raised. Looking them
    // up by name and index 0 would not tell them from the layout's members with the same index.
    const std::vector<std::shared_ptr<fw::Control>> made = {MainWindowSets::bookBody::Make(probe),
                                                            MainWindowSets::bookTF::Make(probe),
                                                            MainWindowSets::bookHead::Make(probe)};
    // Pairs rows and controls by name, so each made control goes through all the events listed for
    // its set, including those that must stay unbound.
    for (const Binding& b : kBindings)
        for (const auto& c : made)
            if (c->Name() == b.control) expectBindings(*probe, {c.get()}, b);

    // The two failures differ: a null window raises the nil exception, while a window that is not
    // laid out as a MainWindow raises a RuntimeException. The latter must happen before anything
    // is added, as the empty control list shows.
    EXPECT_THROW(MainWindowSets::bookBody::Make(nullptr), fw::NilObjectException);
    fw::Window plain;
    EXPECT_THROW(MainWindowSets::bookHead::Make(&plain), fw::RuntimeException);
    EXPECT_TRUE(plain.Controls().empty());
}

TEST(WindowProperties, ANewWindowStartsFromTheDesignedInitialValues) {
    // Made as a plain local, without fw::NewWindow, so the layout does not run. That is why there
    // are no controls and why the fixture with its application is not needed here.
    MainWindow w;   // not constructed: only the initial values
    EXPECT_EQ(w.WindowBack, nullptr);
    EXPECT_EQ(w.WindowMask, nullptr);
    EXPECT_EQ(w.WindowMaskColor, fw::Color::FromHex(0xFFFFFF));
    EXPECT_TRUE(w.InspectorBarFlag);
    EXPECT_TRUE(w.SmartFlag);
    EXPECT_TRUE(w.AutoFlag);
    // Gathered in one list to check them alike; a failure here does not tell which flag was set.
    for (bool flag : {w.ShowRolerFlag, w.textChangFlag, w.OrientationFlag, w.TranspearentFlag, w.bookTitleEditing})
        EXPECT_FALSE(flag);
    // The list has the type int64_t, so each of these members has to convert to it without
    // narrowing.
    for (int64_t value : {w.itemIndex, w.XX, w.YY, w.windowclick, w.selectFontNo, w.KeyDownCount, w.textCount,
                          w.selectHBB})
        EXPECT_EQ(value, 0);
    EXPECT_EQ(w.selectDB, "");
    EXPECT_TRUE(w.Controls().empty());
}

} // namespace

namespace {

using windowtest::WindowTest;

TEST_F(WindowTest, TheImplicitInstanceIsMadeOnceAndAFurtherWindowHasItsOwnControls) {
    MainWindow* implicit = fw::Implicit<MainWindow>();
    EXPECT_EQ(fw::Implicit<MainWindow>(), implicit);
    EXPECT_EQ(implicit->Controls().size(), 48u);
    // An event of a further window's control runs the handler on that window.
    MainWindow* further = open();
    EXPECT_NE(further, implicit);
    // Both flags are cleared first, since opening a window may already have set them and the test
    // would then prove nothing.
    implicit->textChangFlag = further->textChangFlag = false;
    // Raising the event by hand runs the real handler, which sets the flag on the window that owns
    // the text area. If the binding led to the implicit instance, the two checks below would come
    // out reversed.
    further->MainTextArea()->SelChange();
    EXPECT_TRUE(further->textChangFlag);
    EXPECT_FALSE(implicit->textChangFlag);
    EXPECT_NE(further->MainTextArea(), implicit->MainTextArea());
}

TEST_F(WindowTest, TheClassNamesItsSixteenEvents) {
    // Exactly sixteen names, each of which must be known. The second list holds the
    // counterexamples: the empty string is no event, and "open" shows that letter case counts,
    // since "Open" is accepted.
    for (const char* e : {"Open", "MouseUp", "MouseDown", "Resizing", "Close", "ConstructContextualMenu",
                          "ContextualMenuAction", "Resized", "CancelClose", "EnableMenuItems", "Activate", "Paint",
                          "ScaleFactorChanged", "MouseDrag", "DropObject", "Deactivate"})
        EXPECT_TRUE(window->IsEventImplemented(e)) << e;
    for (const char* e : {"KeyDown", "Moved", "Restore", "", "open"}) EXPECT_FALSE(window->IsEventImplemented(e)) << e;
}

} // namespace
