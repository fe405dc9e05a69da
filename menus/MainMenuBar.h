#pragma once
// The menu bar: seven top menus, built in order by Untitled0 .. Untitled6. The
// application and every document window show this one instance.
#include <memory>
#include <string>
#include <string_view>

#include "platform/framework/MenuItem.h"

class MainMenuBar : public fw::MenuItem {
public:
    // The single instance, built on first use. When a building step fails, the menus
    // made so far stay in the instance and the exception passes to this caller.
    static std::shared_ptr<MainMenuBar> Instance();
    MainMenuBar();
    // Builds the seven top menus in order; an exception ends it and passes on.
    void Constructor();
    // The menu that the item named itemName joins, found by its path of names from the bar
    // ("StyleMenu/ColorMenu"; "" is the bar). A name the path does not find is a nil object.
    virtual fw::MenuItem* ParentOf(std::string_view path, const std::string& itemName);

protected:
    void Untitled0();   // ファイル
    void Untitled1();   // 編集
    void Untitled2();   // フォーマット
    void Untitled3();   // 表示
    void Untitled4();   // コピー履歴
    void Untitled5();   // ウインドウ
    void Untitled6();   // ヘルプ
};
