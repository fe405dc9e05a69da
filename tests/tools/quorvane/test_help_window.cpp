// The viewer window on the offscreen platform: it opens index.html, follows links,
// keeps its history, hands web links to the desktop, filters the contents and
// marks matches; without pages it says so.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QStatusBar>
#include <QKeyEvent>
#include <QTextBrowser>

#include "platform/tools/quorvane/HelpWindow.h"
#include "tests/support/Screenshot.h"
#include "tests/tools/quorvane/HelpFixture.h"

namespace {

using quorvane::HelpWindow;

// Opens a viewer on the SmallHelp pages for each test. Links that leave the help reach the opener
// set here, which records the address and answers with openerSucceeds, so no browser starts and a
// test can play a failure.
class HelpWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<HelpWindow>(help.folder());
        window->SetExternalOpener([this](const QUrl& url) {
            opened.push_back(url);
            return openerSucceeds;
        });
        window->show();
        // Lets the window be shown and laid out before a test asks about visibility or scrolling.
        QApplication::processEvents();
    }

    // Each row carries its file name under Qt::UserRole, apart from the title it shows; the result
    // is empty when no row is current.
    QString selectedFile() const {
        auto* item = window->Contents()->currentItem();
        return item ? item->data(Qt::UserRole).toString() : QString();
    }
    // The filter hides rows and leaves them in the list, so count() alone would not tell what the
    // user sees.
    QStringList visibleFiles() const {
        QStringList out;
        for (int i = 0; i < window->Contents()->count(); ++i)
            if (!window->Contents()->item(i)->isHidden()) out << window->Contents()->item(i)->data(Qt::UserRole).toString();
        return out;
    }

    // Declared before `window`, so that the window is destroyed first and the folder is there for
    // as long as the viewer.
    qvtest::SmallHelp help;
    std::unique_ptr<HelpWindow> window;
    std::vector<QUrl> opened;
    bool openerSucceeds = true;
};

TEST_F(HelpWindowTest, OpensTheIndexFirst) {
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Velmarine ヘルプ"));
    EXPECT_EQ(window->CurrentFile(), "index.html");
    EXPECT_EQ(selectedFile(), "index.html");
    EXPECT_TRUE(window->Browser()->toPlainText().contains(QString::fromUtf8("はじめに")));
    EXPECT_EQ(window->Contents()->count(), 4);
    // Row 1 is b.html, because index.html links to it before a.html.
    EXPECT_EQ(window->Contents()->item(1)->text(), QString::fromUtf8("ビー"));
    EXPECT_FALSE(window->BackAction()->isEnabled());
    EXPECT_FALSE(window->ForwardAction()->isEnabled());
}

TEST_F(HelpWindowTest, LinksBetweenPagesAndHistory) {
    window->Follow(QUrl("b.html"));
    EXPECT_EQ(window->CurrentFile(), "b.html");
    EXPECT_EQ(selectedFile(), "b.html");
    EXPECT_TRUE(window->Browser()->toPlainText().contains(QString::fromUtf8("ＲＴＦ")));
    EXPECT_TRUE(window->BackAction()->isEnabled());

    window->Follow(QUrl("index.html"));   // the link back inside b.html
    // The history is now index, b, index with the last one current. Going back gives b and then
    // the first index, where Back is disabled; Forward gives b again.
    window->BackAction()->trigger();
    EXPECT_EQ(window->CurrentFile(), "b.html");
    EXPECT_TRUE(window->ForwardAction()->isEnabled());
    window->BackAction()->trigger();
    EXPECT_EQ(window->CurrentFile(), "index.html");
    EXPECT_FALSE(window->BackAction()->isEnabled());
    window->ForwardAction()->trigger();
    EXPECT_EQ(window->CurrentFile(), "b.html");
    EXPECT_EQ(selectedFile(), "b.html");

    window->HomeAction()->trigger();
    EXPECT_EQ(window->CurrentFile(), "index.html");
}

TEST_F(HelpWindowTest, AnchorLinkScrollsToItsHeading) {
    window->Follow(QUrl("a.html#part"));
    QApplication::processEvents();
    EXPECT_EQ(window->CurrentFile(), "a.html");
    // The bar stands at 0 at the top of a page, so a larger value shows that the view moved down
    // to the anchor.
    EXPECT_GT(window->Browser()->verticalScrollBar()->value(), 0);
}

TEST_F(HelpWindowTest, ChoosingInTheContentsShowsThePage) {
    // The contents run index, b, a, c, so row 3 is c.html, which no page links to and which can be
    // reached only through this list.
    window->Contents()->setCurrentRow(3);
    EXPECT_EQ(window->CurrentFile(), "c.html");
    EXPECT_TRUE(window->Browser()->toPlainText().contains(QString::fromUtf8("どこからも")));
}

TEST_F(HelpWindowTest, WebLinksGoToTheDesktopAndTheViewerStays) {
    window->Follow(QUrl("https://example.org/x"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl("https://example.org/x"));
    EXPECT_EQ(window->CurrentFile(), "index.html");
    // A link handed to the opener must not enter the history either, so there is still nothing to
    // go back to.
    EXPECT_FALSE(window->BackAction()->isEnabled());

    // From here the opener reports failure, which the status bar has to pass on to the user.
    openerSucceeds = false;
    window->Follow(QUrl("mailto:help@example.org"));
    EXPECT_TRUE(window->statusBar()->currentMessage().contains(QString::fromUtf8("開けませんでした")));
}

TEST_F(HelpWindowTest, LinksThatLeadNowhereLeaveThePage) {
    // A missing page, a file outside the folder, a script address and a file that is not a page:
    // each must keep the current page and leave a message in the status bar.
    for (const char* link : {"missing.html", "../outside.html", "javascript:alert(1)", "help.css"}) {
        window->Follow(QUrl(link));
        EXPECT_EQ(window->CurrentFile(), "index.html") << link;
        EXPECT_FALSE(window->statusBar()->currentMessage().isEmpty()) << link;
    }
    // The script address in particular must not have been handed to the opener.
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(window->ShowPage("missing.html"));
    EXPECT_FALSE(window->ShowPage("../outside.html"));
}

TEST_F(HelpWindowTest, FilterKeepsMatchingPagesAndMarksMatches) {
    window->ShowPage("a.html");
    window->SetFilter(QString::fromUtf8("保存"));
    EXPECT_EQ(visibleFiles(), (QStringList{"b.html", "a.html"}));
    EXPECT_TRUE(window->FilterStatus()->isVisible());
    // Counts the matches in the shown page only: a.html has the word twice under its last heading,
    // and the one in b.html is not included.
    EXPECT_EQ(window->MatchCount(), 2);
    EXPECT_EQ(window->Browser()->extraSelections().size(), 2);
    EXPECT_EQ(window->CurrentMatch().selectedText(), QString::fromUtf8("保存"));

    const int first = window->CurrentMatch().selectionStart();
    window->NextMatch();
    EXPECT_GT(window->CurrentMatch().selectionStart(), first);
    window->NextMatch();
    EXPECT_EQ(window->CurrentMatch().selectionStart(), first);   // wraps round
    // The argument turns the direction round. Stepping back from the first match wraps to the
    // last, which again lies further down the page.
    window->NextMatch(true);
    EXPECT_GT(window->CurrentMatch().selectionStart(), first);

    window->SetFilter("");
    EXPECT_EQ(visibleFiles().size(), 4);
    EXPECT_FALSE(window->FilterStatus()->isVisible());
    EXPECT_TRUE(window->Browser()->extraSelections().isEmpty());
}

TEST_F(HelpWindowTest, NextMatchOpensAMatchingPageWhenThisOneHasNone) {
    // Lower-case full-width letters, while b.html has them in upper case, so the match also shows
    // that case is ignored.
    window->SetFilter(QString::fromUtf8("ｒｔｆ"));
    EXPECT_EQ(window->MatchCount(), 0);   // index.html has none
    // With no match in the shown page, the step goes on to a page the filter kept, here b.html,
    // and selects the match there.
    window->NextMatch();
    EXPECT_EQ(window->CurrentFile(), "b.html");
    EXPECT_EQ(window->MatchCount(), 1);
    EXPECT_EQ(window->CurrentMatch().selectedText(), QString::fromUtf8("ＲＴＦ"));
}

TEST_F(HelpWindowTest, FilterWithNoMatchSaysSo) {
    window->SetFilter(QString::fromUtf8("存在しない語"));
    EXPECT_TRUE(visibleFiles().isEmpty());
    EXPECT_TRUE(window->FilterStatus()->text().contains(QString::fromUtf8("ありません")));
    // No page is left to go to, so the step must leave the shown page alone.
    window->NextMatch();
    EXPECT_EQ(window->CurrentFile(), "index.html");
}

TEST_F(HelpWindowTest, EscapeInTheFilterClearsIt) {
    window->FilterField()->setFocus();
    window->SetFilter(QString::fromUtf8("保存"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent() delivers at once and does not take ownership, so the event can live on the stack
    // and its effect can be checked on the next line.
    QApplication::sendEvent(window->FilterField(), &escape);
    EXPECT_TRUE(window->FilterField()->text().isEmpty());
}

// The folder exists but holds no pages. The window must still open, name the folder in its text,
// and refuse to show a page.
TEST(HelpWindowWithoutPages, SaysWhereThePagesBelong) {
    vmtest::TempDir empty;
    HelpWindow window(QString::fromStdString(empty.path()));
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(window.CurrentFile().isEmpty());
    EXPECT_TRUE(window.Browser()->toPlainText().contains(QString::fromUtf8("見つかりません")));
    EXPECT_TRUE(window.Browser()->toPlainText().contains(QString::fromStdString(empty.path())));
    EXPECT_EQ(window.Contents()->count(), 0);
    EXPECT_FALSE(window.ShowPage("index.html"));
}

TEST(HelpWindowRealPages, ShowsTheBundledIndexAndSavesAPicture) {
    // Uses the copies in the built bundle, not the source pages, so the bundle has to be built
    // first.
    HelpWindow window(qvtest::BundleApp() + "/help");
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.CurrentFile(), "index.html");
    EXPECT_EQ(window.Contents()->count(), 9);
    EXPECT_FALSE(vmtest::SaveScreenshot(&window, "quorvane-index").empty());

    window.ShowPage("shortcuts.html");
    window.SetFilter(QString::fromUtf8("保存"));
    // Lets the window repaint with the filter applied before the picture is taken.
    QApplication::processEvents();
    EXPECT_GT(window.MatchCount(), 0);
    EXPECT_FALSE(vmtest::SaveScreenshot(&window, "quorvane-search").empty());
}

} // namespace
