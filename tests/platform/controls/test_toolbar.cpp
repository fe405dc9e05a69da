// The window toolbar: its buttons, icons changed at run time, the action of a push
// button and the entries of a drop-down button's menu.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "platform/framework/Toolbar.h"
#include "tests/platform/controls/ControlsFixture.h"

namespace {

using vmtest::ControlsTest;

// One solid colour over the whole picture, so a scaled icon can be checked at a single pixel.
fw::PicturePtr swatch(fw::Color c) {
    auto p = std::make_shared<fw::Picture>(64, 64);
    p->Fill(c);
    return p;
}

// The help tag is built from the caption: "Auto設定" gives "Auto設定を設定", which the tool tip check
// relies on. A null icon is accepted, as the last toolbar test passes one.
fw::ToolbarButtonPtr button(const std::string& name, const std::string& caption, int style, fw::PicturePtr icon) {
    auto b = std::make_shared<fw::ToolbarButton>();
    b->SetName(name);
    b->SetCaption(caption);
    b->SetEnabled(true);
    b->SetStyle(style);
    b->SetHelpTag(caption + "を設定");
    b->SetIcon(std::move(icon));
    return b;
}

// Puts a toolbar with a push button at index 0 and a drop-down button at index 1 on the fixture's
// window. Both handlers write to one log, so a test can compare what was raised, and in which
// order, in one step.
class ToolbarTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        auto t = std::make_shared<fw::Toolbar>(window);
        t->SetName("MainToolbar");
        window->RegisterControl(t);
        // A plain pointer used long after the local shared pointer is gone; it stays valid only
        // while the window holds the registered control.
        toolbar = t.get();
        toolbar->Append(button("ToolItem2", "Auto設定", fw::ToolbarButton::kStylePushButton, swatch(fw::Color::FromHex(0x336699))));
        toolbar->Append(button("ToolItem4", "BackColor", fw::ToolbarButton::kStyleDropDown, swatch(fw::Color::FromHex(0xFFDDAA))));
        toolbar->Action = [this](fw::ToolbarButton* b) { log.push_back("Action " + b->Name()); };
        toolbar->DropDownMenuAction = [this](fw::ToolbarButton* b, fw::MenuItem* item) {
            log.push_back("DropDown " + b->Name() + " " + item->Text());
        };
    }
    // Item() gives null past the last button and is dereferenced here, so the index must be 0 or
    // 1. The cast is unchecked and relies on the button's widget being a QToolButton.
    QToolButton* tool(int i) const { return static_cast<QToolButton*>(toolbar->buttonWidget(*toolbar->Item(i))); }

    fw::Toolbar* toolbar = nullptr;
    std::vector<std::string> log;
};

TEST_F(ToolbarTest, TheToolbarStandsOnTheWindowWithItsButtonsInOrder) {
    auto* main = qobject_cast<QMainWindow*>(window->widget());
    ASSERT_NE(main, nullptr);
    auto* bar = static_cast<QToolBar*>(toolbar->NativeWidget());
    EXPECT_EQ(main->toolBarArea(bar), Qt::TopToolBarArea);
    ASSERT_EQ(toolbar->Count(), 2);
    EXPECT_EQ(toolbar->Find("ToolItem4"), toolbar->Item(1));
    EXPECT_EQ(toolbar->Item(2), nullptr);
    ASSERT_NE(tool(0), nullptr);
    EXPECT_EQ(tool(0)->text(), "Auto設定");
    EXPECT_EQ(tool(0)->toolTip(), "Auto設定を設定");
    EXPECT_EQ(tool(0)->menu(), nullptr);   // push buttons carry no arrow
    EXPECT_EQ(tool(1)->popupMode(), QToolButton::MenuButtonPopup);
    // The toolbar stands above the content, which keeps the designed height.
    QApplication::processEvents();
    // The bar's height is added to the main window and not taken from the content: with a bar of
    // 40 pixels the main window would be 940 high, while the window still reports 900.
    EXPECT_EQ(window->Height(), 900);
    EXPECT_EQ(content()->height(), 900);
    EXPECT_EQ(main->height(), 900 + bar->height());
}

TEST_F(ToolbarTest, IconsCaptionsAndEnabledChangeAtRunTime) {
    // QIcon gives a new cache key to new icon data, so a changed key shows that the existing tool
    // button received the new picture.
    const qint64 before = tool(0)->icon().cacheKey();
    toolbar->Item(0)->SetIcon(swatch(fw::Color::FromHex(0xCC0000)));
    EXPECT_NE(tool(0)->icon().cacheKey(), before);
    // The 64 pixel swatch is asked for at 32 by 32 and read at its middle.
    const QImage shown = tool(0)->icon().pixmap(32, 32).toImage();
    EXPECT_EQ(shown.pixelColor(16, 16), QColor(0xCC, 0, 0));
    toolbar->Item(0)->SetEnabled(false);
    EXPECT_FALSE(tool(0)->isEnabled());
}

TEST_F(ToolbarTest, PushButtonsRaiseActionWithThemselves) {
    tool(0)->click();
    tool(1)->click();   // the body of a drop-down button raises Action too; its handler ignores it
    EXPECT_EQ(log, (std::vector<std::string>{"Action ToolItem2", "Action ToolItem4"}));
}

TEST_F(ToolbarTest, ADropDownMenuShowsItsEntriesAsTheyStandAndReportsTheChoice) {
    auto menu = std::make_shared<fw::MenuItem>();
    for (const char* c : {"白", "淡灰色", "淡黒色"}) menu->Append(std::make_shared<fw::MenuItem>(c));
    // The check mark and the icon are set before the menu is attached, so building the QMenu has
    // to carry them over.
    menu->Item(0)->SetChecked(true);
    menu->Item(1)->SetIcon(swatch(fw::Color::FromHex(0xF0F0F0)));
    toolbar->Item(1)->SetDropDownMenu(menu);
    QMenu* shown = tool(1)->menu();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->actions().size(), 3);
    EXPECT_EQ(shown->actions()[1]->text(), "淡灰色");
    EXPECT_TRUE(shown->actions()[0]->isChecked());
    EXPECT_FALSE(shown->actions()[1]->icon().isNull());

    // Stands in for the user's choice. The whole log is compared afterwards, so an extra Action
    // entry from the button would fail the test too.
    shown->actions()[2]->trigger();
    EXPECT_EQ(log, (std::vector<std::string>{"DropDown ToolItem4 淡黒色"}));

    // The handler moves the check mark in the model; the menu shows it the next time it opens.
    menu->Item(0)->SetChecked(false);
    menu->Item(2)->SetChecked(true);
    // Emitted by hand, so no popup has to open. This signal is the point where the existing
    // actions take over the model's state; the same QMenu and its actions stay in use.
    emit shown->aboutToShow();
    EXPECT_FALSE(shown->actions()[0]->isChecked());
    EXPECT_TRUE(shown->actions()[2]->isChecked());
}

TEST_F(ToolbarTest, TheOpenEventComesWithTheWindowsControls) {
    // Records the order of the toolbar's Open event and the window's own Event_Open.
    class W : public fw::Window {
    public:
        std::vector<std::string> order;
        fw::Toolbar* bar = nullptr;

    protected:
        void CreateControls() override {
            auto t = std::make_shared<fw::Toolbar>(this);
            t->SetName("MainToolbar");
            // The lambda reads bar when Open runs, not here. bar is set only after
            // RegisterControl, so raising Open during registration would go through a null
            // pointer; a count of 1 shows that Open waits until the button is in place.
            t->Open = [this] { order.push_back("MainToolbar_Open " + std::to_string(bar->Count())); };
            RegisterControl(t);
            bar = t.get();
            bar->Append(button("ToolItem0", "ルーラー", 0, nullptr));
        }
        void Event_Open() override { order.push_back("Event_Open"); }
    };
    auto* w = new W;
    // Called on the finished object, so that virtual calls reach the overrides in W.
    w->Construct();
    EXPECT_EQ(w->order, (std::vector<std::string>{"MainToolbar_Open 1", "Event_Open"}));
    delete w;
}

} // namespace
