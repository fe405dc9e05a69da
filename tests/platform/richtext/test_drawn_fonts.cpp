// Which installed face draws the fonts documents name: by the font's script and
// kind for CJK faces, by the plain family for PostScript names. The stored name
// is what a save writes.
#include "platform/richtext/FontFaces.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/TextDocumentBridge.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

struct FaceCase {
    const char* name;
    int charset;          // as the font table gives it, 0 = none
    const char* drawn;    // the face chosen
};

// The face Qt draws the first character of the document with.
QString drawnFamily(const QTextDocument& q) {
    QTextCursor c(const_cast<QTextDocument*>(&q));
    c.movePosition(QTextCursor::NextCharacter);
    return QFontInfo(c.charFormat().font()).family();
}

TEST(DrawnFonts, MissingFacesAreDrawnByScriptAndKindAndKeepTheirName) {
    const FaceCase cases[] = {
        {"SimSun", 134, "Noto Serif CJK SC"},
        {"SimSun", 0, "Noto Serif CJK SC"},            // the name alone tells the script
        {"STSongti-SC-Regular", 134, "Noto Serif CJK SC"},
        {"SimHei", 134, "Noto Sans CJK SC"},
        {"PMingLiU", 136, "Noto Serif CJK TC"},
        {"Microsoft JhengHei", 136, "Noto Sans CJK TC"},
        {"\xef\xbc\xad\xef\xbc\xb3 \xe6\x98\x8e\xe6\x9c\x9d", 128, "Noto Serif CJK JP"},   // ＭＳ 明朝
        {"MS Gothic", 128, "Noto Sans CJK JP"},
        {"Batang", 129, "Noto Serif CJK KR"},
        {"Dotum", 129, "Noto Sans CJK KR"},
        {"Some Unknown Song", 134, "Noto Serif CJK SC"},  // unknown name: the charset says Chinese
        {"Some Unknown Face", 136, "Noto Sans CJK TC"},
        {"TimesNewRomanPSMT", 0, "Liberation Serif"},
        {"Helvetica-Bold", 0, "Liberation Sans"},
        {"Helvetica-Oblique", 0, "Liberation Sans"},
    };
    for (const FaceCase& fc : cases) {
        const QString name = QString::fromUtf8(fc.name);
        if (!QFontDatabase::hasFamily(QString::fromUtf8(fc.drawn))) {
            ADD_FAILURE() << fc.drawn << " is not installed (scripts/install-deps)";
            continue;
        }
        rt::DocumentBuilder b;
        rt::CharFormat f;
        f.font = b.fontIndex(name);
        b.document().fontCharsets.assign(size_t(f.font) + 1, 0);
        b.document().fontCharsets[size_t(f.font)] = fc.charset;
        b.setCharFormat(f);
        b.append(QStringLiteral("\u4ee4\u76f4 text"));
        const rt::Document d = b.finish({});
        QTextDocument q;
        rt::ToQTextDocument(d, q);
        EXPECT_EQ(drawnFamily(q).toStdString(), fc.drawn) << fc.name << " charset " << fc.charset;
        const rt::Document back = rt::FromQTextDocument(q);
        ASSERT_EQ(back.fonts.size(), 1) << fc.name;
        EXPECT_EQ(back.fonts[0].toStdString(), fc.name);
    }
}

// An installed Latin face over Chinese text of a Chinese charset still draws the
// Han characters with Chinese forms.
TEST(DrawnFonts, InstalledLatinFaceOfAChineseCharsetFallsBackToChineseForms) {
    if (!QFontDatabase::hasFamily(QStringLiteral("Liberation Serif"))) GTEST_SKIP() << "Liberation Serif not installed";
    rt::DocumentBuilder b;
    rt::CharFormat f;
    f.font = b.fontIndex(QStringLiteral("Liberation Serif"));
    b.document().fontCharsets = {134};
    b.setCharFormat(f);
    b.append(QStringLiteral("\u4ee4"));
    QTextDocument q;
    rt::ToQTextDocument(b.finish({}), q);
    QTextCursor c(&q);
    c.movePosition(QTextCursor::NextCharacter);
    const QStringList fams = c.charFormat().fontFamilies().toStringList();
    ASSERT_EQ(fams.size(), 2);
    EXPECT_EQ(fams[0], QStringLiteral("Noto Serif CJK SC"));   // the Han character's own piece
    EXPECT_EQ(fams[1], QStringLiteral("Liberation Serif"));
    EXPECT_EQ(rt::FromQTextDocument(q).fonts, QStringList{QStringLiteral("Liberation Serif")});
}

// A face with no script of its own (no CJK charset, no CJK name) over text whose
// language is Chinese draws the Han characters with Chinese forms; the name stays.
TEST(DrawnFonts, TheRunsLanguageChoosesTheScriptWhereTheFontDoesNot) {
    rt::Document d;
    ASSERT_TRUE(rt::ReadRTF(QByteArray("{\\rtf1{\\fonttbl{\\f0\\fnil Unknown Face;}}\\f0\\lang1033\\langfe2052 \\u20196?}"), d));
    ASSERT_FALSE(d.charFormats.empty());
    QTextDocument q;
    rt::ToQTextDocument(d, q);
    EXPECT_EQ(drawnFamily(q).toStdString(), "Noto Sans CJK SC");
    EXPECT_EQ(rt::FromQTextDocument(q).fonts.value(0).toStdString(), "Unknown Face");
}

// A character drawn in a format, as pixels.
QImage drawn(const QTextCharFormat& format, const QString& text) {
    QTextDocument q;
    QTextCursor(&q).insertText(text, format);
    QImage img(160, 120, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    q.drawContents(&p);
    return img;
}

// Where neither the font nor the run's language names a script, the text does:
// kana Japanese, Hangul Korean, Han of one Chinese kind only SC or TC; otherwise
// the run is drawn as before. The font's script and the language still come first.
TEST(DrawnFonts, TheTextChoosesTheScriptWhereFontAndLanguageDoNot) {
    const struct {
        const char* font;
        int charset;          // of the font
        int langCharset;      // of the run's language
        const char* text;
        const char* added;    // the CJK face added after the font's own, "" = none
    } cases[] = {
        {"Unknown Face", 0, 0, "\xe8\xbf\x99\xe6\x98\xaf\xe4\xbb\xa4", "Noto Sans CJK SC"},           // 这是令
        {"Unknown Face", 0, 0, "\xe9\x80\x99\xe6\x98\xaf\xe4\xbb\xa4", "Noto Sans CJK TC"},           // 這是令
        {"Unknown Face", 0, 0, "\xe4\xbb\xa4\xe5\x92\x8c\xe3\x81\xa7\xe3\x81\x99", "Noto Sans CJK JP"},  // 令和です
        {"Unknown Face", 0, 0, "\xe4\xbb\xa4 \xea\xb0\x80", "Noto Sans CJK KR"},                       // 令 가
        {"Times New Roman", 0, 0, "Go \xe8\xbf\x99", "Noto Serif CJK SC"},                            // the kind of face kept
        {"Unknown Face", 0, 0, "\xe4\xbb\xa4\xe7\x9b\xb4", ""},                                       // Han common to all
        {"Unknown Face", 0, 0, "\xe8\xbf\x99\xe9\x80\x99", ""},                                       // both kinds
        {"Unknown Face", 0, 0, "\xe3\x83\xbb\xe4\xbb\xa4", ""},                                       // a middle dot is no kana
        {"Unknown Face", 0, 0, "plain text", ""},
        {"Unknown Face", 128, 0, "\xe8\xbf\x99", "Noto Sans CJK JP"},                                 // the charset wins
        {"Unknown Face", 0, 128, "\xe8\xbf\x99", "Noto Sans CJK JP"},                                 // the language wins
        {"SimSun", 0, 0, "\xe3\x81\x82", "Noto Serif CJK SC"},                                        // so does the name
    };
    for (const auto& tc : cases) {
        rt::DocumentBuilder b;
        rt::CharFormat f;
        f.font = b.fontIndex(QString::fromUtf8(tc.font));
        f.langCharset = tc.langCharset;
        b.document().fontCharsets.assign(size_t(f.font) + 1, 0);
        b.document().fontCharsets[size_t(f.font)] = tc.charset;
        b.setCharFormat(f);
        b.append(QString::fromUtf8(tc.text));
        QTextDocument q;
        rt::ToQTextDocument(b.finish({}), q);
        QTextCursor c(&q);
        c.movePosition(QTextCursor::End);   // the format of the last character, a CJK one where a face is added
        const QStringList fams = c.charFormat().fontFamilies().toStringList();
        const QString added = QString::fromUtf8(tc.added);
        ASSERT_FALSE(fams.isEmpty()) << tc.text;
        EXPECT_TRUE(fams.contains(QString::fromUtf8(tc.font))) << tc.text;
        if (added.isEmpty()) EXPECT_FALSE(fams.join(u' ').contains(QLatin1String("CJK"))) << tc.text << ": " << fams.join(u',').toStdString();
        else {
            EXPECT_TRUE(fams.contains(added)) << tc.text << ": " << fams.join(u',').toStdString();
            // and that face draws its Han characters, which have other forms in the other faces
            QTextCharFormat face;
            face.setFontFamilies(QStringList{added});
            face.setFontPointSize(48);
            QTextCharFormat run = c.charFormat();
            run.setFontPointSize(48);
            const QString han = QString::fromUtf8("\xe7\x9b\xb4");   // 直
            EXPECT_TRUE(drawn(run, han) == drawn(face, han)) << tc.text << " is not drawn in " << tc.added;
        }
        const rt::Document back = rt::FromQTextDocument(q);
        ASSERT_EQ(back.fonts.size(), 1) << tc.text;
        EXPECT_EQ(back.fonts[0].toStdString(), tc.font) << tc.text;
    }
}

// The choice is made run by run: in one paragraph of one font, a Japanese run and a
// Chinese run are each drawn in their own script.
TEST(DrawnFonts, EachRunOfOneFontIsDrawnInTheScriptOfItsOwnText) {
    rt::DocumentBuilder b;
    rt::CharFormat f;
    f.font = b.fontIndex(QStringLiteral("Unknown Face"));
    b.setCharFormat(f);
    b.append(QString::fromUtf8("\xe4\xbb\xa4\xe3\x81\xae"));   // 令の
    f.bold = true;
    b.setCharFormat(f);
    b.append(QString::fromUtf8("\xe4\xbb\xa4\xe8\xbf\x99"));   // 令这
    QTextDocument q;
    rt::ToQTextDocument(b.finish({}), q);
    QTextCursor c(&q);
    c.movePosition(QTextCursor::NextCharacter);
    EXPECT_TRUE(c.charFormat().fontFamilies().toStringList().contains(QStringLiteral("Noto Sans CJK JP")));
    c.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, 2);
    EXPECT_TRUE(c.charFormat().fontFamilies().toStringList().contains(QStringLiteral("Noto Sans CJK SC")));
    EXPECT_EQ(QFontInfo(c.charFormat().font()).family().toStdString(), "Noto Sans CJK SC");
    const rt::Document back = rt::FromQTextDocument(q);
    EXPECT_EQ(back.fonts, QStringList{QStringLiteral("Unknown Face")});
}

TEST(DrawnFonts, NamesTellTheirScript) {
    const struct {
        const char* name;
        int charset;
    } cases[] = {{"STSongti-SC", 134}, {"HiraMinProN-W3", 128}, {"Apple SD Gothic Neo", 129}, {"Times", 0},
                 {"\xe5\xae\x8b\xe4\xbd\x93", 134}, {"\xe6\x96\xb0\xe7\xb4\xb0\xe6\x98\x8e\xe9\xab\x94", 136}};
    for (const auto& c : cases) EXPECT_EQ(rt::CjkCharsetOfName(QString::fromUtf8(c.name)), c.charset) << c.name;
}

} // namespace

namespace {

// The pixels of one character as a run of the view holds it at `pos`.
QImage drawnAt(QTextDocument& q, int pos, const QString& ch) {
    QTextCursor c(&q);
    c.setPosition(pos + 1);
    QTextCharFormat run = c.charFormat();
    run.setFontPointSize(48);
    return drawn(run, ch);
}

QImage drawnIn(const char* face, const QString& ch) {
    QTextCharFormat f;
    f.setFontFamilies(QStringList{QString::fromUtf8(face)});
    f.setFontPointSize(48);
    return drawn(f, ch);
}

// A run whose name is an installed Latin face (or one fontconfig maps to one) draws its
// CJK characters with the face its script chooses and its Latin letters with the Latin
// face; read back, it is still one run of its own font.
TEST(DrawnFonts, InstalledLatinFaceKeepsItsLatinAndDrawsCjkInTheChosenFace) {
    const struct {
        const char* rtf;     // one run: "Ab" then 直令
        const char* cjk;     // the face of 直
        const char* latin;   // the face of A
    } cases[] = {
        {"{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\lang1033\\langfe1041 Ab\\u30452?\\u20196?}", "Noto Sans CJK JP", "Liberation Sans"},
        {"{\\rtf1{\\fonttbl{\\f0\\froman Times New Roman;}}\\f0\\lang1033\\langfe1041 Ab\\u30452?\\u20196?}", "Noto Serif CJK JP", "Liberation Serif"},
        {"{\\rtf1{\\fonttbl{\\f0\\froman\\fcharset134 Liberation Serif;}}\\f0 Ab\\u30452?\\u20196?}", "Noto Serif CJK SC", "Liberation Serif"},
        {"{\\rtf1{\\fonttbl{\\f0\\fswiss\\fcharset128 Liberation Sans;}}\\f0 Ab\\u30452?\\u20196?}", "Noto Sans CJK JP", "Liberation Sans"},
        {"{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}\\f0 Ab\\u30452?\\u12391?}", "Noto Sans CJK JP", "Liberation Sans"},   // kana tells
        {"{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\lang1033\\langfe2052 Ab\\u30452?\\u20196?}", "Noto Sans CJK SC", "Liberation Sans"},
        {"{\\rtf1{\\fonttbl{\\f0\\froman Times New Roman;}}\\f0\\lang1033\\langfe1028 Ab\\u30452?\\u20196?}", "Noto Serif CJK TC", "Liberation Serif"},
        {"{\\rtf1{\\fonttbl{\\f0\\fswiss\\fcharset136 Arial;}}\\f0 Ab\\u30452?\\u20196?}", "Noto Sans CJK TC", "Liberation Sans"},
    };
    const QString han = QString::fromUtf8("\xe7\x9b\xb4");
    for (const auto& tc : cases) {
        if (!QFontDatabase::hasFamily(QString::fromUtf8(tc.cjk)) || !QFontDatabase::hasFamily(QString::fromUtf8(tc.latin)))
            GTEST_SKIP() << tc.cjk << " or " << tc.latin << " not installed";
        rt::Document d;
        ASSERT_TRUE(rt::ReadRTF(QByteArray(tc.rtf), d)) << tc.rtf;
        QTextDocument q;
        rt::ToQTextDocument(d, q);
        EXPECT_TRUE(drawnAt(q, 2, han) == drawnIn(tc.cjk, han)) << tc.rtf << ": CJK not drawn in " << tc.cjk;
        EXPECT_TRUE(drawnAt(q, 0, QStringLiteral("A")) == drawnIn(tc.latin, QStringLiteral("A")))
            << tc.rtf << ": Latin not drawn in " << tc.latin;
        const rt::Document back = rt::FromQTextDocument(q);
        EXPECT_EQ(back.fonts, d.fonts) << tc.rtf;
        EXPECT_EQ(back.runs.size(), d.runs.size()) << tc.rtf;
        EXPECT_EQ(back.text, d.text) << tc.rtf;
        EXPECT_EQ(rt::WriteRTF(back).toStdString(), rt::WriteRTF(d).toStdString()) << tc.rtf;   // saved as read
    }
}

// Text typed into either piece is read back in the run's font, in one run.
TEST(DrawnFonts, TextTypedIntoEitherPieceKeepsTheRunsFont) {
    rt::Document d;
    ASSERT_TRUE(rt::ReadRTF(QByteArray("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\langfe1041 Ab\\u30452?\\u20196?}"), d));
    QTextDocument q;
    rt::ToQTextDocument(d, q);
    for (const int pos : {3, 1}) {   // into the CJK piece, then the Latin one
        QTextCursor c(&q);
        c.setPosition(pos);
        c.insertText(QString::fromUtf8("x\xe3\x81\x82"));
    }
    const rt::Document back = rt::FromQTextDocument(q);
    EXPECT_EQ(back.fonts, QStringList{QStringLiteral("Arial")});
    EXPECT_EQ(back.runs.size(), 1u);
    EXPECT_EQ(back.text, QString::fromUtf8("Ax\xe3\x81\x82" "b\xe7\x9b\xb4x\xe3\x81\x82\xe4\xbb\xa4"));
}

} // namespace
