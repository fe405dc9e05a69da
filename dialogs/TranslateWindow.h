#pragma once
// The translation sheet: a web translation page in an HTML viewer and "閉じる".
// Its one instance is fw::Implicit<TranslateWindow>(); "閉じる" only hides it, so
// the page loads once and stays as the user left it.
#include <string>

#include "platform/framework/BevelButton.h"
#include "platform/framework/HTMLViewer.h"
#include "platform/framework/Label.h"
#include "platform/framework/Window.h"

class TranslateWindow : public fw::Window {
public:
    TranslateWindow();
    ~TranslateWindow() override;

    // The page the viewer loads: the built-in address unless one was set.
    static std::string PageAddress();
    static void SetPageAddress(const std::string& address);   // "" restores the built-in one
    static const char* const kDefaultPageAddress;

    fw::HTMLViewer* GoogleHTMLViewer() const;
    fw::BevelButton* CloseBB() const;
    // Over the page: shown, with the reason, when the web engine cannot start or stops.
    fw::Label* Message() const;
    static const char* const kCannotShow;

    void GoogleHTMLViewer_Open(fw::HTMLViewer* viewer);
    void CloseBB_Action(fw::BevelButton* button);
    void ShowEngineFailure(const std::string& why);

protected:
    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();
};
