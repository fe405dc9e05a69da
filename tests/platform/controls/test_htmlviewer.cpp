// The HTML viewer's own part: load requests, local pages without the web engine,
// its own menu handlers, and an engine installed by a factory.
#include <QApplication>
#include <QTextBrowser>

#include "platform/framework/HTMLViewer.h"
#include "platform/framework/TextField.h"
#include "tests/platform/controls/ControlsFixture.h"
#include "tests/support/TempDir.h"

namespace {

using vmtest::ControlsTest;

class HTMLViewerTest : public ControlsTest {};

TEST_F(HTMLViewerTest, LoadsAreRecordedAndLocalPagesShow) {
    auto* viewer = place<fw::HTMLViewer>("GoogleHTMLViewer", 0, 0, 1000, 600);
    std::vector<std::string> done;
    viewer->DocumentComplete = [&](const std::string& url) { done.push_back(url); };
    vmtest::TempDir dir;
    dir.write("page.html", "<html><body><p>ヘルプ</p></body></html>");
    viewer->LoadURL("https://translate.example/?hl=ja");
    // A plain file path is accepted as well as a web address, and the request is recorded exactly
    // as given.
    viewer->LoadURL(dir.file("page.html"));
    EXPECT_EQ(viewer->LoadRequests(), (std::vector<std::string>{"https://translate.example/?hl=ja", dir.file("page.html")}));
    // The cast is unchecked, so it holds only for a viewer made without an engine factory.
    auto* browser = static_cast<QTextBrowser*>(viewer->NativeWidget());
    EXPECT_TRUE(browser->toPlainText().contains("ヘルプ"));
    // Both loads report completion, the web address too, and before any event loop has run.
    EXPECT_EQ(done.size(), 2u);
}

TEST_F(HTMLViewerTest, ItsOwnEditHandlersAnswerForIt) {
    auto* viewer = place<fw::HTMLViewer>("GoogleHTMLViewer", 0, 0, 1000, 600);
    int asked = 0;
    for (const char* name : {"EditClear", "EditCopy", "EditCut", "EditPaste", "EditSelectAll"})
        viewer->AddMenuHandler(name, fw::MenuHandlerHost::Handler([&] { ++asked; return false; }));
    fw::MenuItem copy("コピー", "EditCopy");
    bool handled = false;
    EXPECT_FALSE(viewer->RunMenuHandler(copy, &handled));
    EXPECT_TRUE(handled);   // a handler exists; it reports the command as not done
    // Five handlers share the counter, so one call means that only the one named EditCopy ran.
    EXPECT_EQ(asked, 1);

    // The focused control is the one the enable pass and the dispatch ask first.
    auto* field = place<fw::TextField>("f", 0, 610, 100, 20);
    // Focus is given to the native widget, not through the control, so the window has to map it
    // back to the viewer.
    static_cast<QWidget*>(viewer->NativeWidget())->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(window->FocusControl(), viewer);
    field->SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(window->FocusControl(), field);
}

// An engine that only notes the addresses it is asked to load. The list belongs to the test and
// must outlive every call made to the engine.
class RecordingEngine : public fw::HTMLViewerBackend {
public:
    std::vector<std::string>* loads;
    explicit RecordingEngine(std::vector<std::string>* l) : loads(l), widget_(new QWidget) {}
    void* Widget() override { return widget_; }
    void LoadURL(const std::string& url) override { loads->push_back(url); }
    void LoadPage(const std::string&, const std::string&) override {}
    // Answers with the latest load; the empty case is tested first because back() on an empty
    // vector is undefined.
    std::string URL() const override { return loads->empty() ? "" : loads->back(); }

private:
    QWidget* widget_;
};

TEST_F(HTMLViewerTest, AFactoryInstalledEngineServesTheViewersMadeAfterIt) {
    std::vector<std::string> loads;
    fw::HTMLViewer::SetBackendFactory([&](fw::HTMLViewer&) { return std::make_unique<RecordingEngine>(&loads); });
    auto* viewer = place<fw::HTMLViewer>("GoogleHTMLViewer", 0, 0, 1000, 600);
    // The factory is shared by all viewers and refers to this test's local list, so it is removed
    // as soon as the viewer exists. The viewer keeps the engine it was made with, as the load
    // below shows.
    fw::HTMLViewer::SetBackendFactory(nullptr);
    viewer->LoadURL("https://translate.example/?hl=ja");
    EXPECT_EQ(loads, (std::vector<std::string>{"https://translate.example/?hl=ja"}));
    EXPECT_EQ(viewer->URL(), "https://translate.example/?hl=ja");
}

} // namespace
