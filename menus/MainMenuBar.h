#pragma once
// The menu bar: seven top menus, built in order by Untitled0 .. Untitled6.
#include <memory>

#include "platform/framework/MenuItem.h"

class MainMenuBar : public fw::MenuItem {
public:
    // The single instance, made on first use.
    static std::shared_ptr<MainMenuBar> Instance();
    // Drops the instance (tests only).
    static void ResetForTesting();

    MainMenuBar();

private:
    void Untitled0();   // ファイル
    void Untitled1();   // 編集
    void Untitled2();   // フォーマット
    void Untitled3();   // 表示
    void Untitled4();   // コピー履歴
    void Untitled5();   // ウインドウ
    void Untitled6();   // ヘルプ
};
