#pragma once
// One pass of the RTF writer over a document: the tables at the head of the file
// (RtfWriterHeader.cpp), each run's and paragraph's attributes (RtfWriterFormats.cpp),
// and the body with its tables, fields and attachments (RtfWriter.cpp).
#include "platform/richtext/Document.h"
#include "platform/richtext/RtfWriteOut.h"
#include "platform/richtext/RtfWriter.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace rt::rtfwrite {

inline QRgb opaque(QRgb c) { return c | 0xFF000000u; }

// What one call of RtfWriter::write keeps while it writes.
struct Writer {
    const Document& doc;
    RtfWriter::Attachments mode;
    const std::vector<QString>& names;
    Out o;
    std::vector<QRgb> colours;                 // colour table entries after the auto entry
    std::unordered_map<QRgb, int> colourIndex;
    std::vector<int> charsets;                 // per font
    int defaultFont = 0;                       // \f number for font -1
    bool defaultDeclared = false;              // the font table has that entry

    int colourNumber(QRgb c) const {
        if (qAlpha(c) == 0) return 0;
        auto it = colourIndex.find(opaque(c));
        return it == colourIndex.end() ? 0 : it->second;
    }

    void header();
    void listTables();
    void runAttributes(const CharFormat& f);
    void runGroup(const CharFormat& f);
    bool isPlain(const CharFormat& f) const;
    void paragraphProps(const ParagraphFormat& f);
    void border(const char* side, const Border& b);
    void cellDefinition(const TableCell& c);
    void attachment(const Attachment& a, size_t index);
    void body();
};

inline int halfPoints(float size, float def) {
    float pt = size > 0 ? size : def;
    return std::max(1, int(std::lround(pt * 2)));
}

} // namespace rt::rtfwrite
