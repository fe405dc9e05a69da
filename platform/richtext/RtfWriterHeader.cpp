// The head of an RTF file: the font and colour tables, the document's information,
// and the list tables.
#include "platform/richtext/RtfWriterState.h"

#include "platform/richtext/FontFaces.h"

#include <QHashFunctions>
#include <cstdio>

namespace rt::rtfwrite {

// Must run before anything that looks up a colour or font: it fills defaultFont, charsets, colours
// and colourIndex. colourNumber gives 0 for a colour that was not collected here, so a new colour
// field in a format also needs a place in the loops below.
void Writer::header() {
    // The default face gets the number after the last real font: with three fonts, 0 to 2 are
    // theirs and 3 is the default's.
    defaultFont = int(doc.fonts.size());
    for (const CharFormat& f : doc.charFormats)
        if (f.font < 0 || f.font >= int(doc.fonts.size())) defaultDeclared = true;
    // Without fonts defaultFont is 0, so the entry declared below becomes \f0 and \deff0 points at
    // it.
    if (doc.fonts.isEmpty()) defaultDeclared = true;
    o.raw("{\\rtf1\\ansi\\ansicpg1252\\uc0");
    // When every format names a real font, the extra entry is not written, and \deff must fall
    // back to font 0 to avoid naming a missing one.
    o.word("\\deff", defaultDeclared ? defaultFont : 0);
    o.raw("\n{\\fonttbl");
    charsets.reserve(size_t(doc.fonts.size()));
    for (int i = 0; i < int(doc.fonts.size()); ++i) {
        charsets.push_back(CjkCharsetOfName(doc.fonts[i]));
        o.open();
        o.word("\\f", i);
        o.word("\\fnil\\fcharset", charsets.back());
        // AbiWord drops a space that follows \\uN in a font name: it goes as a hex byte there.
        const QString& name = doc.fonts[i];
        // The name goes out one UTF-16 unit at a time because needDelimiter has to be checked
        // right before each space.
        for (qsizetype k = 0; k < name.size(); ++k) {
            if (name.at(k) == u' ' && o.needDelimiter) o.raw("\\'20");
            else o.text(name.constData() + k, 1);
        }
        o.raw(";}");
    }
    if (defaultDeclared) {
        // Text in no font of its own: named for readers that want a name, and marked
        // so that we read it back as no font (the view's default face).
        o.open();
        o.word("\\f", defaultFont);
        o.raw("\\fswiss\\fcharset0{\\*\\velmdefault}Helvetica;}");
    }
    // The lone semicolon is entry 0, the automatic colour, which is why collected colours are
    // numbered from 1.
    o.raw("}\n{\\colortbl;");
    auto addColour = [&](QRgb c) {
        if (qAlpha(c) == 0) return;
        // Alpha is forced to full before the lookup, so a half-transparent red and a solid red
        // share one entry. The first colour gets 1 and the next new one 2; a repeat leaves both
        // containers alone.
        auto [it, inserted] = colourIndex.try_emplace(opaque(c), int(colours.size()) + 1);
        if (inserted) colours.push_back(opaque(c));
    };
    for (const CharFormat& f : doc.charFormats)
        for (QRgb c : {f.fg, f.bg, f.underlineColour, f.strikeColour}) addColour(c);
    for (const ParagraphFormat& f : doc.paragraphFormats)
        for (QRgb c : {f.shading, f.borderTop.colour, f.borderBottom.colour, f.borderLeft.colour, f.borderRight.colour})
            addColour(c);
    for (const Table& t : doc.tables)
        for (const TableRow& r : t.rows)
            for (const TableCell& c : r.cells)
                for (QRgb x : {c.shading, c.borderTop.colour, c.borderLeft.colour, c.borderBottom.colour, c.borderRight.colour})
                    addColour(x);
    // Entries have no numbers in the file and count by position, so they must be written in the
    // order in which colourIndex numbered them.
    for (QRgb c : colours) {
        o.word("\\red", qRed(c));
        o.word("\\green", qGreen(c));
        o.word("\\blue", qBlue(c));
        o.raw(";");
    }
    o.raw("}\n");
    const std::pair<const char*, const QString*> info[] = {
        {"\\title", &doc.title}, {"\\author", &doc.author}, {"\\subject", &doc.subject}, {"\\keywords", &doc.keywords}};
    bool anyInfo = false;
    for (const auto& [word, value] : info) anyInfo = anyInfo || !value->isEmpty();
    if (anyInfo) {
        o.raw("{\\info");
        for (const auto& [word, value] : info) {
            if (value->isEmpty()) continue;
            o.open();
            o.word(word);
            o.text(*value);
            o.close();
        }
        o.raw("}\n");
    }
    listTables();
}

// The numbers are RTF's codes for \levelnfc. A format without its own case gets the bullet code,
// while listTables would still write its text as a numbered level, so add a case with each new
// format.
int nfcOf(NumberFormat f) {
    switch (f) {
    case NumberFormat::Decimal: return 0;
    case NumberFormat::UpperRoman: return 1;
    case NumberFormat::LowerRoman: return 2;
    case NumberFormat::UpperAlpha: return 3;
    case NumberFormat::LowerAlpha: return 4;
    case NumberFormat::None: return 255;
    case NumberFormat::Bullet: default: return 23;
    }
}

// Writes two tables joined by \listid: one entry per distinct definition, then one override per
// list. If list 2 equals list 0 and list 1 differs, definitions is {0, 1} and definitionOf is {0,
// 1, 0}; the overrides \ls1, \ls2 and \ls3 then point at list ids 1, 2 and 1.
void Writer::listTables() {
    if (doc.lists.empty()) return;
    // Lists of the same levels are defined once; each keeps its own override, so that
    // each still numbers on its own.
    std::vector<size_t> definitionOf(doc.lists.size());
    std::vector<size_t> definitions;   // the first list of each definition
    {
        std::unordered_map<size_t, std::vector<size_t>> byHash;
        for (size_t i = 0; i < doc.lists.size(); ++i) {
            // The hash only narrows the search, and the comparison below decides, so collisions do
            // no harm. It must not take in a field that List's equality ignores, or equal lists
            // could land in different buckets.
            size_t h = doc.lists[i].levels.size();
            for (const ListLevel& lv : doc.lists[i].levels)
                h = h * 1000003u ^ (size_t(lv.format) + 31u * size_t(lv.start) + 961u * size_t(lv.indent) +
                                    qHash(lv.bullet) * 7u + qHash(lv.suffix) * 13u);
            // Holds positions in definitions, not in doc.lists, hence the double lookup in the
            // comparison.
            std::vector<size_t>& same = byHash[h];
            auto found = std::find_if(same.begin(), same.end(),
                                      [&](size_t d) { return doc.lists[definitions[d]] == doc.lists[i]; });
            if (found != same.end()) {
                definitionOf[i] = *found;
            } else {
                definitionOf[i] = definitions.size();
                same.push_back(definitions.size());
                definitions.push_back(i);
            }
        }
    }
    o.raw("{\\*\\listtable");
    for (size_t i = 0; i < definitions.size(); ++i) {
        const List& l = doc.lists[definitions[i]];
        o.raw("{\\list");
        o.word("\\listtemplateid", long(i) + 1);
        o.word("\\listhybrid");
        // A list without levels still gets one, made from a default ListLevel.
        for (size_t lv = 0; lv < std::max<size_t>(l.levels.size(), 1); ++lv) {
            const ListLevel level = l.levels.empty() ? ListLevel() : l.levels[lv];
            const int nfc = nfcOf(level.format);
            o.raw("{\\listlevel");
            o.word("\\levelnfc", nfc);
            o.word("\\levelnfcn", nfc);
            o.word("\\leveljc0\\leveljcn0\\levelfollow0");
            o.word("\\levelstartat", level.start);
            o.word("\\levelspace360\\levelindent0");
            // The \* lets readers that don't know \levelmarker skip the group, so the same format
            // is also told by \levelnfc and \leveltext.
            o.raw("{\\*\\levelmarker \\{");
            o.raw(ListStyleName(level.format));
            o.raw("\\}");
            if (level.format != NumberFormat::Bullet && level.format != NumberFormat::None) o.text(level.suffix);
            o.raw("}{\\leveltext");
            if (level.format == NumberFormat::Bullet) {
                char len[3];
                // Level text opens with its length as a hex byte. The cap at 255 keeps it to two
                // digits, which with the terminator fill the three chars; a one-character bullet
                // gives 01.
                std::snprintf(len, sizeof len, "%02x", int(std::min<qsizetype>(level.bullet.size(), 255)));
                o.raw("\\'");
                o.raw(len);
                o.text(level.bullet);
            } else if (level.format == NumberFormat::None) {
                o.raw("\\'00");
            } else {
                char len[3], num[3];
                // The extra 1 counts the placeholder for the number, which is a byte holding the
                // level's index. A suffix of "." on level 0 gives length 02, placeholder 00, then
                // the full stop.
                std::snprintf(len, sizeof len, "%02x", int(std::min<qsizetype>(level.suffix.size() + 1, 255)));
                std::snprintf(num, sizeof num, "%02x", int(lv));
                o.raw("\\'");
                o.raw(len);
                o.raw("\\'");
                o.raw(num);
                o.text(level.suffix);
            }
            o.raw(";}{\\levelnumbers");
            // Tells where the placeholder stands in the level text: at position 1, since the
            // number comes before the suffix. Bullets and unnumbered levels have no placeholder,
            // so their group stays empty.
            if (level.format != NumberFormat::Bullet && level.format != NumberFormat::None) o.raw("\\'01");
            o.raw(";}");
            // A hanging indent: the marker starts 360 twips, a quarter inch, left of the text at
            // level.indent.
            o.word("\\fi", -360);
            o.word("\\li", level.indent);
            o.word("\\lin", level.indent);
            o.raw("}");
        }
        o.raw("{\\listname ;}");
        o.word("\\listid", long(i) + 1);
        o.raw("}");
    }
    o.raw("}\n{\\*\\listoverridetable");
    for (size_t i = 0; i < doc.lists.size(); ++i) {
        o.raw("{\\listoverride");
        o.word("\\listid", long(definitionOf[i]) + 1);
        // True only for the list that the definition was made from, which needs no override of its
        // own.
        if (definitions[definitionOf[i]] == i) {
            o.word("\\listoverridecount0");
        } else {
            // Another list of the same definition starts its numbering afresh.
            o.word("\\listoverridecount1{\\lfolevel\\listoverridestartat");
            // Only the outermost level is overridden, in line with the count of 1; deeper levels
            // take their start from the shared definition.
            o.word("\\levelstartat", doc.lists[i].level(0).start);
            o.raw("}");
        }
        // Numbered by the list's own place, not its definition's, so lists that share a definition
        // stay apart.
        o.word("\\ls", long(i) + 1);
        o.raw("}");
    }
    o.raw("}\n");
}

} // namespace rt::rtfwrite
