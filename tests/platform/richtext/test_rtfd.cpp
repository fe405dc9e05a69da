// RTFD packages: reading the third-party package, writing our own, and
// replacing an old package only by a complete new one.
#include "platform/richtext/InsideFolder.h"
#include "platform/richtext/PlainText.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfdPackage.h"
#include "tests/platform/richtext/RichTextTestSupport.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace rttest;

namespace {

// Writes RTFD packages, which are folders holding TXT.rtf and the attached files, into temporary
// folders and checks both the files on disk and the document read back. One helper builds the
// documents, with text around every attachment so that a lost or moved placeholder shows up in the
// text. Symbolic links, a pipe and a sparse file are made with POSIX calls to see what the reader
// refuses. Failed writes are provoked through the global rt::detail::rtfdWriteHook, which has to
// be cleared again after use.
QString q(const std::string& s) { return QString::fromStdString(s); }

QByteArray smallPng() { return ReadFixture("rtf/picture.rtfd/dot.png"); }

// Each attachment is followed by a dot between spaces, so two attachments never touch. An empty
// list gives just "start end", a text that a later test compares with.
rt::Document withAttachments(const std::vector<std::pair<QString, QByteArray>>& files) {
    rt::DocumentBuilder b;
    b.append(Utf8("start "));
    for (const auto& [name, data] : files) {
        rt::Attachment a;
        a.fileName = name;
        a.data = data;
        // Only data with the PNG signature gets a format; other data leaves it empty. The escape
        // \x89 ends before the P because P is not a hex digit.
        a.format = data.startsWith("\x89PNG") ? QStringLiteral("png") : QString();
        // Every attachment gets the same size, and the round trip test expects exactly 30 by 20
        // back.
        a.width = 30;
        a.height = 20;
        b.addAttachment(a);
        b.append(Utf8(" · "));
    }
    b.append(Utf8("end"));
    return b.finish({});
}

TEST(Rtfd, ReadsTheThirdPartyPackage) {
    VM_NEEDS_TESTDATA();
    rt::Document d;
    QString error;
    ASSERT_TRUE(rt::ReadRTFD(q(vmtest::TestData("rtf/rtfd/pocketguide.rtfd")), d, &error)) << error.toStdString();
    EXPECT_EQ(Invariants(d), "");
    ASSERT_EQ(d.attachments.size(), 1u);
    const rt::Attachment& a = d.attachments[0];
    EXPECT_EQ(a.fileName, Utf8("rtfpocketguide.jpeg"));
    EXPECT_EQ(a.format, Utf8("jpeg"));
    EXPECT_DOUBLE_EQ(a.width, 59);
    EXPECT_DOUBLE_EQ(a.height, 96);
    const QString text = d.text;
    EXPECT_TRUE(text.startsWith(Utf8("before\ufffcafter\n"))) << text.toStdString();
    EXPECT_FALSE(text.contains(Utf8("rtfpocketguide")));
    // In the RTF the byte 0xAC stands for the attachment and must be consumed with its group. Left
    // in the text it would show up as U+00AC when read as Windows Latin, or as U+00A8 when read as
    // Mac Roman, hence the two checks.
    EXPECT_FALSE(text.contains(QChar(0xAC)));
    EXPECT_FALSE(text.contains(QChar(0xA8)));
    // The package's own words around a Mac Roman \'d1, which is an em dash.
    EXPECT_TRUE(text.contains(Utf8("sp" "ec\u2014yecch!")));
    EXPECT_TRUE(CharAt(d, Utf8("RTF format")).bold);
    EXPECT_EQ(CharAt(d, Utf8("RTF format")).font, Utf8("Helvetica-Bold"));
}

TEST(Rtfd, WriteAndReadBackWithAnyFileNames) {
    vmtest::TempDir dir;
    const QByteArray png = smallPng();
    const rt::Document d = withAttachments({
        {Utf8("picture with spaces {and} braces\\.png"), png},
        {Utf8("写真.png"), png},
        {Utf8("notes.txt"), QByteArray("plain notes")},
        {Utf8("../escape.png"), png},       // only the base name is used
        {Utf8("TXT.rtf"), png},             // must not clash with the text
        {Utf8("写真.png"), png},             // same name twice
    });
    const QString path = q(dir.file("doc.rtfd"));
    QString error;
    ASSERT_TRUE(rt::WriteRTFD(d, path, &error)) << error.toStdString();
    const QStringList files = QDir(path).entryList(QDir::Files, QDir::Name);
    // Six attachments plus TXT.rtf make 7, so neither the repeated name nor the one equal to the
    // text file may overwrite another file.
    EXPECT_EQ(files.size(), 7) << files.join(u',').toStdString();
    EXPECT_TRUE(files.contains(QStringLiteral("TXT.rtf")));
    // The "../" in the fourth name would have put the file here, beside the package.
    EXPECT_FALSE(QFile::exists(q(dir.file("escape.png"))));
    rt::Document back;
    ASSERT_TRUE(rt::ReadRTFD(path, back, &error)) << error.toStdString();
    EXPECT_EQ(back.text, d.text);
    ASSERT_EQ(back.attachments.size(), d.attachments.size());
    for (size_t i = 0; i < d.attachments.size(); ++i) {
        EXPECT_EQ(back.attachments[i].data, d.attachments[i].data) << i;
        EXPECT_DOUBLE_EQ(back.attachments[i].width, 30);
        EXPECT_DOUBLE_EQ(back.attachments[i].height, 20);
    }
    // Braces and the backslash have to be escaped in the name inside TXT.rtf, and unescaped again
    // on reading, for the file to be found.
    EXPECT_EQ(back.attachments[0].fileName, Utf8("picture with spaces {and} braces\\.png"));
    // Attachments 1 and 5 asked for the same name, and attachment 4 asked for TXT.rtf. The data
    // check above shows that each still leads to its own file.
    EXPECT_NE(back.attachments[1].fileName, back.attachments[5].fileName);
    EXPECT_NE(back.attachments[4].fileName, Utf8("TXT.rtf"));
}

TEST(Rtfd, MissingAttachmentStaysAsAPlaceholder) {
    vmtest::TempDir dir;
    dir.write("p.rtfd/TXT.rtf", "{\\rtf1 a{{\\NeXTGraphic gone.png \\width400 \\height200}\xac}b"
                                "{{\\NeXTGraphic ../../etc/passwd \\width20 \\height20}\xac}c}");
    rt::Document d;
    ASSERT_TRUE(rt::ReadRTFD(q(dir.file("p.rtfd")), d));
    // Both attachments keep their U+FFFC in the text although neither has data, so the words
    // around them stay in place.
    EXPECT_EQ(d.text, Utf8("a\ufffcb\ufffcc"));
    ASSERT_EQ(d.attachments.size(), 2u);
    EXPECT_TRUE(d.attachments[0].data.isEmpty());
    EXPECT_EQ(d.attachments[0].fileName, Utf8("gone.png"));
    // The size in the RTF is in twentieths of a point: 400 / 20 = 20. It is known even though the
    // file is gone.
    EXPECT_DOUBLE_EQ(d.attachments[0].width, 20);
    EXPECT_TRUE(d.attachments[1].data.isEmpty());   // never read from outside the package
}

// A package whose files lead out of it: every link is skipped, the outside never read.
TEST(Rtfd, LinksOutOfThePackageAreNotFollowed) {
    vmtest::TempDir dir;
    const QByteArray png = smallPng();
    dir.write("outside/secret.png", png.toStdString());
    dir.write("outside/secret.txt", "outside words");
    dir.write("outside/TXT.rtf", "{\\rtf1 outside text}");
    // An ASSERT inside a lambda leaves only the lambda. A failed link is recorded, but the test
    // goes on.
    auto link = [&](const std::string& target, const std::string& at) {
        ASSERT_EQ(::symlink(dir.file(target).c_str(), dir.file(at).c_str()), 0) << at;
    };
    // Four cases in order: a link to a picture, a link to a text file, a plain file reached
    // through a linked folder, and a real file of the package.
    const std::string text = "{\\rtf1 a{{\\NeXTGraphic img.png \\width20 \\height20}\xac}"
                             "b{{\\NeXTGraphic note.txt \\width20 \\height20}\xac}"
                             "c{{\\NeXTGraphic sub/secret.png \\width20 \\height20}\xac}"
                             "d{{\\NeXTGraphic own.png \\width20 \\height20}\xac}e}";
    dir.write("p.rtfd/TXT.rtf", text);
    dir.write("p.rtfd/own.png", png.toStdString());
    link("outside/secret.png", "p.rtfd/img.png");
    link("outside/secret.txt", "p.rtfd/note.txt");
    // Here the last part of sub/secret.png is an ordinary file and only the folder before it is a
    // link, so looking at the last part alone would not be enough.
    link("outside", "p.rtfd/sub");

    rt::Document d;
    ASSERT_TRUE(rt::ReadRTFD(q(dir.file("p.rtfd")), d));
    EXPECT_EQ(d.text, Utf8("a\ufffcb\ufffcc\ufffcd\ufffce"));
    ASSERT_EQ(d.attachments.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(d.attachments[size_t(i)].data.isEmpty()) << d.attachments[size_t(i)].fileName.toStdString();
    EXPECT_EQ(d.attachments[3].data, png);   // a real file of the package still reads

    // Saved again, nothing of the outside comes along.
    ASSERT_TRUE(rt::WriteRTFD(d, q(dir.file("copy.rtfd"))));
    for (const QString& f : QDir(q(dir.file("copy.rtfd"))).entryList(QDir::Files)) {
        const QByteArray bytes = QByteArray::fromStdString(dir.read("copy.rtfd/" + f.toStdString()));
        EXPECT_FALSE(bytes.contains("outside words")) << f.toStdString();
        // Besides the text, only the bytes of own.png may appear. An attachment without data must
        // not be written as an empty file, which would fail here.
        EXPECT_TRUE(f == "TXT.rtf" || bytes == png) << f.toStdString();
    }

    // The text itself as a link, and a pipe in an attachment's place, do not stop or fool the reader.
    ASSERT_TRUE(QDir().mkpath(q(dir.file("q.rtfd"))));
    // Opening a pipe for reading blocks until somebody opens it for writing, and nobody does here.
    // A reader that simply opened the attachment would hang the test.
    ASSERT_EQ(::mkfifo(dir.file("q.rtfd/fifo.png").c_str(), 0600), 0);
    link("outside/TXT.rtf", "q.rtfd/TXT.rtf");
    // A marker: a failed read must leave the caller's document as it was, through either entry
    // point.
    d.text = QStringLiteral("unchanged");
    EXPECT_FALSE(rt::ReadRTFD(q(dir.file("q.rtfd")), d));
    EXPECT_FALSE(rt::ReadDocumentFile(q(dir.file("q.rtfd")), d));
    EXPECT_EQ(d.text, QStringLiteral("unchanged"));
    ::unlink(dir.file("q.rtfd/TXT.rtf").c_str());
    // The link has been removed first, because opening this path for writing would follow it and
    // change outside/TXT.rtf.
    dir.write("q.rtfd/TXT.rtf", "{\\rtf1 x{{\\NeXTGraphic fifo.png \\width20 \\height20}\xac}y}");
    ASSERT_TRUE(rt::ReadRTFD(q(dir.file("q.rtfd")), d));
    ASSERT_EQ(d.attachments.size(), 1u);
    EXPECT_TRUE(d.attachments[0].data.isEmpty());
}

// An attachment over the limit is not read (a sparse file: its size costs no disk), and
// the reader says which one; the rest of the package is read.
TEST(Rtfd, AnAttachmentOverTheLimitIsLeftOutAndNamed) {
    vmtest::TempDir dir;
    dir.write("p.rtfd/TXT.rtf", "{\\rtf1 a{{\\NeXTGraphic huge.dat \\width20 \\height20}\xac}"
                                "b{{\\NeXTGraphic small.png \\width20 \\height20}\xac}c}");
    dir.write("p.rtfd/small.png", smallPng().toStdString());
    // truncate() needs an existing file, so an empty one is made and then stretched to one byte
    // more than the limit.
    dir.write("p.rtfd/huge.dat", "");
    ASSERT_EQ(::truncate(dir.file("p.rtfd/huge.dat").c_str(), rt::kMaxAttachmentBytes + 1), 0);
    rt::Document d;
    ASSERT_TRUE(rt::ReadRTFD(q(dir.file("p.rtfd")), d));
    EXPECT_EQ(d.text, Utf8("a\ufffcb\ufffcc"));
    ASSERT_EQ(d.attachments.size(), 2u);
    EXPECT_TRUE(d.attachments[0].data.isEmpty());
    EXPECT_EQ(d.attachments[1].data, smallPng());
    // One message for the one file left out; small.png must not be named. The message gives the
    // limit in words, so the "256 MB" below has to change together with kMaxAttachmentBytes.
    ASSERT_EQ(d.leftOut.size(), 1);
    EXPECT_TRUE(d.leftOut[0].contains(Utf8("「huge.dat」"))) << d.leftOut[0].toStdString();
    EXPECT_TRUE(d.leftOut[0].contains(Utf8("256 MB"))) << d.leftOut[0].toStdString();

    // A file the text names many times is read once and its bytes shared.
    std::string many = "{\\rtf1 ";
    for (int i = 0; i < 100; ++i) many += "{{\\NeXTGraphic small.png \\width20 \\height20}\xac}";
    dir.write("m.rtfd/TXT.rtf", many + "}");
    dir.write("m.rtfd/small.png", smallPng().toStdString());
    rt::Document shared;
    ASSERT_TRUE(rt::ReadRTFD(q(dir.file("m.rtfd")), shared));
    ASSERT_EQ(shared.attachments.size(), 100u);
    for (const rt::Attachment& a : shared.attachments) {
        ASSERT_EQ(a.data, smallPng());
        // Copies of a QByteArray share one buffer until one of them is changed, so equal pointers
        // show that the bytes are held once. constData() is used because it never detaches a copy.
        EXPECT_EQ(a.data.constData(), shared.attachments[0].data.constData());
    }

    // At the limit exactly, the file is read.
    rt::Document whole;
    // Shrinks the same file to 1 << 20 = 1,048,576 bytes. With nothing else changed, huge.dat is
    // now read in full and nothing is reported as left out.
    ASSERT_EQ(::truncate(dir.file("p.rtfd/huge.dat").c_str(), 1 << 20), 0);
    ASSERT_TRUE(rt::ReadRTFD(q(dir.file("p.rtfd")), whole));
    EXPECT_EQ(whole.attachments[0].data.size(), 1 << 20);
    EXPECT_TRUE(whole.leftOut.isEmpty());
}

// Many attachments of one name get names of their own, numbered in order, none taken twice,
// and never clashing with a later attachment's own name.
TEST(Rtfd, ManyAttachmentsOfOneNameAreNumbered) {
    vmtest::TempDir dir;
    std::vector<std::pair<QString, QByteArray>> files;
    // The data carries the running number, so a file on disk or an attachment read back can be
    // traced to its place in the list.
    for (int i = 0; i < 3000; ++i) files.push_back({Utf8("pic.png"), QByteArray("p") + QByteArray::number(i)});
    // The numbered copies reach this name first: the fifth pic.png, with data p4, becomes "pic
    // 5.png". This attachment therefore has to be given another name and still keep its own data.
    files.push_back({Utf8("pic 5.png"), QByteArray("own five")});
    files.push_back({QString(), QByteArray("unnamed one")});
    files.push_back({QString(), QByteArray("unnamed two")});
    const QString path = q(dir.file("many.rtfd"));
    ASSERT_TRUE(rt::WriteRTFD(withAttachments(files), path));
    const QStringList names = QDir(path).entryList(QDir::Files);
    // 3003 attachments and TXT.rtf make 3004 files; a smaller count would mean that one had
    // overwritten another.
    EXPECT_EQ(names.size(), qsizetype(files.size()) + 1);
    EXPECT_EQ(QByteArray::fromStdString(dir.read("many.rtfd/pic.png")), "p0");
    EXPECT_EQ(QByteArray::fromStdString(dir.read("many.rtfd/pic 2.png")), "p1");
    // The first copy keeps the plain name and numbering starts at 2, so copy i, counted from 0, is
    // "pic i+1.png": data p2999 is in "pic 3000.png".
    EXPECT_EQ(QByteArray::fromStdString(dir.read("many.rtfd/pic 3000.png")), "p2999");
    // Attachments without a name get a default one, numbered by the same rule.
    EXPECT_TRUE(names.contains("Attachment.dat") && names.contains("Attachment 2.dat"));
    rt::Document back;
    ASSERT_TRUE(rt::ReadRTFD(path, back));
    ASSERT_EQ(back.attachments.size(), files.size());
    QSet<QString> seen;
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(back.attachments[i].data, files[i].second) << i;
        seen.insert(back.attachments[i].fileName);
    }
    EXPECT_EQ(seen.size(), qsizetype(files.size()));
}

TEST(Rtfd, ReplacesAnOldPackageWhole) {
    vmtest::TempDir dir;
    const QString path = q(dir.file("doc.rtfd"));
    const QByteArray png = smallPng();
    ASSERT_TRUE(rt::WriteRTFD(withAttachments({{Utf8("old.png"), png}, {Utf8("old2.png"), png}}), path));
    ASSERT_TRUE(rt::WriteRTFD(withAttachments({{Utf8("new.png"), png}}), path));
    // The sort is by character code, with capitals before small letters, so TXT.rtf comes before
    // new.png.
    EXPECT_EQ(QDir(path).entryList(QDir::Files, QDir::Name), (QStringList{QStringLiteral("TXT.rtf"), QStringLiteral("new.png")}));
    // nothing of the work is left beside it
    EXPECT_EQ(QDir(q(dir.path())).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("doc.rtfd")});
}

// A package saved through a link is the linked package, replaced; the link stays, as for files.
TEST(Rtfd, WritingThroughALinkReplacesTheLinkedPackage) {
    vmtest::TempDir dir;
    const QByteArray png = smallPng();
    ASSERT_TRUE(QDir().mkpath(q(dir.file("real"))));
    const QString real = q(dir.file("real/doc.rtfd"));
    ASSERT_TRUE(rt::WriteRTFD(withAttachments({{Utf8("old.png"), png}}), real));
    // One link holds a full path and the other a relative one, which counts from the folder of the
    // link and not from the working directory.
    for (const char* target : {"real/doc.rtfd", "../real/doc.rtfd"}) {
        SCOPED_TRACE(target);
        ASSERT_TRUE(QDir().mkpath(q(dir.file("links"))));
        const std::string link = dir.file("links/doc.rtfd");
        ::unlink(link.c_str());
        // rfind("../", 0) == 0 asks whether the target starts with "../"; if so it is stored as it
        // stands, otherwise dir.file() completes it. The temporary string lives until the end of
        // the statement, so its c_str() is still valid in the call.
        ASSERT_EQ(::symlink(std::string(target).rfind("../", 0) == 0 ? target : dir.file(target).c_str(), link.c_str()), 0);
        ASSERT_TRUE(rt::WriteRTFD(withAttachments({{Utf8("new.png"), png}}), q(link)));
        struct stat st;
        // lstat() describes the link itself. stat() would follow it and report a folder in either
        // case.
        ASSERT_EQ(::lstat(link.c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced";
        EXPECT_EQ(QDir(real).entryList(QDir::Files, QDir::Name), (QStringList{QStringLiteral("TXT.rtf"), QStringLiteral("new.png")}));
        // Both folders are listed, since work files could be left beside the real package or
        // beside the link.
        EXPECT_EQ(QDir(q(dir.file("real"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("doc.rtfd")});
        EXPECT_EQ(QDir(q(dir.file("links"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("doc.rtfd")});
        // Puts the old content back, so the next round can again tell a replaced package from an
        // untouched one.
        ASSERT_TRUE(rt::WriteRTFD(withAttachments({{Utf8("old.png"), png}}), real));
    }
}

TEST(Rtfd, FailedWriteLeavesTheOldPackage) {
    vmtest::TempDir dir;
    const QString path = q(dir.file("doc.rtfd"));
    const QByteArray png = smallPng();
    ASSERT_TRUE(rt::WriteRTFD(withAttachments({{Utf8("old.png"), png}}), path));
    const QByteArray oldText = QByteArray::fromStdString(dir.read("doc.rtfd/TXT.rtf"));
    // Fails once at the text and once at the second picture, so the package is broken off at
    // different points of the work.
    for (const char* failAt : {"TXT.rtf", "b.png"}) {
        // A static variable can be used in a lambda without being captured, so the hook needs no
        // captures and refers to nothing that ends with the loop.
        static QString failName;
        failName = QString::fromLatin1(failAt);
        rt::detail::rtfdWriteHook = [](const QString& name) { return name != failName; };
        QString error;
        EXPECT_FALSE(rt::WriteRTFD(withAttachments({{Utf8("a.png"), png}, {Utf8("b.png"), png}}), path, &error));
        // The hook is global and would make later writes fail too. The check before it is an
        // EXPECT, which does not leave the test, so this line is reached even if that check fails.
        rt::detail::rtfdWriteHook = nullptr;
        EXPECT_FALSE(error.isEmpty());
        // The old text must be the same byte for byte, and the listings below show that neither
        // new pictures nor work files remain.
        EXPECT_EQ(QByteArray::fromStdString(dir.read("doc.rtfd/TXT.rtf")), oldText);
        EXPECT_EQ(QDir(path).entryList(QDir::Files, QDir::Name), (QStringList{QStringLiteral("TXT.rtf"), QStringLiteral("old.png")}));
        EXPECT_EQ(QDir(q(dir.path())).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("doc.rtfd")});
    }
    // The parent folder does not exist; the write has to report failure.
    EXPECT_FALSE(rt::WriteRTFD(withAttachments({}), q(dir.file("no/such/folder/x.rtfd"))));
}

TEST(Rtfd, ReadDocumentFileTakesPackagesAndRtfOnly) {
    vmtest::TempDir dir;
    dir.write("a.rtf", "{\\rtf1 plain rtf}");
    dir.write("b.txt", "just text");
    dir.write("empty.rtf", "");
    dir.write("folder/readme.txt", "x");
    ASSERT_TRUE(rt::WriteRTFD(withAttachments({}), q(dir.file("c.rtfd"))));
    rt::Document d;
    EXPECT_TRUE(rt::ReadDocumentFile(q(dir.file("a.rtf")), d));
    EXPECT_EQ(d.text, Utf8("plain rtf"));
    EXPECT_TRUE(rt::ReadDocumentFile(q(dir.file("c.rtfd")), d));
    EXPECT_EQ(d.text, Utf8("start end"));
    // Four ways to fail: a file that is not RTF, an empty file, a folder without TXT.rtf, and a
    // path that does not exist. Each must give an error text and leave the document alone.
    for (const char* bad : {"b.txt", "empty.rtf", "folder", "missing.rtf"}) {
        // Set again in each round, so that every case is checked for itself.
        d.text = QStringLiteral("unchanged");
        QString error;
        EXPECT_FALSE(rt::ReadDocumentFile(q(dir.file(bad)), d, &error)) << bad;
        EXPECT_FALSE(error.isEmpty()) << bad;
        EXPECT_EQ(d.text, QStringLiteral("unchanged")) << bad;
    }
}

} // namespace
