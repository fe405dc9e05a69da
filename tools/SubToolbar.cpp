/*
 * Builds the document window's toolbar from one static table. The constructor walks the rows in
 * order, makes a button for each, stores it in the matching property, fills it in and appends it,
 * so row order is button order.
 */
#include "tools/SubToolbar.h"

#include "app/Pictures.h"

namespace {

struct ButtonDesign {
    // A pointer to member, so the loop can assign a different property for each row.
    fw::ToolbarButtonPtr SubToolbar::*property;
    const char* name;
    const char* caption;
    int style;
    const char* helpTag;
    // A function, not a picture, so each icon is fetched when a toolbar is built and not during
    // static initialisation.
    fw::PicturePtr (*icon)();
};

constexpr int kPush = fw::ToolbarButton::kStylePushButton, kDropDown = fw::ToolbarButton::kStyleDropDown;

// The window's toolbar handlers find buttons by these names, so a renamed row stops responding
// unless they change too. The drop-down rows get no menu here.
const ButtonDesign kButtons[] = {
    {&SubToolbar::ToolItem0, "ToolItem0", "ルーラー", kPush, "ルーラー表示/非表示", Pictures::Ruller},
    {&SubToolbar::ToolItem1, "ToolItem1", "サブバー", kPush, "タイトルバー縮小", Pictures::SubBar},
    {&SubToolbar::ToolItem2, "ToolItem2", "Auto設定", kPush, "Auto機能を追加", Pictures::Auto},
    {&SubToolbar::ToolItem3, "ToolItem3", "Smert機能", kPush, "スマート機能を追加", Pictures::Smert},
    {&SubToolbar::ToolItem4, "ToolItem4", "BackColor", kDropDown, "バックカラー設定", Pictures::TextBackColor},
    {&SubToolbar::ToolItem5, "ToolItem5", "透明", kPush, "バック透明", Pictures::TranspearentIcon},
    {&SubToolbar::ToolItem6, "ToolItem6", "Zoom", kDropDown, "文字ズーム", Pictures::Zoom},
    {&SubToolbar::ToolItem7, "ToolItem7", "表", kPush, "表作成", Pictures::Table},
    {&SubToolbar::ToolItem8, "ToolItem8", "リンク", kPush, "リンク作成", Pictures::Link},
};

} // namespace

SubToolbar::SubToolbar(fw::Window* window) : fw::Toolbar(window) {
    for (const ButtonDesign& d : kButtons) {
        auto button = std::make_shared<fw::ToolbarButton>();
        this->*d.property = button;
        button->SetName(d.name);
        button->SetCaption(d.caption);
        button->SetEnabled(true);
        button->SetStyle(d.style);
        button->SetHelpTag(d.helpTag);
        button->SetIcon(d.icon());
        Append(button);
    }
}
