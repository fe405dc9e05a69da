// The translation sheet: window, viewer and button.
#include "dialogs/TranslateWindow.h"

#include "dialogs/SheetSettings.h"

#include <memory>

#include "platform/webview/WebEngine.h"

namespace {

// One string for the whole program. Being local to the function, it is built on first use, so it
// is ready even for a call made during static initialisation.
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

// The address is read when the viewer opens, so setting it later does not move a page that is
// already loaded.
void TranslateWindow::SetPageAddress(const std::string& address) { pageAddressOverride() = address; }

TranslateWindow::TranslateWindow() = default;
TranslateWindow::~TranslateWindow() = default;

void TranslateWindow::Layout() { ApplySheetSettings(*this, "Google翻訳(日⇔英)", 1000, 620); }

void TranslateWindow::CreateControls() { _CreateControls0(); }

const char* const TranslateWindow::kCannotShow = "翻訳ページを表示できません。";

void TranslateWindow::_CreateControls0() {
    // The answer is kept until the end of the method, because ShowEngineFailure needs the message
    // label to exist.
    const bool engine = webview::UseWebEngine();

    auto viewer = std::make_shared<fw::HTMLViewer>(this);
    viewer->SetName("GoogleHTMLViewer");
    RegisterControl(viewer);
    // The viewer takes 600 of the sheet's 620 units of height; the strip left below holds the
    // close button, whose top is at 600.
    viewer->SetFrame(0, 0, 1000, 600);
    viewer->LockLeft = viewer->LockTop = viewer->LockRight = true;
    viewer->LockBottom = false;
    // The edit commands are the page's own business: the viewer's handlers leave them unhandled.
    for (const char* item : {"EditClear", "EditCopy", "EditCut", "EditPaste", "EditSelectAll"})
        viewer->AddMenuHandler(item, fw::MenuHandlerHost::Handler([] { return false; }));
    // The handler is stored in the viewer itself, so it captures a plain pointer; a captured
    // shared_ptr would make the viewer keep itself alive.
    fw::HTMLViewer* v = viewer.get();
    viewer->Open = [this, v] { GoogleHTMLViewer_Open(v); };
    viewer->EngineFailed = [this](const std::string& why) { ShowEngineFailure(why); };

    auto message = std::make_shared<fw::Label>(this);
    message->SetName("Message");
    RegisterControl(message);
    message->SetFrame(20, 20, 960, 80);
    message->LockRight = true;
    message->SetMultiline(true);
    // The label lies over the viewer's area, so it gets an opaque white background to keep its
    // text readable.
    message->SetTransparent(false);
    message->SetBackgroundColor(fw::Color::FromHex(0xFFFFFF));
    message->SetFontSize(14);
    message->SetVisible(false);

    auto button = std::make_shared<fw::BevelButton>(this);
    button->SetName("CloseBB");
    RegisterControl(button);
    button->SetFrame(911, 600, 60, 20);
    button->LockLeft = button->LockTop = button->LockRight = button->LockBottom = true;
    button->SetCaption("閉じる");
    button->SetTextColor(fw::Color::FromHex(0x000000));
    fw::BevelButton* b = button.get();
    button->Action = [this, b] { CloseBB_Action(b); };

    // Without the engine the program goes on, and the sheet says why there is no page.
    if (!engine) ShowEngineFailure(webview::EngineProblem());
}

// Reached both from _CreateControls0 and later through EngineFailed. The fixed sentence comes
// first and the reason goes on a new line, which is why the label is multiline; an empty reason
// adds no line.
void TranslateWindow::ShowEngineFailure(const std::string& why) {
    fw::Label* message = Message();
    if (!message) return;
    message->SetText(std::string(kCannotShow) + (why.empty() ? "" : "\n" + why));
    message->SetVisible(true);
}

fw::HTMLViewer* TranslateWindow::GoogleHTMLViewer() const { return Find<fw::HTMLViewer>("GoogleHTMLViewer"); }
fw::BevelButton* TranslateWindow::CloseBB() const { return Find<fw::BevelButton>("CloseBB"); }
fw::Label* TranslateWindow::Message() const { return Find<fw::Label>("Message"); }

void TranslateWindow::GoogleHTMLViewer_Open(fw::HTMLViewer* viewer) { viewer->LoadURL(PageAddress()); }

// Hiding instead of closing keeps the viewer and its loaded page for the next showing.
void TranslateWindow::CloseBB_Action(fw::BevelButton*) { Hide(); }
