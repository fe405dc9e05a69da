// A window with one of each control, grabbed to build/artifacts/controls.png to look at.
#include <QApplication>
#include <QFile>
#include <QImage>

#include "platform/framework/BevelButton.h"
#include "platform/framework/Canvas.h"
#include "platform/framework/CheckBox.h"
#include "platform/framework/GroupBox.h"
#include "platform/framework/Label.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/PopupMenu.h"
#include "platform/framework/PushButton.h"
#include "platform/framework/RadioButton.h"
#include "platform/framework/TabPanel.h"
#include "platform/framework/TextArea.h"
#include "platform/framework/TextField.h"
#include "platform/framework/Toolbar.h"
#include "tests/platform/controls/ControlsFixture.h"
#include "tests/support/Screenshot.h"

namespace {

// Builds one window holding a sample of each control, saves a picture of it, and checks little
// more than that the picture exists and that a pressed button looks different from an unpressed
// one. The rest is meant for the eye. Icons and backdrops are loaded through a helper from the
// bundle's resource directory, which the build supplies as a macro. Controls are made first, then
// moved onto a tab page or into a group where needed, and events are processed before the grab so
// that the picture shows the final state.
fw::PicturePtr resource(const char* name) {
    return fw::Picture::FromFile(std::string(VM_BUNDLE_RESOURCES) + "/" + name);
}

class LookTest : public vmtest::ControlsTest {};

TEST_F(LookTest, AWindowOfControlsLooksFinished) {
    window->SetWidth(760);
    window->SetHeight(520);
    window->SetTitle("Velmarine");

    auto tb = std::make_shared<fw::Toolbar>(window);
    tb->SetName("MainToolbar");
    window->RegisterControl(tb);
    const std::pair<const char*, const char*> tools[] = {
        {"ルーラー", "Ruller.png"}, {"サブバー", "SubBar.png"}, {"Auto設定", "Auto.png"}, {"Smert機能", "Smert.png"},
        {"BackColor", "TextBackColor.png"}, {"透明", "TranspearentIcon.png"}, {"Zoom", "Zoom.png"}, {"表", "Table.png"}};
    // The index names the items "ToolItem0" to "ToolItem7" and picks out the two that get a
    // drop-down, 4 (BackColor) and 6 (Zoom).
    int i = 0;
    for (auto& [caption, icon] : tools) {
        auto b = std::make_shared<fw::ToolbarButton>();
        b->SetName("ToolItem" + std::to_string(i));
        b->SetCaption(caption);
        b->SetStyle(i == 4 || i == 6 ? fw::ToolbarButton::kStyleDropDown : fw::ToolbarButton::kStylePushButton);
        b->SetIcon(resource(icon));
        tb->Append(b);
        ++i;
    }

    auto* left = place<fw::Canvas>("LeftCanvas", 0, 0, 15, 505);
    left->SetBackdrop(resource("LeftSide.png"));
    // Five rows of 13 pixels fill 0 to 65, which is where the list box below them begins. Head and
    // body overlap by one pixel, as 15 + 21 is 36 and the body starts at 35; the body ends at 127,
    // flush with the list.
    for (int r = 0; r < 5; ++r) {
        auto* head = place<fw::BevelButton>("bookHead", 15, 13 * r, 21, 13, nullptr, r);
        head->SetCaption("0" + std::to_string(r) + ":");
        head->SetFontSize(9);
        head->SetCaptionAlignment(0);
        // All bodies share one name and differ by the index r, which is how FindControl tells them
        // apart at the end.
        auto* body = place<fw::BevelButton>("bookBody", 35, 13 * r, 92, 13, nullptr, r);
        body->SetCaption(r == 1 ? "日記と覚え書き" : "Books0" + std::to_string(r));
        body->SetFontSize(9);
        // Only row 0 is pressed; the colour check at the end relies on this.
        body->SetValue(r == 0);
        head->SetValue(r == 0);
    }
    auto* list = place<fw::ListBox>("LB0", 15, 65, 112, 440);
    list->SetHasHeader(true);
    list->SetInitialValue("ファイル名");
    list->SetFontName("Osaka");
    list->SetFontSize(11);
    list->SetGridLinesHorizontalStyle(2);
    list->SetColumnAlignment(0, 2);
    for (const char* n : {"会議メモ", "手紙", "Report 2024", "旅行の計画", "読書ノート"}) list->AddRow(n);
    list->SetListIndex(1);

    auto* area = place<fw::TextArea>("MainTextArea", 142, 7, 330, 498);
    area->SetBackgroundColor(fw::Color::FromHex(0xFFFEFE));
    area->SetTextFont("Noto Serif CJK JP");
    area->SetTextSize(14);
    area->SetText("吾輩は猫である。名前はまだ無い。\nどこで生れたかとんと見当がつかぬ。\n\nThe quick brown fox jumps over the lazy dog.");
    // Bold goes to the first three characters only, so the picture shows styled and plain text
    // side by side.
    area->SetSelection(0, 3);
    area->SetSelBold(true);

    auto* tabs = place<fw::TabPanel>("TabPanel1", 485, 7, 265, 300);
    tabs->AppendPanel("　一般　");
    tabs->AppendPanel("書類/開く/保存");
    // Puts a control on the first tab page and hands back the same pointer with its own type, so
    // it can wrap a place call without a cast.
    auto onPage = [&](auto* c) {
        c->SetPanelIndex(0);
        c->SetParent(tabs);
        return c;
    };
    auto* caption = onPage(place<fw::Label>("PrefLabel", 500, 45, 80, 20));
    caption->SetText("起動時");
    caption->SetFontSize(14);
    auto* group = onPage(place<fw::GroupBox>("GroupBox1", 500, 68, 235, 70));
    for (int r = 0; r < 2; ++r) {
        // The radio buttons get the group as their parent when they are made, so they skip onPage;
        // the group itself is already on the page. They sit at 78 and 104, inside the group's 68
        // to 138.
        auto* radio = place<fw::RadioButton>("FileOpenBB", 515, 78 + 26 * r, 190, 20, group, r);
        radio->SetCaption(r == 0 ? "新規書類を開く" : "新規書類を開かない");
        radio->SetValue(r == 0);
    }
    auto* sizeLabel = onPage(place<fw::Label>("PrefLabel", 500, 152, 70, 22));
    sizeLabel->SetText("サイズ");
    sizeLabel->SetTextAlignment(3);
    auto* popup = onPage(place<fw::PopupMenu>("PopupSize", 575, 152, 160, 22));
    popup->AddRows({"9", "10", "12", "14", "18"});
    popup->SetListIndex(3);
    auto* check = onPage(place<fw::CheckBox>("OCB", 500, 185, 200, 22));
    check->SetCaption("入力中にスペルチェック");
    check->SetValue(true);
    auto* field = onPage(place<fw::TextField>("PTF", 500, 215, 235, 22));
    field->SetText("山田 花子");

    auto* status = place<fw::Label>("BarText", 485, 320, 265, 18);
    status->SetText("拡大 : 1.0    行数: 4    語数: 64");
    status->SetTextColor(fw::Color::RGB(76, 76, 76));
    status->SetFontSize(12);
    auto* cancel = place<fw::PushButton>("PBCancel", 560, 470, 90, 24);
    cancel->SetCaption("キャンセル");
    cancel->SetCancel(true);
    auto* close = place<fw::PushButton>("PBClose", 660, 470, 90, 24);
    close->SetCaption("閉じる");
    close->SetDefault(true);

    // Pending layout and paint work has to run first, or the grab could miss the latest captions
    // and values.
    QApplication::processEvents();
    const std::string path = vmtest::SaveScreenshot(window->widget(), "controls");
    // Stops here if nothing was saved, since the checks below read the picture back from this
    // path.
    ASSERT_FALSE(path.empty());
    QImage shot(QString::fromStdString(path));
    EXPECT_GE(shot.width(), 760);
    // The pressed book row shows its accent, the others their plain face.
    const QPoint pressed = widgetOf(window->FindControl("bookBody", 0))->mapTo(window->widget(), QPoint(10, 6));
    // Row 2 is compared rather than row 1 because its caption, "Books02", differs from the pressed
    // row's "Books00" only in the last character. The same offset within both buttons then differs
    // by the face and not by the lettering.
    const QPoint plain = widgetOf(window->FindControl("bookBody", 2))->mapTo(window->widget(), QPoint(10, 6));
    EXPECT_NE(shot.pixelColor(pressed), shot.pixelColor(plain));
}

} // namespace
