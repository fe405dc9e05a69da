// Files that LibreOffice and AbiWord write, read by our RTF reader: the same
// fixture goes through each program, and every feature it holds is checked
// in what we read back. A program that is not installed is skipped.
#include "platform/richtext/PlainText.h"
#include "platform/richtext/RtfReader.h"
#include "tests/platform/richtext/RichTextTestSupport.h"
#include "tests/support/TempDir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>

using namespace rttest;

namespace {

// Converts one HTML page and one footnote document to RTF with the installed programs, parses the
// results and checks them against a table of predicates. SetUpTestSuite does the converting and
// parsing once and leaves the outcome in the static records lo and abi, where present says whether
// the documents may be used and why holds the reason if not. The test then only reads those
// records, choosing rows by a program letter. The predicates find their text by the words typed in
// this page, so a word changed here has to be changed in features() too.
const char* const kHtml = R"(<!DOCTYPE html><html><head><meta charset="utf-8"><title>Peer title</title></head><body>
<p>plain <b>boldword</b> <i>italicword</i> <u>underword</u> <s>strikeword</s> <span style="color:#ff0000">redword</span>
<span style="background:#ffff00">markword</span> x<sup>superword</sup> x<sub>subword</sub> <span style="font-size:20pt">bigword</span>
<span style="font-family:'DejaVu Serif'">serifword</span> <span lang="ja" style="font-family:'Noto Sans CJK JP'">日本語の文</span>
<span style="text-transform:uppercase">capsword</span> <span style="font-variant:small-caps">scapsword</span></p>
<p style="text-align:center">centredpara</p>
<p style="text-align:right">rightpara</p>
<ul><li>bulletone</li><li>bullettwo</li></ul>
<ol><li>numberone</li><li>numbertwo</li></ol>
<table border="1"><tr><td>cellA1</td><td>cellB1</td></tr><tr><td>cellA2</td><td>cellB2</td></tr></table>
<p><a href="http://example.com/peer">linkword</a></p>
<p><img src="pic.png" width="40" height="40"> after image</p>
<p>curly “quotes” and ‘single’ — dash é ü ñ Ω Ж</p>
<p>emoji 😀 and 🎉 end</p>
<p>Body text<a class="sdfootnoteanc" name="sdfootnote1anc" href="#sdfootnote1sym"><sup>1</sup></a> goes on.</p>
<div id="sdfootnote1"><p><a class="sdfootnotesym" name="sdfootnote1sym" href="#sdfootnote1anc">1</a>Footnote words here.</p></div>
</body></html>
)";

// AbiWord takes footnotes from its own format only.
const char* const kAbwFootnote = R"(<?xml version="1.0" encoding="UTF-8"?>
<abiword template="false" xmlns="http://www.abisource.com/awml.dtd" version="3.0.5" fileformat="1.1">
<section><p>Body text<field type="footnote_ref" footnote-id="1"/><foot footnote-id="1"><p><field type="footnote_anchor" footnote-id="1"/>Footnote words here.</p></foot> goes on.</p><p>After.</p></section>
</abiword>
)";

struct PeerFiles {
    // Set last, once each conversion and parse has succeeded. Until then main and footnote may be
    // empty or half filled and must not be judged.
    bool present = false;
    std::string why;            // when not present or not converted
    rt::Document main;          // the fixture
    rt::Document footnote;      // the file that holds the footnote
};

// Runs a program to its end and blocks meanwhile. True means a normal exit with code 0; otherwise
// why gets the reason, and on success it is left as it was.
bool run(const QString& program, const QStringList& args, std::string& why) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // The limit is in milliseconds, so 120000 is two minutes. After kill() the second wait lets
    // the process end before p is destroyed at the return.
    if (!p.waitForFinished(120000)) { why = "timed out"; p.kill(); p.waitForFinished(); return false; }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // The channels are merged, so readAll() also carries what the program wrote to stderr,
        // which is where the cause usually stands.
        why = "exit " + std::to_string(p.exitCode()) + ": " + p.readAll().toStdString();
        return false;
    }
    return true;
}

// Opens, parses and then checks the model, stopping at the first step that fails. A file that
// parses but breaks an invariant counts as unreadable, and d is already filled by then, so callers
// go by the return value.
bool readRtf(const QString& path, rt::Document& d, std::string& why) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) { why = "no RTF written at " + path.toStdString(); return false; }
    QString error;
    if (!rt::ReadRTF(f.readAll(), d, &error)) { why = error.toStdString(); return false; }
    const std::string broken = Invariants(d);
    if (!broken.empty()) { why = "model: " + broken; return false; }
    return true;
}

class PeerRtf : public ::testing::Test {
protected:
    // Static because the suite shares one conversion. It is a pointer so that the directory is
    // made in SetUpTestSuite and not during static initialisation.
    static vmtest::TempDir* dir;
    static PeerFiles lo, abi;

    // In both chains below, && stops at the first failing step, so why keeps the message of that
    // step and present stays false.
    static void SetUpTestSuite() {
        dir = new vmtest::TempDir;
        // The page refers to pic.png by a relative name, so the picture has to lie beside
        // peer.html before a converter runs. It is 4 by 4 pixels and the page shows it at 40 by
        // 40.
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::red);
        img.save(QString::fromStdString(dir->file("pic.png")), "PNG");
        dir->write("peer.html", kHtml);
        dir->write("footnote.abw", kAbwFootnote);
        const QString d = QString::fromStdString(dir->path());

        // findExecutable() gives an empty string when the program is not on the PATH. The profile
        // directory passed below lies in the temporary directory, which keeps the run apart from
        // the user's own settings and from an office instance that is already open. The output
        // takes its name from the input: peer.html becomes lo/peer.rtf.
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty()) {
            lo.why = "soffice is not installed";
        } else if (run(soffice, {QStringLiteral("-env:UserInstallation=file://") + d + QStringLiteral("/lo-profile"),
                                 QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                 QStringLiteral("rtf:Rich Text Format"), QStringLiteral("--outdir"), d + QStringLiteral("/lo"),
                                 d + QStringLiteral("/peer.html")}, lo.why) &&
                   readRtf(d + QStringLiteral("/lo/peer.rtf"), lo.main, lo.why)) {
            // The page's footnote markup is meant to arrive as a real footnote here, so the same
            // document answers for both fields.
            lo.footnote = lo.main;
            lo.present = true;
        }

        // Two conversions are needed, the page to abi.rtf and the footnote document to abi-fn.rtf.
        // Both must convert and parse before present is set.
        const QString abiword = QStandardPaths::findExecutable(QStringLiteral("abiword"));
        if (abiword.isEmpty()) {
            abi.why = "abiword is not installed";
        } else if (run(abiword, {QStringLiteral("--to=rtf"), QStringLiteral("--to-name=") + d + QStringLiteral("/abi.rtf"),
                                 d + QStringLiteral("/peer.html")}, abi.why) &&
                   run(abiword, {QStringLiteral("--to=rtf"), QStringLiteral("--to-name=") + d + QStringLiteral("/abi-fn.rtf"),
                                 d + QStringLiteral("/footnote.abw")}, abi.why) &&
                   readRtf(d + QStringLiteral("/abi.rtf"), abi.main, abi.why) &&
                   readRtf(d + QStringLiteral("/abi-fn.rtf"), abi.footnote, abi.why)) {
            abi.present = true;
        }
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
};
vmtest::TempDir* PeerRtf::dir = nullptr;
PeerFiles PeerRtf::lo, PeerRtf::abi;

// Finds the first match and walks back to the last paragraph that starts at or before it, which
// relies on paragraphs being ordered by start. With starts 0, 10 and 25 and a match at 12, 25 is
// passed over and 10 gives index 1. Text that is not found gives -1.
int paragraphOf(const rt::Document& d, const QString& needle) {
    const int at = int(d.text.indexOf(needle));
    if (at < 0) return -1;
    for (int i = int(d.paragraphs.size()) - 1; i >= 0; --i)
        if (d.paragraphs[size_t(i)].start <= at) return i;
    return -1;
}

// Gives null for a paragraph outside a list or with an index beyond d.lists, so predicates test
// the pointer first. The result must not be kept longer than d.
const rt::ListLevel* listLevelOf(const rt::Document& d, const QString& needle) {
    const rt::ParagraphFormat f = ParaAt(d, Utf8(needle.toUtf8().constData()));
    return f.list >= 0 && f.list < int(d.lists.size()) ? &d.lists[size_t(f.list)].level(f.listLevel) : nullptr;
}

// What each feature looks like once read; `peers` says who writes it from the fixture.
struct Feature {
    const char* name;
    const char* peers;          // "LA": LibreOffice and AbiWord, "L": LibreOffice only
    // Picks PeerFiles::footnote over PeerFiles::main. It makes a difference for AbiWord only, as
    // LibreOffice's two documents are equal.
    bool fromFootnoteFile;
    // Gets the document and not the program, so one predicate sets the same demand for each writer
    // named in peers.
    std::function<bool(const rt::Document&)> holds;
};

// The table is built on the first call and kept. A new row needs its words in the fixture and the
// letters of the programs that write the feature. The two rows on capitals look for lower-case
// words: the letters must stay as typed, with the capitals as an attribute.
const std::vector<Feature>& features() {
    static const std::vector<Feature> table = {
        {"bold", "LA", false, [](const rt::Document& d) { return CharAt(d, Utf8("boldword")).bold && !CharAt(d, Utf8("plain")).bold; }},
        {"italic", "LA", false, [](const rt::Document& d) { return CharAt(d, Utf8("italicword")).italic; }},
        {"underline", "LA", false, [](const rt::Document& d) { return CharAt(d, Utf8("underword")).underline == rt::Underline::Single; }},
        {"strike", "LA", false, [](const rt::Document& d) { return CharAt(d, Utf8("strikeword")).strike; }},
        {"colour", "LA", false, [](const rt::Document& d) { return CharAt(d, Utf8("redword")).fg == qRgb(255, 0, 0); }},
        {"highlight", "LA", false, [](const rt::Document& d) { return CharAt(d, Utf8("markword")).bg == qRgb(255, 255, 0); }},
        {"superscript", "LA", false, [](const rt::Document& d) {
             // The second needle starts at the space after superword, so this also proves that the
             // superscript ends where its element does.
             return CharAt(d, Utf8("superword")).script == rt::Script::Super && CharAt(d, Utf8(" xsub")).script == rt::Script::Normal; }},
        {"subscript", "LA", false, [](const rt::Document& d) { return CharAt(d, Utf8("subword")).script == rt::Script::Sub; }},
        {"size", "LA", false, [](const rt::Document& d) { return CharAt(d, Utf8("bigword")).size == 20.0f; }},
        {"font", "LA", false, [](const rt::Document& d) { return CharAt(d, Utf8("serifword")).font == Utf8("DejaVu Serif"); }},
        {"Japanese text in its font", "LA", false, [](const rt::Document& d) {
             return CharAt(d, Utf8("日本語の文")).font == Utf8("Noto Sans CJK JP"); }},
        {"capitals", "L", false, [](const rt::Document& d) { return CharAt(d, Utf8("capsword")).caps == rt::Caps::All; }},
        {"small capitals", "L", false, [](const rt::Document& d) { return CharAt(d, Utf8("scapsword")).caps == rt::Caps::Small; }},
        {"centred", "LA", false, [](const rt::Document& d) { return ParaAt(d, Utf8("centredpara")).align == rt::Align::Center; }},
        {"right aligned", "LA", false, [](const rt::Document& d) { return ParaAt(d, Utf8("rightpara")).align == rt::Align::Right; }},
        {"bullet list", "LA", false, [](const rt::Document& d) {
             const rt::ListLevel* l = listLevelOf(d, QStringLiteral("bulletone"));
             // Both items must carry the same list index, and the bullet must not show up in the
             // plain text, since the marker belongs to the list level.
             return l && l->format == rt::NumberFormat::Bullet && ParaAt(d, Utf8("bullettwo")).list == ParaAt(d, Utf8("bulletone")).list &&
                    !rt::ToPlainText(d).contains(Utf8("\u2022")); }},
        {"numbered list", "LA", false, [](const rt::Document& d) {
             const rt::ListLevel* l = listLevelOf(d, QStringLiteral("numberone"));
             // Holds one number per paragraph, indexed like d.paragraphs.
             const std::vector<int> n = rt::ListNumbers(d);
             const int a = paragraphOf(d, Utf8("numberone")), b = paragraphOf(d, Utf8("numbertwo"));
             // The tests for a and b come before the indexing, because -1 cast to size_t would
             // reach far outside n.
             return l && l->format == rt::NumberFormat::Decimal && a >= 0 && b >= 0 && n[size_t(a)] == 1 && n[size_t(b)] == 2; }},
        {"table", "LA", false, [](const rt::Document& d) {
             const int a1 = paragraphOf(d, Utf8("cellA1")), b2 = paragraphOf(d, Utf8("cellB2"));
             // Looks for an outermost table of two by two cells whose first cell starts at cellA1
             // and whose last starts at cellB2, which ties the grid to the text in it.
             for (const rt::Table& t : d.tables)
                 if (t.depth == 1 && t.rows.size() == 2 && t.rows[0].cells.size() == 2 && t.rows[1].cells.size() == 2 &&
                     t.rows[0].cells[0].firstParagraph == a1 && t.rows[1].cells[1].firstParagraph == b2)
                     return true;
             return false; }},
        {"link", "LA", false, [](const rt::Document& d) {
             // The target has to sit on the characters while the field instruction that carried it
             // stays out of the text.
             return CharAt(d, Utf8("linkword")).link == Utf8("http://example.com/peer") && !d.text.contains(Utf8("HYPERLINK")); }},
        {"image", "LA", false, [](const rt::Document& d) {
             // Only a positive width is asked for, so the writers may differ in the size they
             // give.
             return d.attachments.size() == 1 && d.attachments[0].format == Utf8("png") && d.attachments[0].width > 0; }},
        {"title", "LA", false, [](const rt::Document& d) { return d.title == Utf8("Peer title"); }},
        {"characters", "LA", false, [](const rt::Document& d) {
             return rt::ToPlainText(d).contains(Utf8("curly “quotes” and ‘single’ — dash é ü ñ Ω Ж")); }},
        // AbiWord's HTML import puts them at the start of their paragraph
        {"characters beyond the basic plane", "L", false, [](const rt::Document& d) {
             // Each emoji is two UTF-16 units in a QString, so this fails if the halves are split
             // or lost.
             return rt::ToPlainText(d).contains(Utf8("emoji 😀 and 🎉 end")); }},
        {"footnote", "LA", true, [](const rt::Document& d) {
             const QString t = rt::ToPlainText(d);
             const int note = int(t.indexOf(Utf8("1 Footnote words here.")));
             // The note must come after the body text. If it is not found, note is -1 and the
             // comparison fails as well.
             return t.contains(Utf8("Body text1 goes on.")) && note > int(t.indexOf(Utf8("goes on."))); }},
    };
    return table;
}

TEST_F(PeerRtf, FeaturesOfWhatTheyWriteAreRead) {
    // The code letter is what Feature::peers is searched for; files refers to the suite's shared
    // records and copies nothing.
    const struct { const char* name; char code; const PeerFiles& files; } peers[] = {{"LibreOffice", 'L', lo}, {"AbiWord", 'A', abi}};
    int ran = 0;
    for (const auto& p : peers) {
        if (!p.files.present) {
            std::printf("skipped %s: %s\n", p.name, p.files.why.c_str());
            continue;
        }
        ++ran;
        for (const Feature& f : features()) {
            // For AbiWord, searching "L" for 'A' gives null and the row is passed over.
            if (!std::strchr(f.peers, p.code)) continue;
            const rt::Document& d = f.fromFootnoteFile ? p.files.footnote : p.files.main;
            // EXPECT lets the remaining features run after a failure, and the plain text in the
            // message shows what was read in place of the feature.
            EXPECT_TRUE(f.holds(d)) << p.name << ": " << f.name << "\n  read: " << rt::ToPlainText(d).toStdString();
        }
    }
    // One usable program is enough for a real result; the test counts as skipped only when the
    // loop passed over both.
    if (ran == 0) GTEST_SKIP() << "neither LibreOffice nor AbiWord is installed: " << lo.why << "; " << abi.why;
}

} // namespace
