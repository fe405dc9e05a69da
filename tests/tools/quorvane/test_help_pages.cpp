// The help pages as written and as copied into the bundle: well-formed, Japanese,
// styled, every internal link and anchor resolving, every page reachable from the
// contents, and shortcuts written as they are pressed here.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include "platform/tools/quorvane/HelpBook.h"
#include "tests/tools/quorvane/HelpFixture.h"

namespace {

// Sorted by name, so lists compare the same on each run; the reading order comes from HelpBook
// instead.
QStringList pageFiles(const QString& folder) {
    return QDir(folder).entryList({"*.html"}, QDir::Files, QDir::Name);
}

// The values a link's fragment may point at, from id and name attributes alike. The space required
// in front keeps out attributes that merely end that way, such as data-id.
QSet<QString> anchorsIn(const QString& html) {
    QSet<QString> out;
    static const QRegularExpression re(R"re(\s(?:id|name)="([^"]+)")re");
    for (auto it = re.globalMatch(html); it.hasNext();) out.insert(it.next().captured(1));
    return out;
}

// Unclosed or crossed elements, as "file: message" lines.
QStringList structureFaults(const QString& file, const QString& html) {
    // These elements have no closing tag, so putting them on the stack would report them as never
    // closed.
    static const QSet<QString> kVoid = {"meta", "link", "br", "hr", "img", "input", "col"};
    static const QRegularExpression tag(R"(<(/?)([A-Za-z][A-Za-z0-9]*)\b[^>]*>)");
    QString text = html;
    // Comments are removed first so that tags inside them do not count. The match is lazy, ending
    // at the first comment end, and the option lets it run over several lines.
    text.remove(QRegularExpression("<!--.*?-->", QRegularExpression::DotMatchesEverythingOption));
    // The stack holds the open elements, innermost last. If p and then b are opened and p is
    // closed first, b is on top, and the fault says that p closes b.
    QStringList stack, faults;
    for (auto it = tag.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const QString name = m.captured(2).toLower();
        if (kVoid.contains(name)) continue;
        if (m.captured(1).isEmpty()) {
            stack << name;
        } else if (stack.isEmpty() || stack.back() != name) {
            faults << file + ": </" + name + "> closes <" + (stack.isEmpty() ? QString() : stack.back()) + ">";
            // Stops at the first mismatch, because the stack no longer tells what is open and
            // further messages would only follow from this one.
            return faults;
        } else {
            stack.removeLast();
        }
    }
    // Names the innermost open element only, even when several are left.
    if (!stack.isEmpty()) faults << file + ": <" + stack.back() + "> is never closed";
    return faults;
}

class HelpPagesTest : public ::testing::Test {
protected:
    const QString folder = qvtest::SourcePages();
};

TEST_F(HelpPagesTest, TheNinePagesAreThere) {
    EXPECT_EQ(pageFiles(folder),
              (QStringList{"clipboard.html", "files.html", "format.html", "index.html", "library.html", "menus.html",
                           "preferences.html", "shortcuts.html", "speech.html"}));
    EXPECT_TRUE(QFileInfo::exists(folder + "/help.css"));
}

TEST_F(HelpPagesTest, EveryPageIsWellFormedJapaneseAndStyled) {
    for (const auto& f : pageFiles(folder)) {
        const QString html = qvtest::ReadText(folder + "/" + f);
        EXPECT_TRUE(html.startsWith("<!DOCTYPE html>")) << f.toStdString();
        EXPECT_TRUE(html.contains("<html lang=\"ja\">")) << f.toStdString();
        EXPECT_TRUE(html.contains("<meta charset=\"utf-8\">")) << f.toStdString();
        EXPECT_TRUE(html.contains("href=\"help.css\"")) << f.toStdString();
        EXPECT_TRUE(QRegularExpression("<title>[^<]+</title>").match(html).hasMatch()) << f.toStdString();
        // Counts opening tags, with or without attributes; a closing tag has a slash before the
        // name and is not counted.
        EXPECT_EQ(html.count("<h1"), 1) << f.toStdString();
        const QStringList faults = structureFaults(f, html);
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    }
}

TEST_F(HelpPagesTest, EveryInternalLinkAndAnchorResolves) {
    // The value may be empty in this pattern, so that an empty link is caught by the check below
    // instead of being passed over.
    static const QRegularExpression link(R"re(\s(?:href|src)="([^"]*)")re");
    int internal = 0;
    for (const auto& f : pageFiles(folder)) {
        const QString html = qvtest::ReadText(folder + "/" + f);
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            const QString where = f + " -> " + target;
            ASSERT_FALSE(target.isEmpty()) << where.toStdString();
            const QUrl url(target);
            // A scheme marks a link that leaves the help. Only its kind is checked; nothing is
            // fetched.
            if (!url.scheme().isEmpty()) {
                EXPECT_TRUE(url.scheme() == "https" || url.scheme() == "mailto") << where.toStdString();
                continue;
            }
            ++internal;
            // A link such as "#top" has no path and points into the page it stands on, while
            // "a.html#part" splits into the file "a.html" and the fragment "part".
            const QString file = url.path().isEmpty() ? f : url.path();
            EXPECT_FALSE(file.contains('/')) << "pages sit side by side: " << where.toStdString();
            // Ends the test here when the file is missing, as the anchor check would otherwise
            // read an empty text and blame the anchor.
            ASSERT_TRUE(QFileInfo::exists(folder + "/" + file)) << where.toStdString();
            if (url.hasFragment()) {
                EXPECT_TRUE(anchorsIn(qvtest::ReadText(folder + "/" + file)).contains(url.fragment()))
                    << "no anchor: " << where.toStdString();
            }
        }
    }
    // Shows that the pattern still finds links; with none found, the loop would pass without
    // checking anything.
    EXPECT_GT(internal, 50);
}

TEST_F(HelpPagesTest, EveryPageIsInTheContentsInReadingOrder) {
    // The book takes this order from the links in index.html, so moving a link there changes both
    // expected lists, which run in parallel.
    quorvane::HelpBook book(folder);
    QStringList order, titles;
    for (const auto& p : book.Pages()) {
        order << p.file;
        titles << p.title;
    }
    EXPECT_EQ(order, (QStringList{"index.html", "menus.html", "files.html", "library.html", "format.html",
                                  "speech.html", "clipboard.html", "shortcuts.html", "preferences.html"}));
    EXPECT_EQ(titles, (QStringList{"はじめに", "メニュー", "書類の保存と読み込み", "本棚（10冊のライブラリ）", "書式",
                                   "読み上げ", "コピー履歴", "ショートカット一覧", "環境設定"}));
}

TEST_F(HelpPagesTest, NextAndPreviousLinksFollowTheContents) {
    quorvane::HelpBook book(folder);
    const auto& pages = book.Pages();
    // The first page needs no previous link and the last no next one. The index is unsigned, so i
    // - 1 may only be formed once i > 0 is known.
    for (size_t i = 0; i < pages.size(); ++i) {
        const QString html = qvtest::ReadText(folder + "/" + pages[i].file);
        if (i + 1 < pages.size()) {
            EXPECT_TRUE(html.contains("<a href=\"" + pages[i + 1].file + "\">次のページ ▶</a>")) << pages[i].file.toStdString();
        }
        if (i > 0) {
            EXPECT_TRUE(html.contains("<a href=\"" + pages[i - 1].file + "\">◀ 前のページ</a>")) << pages[i].file.toStdString();
        }
    }
}

// Word boundaries keep a short name from matching inside a longer word, as "Mac" in "Machine", and
// the lookahead lets "Apple" pass when ツールズ follows it.
TEST_F(HelpPagesTest, WrittenForThisProgramAndThisDesktop) {
    // Keys as they are pressed here, and no other platform's names.
    static const QRegularExpression foreign(
        R"((\bCmd\b|Command|⌘|⌥|\bOption\b|\bmacOS\b|\bMac\b|Finder|Cocoa|AppKit|Xojo|GNUstep|\bDock\b|Apple(?!ツールズ)))");
    for (const auto& f : pageFiles(folder)) {
        const QString html = qvtest::ReadText(folder + "/" + f);
        const auto m = foreign.match(html);
        EXPECT_FALSE(m.hasMatch()) << f.toStdString() << ": " << m.captured(0).toStdString();
    }
}

// Goes through the source folder, stylesheet included, and compares each file byte for byte with
// its copy, so a page edited without a new build fails here. Files found only in the bundle are
// not looked at.
TEST(HelpBundle, HoldsTheViewerAndACopyOfEveryPage) {
    const QString app = qvtest::BundleApp();
    const QFileInfo run(app + "/run");
    ASSERT_TRUE(run.exists());
    EXPECT_TRUE(run.isExecutable());
    EXPECT_TRUE(QFileInfo::exists(app + "/help/index.html"));
    const QString source = qvtest::SourcePages();
    for (const auto& f : QDir(source).entryList(QDir::Files)) {
        QFile a(source + "/" + f), b(app + "/help/" + f);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly)) << f.toStdString();
        ASSERT_TRUE(b.open(QIODevice::ReadOnly)) << "not copied: " << f.toStdString();
        EXPECT_EQ(a.readAll(), b.readAll()) << "stale copy: " << f.toStdString();
    }
}

} // namespace
