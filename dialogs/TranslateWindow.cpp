// The translation sheet: window, viewer and button.
#include "dialogs/TranslateWindow.h"

#include "dialogs/SheetSettings.h"

#include <memory>

#include "platform/webview/WebEngine.h"

namespace {

std::string& pageAddressOverride() {
    static std::string address;
    return address;
}

} // namespace

// A public Japanese-English translation page, with its interface in Japanese.
const char* const TranslateWindow::kDefaultPageAddress = "https://translate.google.com/?hl=ja";

std::string TranslateWindow::PageAddress() {
    const std::string& set = pageAddressOverride();
    return set.empty() ? kDefaultPageAddress : set;
}

void TranslateWindow::SetPageAddress(const std::string& address) { pageAddressOverride() = address; }

TranslateWindow::TranslateWindow() = default;
TranslateWindow::~TranslateWindow() = default;

void TranslateWindow::Layout() { ApplySheetSettings(*this, "Google翻訳(日⇔英)", 1000, 620); }

void TranslateWindow::CreateControls() { _CreateControls0(); }

void TranslateWindow::_CreateControls0() {
    webview::UseWebEngine();

    auto viewer = std::make_shared<fw::HTMLViewer>(this);
    viewer->SetName("GoogleHTMLViewer");
    RegisterControl(viewer);
    viewer->SetFrame(0, 0, 1000, 600);
    viewer->LockLeft = viewer->LockTop = viewer->LockRight = true;
    viewer->LockBottom = false;
    // The edit commands are the page's own business: the viewer's handlers leave them unhandled.
    for (const char* item : {"EditClear", "EditCopy", "EditCut", "EditPaste", "EditSelectAll"})
        viewer->AddMenuHandler(item, fw::MenuHandlerHost::Handler([] { return false; }));
    fw::HTMLViewer* v = viewer.get();
    viewer->Open = [this, v] { GoogleHTMLViewer_Open(v); };

    auto button = std::make_shared<fw::BevelButton>(this);
    button->SetName("CloseBB");
    RegisterControl(button);
    button->SetFrame(911, 600, 60, 20);
    button->LockLeft = button->LockTop = button->LockRight = button->LockBottom = true;
    button->SetCaption("閉じる");
    button->SetTextColor(fw::Color::FromHex(0x000000));
    fw::BevelButton* b = button.get();
    button->Action = [this, b] { CloseBB_Action(b); };
}

fw::HTMLViewer* TranslateWindow::GoogleHTMLViewer() const { return Find<fw::HTMLViewer>("GoogleHTMLViewer"); }
fw::BevelButton* TranslateWindow::CloseBB() const { return Find<fw::BevelButton>("CloseBB"); }

void TranslateWindow::GoogleHTMLViewer_Open(fw::HTMLViewer* viewer) { viewer->LoadURL(PageAddress()); }

void TranslateWindow::CloseBB_Action(fw::BevelButton*) { Hide(); }
