// The textutil stand-in as the shell runs it.
#include "platform/richtext/RtfReader.h"
#include "tests/platform/richtext/RichTextTestSupport.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace rttest;

namespace {

// Starts the converter as a separate process and judges it by what a shell would see: the exit
// code, stderr and the files left behind. Each test fills a temporary directory, hands an argument
// list to the process helper and reads the results back from that directory. Successful
// conversions, failing ones and a package with awkward attachments are covered in turn.
struct Result {
    int exit;
    QString err;
};

Result run(const QStringList& args) {
    QProcess p;
    p.setProgram(QStringLiteral(VM_TEXTUTIL));
    // The arguments go over as a list with no shell in between, so a name with spaces, quotes or
    // $HOME arrives whole as one argument.
    p.setArguments(args);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));   // it needs no display at all
    p.setProcessEnvironment(env);
    p.start();
    // waitForFinished also returns false when the program could not be started, so that case reads
    // "timeout" too.
    if (!p.waitForFinished(30000)) return {-1, QStringLiteral("timeout")};
    // exitCode means something only after a normal exit; a crash is turned into -1.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardError())};
}

QString q(const std::string& s) { return QString::fromStdString(s); }

TEST(Textutil, ConvertsToEveryFormat) {
    VM_NEEDS_TESTDATA();
    vmtest::TempDir dir;
    // names the shell would otherwise take apart
    const std::string in = dir.file("in put $HOME; 'x' \"y\".rtf");
    QFile::copy(q(vmtest::TestData("rtf/cocoa/textedit-selftest.rtf")), q(in));
    const struct { const char* format; const char* out; const char* expect; } cases[] = {
        {"html", "out file.html", "<a href=\"http://www.apple.com\">"},
        {"txt", "out.txt", "ΑΒΓΔΕΖαβγδεζ"},
        {"rtf", "out.rtf", "{\\rtf1"},
    };
    for (const auto& c : cases) {
        const Result r = run({QStringLiteral("-convert"), QString::fromLatin1(c.format), q(in), QStringLiteral("-output"), q(dir.file(c.out))});
        EXPECT_EQ(r.exit, 0) << c.format << ": " << r.err.toStdString();
        // Decoded as UTF-8 first, so the Greek letters are compared as characters.
        EXPECT_TRUE(QString::fromUtf8(QByteArray::fromStdString(dir.read(c.out))).contains(Utf8(c.expect))) << c.format;
    }
    const Result r = run({QStringLiteral("-convert"), QStringLiteral("rtfd"), q(vmtest::TestData("rtf/rtfd/pocketguide.rtfd")),
                          QStringLiteral("-output"), q(dir.file("copy.rtfd"))});
    EXPECT_EQ(r.exit, 0) << r.err.toStdString();
    // An rtfd result is a directory, and the picture must be copied into it beside the text.
    EXPECT_TRUE(dir.exists("copy.rtfd/rtfpocketguide.jpeg"));
    // without -output the result goes beside the input
    dir.write("plain.rtf", "{\\rtf1 beside}");
    EXPECT_EQ(run({QStringLiteral("-convert"), QStringLiteral("txt"), q(dir.file("plain.rtf"))}).exit, 0);
    EXPECT_EQ(dir.read("plain.txt"), "beside");
}

TEST(Textutil, FailuresExitNonZeroWithAMessage) {
    vmtest::TempDir dir;
    dir.write("ok.rtf", "{\\rtf1 fine}");
    dir.write("not.rtf", "plain words");
    dir.write("old.html", "old contents");
    const QString ok = q(dir.file("ok.rtf"));
    // The "not rtf" case aims at old.html, which already exists, so that the check after the loop
    // can tell whether a failure touched it.
    const struct { const char* name; QStringList args; } cases[] = {
        {"missing input", {"-convert", "html", q(dir.file("missing.rtf")), "-output", q(dir.file("o.html"))}},
        {"not rtf", {"-convert", "html", q(dir.file("not.rtf")), "-output", q(dir.file("old.html"))}},
        {"unwritable output", {"-convert", "html", ok, "-output", q(dir.file("no/such/dir/o.html"))}},
        {"unknown format", {"-convert", "docx", ok, "-output", q(dir.file("o.docx"))}},
        {"no input", {"-convert", "html"}},
        {"no format", {ok}},
        {"unknown option", {"-frobnicate", "-convert", "html", ok}},
    };
    for (const auto& c : cases) {
        const Result r = run(c.args);
        EXPECT_NE(r.exit, 0) << c.name;
        EXPECT_FALSE(r.err.trimmed().isEmpty()) << c.name;
    }
    EXPECT_EQ(dir.read("old.html"), "old contents");   // a failed conversion leaves the old file
    // o.html is the target of the missing input case: nothing may be created there, not even an
    // empty file.
    EXPECT_FALSE(dir.exists("o.html"));
}

} // namespace

namespace {

// The converter reads a package as the window does: a linked file is not brought along,
// an attachment over the limit is not read and is named on stderr, and the rest converts.
TEST(Textutil, HostilePackageBringsNothingAlong) {
    vmtest::TempDir dir;
    dir.write("outside.txt", "words from outside");
    // The brace after \xac ends the hex escape; a hex digit there, such as the c that follows,
    // would be read as part of it.
    dir.write("p.rtfd/TXT.rtf", "{\\rtf1 a{{\\NeXTGraphic note.txt \\width20 \\height20}\xac}"
                                "b{{\\NeXTGraphic huge.dat \\width20 \\height20}\xac}c}");
    // Asserted, because without the link the checks for outside text would prove nothing.
    ASSERT_EQ(::symlink(dir.file("outside.txt").c_str(), dir.file("p.rtfd/note.txt").c_str()), 0);
    dir.write("p.rtfd/huge.dat", "");
    // truncate needs an existing file, hence the empty write before it. It extends the file to
    // 268,435,457 bytes, one past 256 MiB, without writing them out.
    ASSERT_EQ(::truncate(dir.file("p.rtfd/huge.dat").c_str(), (qint64(256) << 20) + 1), 0);
    for (const char* format : {"html", "rtfd"}) {
        const std::string out = std::string("out.") + format;
        const Result r = run({QStringLiteral("-convert"), QString::fromLatin1(format), q(dir.file("p.rtfd")),
                              QStringLiteral("-output"), q(dir.file(out))});
        EXPECT_EQ(r.exit, 0) << format << ": " << r.err.toStdString();
        // Leaving an attachment out is a warning: the exit code stays 0 and stderr names the file.
        EXPECT_TRUE(r.err.contains(Utf8("「huge.dat」"))) << r.err.toStdString();
        // The html result is a file, so its contents are taken; the rtfd result is a directory, so
        // its file names are joined instead.
        const QString written = QDir(q(dir.file(out))).exists()
            ? QDir(q(dir.file(out))).entryList(QDir::Files).join(u',')
            : QString::fromStdString(dir.read(out));
        EXPECT_FALSE(written.contains(QStringLiteral("words from outside"))) << format;
        if (std::string(format) == "rtfd") {
            // QDir::Files also lists links to files, so note.txt would show up here whether it was
            // copied or linked again.
            EXPECT_EQ(QDir(q(dir.file(out))).entryList(QDir::Files), QStringList{QStringLiteral("TXT.rtf")});
        }
    }
}

} // namespace
