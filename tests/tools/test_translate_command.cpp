// Google翻訳 shows the one translation sheet on the window in which it is chosen
// (on a local page: the test never reaches the network).
#include <QTimer>
#include <QWidget>

#include "dialogs/TranslateWindow.h"
#include "platform/webview/WebEngine.h"
#include "tests/tools/DocumentFixture.h"

namespace toolstest {
namespace {

class TranslateCommandTest : public DocumentTest {
protected:
    void SetUp() override {
        // The engine's sandbox cannot start as root, as the tests run.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        fw::services().webEngineModule = VM_BUNDLE_BIN "/../lib/libvm_webengine.so";
        page.write("page.html", "<html><body>翻訳</body></html>");
        TranslateWindow::SetPageAddress("file://" + page.file("page.html") + "?hl=ja");
        DocumentTest::SetUp();
    }
    void TearDown() override {
        DocumentTest::TearDown();
        TranslateWindow::SetPageAddress("");
    }
    vmtest::TempDir page;
};

TEST_F(TranslateCommandTest, TheSheetComesUpOnTheChoosingWindowAndIsKeptWhenClosed) {
    MainWindow* second = open();
    for (MainWindow* on : {second, window}) {
        QWidget* parent = nullptr;
        bool visible = false;
        TranslateWindow* shown = nullptr;
        QTimer::singleShot(0, [&] {
            shown = fw::Implicit<TranslateWindow>();
            visible = shown->Visible();
            parent = shown->widget()->parentWidget();
            shown->CloseBB()->Push();
        });
        EXPECT_TRUE(choose("GoogleTranslate", fw::MenuItem::kNoIndex, on));
        EXPECT_TRUE(visible);
        EXPECT_EQ(parent, on->widget());
        EXPECT_EQ(fw::Implicit<TranslateWindow>(), shown) << "hidden, not closed";
    }
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace toolstest
