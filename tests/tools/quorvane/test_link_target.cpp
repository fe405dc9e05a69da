// Where links lead: pages of the help folder (anchors kept), web and mail addresses
// for the desktop, and nowhere for anything else, including paths out of the folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/tools/quorvane/LinkTarget.h"
#include "tests/tools/quorvane/HelpFixture.h"

namespace {

using quorvane::LinkTarget;
using Kind = quorvane::LinkTarget::Kind;

// Runs LinkTarget::For on a table of links and on two file cases that a table row cannot express.
// Each row is resolved against index.html in a SmallHelp folder made for that row. The kind is
// compared for every row, the address only for pages, missing pages and external links. The three
// paths involved (folder, current page, expected page) are built from one canonical folder string.
struct LinkCase {
    const char* link;
    Kind kind;
    const char* page;       // the file reached, for Page and Missing
    const char* fragment;
};

class LinkTargetTest : public ::testing::TestWithParam<LinkCase> {
protected:
    qvtest::SmallHelp help;
};

TEST_P(LinkTargetTest, Classifies) {
    const auto& c = GetParam();
    // Resolves symbolic links in the folder's own path, so that the textual comparison of paths
    // below cannot fail over two spellings of one place.
    const QString folder = QDir(help.folder()).canonicalPath();
    const QUrl current = QUrl::fromLocalFile(folder + "/index.html");
    const LinkTarget t = LinkTarget::For(QUrl(QString::fromUtf8(c.link)), current, folder);
    EXPECT_EQ(t.kind, c.kind) << c.link;
    // Path and fragment are compared apart: "a.html#part" must give the file a.html and the
    // fragment "part", and "#top" stays on index.html.
    if (c.kind == Kind::Page || c.kind == Kind::Missing) {
        EXPECT_EQ(t.url.adjusted(QUrl::RemoveFragment).toLocalFile(), folder + "/" + c.page) << c.link;
        EXPECT_EQ(t.url.fragment(), QString::fromUtf8(c.fragment)) << c.link;
    }
    // An external address must come back unchanged, query included.
    if (c.kind == Kind::External) {
        EXPECT_EQ(t.url, QUrl(QString::fromUtf8(c.link)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkTargetTest,
    ::testing::Values(
        LinkCase{"a.html", Kind::Page, "a.html", ""},
        LinkCase{"a.html#part", Kind::Page, "a.html", "part"},
        LinkCase{"#top", Kind::Page, "index.html", "top"},
        LinkCase{"./b.html", Kind::Page, "b.html", ""},
        LinkCase{"missing.html", Kind::Missing, "missing.html", ""},
        LinkCase{"help.css", Kind::Refused, "", ""},              // not a page
        LinkCase{"../outside.html", Kind::Refused, "", ""},
        LinkCase{"/etc/passwd", Kind::Refused, "", ""},
        LinkCase{"https://example.org/help?q=1", Kind::External, "", ""},
        LinkCase{"http://example.org/", Kind::External, "", ""},
        LinkCase{"mailto:help@example.org", Kind::External, "", ""},
        LinkCase{"http:", Kind::Refused, "", ""},
        LinkCase{"javascript:alert(1)", Kind::Refused, "", ""},
        LinkCase{"ftp://example.org/file", Kind::Refused, "", ""},
        LinkCase{"", Kind::Refused, "", ""}));

TEST(LinkTargetFolder, AbsoluteFileInsideIsAPage) {
    qvtest::SmallHelp help;
    const QString folder = QDir(help.folder()).canonicalPath();
    const QUrl current = QUrl::fromLocalFile(folder + "/index.html");
    // An absolute file address, where the table has relative links and one absolute path outside
    // the folder.
    const auto t = LinkTarget::For(QUrl::fromLocalFile(folder + "/b.html"), current, folder);
    EXPECT_EQ(t.kind, Kind::Page);
}

TEST(LinkTargetFolder, SymbolicLinkOutOfTheFolderIsRefused) {
    qvtest::SmallHelp help;
    vmtest::TempDir elsewhere;
    elsewhere.write("secret.html", qvtest::Page("secret", "<p>x</p>"));
    const QString folder = QDir(help.folder()).canonicalPath();
    // By its name the link lies in the folder; only its target is elsewhere. The ASSERT stops the
    // test if the link cannot be made, since the check below would then be about a file that does
    // not exist.
    ASSERT_TRUE(QFile::link(QString::fromStdString(elsewhere.file("secret.html")), folder + "/link.html"));
    const auto t = LinkTarget::For(QUrl("link.html"), QUrl::fromLocalFile(folder + "/index.html"), folder);
    EXPECT_EQ(t.kind, Kind::Refused);
}

} // namespace
