#pragma once
// Helpers for the rich-text tests: files, and a flat view of a document that
// compares what a reader sees (text and the attributes of every character and
// paragraph) regardless of how runs and tables happen to be shared.
#include "platform/richtext/Document.h"
#include "tests/support/TempDir.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <string>

class QTextDocument;

namespace rttest {

QByteArray ReadTestFile(const std::string& relative);   // under ../shared/testdata/rtf
QByteArray ReadFixture(const std::string& relative);    // under tests/fixtures
// Every RTF text of the own fixtures (the packages' TXT.rtf included), for seeds.
std::vector<QByteArray> OwnFixtures();
QString Utf8(const char* s);
// The model of `rtf`; a read that fails fails the test.
rt::Document ReadRtf(const QByteArray& rtf);
// `q` laid out `width` pixels wide and painted as the text view paints it: Qt's drawing, then
// the decorations over each paragraph; as tall as the text.
QImage RenderAsView(QTextDocument& q, int width = 400);

// Attribute set of one character, with indexes resolved to names.
struct FlatChar {
    QString font;
    float size;
    bool bold, italic, strike, hidden;
    rt::Underline underline;
    rt::Script script;
    rt::Caps caps;
    QRgb fg, bg;
    QString link;
    bool doubleStrike, outline;
    int strokeWidth;
    QRgb underlineColour, strikeColour;
    int baselineShift, spacing, langCharset;
    bool operator==(const FlatChar&) const = default;
};

struct FlatPara {
    rt::ParagraphFormat format;   // list as the order of first use, not the index
    rt::ListLevel level;          // the level's definition when in a list
    bool operator==(const FlatPara&) const = default;
};

struct Flat {
    QString text;
    QString title;
    QStringList info;             // author, subject, keywords
    std::vector<FlatChar> chars;
    std::vector<FlatPara> paras;
    std::vector<rt::Attachment> attachments;
    std::vector<rt::Table> tables;
};

Flat Flatten(const rt::Document& d);
// "" when equal, else where the first difference is.
std::string Difference(const Flat& a, const Flat& b);

// The attributes of the first character of the first occurrence of `needle`.
FlatChar CharAt(const rt::Document& d, const QString& needle);
// The paragraph format of the paragraph holding the first occurrence of `needle`.
rt::ParagraphFormat ParaAt(const rt::Document& d, const QString& needle);

// Checks the model's own rules (sorted runs, one paragraph record per '\n' + 1,
// attachments on U+FFFC, tables inside the paragraphs); "" when they hold.
std::string Invariants(const rt::Document& d);

} // namespace rttest
