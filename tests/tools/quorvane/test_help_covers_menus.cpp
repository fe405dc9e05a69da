// The help pages against the menu bar as the program builds it: every item is
// described under its own caption, and the shortcut list gives each item's keys as
// they are pressed here.
#include <gtest/gtest.h>

#include <map>

#include <QDir>
#include <QKeySequence>
#include <QRegularExpression>
#include <QTextDocument>

#include "app/App.h"
#include "app/GlobalModule.h"
#include "menus/MainMenuBar.h"
#include "platform/framework/Shortcut.h"
#include "platform/framework/TestHooks.h"
#include "tests/support/TestServices.h"
#include "tests/tools/quorvane/HelpFixture.h"

namespace {

// One item with its place and keys, read either from the menu bar or from the help's shortcut
// table, so that the two can be compared field by field.
struct Entry {
    QString path;      // captions of the menus above the item, joined with " › "
    QString caption;
    QKeySequence keys;
};

// Gathers the whole menu tree into `items` before each test; the tests then compare that list with
// the HTML of the source pages.
class HelpCoversMenus : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalModule::ResetToInitialValues();
        // Set before the menu bar is made, because the pictures for its icons come from the
        // build's bundle.
        fw::testing::SetExecutablePath(std::string(VM_BUNDLE_BIN) + "/velmarine");
        app = std::make_unique<App>();
        app->Register();
        bar = MainMenuBar::Instance();
        walk(*bar, {});
    }
    void TearDown() override {
        app.reset();
        bar.reset();
    }

    // Goes depth first and records an item before its children, so `items` keeps menu order. The
    // bar adds nothing to the path: a top menu "A" has an empty path, and an item in its submenu
    // "B" has the path "A › B".
    void walk(const fw::MenuItem& menu, const QStringList& path) {
        for (int i = 0; i < menu.Count(); ++i) {
            const auto item = menu.Item(i);
            // The font set is filled from the installed fonts, so its captions vary.
            if (item->IsSeparator() || item->Name() == "FontName") continue;
            const QString caption = QString::fromStdString(item->Text());
            QKeySequence keys;
            // The keys pass through Qt's portable text, the form in which the pages' keys are
            // parsed too, so both sides compare equal. An item whose shortcut does not parse keeps
            // an empty sequence and is left out of the key tests.
            if (auto parsed = fw::ParseShortcut(item->Shortcut()))
                keys = QKeySequence(QString::fromStdString(fw::ToQtSequenceText(*parsed)), QKeySequence::PortableText);
            items.push_back({path.join(" › "), caption, keys});
            if (item->Count() > 0) walk(*item, path + QStringList{caption});
        }
    }

    vmtest::TestServices services;   // first, so that it goes last
    std::unique_ptr<App> app;
    std::shared_ptr<MainMenuBar> bar;
    std::vector<Entry> items;
};

// The text of the pages as one long line. QTextDocument drops the tags and resolves entities, and
// simplified() folds line breaks and runs of spaces, so a caption that is wrapped in the source is
// still found.
QString helpText() {
    QString all;
    const QString folder = qvtest::SourcePages();
    for (const auto& f : QDir(folder).entryList({"*.html"})) {
        QTextDocument doc;
        doc.setHtml(qvtest::ReadText(folder + "/" + f));
        all += doc.toPlainText() + "\n";
    }
    return all.simplified();
}

// The ampersand has to come last: "&amp;lt;" stands for the text "&lt;", and replacing "&amp;"
// first would turn it into "<".
QString unescape(QString s) {
    return s.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
}

TEST_F(HelpCoversMenus, EveryItemIsDescribedUnderItsCaption) {
    // Guards against an empty pass: with few or no items collected, the loop below would prove
    // nothing.
    ASSERT_GT(items.size(), 150u);
    const QString text = helpText();
    for (const auto& e : items)
        EXPECT_TRUE(text.contains(e.caption.simplified())) << "not in the help: " << e.path.toStdString() << " › "
                                                           << e.caption.toStdString();
}

TEST_F(HelpCoversMenus, ShortcutListGivesEveryItemItsKeys) {
    const QString html = qvtest::ReadText(qvtest::SourcePages() + "/shortcuts.html");
    const int start = html.indexOf("<table class=\"grid menukeys\"");
    ASSERT_GE(start, 0);
    const QString table = html.mid(start, html.indexOf("</table>", start) - start);
    // The cells must hold plain text in the order path, caption, keys. A row written in another
    // way is not matched, and shows up as a difference in the counts below.
    static const QRegularExpression row(
        R"re(<tr><td>([^<]*)</td><td>([^<]*)</td><td class="key"><kbd>([^<]*)</kbd></td>)re");

    std::vector<Entry> listed;
    for (auto it = row.globalMatch(table); it.hasNext();) {
        const auto m = it.next();
        listed.push_back({unescape(m.captured(1)), unescape(m.captured(2)),
                          QKeySequence(unescape(m.captured(3)), QKeySequence::PortableText)});
    }
    std::vector<Entry> withKeys;
    for (const auto& e : items)
        if (!e.keys.isEmpty()) withKeys.push_back(e);
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(listed.size(), withKeys.size());

    // Same items in menu order, each with the keys the menu bar gives it.
    for (size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i].path, withKeys[i].path) << i;
        EXPECT_EQ(listed[i].caption.simplified(), withKeys[i].caption.simplified()) << i;
        EXPECT_EQ(listed[i].keys, withKeys[i].keys)
            << withKeys[i].caption.toStdString() << ": listed " << listed[i].keys.toString().toStdString()
            << ", menu " << withKeys[i].keys.toString().toStdString();
    }
}

// The pattern wants the key cell right after the caption cell, so the three-column rows of the
// shortcut list, which begin with a path, do not match here.
TEST_F(HelpCoversMenus, KeysBesideACaptionAreThatItemsKeys) {
    // Every table row of the form caption, keys on any page.
    static const QRegularExpression row(
        R"re(<tr><td(?: class="subname")?>([^<]*)</td><td class="key"><kbd>([^<]*)</kbd></td>)re");
    // Looked up by caption alone, without the path; when a caption occurs more than once, the
    // later item's keys are kept.
    std::map<QString, QKeySequence> keysOf;
    for (const auto& e : items)
        if (!e.keys.isEmpty()) keysOf[e.caption.simplified()] = e.keys;

    int rows = 0;
    const QString folder = qvtest::SourcePages();
    for (const auto& f : QDir(folder).entryList({"*.html"})) {
        const QString html = qvtest::ReadText(folder + "/" + f);
        for (auto it = row.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            ++rows;
            const QString caption = unescape(m.captured(1)).simplified();
            const QKeySequence keys(unescape(m.captured(2)), QKeySequence::PortableText);
            const auto found = keysOf.find(caption);
            // Ends the test on an unknown caption, since the next check reads through the
            // iterator.
            ASSERT_NE(found, keysOf.end()) << f.toStdString() << ": no menu item " << caption.toStdString()
                                           << " has keys";
            EXPECT_EQ(keys, found->second) << f.toStdString() << ": " << caption.toStdString();
        }
    }
    EXPECT_GT(rows, 40);   // the menu, format and speech tables
}

} // namespace
