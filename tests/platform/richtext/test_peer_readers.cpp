// What LibreOffice and AbiWord make of the RTF this writer produces: one
// document with every feature, converted once by each program, then each
// feature looked up where the program put it.
#include "platform/richtext/HtmlWriter.h"
#include "platform/richtext/RtfWriter.h"
#include "tests/platform/richtext/RichTextTestSupport.h"
#include "tests/support/TempDir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <gtest/gtest.h>

using namespace rttest;

namespace {

// Puts each feature on a marker word of its own, has one document written as RTF or HTML, lets the
// two programs convert that to their own XML, and checks the XML with regular expressions. probe()
// supplies the document, run() starts a converter and returns its output file as text, and
// around() collects the tags and style definitions in force at a marker. The Feature tables tie a
// marker to the patterns that must match there. A marker must therefore be spelled the same in
// probe() and in the tables, and must not turn up earlier in the output, because around() takes
// the first occurrence. A program that is not installed leaves its output empty, and its patterns
// are passed over.
rt::Document probe() {
    rt::DocumentBuilder b;
    rt::ParagraphFormat plain;
    // The format is reset on both sides of the word, so only the marker carries f. The builder is
    // left on the default format, which the code further down counts on when it appends text
    // without setting one.
    auto word = [&](const char* before, const char* w, const rt::CharFormat& f) {
        b.setCharFormat(rt::CharFormat());
        b.append(Utf8(before));
        b.setCharFormat(f);
        b.append(Utf8(w));
        b.setCharFormat(rt::CharFormat());
        b.append(QStringLiteral(" end"));
    };
    // Gives one paragraph per marker: "BoldWord" becomes the line "x BoldWord end". Since word()
    // has already reset the format, the paragraph ends in plain text, and whatever set() turned on
    // cannot reach the next marker through the builder.
    auto styled = [&](const char* w, auto set) {
        rt::CharFormat f;
        set(f);
        word("x ", w, f);
        b.endParagraph(plain);
    };
    styled("BoldWord", [](rt::CharFormat& f) { f.bold = true; });
    styled("ItalicWord", [](rt::CharFormat& f) { f.italic = true; });
    styled("UnderWord", [](rt::CharFormat& f) { f.underline = rt::Underline::Single; });
    styled("DoubleWord", [](rt::CharFormat& f) { f.underline = rt::Underline::Double; });
    styled("StrikeWord", [](rt::CharFormat& f) { f.strike = true; });
    styled("RedWord", [](rt::CharFormat& f) { f.fg = qRgb(255, 0, 0); });
    styled("MarkedWord", [](rt::CharFormat& f) { f.bg = qRgb(255, 255, 0); });
    styled("SuperWord", [](rt::CharFormat& f) { f.script = rt::Script::Super; });
    styled("SubWord", [](rt::CharFormat& f) { f.script = rt::Script::Sub; });
    styled("BigWord", [](rt::CharFormat& f) { f.size = 20; });
    // A run refers to its font by the index the builder hands out, so the name has to be
    // registered before a format can use it. The same index serves the table cells below.
    const int mono = b.fontIndex(QStringLiteral("DejaVu Sans Mono"));
    styled("MonoWord", [&](rt::CharFormat& f) { f.font = mono; });
    const int jp = b.fontIndex(Utf8("ヒラギノ明朝 ProN"));   // non-ASCII, with a space after a kanji
    styled("日本語の文", [&](rt::CharFormat& f) { f.font = jp; });
    // after all of them, plain text is plain again
    styled("PlainWord", [](rt::CharFormat&) {});

    rt::ParagraphFormat centred;
    centred.align = rt::Align::Center;
    b.append(QStringLiteral("CenteredLine"));
    b.endParagraph(centred);
    rt::ParagraphFormat right;
    right.align = rt::Align::Right;
    b.append(QStringLiteral("RightLine"));
    b.endParagraph(right);

    rt::ParagraphFormat bullets;
    // Paragraphs belong to a list through its index. Both items share this format and so form one
    // list, while the second addList() further down keeps the numbered items apart from the
    // bullets.
    bullets.list = b.addList(rt::List{{rt::ListLevel()}});
    for (const char* item : {"ItemOne", "ItemTwo"}) {
        b.append(QString::fromLatin1(item));
        b.endParagraph(bullets);
    }
    rt::ListLevel decimal;
    decimal.format = rt::NumberFormat::Decimal;
    rt::ParagraphFormat numbers;
    numbers.list = b.addList(rt::List{{decimal}});
    for (const char* item : {"NumberOne", "NumberTwo"}) {
        b.append(QString::fromLatin1(item));
        b.endParagraph(numbers);
    }

    // The table holds no text. Its cells point at paragraphs of the document by index, and those
    // paragraphs carry tableDepth 1 to show that they lie inside a table.
    rt::Table table;
    rt::ParagraphFormat inTable;
    inTable.tableDepth = 1;
    const char* const cells[2][2] = {{"CellA", "CellB"}, {"CellC", "CellD"}};
    for (const auto& row : cells) {
        rt::TableRow r;
        for (int c = 0; c < 2; ++c) {
            // paragraphCount() is read before the cell's text is appended, so it is the index of
            // the paragraph this cell is about to get, and the 1 says that the cell has just that
            // one. The last value is 2880 for the first column and 5760 for the second, the same
            // in both rows. Appending text before this line would make the cell point at the wrong
            // paragraph.
            r.cells.push_back({b.paragraphCount(), 1, 2880 * (c + 1)});
            rt::CharFormat cell;   // the cell's mark too: a group around \cell
            cell.font = mono;
            b.setCharFormat(cell);
            b.append(QString::fromLatin1(row[c]));
            b.endParagraph(inTable);
            // Reset only after endParagraph(), or the mark at the end of the cell would lose the
            // font that its text has.
            b.setCharFormat(rt::CharFormat());
        }
        table.rows.push_back(r);
    }

    rt::CharFormat link;
    // Like a font, a link target is registered once and the run keeps its index. The underline is
    // set separately, as part of the run's look.
    link.link = b.linkIndex(QStringLiteral("https://example.com/peer"));
    link.underline = rt::Underline::Single;
    word("see ", "LinkWord", link);
    b.endParagraph(plain);

    // The picture is made and encoded in memory, so the test needs no image file. Its 8 by 8
    // pixels and the 12 by 12 given to the attachment are independent: the second pair is the size
    // it is shown at.
    QImage dot(8, 8, QImage::Format_RGB32);
    dot.fill(Qt::red);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    dot.save(&png, "PNG");
    b.append(QStringLiteral("picture "));
    b.addAttachment(rt::Attachment{0, png.data(), QStringLiteral("png"), QStringLiteral("dot.png"), 12, 12});
    // The picture's paragraph has no endParagraph() call of its own; its format goes to finish()
    // instead.
    rt::Document d = b.finish(plain);
    // Adding the table after finish() works because its cells hold paragraph indexes, which stay
    // valid as long as no paragraph is inserted before them.
    d.tables.push_back(table);
    d.title = QStringLiteral("Peer Probe Title");
    // The Japanese characters check that document properties, and not just body text, survive
    // outside ASCII.
    d.author = Utf8("著者 Writer");
    d.subject = QStringLiteral("Probe subject");
    d.keywords = QStringLiteral("alpha beta");
    return d;
}

// The open tags around the first occurrence of `needle` (the whole text when
// needle is empty), each style or class they name followed by its definition.
QString around(const QString& doc, const QString& needle) {
    if (needle.isEmpty()) return doc;
    const qsizetype at = doc.indexOf(needle);
    if (at < 0) return {};
    QStringList open, names;
    // The three captures are the slash of an end tag, the tag's name and the slash of a
    // self-closing tag. The middle part has to be lazy: a greedy one would swallow the last slash,
    // and a self-closing tag would look like an open one.
    static const QRegularExpression tag(QStringLiteral("<(/?)([\\w:]+)[^>]*?(/?)>"));
    // Only the text before the marker is scanned, so a tag whose end comes after the marker is
    // still on the stack when the loop finishes.
    for (auto it = tag.globalMatch(QStringView(doc).left(at)); it.hasNext();) {
        const auto m = it.next();
        // A self-closing tag encloses nothing, so it can't apply to the marker.
        if (!m.captured(3).isEmpty()) continue;
        if (m.captured(1).isEmpty()) {
            // open and names are parallel lists: the full tag for the result, and the lower-case
            // name for matching end tags. They must grow and shrink together, since an index found
            // in one is used on the other.
            open.push_back(m.captured(0));
            names.push_back(m.captured(2).toLower());
        } else if (const qsizetype i = names.lastIndexOf(m.captured(2).toLower()); i >= 0) {
            // An end tag removes its nearest open namesake and everything opened after it, so a
            // tag that was never closed goes away with its parent. An end tag without an open
            // partner finds no index and changes nothing.
            open.erase(open.begin() + i, open.end());
            names.erase(names.begin() + i, names.end());
        }
    }
    QString out = open.join(QString());
    // Named styles (ODF) and classes (CSS), one level of parents included.
    static const QRegularExpression named(QStringLiteral("(?:style-name|class)=\"([^\"]+)\""));
    QStringList seen;
    // The first pass looks up the names in the open tags, the second those in the definitions the
    // first one added. An attribute such as parent-style-name also ends in style-name and so
    // matches the pattern, which is how a text style brings in its parent. A grandparent would
    // need a third pass.
    for (int pass = 0; pass < 2; ++pass) {
        // out grows inside the loop, so the matching runs on a copy. Names in newly added text
        // wait for the next pass.
        const QString current = out;
        for (auto it = named.globalMatch(current); it.hasNext();) {
            // A class attribute can list several names separated by spaces, and each is looked up
            // by itself.
            for (const QString& name : it.next().captured(1).split(u' ', Qt::SkipEmptyParts)) {
                // Each name is resolved once, so a style used by several open tags adds its
                // definition a single time.
                if (seen.contains(name)) continue;
                seen.push_back(name);
                const qsizetype def = doc.indexOf(QStringLiteral("style:name=\"%1\"").arg(name));
                if (def >= 0) {
                    // The definition is taken up to the next end tag of a style or list style. If
                    // none follows, 400 characters are taken instead.
                    const qsizetype end = doc.indexOf(QRegularExpression(QStringLiteral("</(style:style|text:list-style)>")), def);
                    out += doc.mid(def, end < 0 ? 400 : end - def);
                }
                // The name goes into a pattern, so characters with a meaning there are escaped.
                // Only what stands between the braces of the first matching rule is added.
                const QRegularExpression css(QStringLiteral("\\.%1\\s*\\{([^}]*)\\}").arg(QRegularExpression::escape(name)));
                if (const auto m = css.match(doc); m.hasMatch()) out += m.captured(1);
            }
        }
    }
    return out;
}

// One row is checked against both programs. The patterns are regular expressions, which is why the
// dot in a value like 0.5in is escaped in the tables. All patterns of a program must match
// somewhere in the text from around(), in no particular order.
struct Feature {
    const char* name;
    const char* needle;                // text the feature is on; "" = the whole output
    std::vector<const char*> office;   // patterns all found around it in LibreOffice's flat ODF
    std::vector<const char*> abiword;  // and in AbiWord's own format
};

// AbiWord has no double underline: a single one is its reading of \uldb.
const Feature kFeatures[] = {
    {"bold", "BoldWord", {"fo:font-weight=\"bold\""}, {"font-weight:bold"}},
    {"italic", "ItalicWord", {"fo:font-style=\"italic\""}, {"font-style:italic"}},
    {"underline", "UnderWord", {"text-underline-style=\"solid\""}, {"text-decoration:underline"}},
    {"double underline", "DoubleWord", {"text-underline-type=\"double\""}, {"text-decoration:underline"}},
    {"strike", "StrikeWord", {"text-line-through-style=\"solid\""}, {"text-decoration:line-through"}},
    {"colour", "RedWord", {"fo:color=\"#ff0000\""}, {"[ \"]color:ff0000"}},
    {"highlight", "MarkedWord", {"(background-color|char-highlight)[^=]*=\"#ffff00\""}, {"bgcolor:ffff00"}},
    {"superscript", "SuperWord", {"text-position=\"super"}, {"text-position:superscript"}},
    {"subscript", "SubWord", {"text-position=\"sub"}, {"text-position:subscript"}},
    {"size", "BigWord", {"fo:font-size=\"20pt\""}, {"font-size:20pt"}},
    {"font", "MonoWord", {"style:font-name=\"DejaVu Sans Mono\""}, {"font-family:DejaVu Sans Mono"}},
    {"Japanese font and language", "日本語の文",
     {"style:font-name-asian=\"ヒラギノ明朝 ProN\\d*\"", "style:language-asian=\"ja\""}, {"font-family:ヒラギノ明朝 ProN;"}},
    {"plain after all of them", "PlainWord",
     {"^(?![\\s\\S]*(font-weight=\"bold\"|text-position|background-color=\"#|fo:color=\"#ff))"},
     {"^(?![\\s\\S]*(font-weight:bold|script|bgcolor|color:ff|line-through|underline))"}},
    {"centred", "CenteredLine", {"fo:text-align=\"center\""}, {"text-align:center"}},
    {"right aligned", "RightLine", {"fo:text-align=\"(end|right)\""}, {"text-align:right"}},
    {"bullets, indented", "ItemOne", {"<text:list-item", "fo:margin-left=\"(0\\.5in|1\\.27cm)\""},
     {"list-style:Bullet List", "margin-left:0\\.5000in"}},
    {"numbered list", "NumberTwo", {"<text:list-item", "text:list-level-style-number"}, {"list-style:Numbered List"}},
    {"table", "CellD", {"<table:table-cell", "style:font-name=\"DejaVu Sans Mono\""}, {"<cell", "font-family:DejaVu Sans Mono"}},
    {"link", "LinkWord", {"<text:a[^>]*xlink:href=\"https://example.com/peer\""}, {"<a xlink:href=\"https://example.com/peer\""}},
    {"image", "", {"<draw:frame[\\s\\S]*<draw:image"}, {"<image dataid"}},
    {"title", "", {"<dc:title>Peer Probe Title</dc:title>"}, {"<m key=\"dc.title\">Peer Probe Title</m>"}},
    {"author, subject, keywords", "",
     {"<meta:initial-creator>著者 Writer</meta:initial-creator>", "<dc:subject>Probe subject</dc:subject>", "<meta:keyword>alpha beta</meta:keyword>"},
     {"<m key=\"dc.creator\">著者 Writer</m>", "<m key=\"dc.subject\">Probe subject</m>", "<m key=\"abiword.keywords\">alpha beta</m>"}},
};

// Returns an empty string for each kind of failure: the program doesn't start, runs longer than
// two minutes, exits with a code other than 0, or leaves no readable file at the output path. The
// caller can't tell these apart. The exit code is read only after the wait succeeded, as it means
// nothing before. After a timeout, the destructor of QProcess kills the program.
QString run(const QString& program, const QStringList& args, const QString& output) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0) return {};
    QFile f(output);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

TEST(PeerReaders, EveryFeatureOfOurRtfReadsRight) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString abiword = QStandardPaths::findExecutable(QStringLiteral("abiword"));
    if (soffice.isEmpty() && abiword.isEmpty()) GTEST_SKIP() << "neither LibreOffice nor AbiWord is installed";
    vmtest::TempDir dir;
    dir.write("probe.rtf", rt::WriteRTF(probe()).toStdString());
    const QString in = QString::fromStdString(dir.file("probe.rtf"));
    const QString base = QString::fromStdString(dir.path());
    QString office, abi;
    if (!soffice.isEmpty()) {
        // LibreOffice gets a profile folder inside the temporary directory, so the run neither
        // changes the user's own settings nor collides with an instance that is already open. The
        // option takes a URL, hence fromLocalFile(). The output name isn't passed: it follows from
        // the input, so probe.rtf becomes probe.fodt in the output directory.
        office = run(soffice, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(base + QStringLiteral("/lo")).toString(),
                               QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("fodt"),
                               QStringLiteral("--outdir"), base, in},
                     base + QStringLiteral("/probe.fodt"));
        // Not an ASSERT, so AbiWord still gets its turn when this conversion fails.
        EXPECT_FALSE(office.isEmpty()) << "LibreOffice did not convert the file";
    }
    if (!abiword.isEmpty()) {
        // AbiWord's own format says what it read; its HTML export marks every run bold.
        abi = run(abiword, {QStringLiteral("--to=abw"), QStringLiteral("--to-name=") + base + QStringLiteral("/probe.abw"), in},
                  base + QStringLiteral("/probe.abw"));
        EXPECT_FALSE(abi.isEmpty()) << "AbiWord did not convert the file";
    }
    for (const Feature& f : kFeatures) {
        // Each tuple pairs a program with its output and its column of patterns, by pointer, so
        // that neither the large text nor the vectors are copied for each feature.
        for (const auto& [peer, out, patterns] : {std::tuple{"LibreOffice", &office, &f.office}, std::tuple{"AbiWord", &abi, &f.abiword}}) {
            // Empty means not installed or not converted. The second was reported above and isn't
            // repeated for each feature.
            if (out->isEmpty()) continue;
            const QString where = around(*out, Utf8(f.needle));
            // For a row with an empty needle, around() returns the whole output, so this check can
            // only fail for rows with a marker.
            EXPECT_FALSE(where.isEmpty()) << peer << " lost the text of: " << f.name;
            // The PlainWord patterns are negative: they match only if none of their alternatives
            // occurs anywhere in the text. The class of space and non-space characters is used
            // because a dot stops at a line break. Without the leading anchor, the search could
            // move past the unwanted text and succeed there.
            for (const char* pattern : *patterns)
                EXPECT_TRUE(where.contains(QRegularExpression(QString::fromUtf8(pattern))))
                    << peer << ", " << f.name << ": no " << pattern << " in\n" << where.left(1500).toStdString();
        }
    }
    // The skip comes after the loop, so the installed program has been checked by now. A failed
    // expectation still counts: GoogleTest reports such a test as failed, not as skipped.
    if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice is not installed: only AbiWord was checked";
    if (abiword.isEmpty()) GTEST_SKIP() << "AbiWord is not installed: only LibreOffice was checked";
}

// Our HTML, read by the same two programs: the formatting of each run and paragraph
// reaches both (AbiWord takes no style rules, only what stands on the run itself).
TEST(PeerReaders, EveryFormatOfOurHtmlReadsRight) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString abiword = QStandardPaths::findExecutable(QStringLiteral("abiword"));
    // Skips only when both are absent. With one of them installed, the test ends with that
    // program's result.
    if (soffice.isEmpty() && abiword.isEmpty()) GTEST_SKIP() << "neither LibreOffice nor AbiWord is installed";
    vmtest::TempDir dir;
    dir.write("probe.html", rt::ToHTML(probe()).toStdString());
    const QString in = QString::fromStdString(dir.file("probe.html"));
    const QString base = QString::fromStdString(dir.path());
    QString office, abi;
    if (!soffice.isEmpty()) {
        // The export filter is spelled out after the colon here, where the RTF test gives the
        // extension alone.
        office = run(soffice, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(base + QStringLiteral("/lo")).toString(),
                               QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("fodt:OpenDocument Text Flat XML"),
                               QStringLiteral("--outdir"), base, in},
                     base + QStringLiteral("/probe.fodt"));
        EXPECT_FALSE(office.isEmpty()) << "LibreOffice did not convert the file";
    }
    if (!abiword.isEmpty()) {
        abi = run(abiword, {QStringLiteral("--to=abw"), QStringLiteral("--to-name=") + base + QStringLiteral("/probe.abw"), in},
                  base + QStringLiteral("/probe.abw"));
        EXPECT_FALSE(abi.isEmpty()) << "AbiWord did not convert the file";
    }
    // Where each program puts what it read from HTML; neither reads a double underline from it.
    static const Feature features[] = {
        {"bold", "BoldWord", {"fo:font-weight=\"bold\""}, {"font-weight:bold"}},
        {"italic", "ItalicWord", {"fo:font-style=\"italic\""}, {"font-style:italic"}},
        {"underline", "UnderWord", {"text-underline-style=\"solid\""}, {"text-decoration:underline"}},
        {"double underline", "DoubleWord", {"text-underline-style=\"solid\""}, {"text-decoration:underline"}},
        {"strike", "StrikeWord", {"text-line-through-style=\"solid\""}, {"text-decoration:line-through"}},
        {"colour", "RedWord", {"fo:color=\"#ff0000\""}, {"[ \"]color:ff0000"}},
        {"highlight", "MarkedWord", {"(background-color|char-highlight)[^=]*=\"#ffff00\""}, {"bgcolor:ffff00"}},
        {"superscript", "SuperWord", {"text-position=\"(super|\\d+%)"}, {"text-position:superscript"}},
        {"subscript", "SubWord", {"text-position=\"(sub|-\\d+%)"}, {"text-position:subscript"}},
        {"size", "BigWord", {"fo:font-size=\"20pt\""}, {"font-size:20(\\.0+)?pt"}},
        {"font", "MonoWord", {"style:font-name=\"DejaVu Sans Mono\""}, {"font-family:DejaVu Sans Mono"}},
        {"plain after all of them", "PlainWord",
         {"^(?![\\s\\S]*(font-weight=\"bold\"|text-position|background-color=\"#|fo:color=\"#ff))"},
         {"^(?![\\s\\S]*(font-weight:bold|script|bgcolor|color:ff|line-through|underline))"}},
        {"centred", "CenteredLine", {"fo:text-align=\"center\""}, {"text-align:center"}},
        {"right aligned", "RightLine", {"fo:text-align=\"(end|right)\""}, {"text-align:right"}},
        {"link", "LinkWord", {"<text:a[^>]*xlink:href=\"https://example.com/peer\""}, {"<a xlink:href=\"https://example.com/peer\""}},
    };
    // This table has no rows for lists, the table, the picture, the Japanese font or the document
    // properties, although the probe contains them. Some patterns are also wider than for RTF:
    // superscript may be the word or a percentage, subscript a negative percentage, and AbiWord's
    // size 20pt or 20.0pt.
    for (const Feature& f : features) {
        for (const auto& [peer, out, patterns] : {std::tuple{"LibreOffice", &office, &f.office}, std::tuple{"AbiWord", &abi, &f.abiword}}) {
            if (out->isEmpty()) continue;
            const QString where = around(*out, Utf8(f.needle));
            EXPECT_FALSE(where.isEmpty()) << peer << " lost the text of: " << f.name;
            for (const char* pattern : *patterns)
                EXPECT_TRUE(where.contains(QRegularExpression(QString::fromUtf8(pattern))))
                    << peer << ", " << f.name << ": no " << pattern << " in\n" << where.left(1500).toStdString();
        }
    }
}

} // namespace
