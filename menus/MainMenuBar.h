#pragma once
// The menu bar: seven top menus, built in order by Untitled0 .. Untitled6. The
// application and every document window show this one instance.
#include <memory>
#include <string>

#include "platform/framework/MenuItem.h"

class MainMenuBar : public fw::MenuItem {
public:
    // The single instance, built on first use. When a building step fails, the menus
    // made so far stay in the instance and the exception passes to this caller.
    static std::shared_ptr<MainMenuBar> Instance();
    // Drops the instance (tests only).
    static void ResetForTesting();
    // Makes the item of that name look for its parent under a name no menu bears, so
    // that the next build fails there (tests only; "" undoes it).
    static void BreakPathForTesting(const std::string& itemName);

    MainMenuBar();
    // Builds the seven top menus in order; an exception ends it and passes on.
    virtual void Constructor();

protected:
    virtual void Untitled0();   // ファイル
    virtual void Untitled1();   // 編集
    virtual void Untitled2();   // フォーマット
    virtual void Untitled3();   // 表示
    virtual void Untitled4();   // コピー履歴
    virtual void Untitled5();   // ウインドウ
    virtual void Untitled6();   // ヘルプ
};
