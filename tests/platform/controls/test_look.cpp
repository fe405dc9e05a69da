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
    for (int r = 0; r < 5; ++r) {
        auto* head = place<fw::BevelButton>("bookHead", 15, 13 * r, 21, 13, nullptr, r);
        head->SetCaption("0" + std::to_string(r) + ":");
        head->SetFontSize(9);
        head->SetCaptionAlignment(0);
        auto* body = place<fw::BevelButton>("bookBody", 35, 13 * r, 92, 13, nullptr, r);
        body->SetCaption(r == 1 ? "日記と覚え書き" : "Books0" + std::to_string(r));
        body->SetFontSize(9);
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
    area->SetSelection(0, 3);
    area->SetSelBold(true);

    auto* tabs = place<fw::TabPanel>("TabPanel1", 485, 7, 265, 300);
    tabs->AppendPanel("　一般　");
    tabs->AppendPanel("書類/開く/保存");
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

    QApplication::processEvents();
    const std::string path = vmtest::SaveScreenshot(window->widget(), "controls");
    ASSERT_FALSE(path.empty());
    QImage shot(QString::fromStdString(path));
    EXPECT_GE(shot.width(), 760);
    // The pressed book row shows its accent, the others their plain face.
    const QPoint pressed = widgetOf(window->FindControl("bookBody", 0))->mapTo(window->widget(), QPoint(10, 6));
    const QPoint plain = widgetOf(window->FindControl("bookBody", 2))->mapTo(window->widget(), QPoint(10, 6));
    EXPECT_NE(shot.pixelColor(pressed), shot.pixelColor(plain));
}

} // namespace

namespace {

// The preferences panel's first page at its designed places and sizes.
TEST_F(LookTest, ThePreferencesPageAtItsDesignedSizesLooksFinished) {
    window->SetWidth(384);
    window->SetHeight(574);
    auto* tabs = place<fw::TabPanel>("TabPanel1", 13, 19, 354, 486);
    tabs->AppendPanel("　一般　");
    tabs->AppendPanel("書類/開く/保存");
    auto onPage = [&](auto* c) {
        c->SetParent(tabs);
        return c;
    };
    struct L { const char* text; int l, t, w, h, align; };
    for (const L& l : {L{"起動時", 46, 61, 68, 22, 0}, L{"ウインドウサイズ", 46, 203, 106, 21, 0},
                       L{"書類の基礎フォント", 46, 284, 120, 21, 0}, L{"サイズ", 62, 337, 60, 25, 3},
                       L{"フォント名", 55, 308, 70, 27, 3}, L{"色", 60, 365, 60, 25, 3}}) {
        auto* label = onPage(place<fw::Label>("PrefLabel", l.l, l.t, l.w, l.h));
        label->SetText(l.text);
        label->SetFontSize(14);
        label->SetTextAlignment(l.align);
    }
    auto* voice = onPage(place<fw::Label>("PrefLabel2", 43, 419, 100, 20));
    voice->SetText("デフォルトの音声");
    auto* group = onPage(place<fw::GroupBox>("GroupBox1", 109, 86, 175, 100));
    auto* r0 = place<fw::RadioButton>("FileOpenBB", 129, 106, 120, 20, group, 0);
    r0->SetCaption("新規書類を開く");
    r0->SetValue(true);
    auto* r1 = place<fw::RadioButton>("FileOpenBB", 127, 139, 143, 20, group, 1);
    r1->SetCaption("新規書類を開かない");
    struct P { const char* name; int l, t, w, h; std::vector<std::string> rows; int row; };
    for (const P& p : {P{"PopupName", 128, 317, 200, 16, {"Helvetica", "Osaka", "ヒラギノ明朝 ProN"}, 2},
                       P{"PopupSize", 128, 344, 200, 16, {"9", "10", "14"}, 2},
                       P{"PopupColor", 128, 372, 200, 16, {"リコリス(黒)"}, 0},
                       P{"PopUpWindow", 128, 238, 200, 16, {"B5 縦", "A4 縦"}, 1},
                       P{"PopupVoice", 87, 451, 241, 22, {"日本語男(Otoya)", "日本語女(Kyoko)"}, 1}}) {
        auto* popup = onPage(place<fw::PopupMenu>(p.name, p.l, p.t, p.w, p.h));
        popup->AddRows(p.rows);
        popup->SetListIndex(p.row);
    }
    struct B { const char* caption; int l, w; bool def; };
    for (const B& b : {B{"キャンセル", 179, 80, false}, B{"デフォルトに戻す", 20, 122, false}, B{"閉じる", 271, 80, true}}) {
        auto* button = place<fw::PushButton>("PB", b.l, 525, b.w, 20);
        button->SetCaption(b.caption);
        button->SetFontSize(14);
        button->SetDefault(b.def);
    }
    QApplication::processEvents();
    EXPECT_FALSE(vmtest::SaveScreenshot(window->widget(), "controls-preferences").empty());
}

} // namespace
