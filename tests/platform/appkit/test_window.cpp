// The native window of a framework window: its undo manager, translucency as state
// that painting follows, the style mask, the title-bar accessory strip, the title
// left to the framework, and the first responder for the responder chain.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QTest>

#include "platform/appkit/Install.h"
#include "platform/appkit/NSApplication.h"
#include "platform/appkit/NSColor.h"
#include "platform/appkit/NSTextView.h"
#include "platform/appkit/NSTitlebarAccessoryViewController.h"
#include "platform/appkit/NSView.h"
#include "platform/appkit/NSWindow.h"
#include "platform/framework/Application.h"
#include "platform/framework/Canvas.h"
#include "platform/framework/Label.h"
#include "platform/framework/TextArea.h"
#include "platform/framework/Window.h"
#include "platform/objc/Runtime.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ReportedErrors.h"

namespace {

using objc::id;
using objc::sel;

// Drives the native window through selector messages and checks the effect where it lands: on the
// framework window, on its Qt widget or in rendered pixels. SetUp installs the classes and
// registers the application, then builds a framework window with a strip, a label and a text area,
// and fetches the native object last. The window stays hidden until a test calls show(), so a test
// can prepare it first. The send() helper turns a selector string into a typed message, with the
// return type named by the caller.
template <class R = void, class... A>
R send(objc::id receiver, const char* selector, const A&... args) {
    return objc::msgSend<R>(receiver, sel(selector), args...);
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        appkit::Install();
        app_.Register();
        window = new fw::Window();
        window->SetTitle("題名");
        window->SetWidth(1000);
        window->SetHeight(600);
        // The negative top puts the strip above the content's origin. In the same coordinates the
        // label starts at the strip's left edge and 12 below its top (-67 against -79), and its
        // height of 18 ends at 30, inside the strip's 35.
        strip = place<fw::Canvas>("TabRightCanvas", 400, -79, 500, 35);
        label = place<fw::Label>("windowTitle", 400, -67, 120, 18);
        label->SetParent(strip);
        area = place<fw::TextArea>("MainTextArea", 20, 10, 600, 400);
        native = appkit::NativeWindowFor(window);
    }
    // Kept out of SetUp because the accessory test attaches its strip before the window appears.
    // Running the events lets Qt handle the show and the layout before geometry, focus or pixels
    // are read.
    void show() {
        window->Show();
        QApplication::processEvents();
    }
    // The window goes while app_ still exists, and events left over from its deletion run before
    // the next test builds a new one.
    void TearDown() override {
        delete window;
        QApplication::processEvents();
    }
    // Returns a bare pointer while the local shared_ptr ends here, so the control lives on through
    // the window's registration. The pointers in the fixture must not be used after the window is
    // deleted.
    template <class T>
    T* place(const std::string& name, int l, int t, int w, int h) {
        auto c = std::make_shared<T>(window);
        c->SetName(name);
        window->RegisterControl(c);
        c->SetFrame(l, t, w, h);
        return c.get();
    }
    // The pointer returned is borrowed; colors holds the reference. Members are destroyed after
    // TearDown, so a colour outlives the window it was set on.
    id color(double white, double alpha) {
        colors.push_back(objc::Ref<>::adopt(send<id>(objc::NSClassFromString("NSColor"), "colorWithCalibratedWhite:alpha:", white, alpha)));
        return colors.back().get();
    }
    // The alpha of a pixel of the window where no control paints.
    int windowAlpha() {
        // The point (900, 550) is in content coordinates: inside the 1000 by 600 window and clear
        // of the text area, which ends at 620 across and 410 down. It is mapped to the top widget
        // because that is what gets grabbed, and the content may start lower there.
        window->widget()->repaint();
        const QImage img = window->widget()->grab().toImage();
        const QPoint p = window->contentWidget()->mapTo(window->widget(), QPoint(900, 550));
        return img.pixelColor(p).alpha();
    }

    fw::Application app_;
    fw::Window* window = nullptr;
    fw::Canvas* strip = nullptr;
    fw::Label* label = nullptr;
    fw::TextArea* area = nullptr;
    appkit::NSWindow* native = nullptr;
    std::vector<objc::Ref<>> colors;
    vmtest::ReportedErrors errors;
};

TEST_F(WindowTest, OneNativeWindowPerFrameworkWindowThatClassLookupFinds) {
    EXPECT_EQ(appkit::NativeWindowFor(window), native);
    EXPECT_EQ(appkit::NativeWindowFor(nullptr), nullptr);
    for (const char* name : {"NSWindow", "NSTextView", "NSScrollView", "NSColor", "NSData", "NSURL",
                             "NSTitlebarAccessoryViewController", "NSUndoManager", "NSView"})
        EXPECT_NE(objc::NSClassFromString(name), nullptr) << name;
    // The text area's view knows its window.
    id scroll = area->Handle();
    // The control's handle is the scroll view, so the text view is one step further in, through
    // documentView.
    EXPECT_EQ(send<id>(send<id>(scroll, "documentView"), "window"), static_cast<id>(native));
}

TEST_F(WindowTest, TranslucencyIsStateThatPaintingFollows) {
    show();
    // An assertion that ends the test, since the alpha values below mean nothing on a window that
    // cannot be translucent.
    ASSERT_TRUE(native->canBeTranslucent());
    EXPECT_EQ(windowAlpha(), 255);
    // Translucent: white at 0.3, not opaque.
    send(native, "setBackgroundColor:", color(1.0, 0.3));
    send(native, "setOpaque:", objc::NO);
    EXPECT_FALSE(send<objc::BOOL>(native, "isOpaque"));
    // 0.3 of 255 is 76.5, hence 77; the tolerance of 2 absorbs rounding while painting.
    EXPECT_NEAR(windowAlpha(), 77, 2);
    EXPECT_NEAR(send<double>(send<id>(native, "backgroundColor"), "alphaComponent"), 0.3, 1e-9);
    // Clear while translucent, then opaque white again.
    send(native, "setBackgroundColor:", color(1.0, 0.0));
    EXPECT_EQ(windowAlpha(), 0);
    // The background colour still has alpha 0 here. Opacity overrides it, so the pixel goes from 0
    // to 255 without a new colour.
    send(native, "setOpaque:", objc::YES);
    EXPECT_EQ(windowAlpha(), 255);
    send(native, "setBackgroundColor:", color(1.0, 1.0));
    EXPECT_EQ(windowAlpha(), 255);
}

TEST_F(WindowTest, TheAccessorySitsInAStripAtTheRightEndOfTheTop) {
    // Read before the accessory is added, to show that the strip makes the window taller and takes
    // nothing from the content.
    const int contentHeight = window->Height();
    id controller = send<id>(send<id>(objc::NSClassFromString("NSTitlebarAccessoryViewController"), "alloc"), "init");
    auto keep = objc::Ref<>::adopt(controller);
    send(controller, "setLayoutAttribute:", 2);
    send(controller, "setView:", static_cast<id>(appkit::NativeViewFor(strip)));
    EXPECT_EQ(send<id>(controller, "view"), static_cast<id>(appkit::NativeViewFor(strip)));
    send(native, "addTitlebarAccessoryViewController:", controller);
    show();
    EXPECT_EQ(window->Height(), contentHeight);

    QWidget* top = window->widget();
    QWidget* canvas = static_cast<QWidget*>(strip->NativeWidget());
    const QRect inWindow(canvas->mapTo(top, QPoint(0, 0)), canvas->size());
    EXPECT_EQ(canvas->size(), QSize(500, 35));
    // At the right end, above the content, and whole.
    EXPECT_NEAR(inWindow.right(), top->width() - 1, 12);
    EXPECT_LE(inWindow.bottom(), window->contentWidget()->mapTo(top, QPoint(0, 0)).y());
    EXPECT_GE(inWindow.top(), 0);
    EXPECT_TRUE(canvas->isVisible());
    // The label inside it stays inside it.
    EXPECT_EQ(static_cast<QWidget*>(label->NativeWidget())->parentWidget(), canvas);

    // The control may go on placing itself by window coordinates; it stays in the strip.
    strip->SetLeft(300);
    // The position is relative to the parent. Had SetLeft(300) been applied, the canvas would have
    // slid along inside its strip.
    EXPECT_EQ(canvas->pos(), QPoint(0, 0));
    label->SetText("題名のない書類");
    area->SetText("本文 text");
    vmtest::SaveScreenshot(top, "appkit_window_titlebar_strip");
    // Hiding the accessory hides it.
    send(controller, "setHidden:", objc::YES);
    EXPECT_FALSE(canvas->isVisible());
}

TEST_F(WindowTest, TitleStaysTheFrameworksWhateverTheTitleMessagesSay) {
    show();
    send(native, "setTitleWithRepresentedFilename:", "/home/someone/Desktop");
    send(native, "setTitleVisibility:", 1);
    send(native, "setTitlebarAppearsTransparent:", objc::YES);
    EXPECT_EQ(window->Title(), "題名");
    // The title is checked at three levels: the framework's property, the Qt widget and, below,
    // the native getter. The path is kept as the represented file name without becoming the title.
    EXPECT_EQ(window->widget()->windowTitle(), QString("題名"));
    EXPECT_EQ(send<std::string>(native, "representedFilename"), "/home/someone/Desktop");
    EXPECT_EQ(send<objc::NSInteger>(native, "titleVisibility"), 1);
    EXPECT_TRUE(send<objc::BOOL>(native, "titlebarAppearsTransparent"));
    EXPECT_EQ(send<std::string>(native, "title"), "題名");
}

TEST_F(WindowTest, StyleMaskCarriesTheFullScreenState) {
    show();
    const auto mask = send<objc::NSUInteger>(native, "styleMask");
    EXPECT_EQ(mask & appkit::NSWindowStyleMaskFullScreen, 0u);
    EXPECT_NE(mask & appkit::NSWindowStyleMaskTitled, 0u);
    // The full-size content bit is kept.
    send(native, "setStyleMask:", mask | appkit::NSWindowStyleMaskFullSizeContentView);
    EXPECT_NE(send<objc::NSUInteger>(native, "styleMask") & appkit::NSWindowStyleMaskFullSizeContentView, 0u);
    // The mask is read afresh. Reusing the earlier value would send a mask without the full-size
    // content bit and so ask for its removal.
    send(native, "setStyleMask:", send<objc::NSUInteger>(native, "styleMask") | appkit::NSWindowStyleMaskFullScreen);
    EXPECT_TRUE(window->FullScreen());
    EXPECT_NE(send<objc::NSUInteger>(native, "styleMask") & appkit::NSWindowStyleMaskFullScreen, 0u);
    // The cast gives the argument the type id; from a bare nullptr the template would deduce
    // nullptr_t.
    send(native, "toggleFullScreen:", static_cast<id>(nullptr));
    EXPECT_FALSE(window->FullScreen());
}

TEST_F(WindowTest, WindowStateMessagesKeepTheirValues) {
    show();
    send(native, "setTabbingMode:", 2);
    EXPECT_EQ(send<objc::NSInteger>(native, "tabbingMode"), 2);
    send(native, "setMovableByWindowBackground:", objc::YES);
    EXPECT_TRUE(send<objc::BOOL>(native, "isMovableByWindowBackground"));
    // No framework toolbar, no native toolbar.
    EXPECT_EQ(send<id>(native, "toolbar"), nullptr);
    send(native, "miniaturize:", static_cast<id>(nullptr));
    EXPECT_TRUE(window->IsMinimized());
}

TEST_F(WindowTest, FirstResponderIsTheFocusedViewAndTheChainReachesTheWindow) {
    show();
    id textView = send<id>(area->Handle(), "documentView");
    EXPECT_TRUE(send<objc::BOOL>(native, "makeFirstResponder:", textView));
    QApplication::processEvents();
    EXPECT_EQ(send<id>(native, "firstResponder"), textView);
    EXPECT_EQ(appkit::KeyWindowFirstResponder(), textView);
    // text view -> scroll view -> ... -> the window.
    id r = textView;
    std::vector<id> chain;
    // The bound of 20 ends the walk should the chain loop. Index 0 is the text view, and since the
    // last entry must be the window, a good chain ends there by itself.
    for (int i = 0; r && i < 20; ++i, r = send<id>(r, "nextResponder")) chain.push_back(r);
    ASSERT_GE(chain.size(), 3u);
    EXPECT_EQ(chain[1], area->Handle());
    EXPECT_EQ(chain.back(), static_cast<id>(native));
    // A view of another window is refused.
    fw::Window other;
    EXPECT_FALSE(send<objc::BOOL>(native, "makeFirstResponder:", static_cast<id>(appkit::NativeViewFor(other.contentWidget()))));
}

TEST_F(WindowTest, LentViewsGoWithTheirWidget) {
    auto* holder = new QWidget(window->contentWidget());
    appkit::NSView* v = appkit::NativeViewFor(holder);
    EXPECT_EQ(appkit::NativeViewFor(holder), v);
    EXPECT_EQ(appkit::NSView::ForWidget(holder), v);
    delete holder;
    // A later widget can be given the same address, so an entry left behind would hand it the view
    // of the deleted one.
    EXPECT_EQ(appkit::NSView::ForWidget(holder), nullptr);
}

} // namespace
