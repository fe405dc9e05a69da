#include "menus/MainMenuBar.h"

#include "menus/FontName.h"

namespace {

std::shared_ptr<MainMenuBar>& instance() {
    static std::shared_ptr<MainMenuBar> bar;
    return bar;
}

fw::MenuItemPtr item(const std::string& name, const std::string& text, const std::string& shortcut = "",
                     bool autoEnable = true) {
    auto m = std::make_shared<fw::MenuItem>(text, name);
    m->SetShortcut(shortcut);
    m->SetAutoEnable(autoEnable);
    return m;
}

fw::MenuItemPtr separator() { return std::make_shared<fw::MenuItem>("-"); }

} // namespace

std::shared_ptr<MainMenuBar> MainMenuBar::Instance() {
    auto& bar = instance();
    if (!bar) bar = std::make_shared<MainMenuBar>();
    return bar;
}

void MainMenuBar::ResetForTesting() { instance().reset(); }

MainMenuBar::MainMenuBar() : fw::MenuItem("", "MainMenuBar") {
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
    Untitled6();
}

void MainMenuBar::Untitled0() {
    auto file = item("FileMenu", "ファイル");
    auto recent = item("FileOpenRecent", "最近使ったファイルを開く");
    recent->Append(separator());
    recent->Append(item("OpenRecentClear", "履歴削除", "", false));
    file->Append(recent);
    file->Append(separator());
    auto quit = std::make_shared<fw::QuitMenuItem>("終了", "FileQuit");
    quit->SetShortcut("Cmd+Q");
    file->Append(quit);
    Append(file);
}

void MainMenuBar::Untitled1() { Append(item("EditMenu", "編集")); }

void MainMenuBar::Untitled2() {
    auto style = item("StyleMenu", "フォーマット");
    auto fonts = item("FontMenu", "全てのフォント");
    auto font0 = std::make_shared<FontName>();
    font0->SetIndex(0);
    fonts->Append(font0);
    style->Append(fonts);
    Append(style);
}

void MainMenuBar::Untitled3() { Append(item("DisplayMenu", "表示")); }
void MainMenuBar::Untitled4() { Append(item("ClipbordMenu", "コピー履歴")); }
void MainMenuBar::Untitled5() { Append(item("WindowMenu", "ウインドウ")); }
void MainMenuBar::Untitled6() { Append(item("HelpMenu", "ヘルプ")); }
