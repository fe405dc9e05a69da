// Damaged RTF: the reader ends quickly with what it could read, and the
// writers take whatever it gives.
#include "platform/richtext/HtmlWriter.h"
#include "platform/richtext/PlainText.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/TextDocumentBridge.h"
#include "tests/platform/richtext/RichTextTestSupport.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <random>

using namespace rttest;

namespace {

// Feeds damaged RTF to the reader and passes the result through the writers. exercise() does this
// for all the tests here and returns an empty string if nothing broke, or else a text that says
// what did. The input is files cut short, small handwritten fragments, random edits of good files,
// and stored inputs from earlier fuzz runs; the fragments and stored inputs also have a limit of
// three seconds each. kSeeds names the files that the truncation test cuts and that the random
// edits start from when the test data is present.
const char* const kSeeds[] = {
    "cocoa/textedit-selftest.rtf", "cocoa/textedit-list.rtf", "word/word-ja-ms932-uc2.rtf",
    "word/pict-pngblip.rtf", "other/libreoffice-lists.rtf", "other/unicode-uc-edge.rtf",
    "rtfd/pocketguide.rtfd/TXT.rtf", "word/word-uc-skip-doubling.rtf",
};

// Reads, checks the model, and runs every writer over the result.
std::string exercise(const QByteArray& data, bool withQt = false) {
    rt::Document d;
    // Refusing the input is an accepted outcome and counts as a pass. A test that needs the text
    // must call ReadRTF() itself and assert on it.
    if (!rt::ReadRTF(data, d)) return {};
    // Checked before any writer runs, so that a broken model is reported as such and not as a
    // fault in a writer.
    std::string broken = Invariants(d);
    if (!broken.empty()) return broken;
    const QByteArray rtf = rt::WriteRTF(d);
    rt::Document back;
    if (!rt::ReadRTF(rtf, back)) return "our own RTF does not read back";
    // attachments that plain RTF cannot hold (missing files, unknown kinds) are left out;
    // what could not be decoded stays U+FFFD
    if (QString(back.text).remove(QChar(0xFFFC)) != QString(d.text).remove(QChar(0xFFFC)))
        return "text changed through write and read";
    // The results are dropped: these calls only have to return without crashing or hanging.
    rt::ToHTML(d);
    rt::ToPlainText(d);
    if (withQt) {
        QTextDocument q;
        rt::ToQTextDocument(d, q);
        rt::Document fromQt = rt::FromQTextDocument(q);
        broken = Invariants(fromQt);
        if (!broken.empty()) return "from QTextDocument: " + broken;
    }
    return {};
}

TEST(RtfMalformed, TruncatedFilesGivePartialDocuments) {
    VM_NEEDS_TESTDATA();
    for (const char* name : kSeeds) {
        const QByteArray full = ReadTestFile(name);
        for (double cut : {0.1, 0.25, 0.5, 0.75, 0.9, 0.99}) {
            const QByteArray part = full.left(qsizetype(full.size() * cut));
            EXPECT_EQ(exercise(part, true), "") << name << " cut at " << cut;
        }
    }
    rt::Document d;
    // The input ends inside two open groups. The text read so far is kept, and so is the bold of
    // the unfinished word.
    ASSERT_TRUE(rt::ReadRTF(QByteArray("{\\rtf1 Hello {\\b wor"), d));
    EXPECT_EQ(d.text, Utf8("Hello wor"));
    EXPECT_TRUE(CharAt(d, Utf8("wor")).bold);
}

TEST(RtfMalformed, BadInputsFinishFast) {
    // A reader that calls itself for each group could run out of stack at this depth. The braces
    // balance, so the text after them still belongs to the document, which is checked at the end
    // of this test.
    const QByteArray deep = "{\\rtf1 " + QByteArray(200000, '{') + "deep" + QByteArray(200000, '}') + " after}";
    const QByteArray deepUnclosed = "{\\rtf1 " + QByteArray(500000, '{') + "x";
    const QByteArray manyGroups = "{\\rtf1 " + QByteArray("{\\b x}").repeated(100000) + "}";
    const QByteArray longWord = "{\\rtf1 \\" + QByteArray(100000, 'a') + "123456789012345678901234567890 x}";
    // The row with nul bytes passes its length, 14, because a QByteArray made from a plain literal
    // would stop at the first zero byte.
    const struct { const char* name; QByteArray data; } cases[] = {
        {"unbalanced close", "{\\rtf1 a}}}}} b}"},
        {"unbalanced open", "{\\rtf1 {{{{ a"},
        {"invalid hex", "{\\rtf1 \\'zz\\'4\\'\\'g1 ok\\'"},
        {"lone lead byte", "{\\rtf1\\ansicpg932 \\'82}"},
        {"huge bin", "{\\rtf1 {\\pict\\bin999999999999 abc}}"},
        {"negative bin", "{\\rtf1 \\bin-5 abc}"},
        {"bin in text", "{\\rtf1 a\\bin3 {}\\b}"},
        {"huge numbers", "{\\rtf1 \\fs99999999999\\li-99999999999\\u99999999999 \\uc99999 x\\cf123456 y}"},
        {"bad colour index", "{\\rtf1{\\colortbl;}\\cf5\\cb-1\\highlight9 x}"},
        {"list without table", "{\\rtf1\\ls99\\ilvl42 a\\par b}"},
        {"cells without rows", "{\\rtf1 \\cell\\cell\\nestcell\\row\\nestrow\\itap64\\intbl x\\cell}"},
        {"row before cells", "{\\rtf1 \\row\\nestrow\\trowd\\cellx100 x}"},
        {"field without result", "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"u}}x}"},
        {"nested fields", "{\\rtf1 {\\field{\\*\\fldinst{HYPERLINK a}}{\\fldrslt {\\field{\\*\\fldinst{HYPERLINK b}}{\\fldrslt x}}}}}"},
        {"picture without data", "{\\rtf1 {\\pict\\pngblip\\picwgoal0\\pichgoal-5 zz}}"},
        {"odd hex picture", "{\\rtf1 {\\pict\\jpegblip ffd8f}}"},
        {"next graphic unnamed", "{\\rtf1 {{\\NeXTGraphic \\width-1 \\height99999999}x}}"},
        {"nul bytes", QByteArray("{\\rtf1 a\0b\\\0c}", 14)},
        {"star alone", "{\\rtf1 \\*\\*\\* x {\\*} y}"},
        {"deep nesting", deep},
        {"deep unclosed", deepUnclosed},
        {"many groups", manyGroups},
        {"long control word", longWord},
        {"only backslash", "{\\rtf1\\"},
    };
    for (const auto& c : cases) {
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(exercise(c.data), "") << c.name;
        // The time covers the whole round: reading, writing, reading again and the HTML and plain
        // text output.
        EXPECT_LT(t.elapsed(), 3000) << c.name;
    }
    rt::Document d;
    ASSERT_TRUE(rt::ReadRTF(deep, d));
    EXPECT_EQ(d.text, Utf8("deep after"));
}

// A bounded, repeatable fuzz run over mutations of the own fixtures and the third-party files.
TEST(RtfMalformed, MiniFuzz) {
    // The own fixtures are there without the test data, so the run has something to mutate either
    // way.
    std::vector<QByteArray> seeds = OwnFixtures();
    if (vmtest::HaveTestData())
        for (const char* name : kSeeds) seeds.push_back(ReadTestFile(name));
    // The seed is fixed, so the generator gives the same numbers each time. Only how many runs fit
    // into the time limit depends on the machine.
    std::mt19937 rng(20240611);
    const char tokens[][12] = {"{", "}", "\\", "\\'", "\\u", "\\uc2", "\\bin4 ", "\\par", "\\cell", "\\row", "{\\*",
                               "\\pict", "\\'82", "\\ls1", "\\itap3", "\\nestcell", "\\fldrslt", "\\f9", "-", "0"};
    QElapsedTimer clock;
    clock.start();
    int runs = 0;
    // Ends after 30000 runs or 15 seconds, whichever comes first.
    while (runs < 30000 && clock.elapsed() < 15000) {
        QByteArray data = seeds[rng() % seeds.size()];
        const int edits = 1 + int(rng() % 8);
        // An edit can remove all the bytes, and the modulo in the next line would then divide by
        // zero, hence the check for empty data before each edit.
        for (int e = 0; e < edits && !data.isEmpty(); ++e) {
            const qsizetype pos = qsizetype(rng() % uint32_t(data.size()));
            switch (rng() % 5) {
            case 0: data[pos] = char(rng() & 0xFF); break;
            case 1: data.insert(pos, tokens[rng() % (sizeof tokens / sizeof tokens[0])]); break;
            case 2: data.remove(pos, qsizetype(rng() % 64)); break;
            case 3: data.insert(pos, data.mid(qsizetype(rng() % uint32_t(data.size())), qsizetype(rng() % 128))); break;
            // Keeps at least one byte, since pos can be 0.
            case 4: data.truncate(pos + 1); break;
            }
        }
        // The trip through QTextDocument is made on one run in fifty, starting with the first.
        const std::string broken = exercise(data, runs % 50 == 0);
        ASSERT_EQ(broken, "") << "run " << runs << ": " << data.left(400).toStdString();
        ++runs;
    }
    // Fails if the time ran out after so few runs that the test proved little.
    EXPECT_GT(runs, 100);
}

// Inputs the fuzz runs found (crashes, time-outs, blown memory) are kept under
// fuzz/regressions and must stay harmless.
TEST(RtfMalformed, FuzzRegressionsStayHarmless) {
    // These files lie in the source tree, not in the shared test data, so this test has no
    // condition for skipping.
    QDirIterator it(QStringLiteral(VM_SOURCE_DIR "/fuzz/regressions"), QDir::Files);
    int count = 0;
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(exercise(f.readAll(), true), "") << f.fileName().toStdString();
        EXPECT_LT(t.elapsed(), 3000) << f.fileName().toStdString();
        ++count;
    }
    // Without this, a missing or empty folder would let the test pass with nothing read.
    EXPECT_GT(count, 0);
}

} // namespace
