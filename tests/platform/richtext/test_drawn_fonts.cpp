// Which installed face draws the fonts documents name: by the font's script and
// kind for CJK faces, by the plain family for PostScript names. The stored name
// is what a save writes.
#include "platform/richtext/FontFaces.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/TextDocumentBridge.h"

#include <QFontDatabase>
#include <QFontInfo>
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
    EXPECT_EQ(fams[0], QStringLiteral("Liberation Serif"));
    EXPECT_EQ(fams[1], QStringLiteral("Noto Serif CJK SC"));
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

TEST(DrawnFonts, NamesTellTheirScript) {
    const struct {
        const char* name;
        int charset;
    } cases[] = {{"STSongti-SC", 134}, {"HiraMinProN-W3", 128}, {"Apple SD Gothic Neo", 129}, {"Times", 0},
                 {"\xe5\xae\x8b\xe4\xbd\x93", 134}, {"\xe6\x96\xb0\xe7\xb4\xb0\xe6\x98\x8e\xe9\xab\x94", 136}};
    for (const auto& c : cases) EXPECT_EQ(rt::CjkCharsetOfName(QString::fromUtf8(c.name)), c.charset) << c.name;
}

} // namespace
