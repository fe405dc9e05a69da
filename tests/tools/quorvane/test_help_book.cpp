// The pages of a folder: contents order (index first, then as index links them, then
// the rest by name), titles, and which pages a search finds.
#include <gtest/gtest.h>

#include "platform/tools/quorvane/HelpBook.h"
#include "tests/tools/quorvane/HelpFixture.h"

namespace {

using quorvane::HelpBook;

QStringList files(const HelpBook& book) {
    QStringList out;
    for (const auto& p : book.Pages()) out << p.file;
    return out;
}

TEST(HelpBook, OrdersPagesByTheIndexLinks) {
    qvtest::SmallHelp help;
    HelpBook book(help.folder());
    ASSERT_TRUE(book.HasIndex());
    // Each page once, the missing and outside links left out, c.html last.
    EXPECT_EQ(files(book), (QStringList{"index.html", "b.html", "a.html", "c.html"}));
}

TEST(HelpBook, TitleFallsBackToTheFileName) {
    qvtest::SmallHelp help;
    HelpBook book(help.folder());
    ASSERT_NE(book.Page("a.html"), nullptr);
    EXPECT_EQ(book.Page("a.html")->title, QString::fromUtf8("エー"));
    ASSERT_NE(book.Page("c.html"), nullptr);
    EXPECT_EQ(book.Page("c.html")->title, "c.html");
    EXPECT_EQ(book.Page("help.css"), nullptr);
}

TEST(HelpBook, MatchingNeedsEveryWordAndKeepsContentsOrder) {
    qvtest::SmallHelp help;
    HelpBook book(help.folder());
    EXPECT_EQ(book.Matching(QString::fromUtf8("保存")), (QStringList{"b.html", "a.html"}));
    EXPECT_EQ(book.Matching(QString::fromUtf8("rtf 保存")), (QStringList{"b.html"}));
    EXPECT_EQ(book.Matching(QString::fromUtf8("リンク ページ")), (QStringList{"c.html"}));
    EXPECT_TRUE(book.Matching(QString::fromUtf8("保存 存在しない語")).isEmpty());
    EXPECT_TRUE(book.Matching("  ").isEmpty());
}

TEST(HelpBook, WithoutIndexThePagesGoByName) {
    vmtest::TempDir dir;
    dir.write("z.html", qvtest::Page("Z", "<p>z</p>"));
    dir.write("m.html", qvtest::Page("M", "<p>m</p>"));
    HelpBook book(QString::fromStdString(dir.path()));
    EXPECT_FALSE(book.HasIndex());
    EXPECT_EQ(files(book), (QStringList{"m.html", "z.html"}));
}

TEST(HelpBook, MissingFolderHasNoPages) {
    HelpBook book("/nonexistent/help/folder");
    EXPECT_TRUE(book.Folder().isEmpty());
    EXPECT_TRUE(book.Pages().empty());
    EXPECT_FALSE(book.HasIndex());
}

} // namespace
