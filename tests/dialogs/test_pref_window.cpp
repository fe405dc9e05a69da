// The preferences dialog: what it is made of, what opening it shows, and what its
// controls and buttons do to the eight settings.
#include <QTest>
#include <QWidget>

#include "dialogs/PrefWindow.h"
#include "platform/appkit/Install.h"
#include "platform/framework/Control.h"
#include "tests/dialogs/DialogsFixture.h"
#include "tests/support/Screenshot.h"

namespace {

using vmtest::DialogTest;

// The eight settings the dialog edits.
struct Settings {
    // The member defaults are the start values, not what the defaults button writes: here the
    // width is 909 and the voice "kyoko", while kDefaults has 907 and "Kyoko".
    bool openNew = true;
    bool find = false;
    std::string font = "ヒラギノ明朝 ProN";
    int64_t size = 14;
    fw::Color color = fw::Color::FromHex(0x000000);
    std::string paper = "A4 縦";
    int64_t width = 909;
    std::string voice = "kyoko";

    // The values are matched to the members by position, so both lists must keep the same order.
    // Two neighbours of one type, such as the two flags, could be swapped without an error from
    // the compiler.
    static Settings Current() {
        return {GlobalModule::OpenNewWindowFlag, GlobalModule::FindFlag,      GlobalModule::sysFontName,
                GlobalModule::sysFontSize,       GlobalModule::sysFontColor,  GlobalModule::sysPaperType,
                GlobalModule::sysWindowWidth,    GlobalModule::selectVoice};
    }
    // Writes the globals directly, past the dialog. Call it before open(), because the dialog
    // picks its rows and takes its snapshot when it opens.
    void apply() const {
        GlobalModule::OpenNewWindowFlag = openNew;
        GlobalModule::FindFlag = find;
        GlobalModule::sysFontName = font;
        GlobalModule::sysFontSize = size;
        GlobalModule::sysFontColor = color;
        GlobalModule::sysPaperType = paper;
        GlobalModule::sysWindowWidth = width;
        GlobalModule::selectVoice = voice;
    }
    // Compares all the members, so a test that expects one changed setting also proves that the
    // others stayed as they were.
    bool operator==(const Settings&) const = default;
};

// GoogleTest finds this through the argument's namespace and prints readable values when a
// comparison fails, so it must stay in the same namespace as Settings.
void PrintTo(const Settings& s, std::ostream* os) {
    *os << "{" << s.openNew << "," << s.find << "," << s.font << "," << s.size << "," << s.color.ToText() << ","
        << s.paper << "," << s.width << "," << s.voice << "}";
}

// What the PBDefort button is expected to write. The width 907 is the one that choosing "A4 縦"
// writes as well.
const Settings kDefaults = {true, false, "ヒラギノ明朝 ProN", 14, fw::Color::FromHex(0), "A4 縦", 907, "Kyoko"};

class PrefWindowTest : public DialogTest {
public:
    // The rows and buttons the dialog shows, in the order of the open event.
    struct Shown {
        // The radio pairs are held as the index of the selected button, the popups as their
        // selected row. The type is public because the free PrintTo below has to name it.
        int openBB, findButton, name, size, color, paper, voice;
        bool operator==(const Shown&) const = default;
    };
    // Reads the controls and not the globals, so it can be checked against the settings
    // independently. With FileOpenBB(1) on, openBB is 1; -1 means that neither button of the pair
    // is on.
    static Shown shown(PrefWindow* d) {
        return {d->FileOpenBB(0)->Value() ? 0 : d->FileOpenBB(1)->Value() ? 1 : -1,
                d->FindButton(0)->Value() ? 0 : d->FindButton(1)->Value() ? 1 : -1,
                d->PopupName()->ListIndex(), d->PopupSize()->ListIndex(), d->PopupColor()->ListIndex(),
                d->PopUpWindow()->ListIndex(), d->PopupVoice()->ListIndex()};
    }

protected:
    // Returns the dialog that is already open, or makes a new one after the last was closed. Two
    // calls in a row therefore give the same object, and a test that wants a fresh dialog has to
    // close the old one first.
    PrefWindow* open() { return fw::Implicit<PrefWindow>(); }
};

void PrintTo(const PrefWindowTest::Shown& s, std::ostream* os) {
    *os << "{" << s.openBB << "," << s.findButton << "," << s.name << "," << s.size << "," << s.color << ","
        << s.paper << "," << s.voice << "}";
}

TEST_F(PrefWindowTest, HoldsItsFortyOneControlsOnTheirPagesInCreationOrder) {
    // An empty parent means the control sits directly on the window. The page is compared only for
    // children of TabPanel1, so the 0 given for the buttons inside GroupBox2 is not checked; their
    // page is that of the group box, 1.
    struct Row { const char* name; int index; const char* parent; int page; };
    const Row rows[] = {
        {"PBCancel", fw::Control::kNoIndex, "", 0},   {"TabPanel1", fw::Control::kNoIndex, "", 0},
        {"GroupBox2", fw::Control::kNoIndex, "TabPanel1", 1},
        {"FindButton", 0, "GroupBox2", 0},            {"FindButton", 1, "GroupBox2", 0},
        {"PrefLabel", 0, "TabPanel1", 0},             {"GroupBox1", fw::Control::kNoIndex, "TabPanel1", 0},
        {"FileOpenBB", 0, "GroupBox1", 0},            {"FileOpenBB", 1, "GroupBox1", 0},
        {"PrefLabel", 1, "TabPanel1", 0},             {"PrefLabel", 2, "TabPanel1", 0},
        {"PrefLabel2", 0, "TabPanel1", 1},            {"PrefLabel2", 1, "TabPanel1", 1},
        {"PrefLabel2", 2, "TabPanel1", 1},            {"PrefLabel2", 3, "TabPanel1", 1},
        {"PTF", 0, "TabPanel1", 1},                   {"PTF", 1, "TabPanel1", 1},
        {"PTF", 2, "TabPanel1", 1},                   {"PrefLabel2", 4, "TabPanel1", 1},
        {"OCB", 0, "TabPanel1", 1}, {"OCB", 1, "TabPanel1", 1}, {"OCB", 2, "TabPanel1", 1},
        {"OCB", 3, "TabPanel1", 1}, {"OCB", 4, "TabPanel1", 1}, {"OCB", 5, "TabPanel1", 1},
        {"OCB", 6, "TabPanel1", 1}, {"OCB", 7, "TabPanel1", 1}, {"OCB", 8, "TabPanel1", 1},
        {"OCB", 9, "TabPanel1", 1},
        {"PopupName", fw::Control::kNoIndex, "TabPanel1", 0}, {"PrefLabel", 4, "TabPanel1", 0},
        {"PrefLabel", 3, "TabPanel1", 0},             {"PopupSize", fw::Control::kNoIndex, "TabPanel1", 0},
        {"PrefLabel", 5, "TabPanel1", 0},             {"PopupColor", fw::Control::kNoIndex, "TabPanel1", 0},
        {"PopUpWindow", fw::Control::kNoIndex, "TabPanel1", 0}, {"PrefLabel2", 5, "TabPanel1", 0},
        {"PopupVoice", fw::Control::kNoIndex, "TabPanel1", 0}, {"PrefLabel2", 6, "TabPanel1", 1},
        {"PBDefort", fw::Control::kNoIndex, "", 0},   {"PBClose", fw::Control::kNoIndex, "", 0},
    };
    PrefWindow* d = open();
    const auto& controls = d->Controls();
    // Stops here on a different count, since the loop below uses the same index for both lists.
    // Rows are compared by position: a control added in the middle shifts every later one and
    // needs its row at that place.
    ASSERT_EQ(controls.size(), std::size(rows));
    for (size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(std::to_string(i + 1) + " " + rows[i].name);
        const fw::Control& c = *controls[i];
        EXPECT_EQ(c.Name(), rows[i].name);
        EXPECT_EQ(c.Index(), rows[i].index);
        EXPECT_EQ(c.Parent() ? c.Parent()->Name() : std::string(), rows[i].parent);
        if (c.Parent() && c.Parent()->Name() == "TabPanel1") {
            EXPECT_EQ(c.PanelIndex(), rows[i].page);
        }
    }
    EXPECT_EQ(d->Title(), "環境設定");
    EXPECT_EQ(d->Width(), 384);
    EXPECT_EQ(d->Height(), 574);
    EXPECT_FALSE(d->Resizeable);
    EXPECT_EQ(d->TabPanel1()->Caption(0), "\u3000一般\u3000");
    EXPECT_EQ(d->TabPanel1()->Caption(1), "書類/開く/保存");
    EXPECT_EQ(d->TabPanel1()->Value(), 0);
    EXPECT_EQ(d->OCB(5)->Caption(), "スマートコピー\uFF0Fペースト");
    EXPECT_EQ(d->PrefLabel2(1)->Text(), "製作者 :");
    EXPECT_EQ(d->PrefLabel(4)->TextAlignment(), 3);
    EXPECT_EQ(d->PrefLabel(0)->FontSize(), 14);
    EXPECT_EQ(d->PrefLabel2(0)->FontSize(), 0);
    EXPECT_TRUE(d->PBClose()->Default());
    EXPECT_TRUE(d->PBCancel()->Cancel());
    // The layout's frames are in window coordinates, also on a page and in a group box.
    EXPECT_EQ(d->FileOpenBB(1)->Left(), 127);
    EXPECT_EQ(d->FileOpenBB(1)->Top(), 139);
    EXPECT_EQ(d->PopupVoice()->Width(), 241);
}

TEST_F(PrefWindowTest, PopupsHoldTheirRows) {
    PrefWindow* d = open();
    // Rows count from 0, so row 18 of 19 and row 17 of 18 are the last ones. Checking the total
    // together with a late row shows up an entry that is missing or out of order.
    struct Rows { fw::PopupMenu* menu; int count; int row; const char* text; };
    const Rows cases[] = {
        {d->PopupName(), 19, 18, "游明朝体+36ポかな"}, {d->PopupName(), 19, 4, "ヒラギノ角ゴ StdN"},
        {d->PopupSize(), 7, 6, "22"},                   {d->PopupColor(), 10, 9, "アスパラガス(アスパラガス緑)"},
        {d->PopUpWindow(), 4, 0, "B5 縦"},             {d->PopupVoice(), 18, 4, "英語女(Samansa)"},
        {d->PopupVoice(), 18, 17, "アラビア語(Maged)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu->Name());
        EXPECT_EQ(c.menu->RowCount(), c.count);
        EXPECT_EQ(c.menu->List(c.row), c.text);
    }
}

TEST_F(PrefWindowTest, OpeningSelectsTheRowsOfTheSettingsAndChangesNone) {
    struct Case {
        const char* what;
        Settings settings;
        Shown expected;
    };
    // The second case shows that the font, paper and voice are matched without regard to case:
    // "helvetica" gives row 0, "b4 縦" row 2 and "MILENA" row 16. In the fourth, values found in no
    // list leave 7, 3, 0, 1 and 1 selected. In the last, the colour of row 1 with a transparency
    // of 0x80 does not match, so row 0 stays.
    const Case cases[] = {
        {"start values; the voice matches without regard to case", Settings{}, {0, 0, 7, 3, 0, 1, 1}},
        {"every control away from its default",
         {false, true, "helvetica", 22, fw::Color::FromHex(0x333333), "b4 縦", 1110, "MILENA"},
         {1, 1, 0, 6, 1, 2, 16}},
        {"last rows", {true, false, "游明朝体+36ポかな", 9, fw::Color::FromHex(0x808000), "A3 縦", 1282, "Maged"},
         {0, 0, 18, 0, 9, 3, 17}},
        {"nothing matches: the layout's rows, paper A4",
         {true, false, "Noto Serif CJK JP", 15, fw::Color::FromHex(0x123456), "Letter", 1, "Nobody"},
         {0, 0, 7, 3, 0, 1, 1}},
        {"a colour matches only with its transparency", {true, false, "Osaka", 20, fw::Color::RGB(0x33, 0x33, 0x33, 0x80), "", 0, "otoya"},
         {0, 0, 1, 5, 0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before open(), which reads the globals to select the rows.
        c.settings.apply();
        PrefWindow* d = open();
        EXPECT_EQ(shown(d), c.expected);
        // Selecting rows on opening must not count as the user's choice. In the first case
        // choosing "A4 縦" would write a width of 907, yet the 909 that was found has to survive;
        // unmatched values such as "Nobody" have to stay too.
        EXPECT_EQ(Settings::Current(), c.settings);
        // The snapshot is what was found.
        EXPECT_EQ(d->tSelectVoice, c.settings.voice);
        // The snapshot keeps the raw value, not one worked out from the selected row: a width of 1
        // stays 1 although the A4 row is shown.
        EXPECT_EQ(d->tSysWindowWidth, c.settings.width);
        EXPECT_EQ(d->tSysFontColor, c.settings.color);
        // Without this the next open() would return this same dialog, still showing the rows of
        // the earlier case.
        d->Close();
        settle();
    }
}

TEST_F(PrefWindowTest, EachChoiceWritesItsSettingAtOnce) {
    struct Case {
        const char* control;
        int choice;   // row, or the button's index
        Settings expected;
    };
    // A base that differs from every choice below, so that each choice has to change something to
    // pass.
    const Settings s = {true, false, "Osaka", 18, fw::Color::FromHex(0x800080), "B4 縦", 1110, "Alex"};
    // Copies the base, applies one change and returns the copy, so each case names only what
    // differs. The captured s itself stays unmodified.
    auto with = [&](auto change) { Settings t = s; change(t); return t; };
    // A paper row writes two settings, the name and its width: 907 for A4, 786 for B5. A voice row
    // stores only the name in brackets, so "英語女(Samansa)" becomes "Samansa".
    const Case cases[] = {
        {"PopupColor", 1, with([](Settings& t) { t.color = fw::Color::FromHex(0x333333); })},
        {"PopupColor", 2, with([](Settings& t) { t.color = fw::Color::FromHex(0x4C4C4C); })},
        {"PopUpWindow", 1, with([](Settings& t) { t.paper = "A4 縦"; t.width = 907; })},
        {"PopUpWindow", 0, with([](Settings& t) { t.paper = "B5 縦"; t.width = 786; })},
        {"PopupName", 18, with([](Settings& t) { t.font = "游明朝体+36ポかな"; })},
        {"PopupSize", 0, with([](Settings& t) { t.size = 9; })},
        {"PopupVoice", 4, with([](Settings& t) { t.voice = "Samansa"; })},
        {"FindButton", 1, with([](Settings& t) { t.find = true; })},
        {"FileOpenBB", 1, with([](Settings& t) { t.openNew = false; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + std::to_string(c.choice));
        s.apply();
        PrefWindow* d = open();
        // The lookup as a radio button gives null for a popup's name, which leads to the else
        // branch. The choice is then a row number instead of a button index.
        if (auto* radio = d->Find<fw::RadioButton>(c.control, c.choice)) radio->SetValue(true);
        else d->Find<fw::PopupMenu>(c.control)->SetListIndex(c.choice);
        // Checked before the dialog closes, because the write has to happen with the choice
        // itself; the second check shows that PBClose adds or undoes nothing.
        EXPECT_EQ(Settings::Current(), c.expected);
        d->PBClose()->Push();
        settle();
        EXPECT_EQ(Settings::Current(), c.expected);
    }
    // The other group of radio buttons is left alone.
    s.apply();
    PrefWindow* d = open();
    // Switching on one find button releases its partner, while FileOpenBB, which sits in another
    // group box, keeps its selection.
    d->FindButton(1)->SetValue(true);
    EXPECT_FALSE(d->FindButton(0)->Value());
    EXPECT_TRUE(d->FileOpenBB(0)->Value());
}

TEST_F(PrefWindowTest, EveryColourRowWritesItsColourAndShowsAgainOnReopening) {
    // The position in this array is the popup's row, so its order must follow the menu: row 3 is
    // 0x000080.
    const uint32_t colours[10] = {0x000000, 0x333333, 0x4C4C4C, 0x000080, 0x0000FF,
                                  0x400080, 0x800080, 0x804000, 0x008080, 0x808000};
    for (int row = 0; row < 10; ++row) {
        SCOPED_TRACE(row);
        PrefWindow* d = open();
        d->PopupColor()->SetListIndex(row);
        EXPECT_EQ(GlobalModule::sysFontColor, fw::Color::FromHex(colours[row]));
        d->PBClose()->Push();
        settle();
        // The way back: a new dialog has to find the row from the stored colour. The open() on the
        // next line returns that same dialog, so that it can be closed.
        EXPECT_EQ(open()->PopupColor()->ListIndex(), row);
        open()->Close();
        settle();
    }
}

TEST_F(PrefWindowTest, CancelRestoresTheOpeningSettingsAndDefaultsResetThem) {
    // Differs in every field from both the edits and the defaults, so nothing can look restored by
    // chance. The width 909 is not the 1110 that choosing B4 writes, so cancelling has to bring
    // back the saved width and cannot derive it from the paper.
    const Settings opening = {false, true, "Times", 20, fw::Color::FromHex(0x000080), "B4 縦", 909, "kyoko"};
    struct Case {
        const char* what;
        bool defaults;         // "デフォルトに戻す" first
        const char* finish;    // "PBCancel", "PBClose", or "" for the title bar's close
        Settings expected;
    };
    // Cancelling after the defaults gives the opening settings again, so the defaults button must
    // leave the snapshot alone. The title bar's close expects the same result as PBClose.
    const Case cases[] = {
        {"edits, then キャンセル", false, "PBCancel", opening},
        {"edits, then 閉じる", false, "PBClose", {true, false, "Osaka", 9, fw::Color::FromHex(0x333333), "A3 縦", 1282, "Yuri"}},
        {"edits, then the close button", false, "", {true, false, "Osaka", 9, fw::Color::FromHex(0x333333), "A3 縦", 1282, "Yuri"}},
        {"defaults, then キャンセル", true, "PBCancel", opening},
        {"defaults, then 閉じる", true, "PBClose", kDefaults},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        opening.apply();
        PrefWindow* d = open();
        // The edits go through the controls, so by the last of them the globals already hold the
        // edited values. PBClose has nothing left to write, whereas PBCancel has seven choices and
        // a width to undo.
        d->FileOpenBB(0)->SetValue(true);
        d->FindButton(0)->SetValue(true);
        d->PopupName()->SetListIndex(1);
        d->PopupSize()->SetListIndex(0);
        d->PopupColor()->SetListIndex(1);
        d->PopUpWindow()->SetListIndex(3);
        d->PopupVoice()->SetListIndex(15);
        if (c.defaults) {
            // The button must update the globals and the visible rows together; if only one side
            // changed, the dialog would show something other than what is stored.
            d->PBDefort()->Push();
            EXPECT_EQ(Settings::Current(), kDefaults);
            EXPECT_EQ(shown(d), (Shown{0, 0, 7, 3, 0, 1, 1}));
            EXPECT_EQ(fw::Implicit<PrefWindow>(), d);   // still open
        }
        // An empty name stands for closing the window itself, which takes no button's path.
        if (*c.finish) d->Find<fw::PushButton>(c.finish)->Push();
        else d->Close();
        EXPECT_EQ(Settings::Current(), c.expected);
        // Asking for the dialog here creates a new one, which is why the next line closes it. The
        // old pointer is only compared, not used.
        EXPECT_NE(fw::Implicit<PrefWindow>(), d);   // a closed dialog is gone: the next is new
        fw::Implicit<PrefWindow>()->Close();
        settle();
    }
}

TEST_F(PrefWindowTest, EscapeCancelsAndReturnCloses) {
    struct Case { Qt::Key key; bool restored; };
    for (const Case c : {Case{Qt::Key_Escape, true}, Case{Qt::Key_Return, false}}) {
        SCOPED_TRACE(c.key);
        // Gives both rounds a known size of 14, so that 22 can only come from the edit below.
        GlobalModule::ResetToInitialValues();
        PrefWindow* d = open();
        d->Show();
        d->PopupSize()->SetListIndex(6);
        // The key goes to the popup and not to a button, so the dialog has to act on Escape and
        // Return while another control has the focus.
        auto* popup = static_cast<QWidget*>(d->PopupSize()->NativeWidget());
        QTest::keyClick(popup, c.key);
        // Row 6 is size 22. Escape acts as PBCancel and brings back 14; Return acts as PBClose,
        // the default button, and keeps 22.
        EXPECT_EQ(GlobalModule::sysFontSize, c.restored ? 14 : 22);
        EXPECT_NE(fw::Implicit<PrefWindow>(), d);
        fw::Implicit<PrefWindow>()->Close();
        settle();
    }
}

TEST_F(PrefWindowTest, TheCommandShowsTheDialogModallyAndTheNextOneStartsFromTheLayout) {
    PrefWindow* shownDialog = nullptr;
    // Handed over before the command, which returns only once the dialog has closed. The block
    // must therefore end by pushing a button, or the test would hang in the command.
    whileModal([&] {
        shownDialog = fw::Implicit<PrefWindow>();
        EXPECT_TRUE(shownDialog->Visible());
        shownDialog->TabPanel1()->SetValue(1);
        shownDialog->PTF(1)->SetText("所属の名前");
        shownDialog->OCB(3)->SetValue(true);
        shownDialog->PBClose()->Push();
    });
    EXPECT_TRUE(app->_Prefarance_Action());
    // Still null if the block did not run, in which case its checks would have been skipped
    // unnoticed.
    ASSERT_NE(shownDialog, nullptr);
    settle();
    PrefWindow* again = open();
    // The page, the text and the check box are not among the eight settings, so nothing carries
    // them to a new dialog. The settings still equal the start values because PBClose was pushed
    // without a choice.
    EXPECT_EQ(again->TabPanel1()->Value(), 0);
    EXPECT_EQ(again->PTF(1)->Text(), "");
    EXPECT_FALSE(again->OCB(3)->Value());
    EXPECT_EQ(Settings::Current(), Settings{});
}

TEST_F(PrefWindowTest, OpeningMakesTheRealWindowAClosablePanelMovableByItsBackground) {
    // Installed before the dialog is opened, so that its window is made with the AppKit layer in
    // place.
    appkit::Install();
    PrefWindow* d = open();
    ASSERT_NE(d->Handle(), nullptr);
    QWidget* w = d->widget();
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Equal minimum and maximum sizes are how Qt expresses a fixed window size.
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "not resizable";

    d->Show();
    w->move(200, 150);
    // Lets the move take effect before the drag starts from that position.
    QApplication::processEvents();
    // A drag on the background between the tab panel and the buttons moves the dialog.
    QWidget* content = d->contentWidget();
    // The point has to lie on bare background, as a control there would take the mouse itself. The
    // drag goes 40 right and 20 down, which takes the window from (200, 150) to (240, 170).
    QTest::mousePress(content, Qt::LeftButton, {}, QPoint(300, 512));
    QTest::mouseMove(content, QPoint(340, 532));
    QTest::mouseRelease(content, Qt::LeftButton, {}, QPoint(340, 532));
    EXPECT_EQ(w->pos(), QPoint(240, 170));

    // The title-bar close button closes it like "閉じる": the edits stay.
    d->PopupSize()->SetListIndex(6);
    // Closes the native window, so the framework's dialog has to learn of it from there: Visible()
    // must turn false, and the size 22 chosen just before must stay.
    w->close();
    EXPECT_FALSE(d->Visible());
    settle();
    EXPECT_EQ(GlobalModule::sysFontSize, 22);
}

TEST_F(PrefWindowTest, TabFollowsTheDesignedFocusOrderOnEachPage) {
    PrefWindow* d = open();
    d->Show();
    // Keyboard focus needs an active window. Without it the application may have no focus widget,
    // and walk() would send its key to a null pointer.
    d->Activate();
    QApplication::processEvents();
    auto nameOf = [&](fw::Control* c) {
        if (!c) return std::string("(none)");
        return c->Index() == fw::Control::kNoIndex ? c->Name() : c->Name() + "(" + std::to_string(c->Index()) + ")";
    };
    // Sends Tab to whichever widget really has the focus and then asks the dialog for its focused
    // control, so the native focus and the framework's view of it must agree at every step.
    auto walk = [&](int steps) {
        std::vector<std::string> seen;
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen.push_back(nameOf(d->FocusControl()));
        }
        return seen;
    };
    // PBCancel is the last stop in the order, so the first Tab wraps round to TabPanel1, and a
    // walk as long as the list has to end on PBCancel again.
    static_cast<QWidget*>(d->PBCancel()->FocusWidget())->setFocus();
    // Of a group of radio buttons the selected one takes Tab; the arrows move within the group.
    const std::vector<std::string> general = {"TabPanel1",  "PopupName",  "FileOpenBB(0)", "PopupSize",
                                              "PopupColor", "PopUpWindow", "PopupVoice",   "PBDefort",
                                              "PBClose",    "PBCancel"};
    EXPECT_EQ(walk(int(general.size())), general);

    d->TabPanel1()->SetValue(1);
    static_cast<QWidget*>(d->PBCancel()->FocusWidget())->setFocus();
    // OCB(0) comes between the first two text fields, and the other nine follow the last field.
    // With FindButton(0) and the three push buttons this makes 18 stops.
    std::vector<std::string> documents = {"TabPanel1", "PTF(0)", "OCB(0)", "PTF(1)", "PTF(2)"};
    for (int i = 1; i < 10; ++i) documents.push_back("OCB(" + std::to_string(i) + ")");
    documents.insert(documents.end(), {"FindButton(0)", "PBDefort", "PBClose", "PBCancel"});
    EXPECT_EQ(walk(int(documents.size())), documents);
}

TEST_F(PrefWindowTest, EachPageShowsItsOwnControlsOnly) {
    PrefWindow* d = open();
    d->Show();
    QApplication::processEvents();
    // In Qt a widget counts as visible only when its parents are visible too, so a control on a
    // hidden page gives false even if it was not hidden itself.
    auto shown = [](const fw::Control* c) { return static_cast<QWidget*>(c->NativeWidget())->isVisible(); };
    // 一般: the start-up choice; 書類/開く/保存: the find interface.
    EXPECT_TRUE(shown(d->GroupBox1()));
    EXPECT_TRUE(shown(d->FileOpenBB(1)));
    EXPECT_FALSE(shown(d->GroupBox2()));
    vmtest::SaveScreenshot(d->widget(), "pref-window-general");
    d->TabPanel1()->SetValue(1);
    QApplication::processEvents();
    EXPECT_FALSE(shown(d->GroupBox1()));
    EXPECT_TRUE(shown(d->GroupBox2()));
    EXPECT_TRUE(shown(d->FindButton(0)));
    vmtest::SaveScreenshot(d->widget(), "pref-window-documents");
}

// The right column of options is wider than its layout table, up to the page's edge, so
// that its longer captions have the room there is.
TEST_F(PrefWindowTest, TheRightColumnOfOptionsReachesThePagesEdge) {
    PrefWindow* d = open();
    // Indexes 0 to 4 have the layout's width of 168, and 5 to 9, the right column, have 176.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(d->OCB(i)->Width(), i < 5 ? 168 : 176) << i;
    // Both frames are in window coordinates, so the right edges can be compared without
    // conversion.
    EXPECT_LE(d->OCB(5)->Left() + d->OCB(5)->Width(), d->TabPanel1()->Left() + d->TabPanel1()->Width());
}

} // namespace
