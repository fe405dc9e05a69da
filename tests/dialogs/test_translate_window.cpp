// The translation sheet: one load of its page, kept while the sheet is hidden, on a
// local page (these tests never reach the network).
#include <QElapsedTimer>
#include <QTest>

#include "dialogs/TranslateWindow.h"
#include "platform/webview/WebEngine.h"
#include "tests/dialogs/DialogsFixture.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"

namespace {

using vmtest::DialogTest;

class TranslateWindowTest : public DialogTest {
protected:
    void SetUp() override {
        // The engine's sandbox cannot start as root, as the tests run.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        fw::services().webEngineModule = VM_BUNDLE_BIN "/../lib/libvm_webengine.so";
        DialogTest::SetUp();
        page.write("translate.html",
                   "<html><head><title>翻訳テスト</title></head><body><textarea id=t>こんにちは</textarea></body></html>");
        TranslateWindow::SetPageAddress("file://" + page.file("translate.html") + "?hl=ja");
    }
    void TearDown() override {
        TranslateWindow::SetPageAddress("");
        DialogTest::TearDown();
    }
    // Runs the event loop until the viewer reports its page done.
    static bool waitForPage(fw::HTMLViewer* viewer, int& completed, int atLeast) {
        QElapsedTimer t;
        t.start();
        while (completed < atLeast && t.elapsed() < 20000) QTest::qWait(20);
        return completed >= atLeast;
    }
    vmtest::TempDir page;
};

TEST_F(TranslateWindowTest, TheBuiltInPageIsTheTranslationPageInJapanese) {
    TranslateWindow::SetPageAddress("");
    EXPECT_EQ(TranslateWindow::PageAddress(), "https://translate.google.com/?hl=ja");
}

TEST_F(TranslateWindowTest, LoadsThePageOnceAndKeepsItWhileHidden) {
    auto* first = fw::NewWindow<fw::Window>();
    auto* second = fw::NewWindow<fw::Window>();
    first->Show();
    second->Show();

    TranslateWindow* sheet = fw::Implicit<TranslateWindow>();
    fw::HTMLViewer* viewer = sheet->GoogleHTMLViewer();
    ASSERT_NE(viewer, nullptr);
    int completed = 0;
    viewer->DocumentComplete = [&](const std::string&) { ++completed; };
    const std::vector<std::string> once = {TranslateWindow::PageAddress()};
    EXPECT_EQ(viewer->LoadRequests(), once);

    whileModal([&] {
        EXPECT_TRUE(waitForPage(viewer, completed, 1));
        QTest::qWait(300);   // let the engine paint before the picture
        EXPECT_NE(vmtest::SaveScreenshot(sheet->widget(), "translate-sheet"), "");
        sheet->CloseBB()->Push();
    });
    sheet->ShowModalWithin(first);
    EXPECT_FALSE(sheet->Visible());
    settle();

    // Shown again on another window: the same sheet, its page neither asked for nor loaded again.
    EXPECT_EQ(fw::Implicit<TranslateWindow>(), sheet);
    whileModal([&] {
        QTest::qWait(200);
        EXPECT_TRUE(sheet->Visible());
        sheet->CloseBB()->Push();
    });
    sheet->ShowModalWithin(second);
    EXPECT_EQ(viewer->LoadRequests(), once);
    EXPECT_EQ(completed, 1);
    EXPECT_NE(viewer->URL().find("translate.html"), std::string::npos);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TranslateWindowTest, AnUnreachablePageShowsTheEnginesErrorAndNothingBreaks) {
    // Port 9 on this machine answers nothing: the load fails without leaving it.
    TranslateWindow::SetPageAddress("http://127.0.0.1:9/?hl=ja");
    TranslateWindow* sheet = fw::Implicit<TranslateWindow>();
    int completed = 0;
    sheet->GoogleHTMLViewer()->DocumentComplete = [&](const std::string&) { ++completed; };
    sheet->Show();
    EXPECT_TRUE(waitForPage(sheet->GoogleHTMLViewer(), completed, 1));
    sheet->CloseBB()->Push();
    EXPECT_FALSE(sheet->Visible());
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(TranslateWindowTest, AnEngineThatStopsIsReportedOnTheSheetAndTheProgramGoesOn) {
    // The engine's own address for a page process that crashes.
    TranslateWindow::SetPageAddress("chrome://crash");
    TranslateWindow* sheet = fw::Implicit<TranslateWindow>();
    ASSERT_NE(sheet->Message(), nullptr);
    EXPECT_FALSE(sheet->Message()->Visible());
    sheet->Show();
    QElapsedTimer t;
    t.start();
    while (!sheet->Message()->Visible() && t.elapsed() < 20000) QTest::qWait(50);
    ASSERT_TRUE(sheet->Message()->Visible());
    EXPECT_EQ(sheet->Message()->Text().rfind("翻訳ページを表示できません。", 0), 0u) << sheet->Message()->Text();
    sheet->CloseBB()->Push();
    EXPECT_FALSE(sheet->Visible());
    EXPECT_TRUE(errors.empty());
}

TEST_F(TranslateWindowTest, TheViewerLeavesTheEditCommandsUnhandledAndFollowsTheWidth) {
    TranslateWindow* sheet = fw::Implicit<TranslateWindow>();
    fw::HTMLViewer* viewer = sheet->GoogleHTMLViewer();
    for (const char* name : {"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}) {
        SCOPED_TRACE(name);
        fw::MenuItem item("", name);
        bool handled = false;
        EXPECT_FALSE(viewer->RunMenuHandler(item, &handled));
        EXPECT_TRUE(handled);
        EXPECT_FALSE(sheet->HasMenuHandler(name));
    }
    sheet->Show();
    QApplication::processEvents();
    sheet->SetWidth(1100);
    sheet->SetHeight(700);
    QApplication::processEvents();
    EXPECT_EQ(viewer->Width(), 1100);
    EXPECT_EQ(viewer->Height(), 600);
    fw::BevelButton* close = sheet->CloseBB();
    // Tied to all four edges, the button grows with the sheet.
    EXPECT_EQ((std::vector<int>{close->Left(), close->Top(), close->Width(), close->Height()}),
              (std::vector<int>{911, 600, 160, 100}));
}

} // namespace
