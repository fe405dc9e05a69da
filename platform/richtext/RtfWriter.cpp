#include "platform/richtext/RtfWriter.h"

#include "platform/richtext/FontFaces.h"
#include "platform/richtext/RubyField.h"

#include "platform/richtext/ImageInfo.h"

#include <QBuffer>
#include <QHashFunctions>
#include <QImage>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>

namespace rt {

namespace {

class Out {
public:
    std::string s;
    bool needDelimiter = false;   // the last thing written was a control word

    void word(const char* w) {
        s += w;
        needDelimiter = true;
    }
    void word(const char* w, long long n) {
        s += w;
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, n);
        s.append(buf, r.ptr);
        needDelimiter = true;
    }
    void raw(const char* t) {
        s += t;
        needDelimiter = false;
    }
    void open() { s += '{'; needDelimiter = false; }
    void close() { s += '}'; needDelimiter = false; }
    void delimit() {
        if (needDelimiter) { s += ' '; needDelimiter = false; }
    }
    // Text with RTF escapes; every non-ASCII unit as \uN (\uc0 is in force).
    void text(const QChar* p, qsizetype n) {
        for (qsizetype i = 0; i < n; ++i) {
            char16_t c = p[i].unicode();
            if (c >= 0x20 && c < 0x80) {
                if (c == u'\\' || c == u'{' || c == u'}') {
                    s += '\\';
                    s += char(c);
                    needDelimiter = false;
                    continue;
                }
                delimit();
                s += char(c);
            } else if (c == u'\t') {
                word("\\tab");
            } else if (c == 0x2028) {
                word("\\line");
            } else if (c == 0x000C) {
                word("\\page");
            } else if (c < 0x20 || c == 0xFFFC) {
                // other controls have no RTF form; attachments are written by the caller
            } else if (c == 0xFFFD) {
                // the replacement character as itself, with '?' for readers that know no \u
                raw("{\\uc1\\u65533?}");
            } else {
                word("\\u", c > 32767 ? int(c) - 65536 : int(c));
            }
        }
    }
    void text(const QString& t) { text(t.constData(), t.size()); }
};

QRgb opaque(QRgb c) { return c | 0xFF000000u; }

int languageOf(int charset) {
    switch (charset) {
    case 128: return 1041;   // ja-JP
    case 129: return 1042;   // ko-KR
    case 134: return 2052;   // zh-CN
    case 136: return 1028;   // zh-TW
    default: return 0;
    }
}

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

void Writer::header() {
    defaultFont = int(doc.fonts.size());
    for (const CharFormat& f : doc.charFormats)
        if (f.font < 0 || f.font >= int(doc.fonts.size())) defaultDeclared = true;
    if (doc.fonts.isEmpty()) defaultDeclared = true;
    o.raw("{\\rtf1\\ansi\\ansicpg1252\\uc0");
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
    o.raw("}\n{\\colortbl;");
    auto addColour = [&](QRgb c) {
        if (qAlpha(c) == 0) return;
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

void Writer::listTables() {
    if (doc.lists.empty()) return;
    // Lists of the same levels are defined once; each keeps its own override, so that
    // each still numbers on its own.
    std::vector<size_t> definitionOf(doc.lists.size());
    std::vector<size_t> definitions;   // the first list of each definition
    {
        std::unordered_map<size_t, std::vector<size_t>> byHash;
        for (size_t i = 0; i < doc.lists.size(); ++i) {
            size_t h = doc.lists[i].levels.size();
            for (const ListLevel& lv : doc.lists[i].levels)
                h = h * 1000003u ^ (size_t(lv.format) + 31u * size_t(lv.start) + 961u * size_t(lv.indent) +
                                    qHash(lv.bullet) * 7u + qHash(lv.suffix) * 13u);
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
        for (size_t lv = 0; lv < std::max<size_t>(l.levels.size(), 1); ++lv) {
            const ListLevel level = l.levels.empty() ? ListLevel() : l.levels[lv];
            const int nfc = nfcOf(level.format);
            o.raw("{\\listlevel");
            o.word("\\levelnfc", nfc);
            o.word("\\levelnfcn", nfc);
            o.word("\\leveljc0\\leveljcn0\\levelfollow0");
            o.word("\\levelstartat", level.start);
            o.word("\\levelspace360\\levelindent0");
            o.raw("{\\*\\levelmarker \\{");
            o.raw(ListStyleName(level.format));
            o.raw("\\}");
            if (level.format != NumberFormat::Bullet && level.format != NumberFormat::None) o.text(level.suffix);
            o.raw("}{\\leveltext");
            if (level.format == NumberFormat::Bullet) {
                char len[3];
                std::snprintf(len, sizeof len, "%02x", int(std::min<qsizetype>(level.bullet.size(), 255)));
                o.raw("\\'");
                o.raw(len);
                o.text(level.bullet);
            } else if (level.format == NumberFormat::None) {
                o.raw("\\'00");
            } else {
                char len[3], num[3];
                std::snprintf(len, sizeof len, "%02x", int(std::min<qsizetype>(level.suffix.size() + 1, 255)));
                std::snprintf(num, sizeof num, "%02x", int(lv));
                o.raw("\\'");
                o.raw(len);
                o.raw("\\'");
                o.raw(num);
                o.text(level.suffix);
            }
            o.raw(";}{\\levelnumbers");
            if (level.format != NumberFormat::Bullet && level.format != NumberFormat::None) o.raw("\\'01");
            o.raw(";}");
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
        if (definitions[definitionOf[i]] == i) {
            o.word("\\listoverridecount0");
        } else {
            // Another list of the same definition starts its numbering afresh.
            o.word("\\listoverridecount1{\\lfolevel\\listoverridestartat");
            o.word("\\levelstartat", doc.lists[i].level(0).start);
            o.raw("}");
        }
        o.word("\\ls", long(i) + 1);
        o.raw("}");
    }
    o.raw("}\n");
}

int halfPoints(float size, float def) {
    float pt = size > 0 ? size : def;
    return std::max(1, int(std::lround(pt * 2)));
}

// Every run is a group of its own attributes over the plain state, so no
// reader has to undo anything: resets such as \\cb0 or \\nosupersub are read
// differently by different programs.
void Writer::runAttributes(const CharFormat& f) {
    if (f.font >= 0 && f.font < int(doc.fonts.size())) {
        const int cs = charsets[size_t(f.font)] ? charsets[size_t(f.font)] : f.langCharset;
        if (const int lang = languageOf(cs)) {
            o.word("\\dbch\\af", f.font);
            o.word("\\langfe", lang);
            o.word("\\loch");
        }
        o.word("\\f", f.font);
    }
    const int fs = halfPoints(f.size, doc.defaultSize);
    if (fs != halfPoints(0, doc.defaultSize)) o.word("\\fs", fs);
    if (f.bold) o.word("\\b");
    if (f.italic) o.word("\\i");
    if (f.underline != Underline::None) o.word(f.underline == Underline::Double ? "\\uldb" : "\\ul");
    if (f.strike) o.word(f.doubleStrike ? "\\striked1" : "\\strike");
    if (const int c = colourNumber(f.underlineColour); c && f.underline != Underline::None) o.word("\\ulc", c);
    if (const int c = colourNumber(f.strikeColour); c && f.strike) o.word("\\strikec", c);
    if (f.outline) {
        o.word("\\outl");
        if (f.strokeWidth) o.word("\\strokewidth", f.strokeWidth);
    }
    if (f.baselineShift > 0) o.word("\\up", f.baselineShift);
    if (f.baselineShift < 0) o.word("\\dn", -f.baselineShift);
    if (f.spacing) o.word("\\expndtw", f.spacing);
    if (f.hidden) o.word("\\v");
    if (f.script != Script::Normal) o.word(f.script == Script::Super ? "\\super" : "\\sub");
    if (f.caps != Caps::None) o.word(f.caps == Caps::All ? "\\caps" : "\\scaps");
    if (const int fg = colourNumber(f.fg)) o.word("\\cf", fg);
    if (const int bg = colourNumber(f.bg)) {
        o.word("\\cb", bg);
        o.word("\\highlight", bg);
    }
}

bool Writer::isPlain(const CharFormat& f) const {
    CharFormat plain;
    plain.link = f.link;
    plain.size = f.size;
    return f == plain && halfPoints(f.size, doc.defaultSize) == halfPoints(0, doc.defaultSize)
        && (f.font < 0 || f.font >= int(doc.fonts.size()));
}

void Writer::runGroup(const CharFormat& f) {
    o.open();
    runAttributes(f);
}

void Writer::border(const char* side, const Border& b) {
    if (b.style == Border::None) return;
    o.word(side);
    static const char* const styles[] = {"", "\\brdrs", "\\brdrdb", "\\brdrdot", "\\brdrdash", "\\brdrth"};
    o.word(styles[b.style]);
    o.word("\\brdrw", std::clamp(b.width, 1, 255));
    if (const int c = colourNumber(b.colour)) o.word("\\brdrcf", c);
}

void Writer::cellDefinition(const TableCell& c) {
    if (c.hMerge != TableCell::NoMerge) o.word(c.hMerge == TableCell::First ? "\\clmgf" : "\\clmrg");
    if (c.vMerge != TableCell::NoMerge) o.word(c.vMerge == TableCell::First ? "\\clvmgf" : "\\clvmrg");
    if (c.valign == TableCell::Center) o.word("\\clvertalc");
    if (c.valign == TableCell::Bottom) o.word("\\clvertalb");
    border("\\clbrdrt", c.borderTop);
    border("\\clbrdrl", c.borderLeft);
    border("\\clbrdrb", c.borderBottom);
    border("\\clbrdrr", c.borderRight);
    if (const int bg = colourNumber(c.shading)) o.word("\\clcbpat", bg);
}

void Writer::paragraphProps(const ParagraphFormat& f) {
    o.word("\\pard");
    for (const TabStop& t : f.tabs) {
        if (t.kind == TabStop::Right) o.word("\\tqr");
        else if (t.kind == TabStop::Center) o.word("\\tqc");
        else if (t.kind == TabStop::Decimal) o.word("\\tqdec");
        o.word("\\tx", t.position);
    }
    const bool inList = f.list >= 0 && f.list < int(doc.lists.size());
    if (inList && !f.leftIndent && !f.firstIndent) {
        // Readers indent list paragraphs by the paragraph's own indents: the level's.
        o.word("\\li", doc.lists[size_t(f.list)].level(f.listLevel).indent);
        o.word("\\fi", -360);
    } else {
        if (f.leftIndent) o.word("\\li", f.leftIndent);
        if (f.firstIndent) o.word("\\fi", f.firstIndent);
    }
    if (f.rightIndent) o.word("\\ri", f.rightIndent);
    if (f.spaceBefore) o.word("\\sb", f.spaceBefore);
    if (f.spaceAfter) o.word("\\sa", f.spaceAfter);
    if (f.lineSpacing) {
        o.word("\\sl", f.lineSpacing);
        o.word("\\slmult", f.lineMultiple ? 1 : 0);
    }
    switch (f.align) {
    case Align::Left: o.word("\\ql"); break;
    case Align::Right: o.word("\\qr"); break;
    case Align::Center: o.word("\\qc"); break;
    case Align::Justify: o.word("\\qj"); break;
    case Align::Natural: break;
    }
    if (const int c = colourNumber(f.shading)) o.word("\\cbpat", c);
    border("\\brdrt", f.borderTop);
    border("\\brdrb", f.borderBottom);
    border("\\brdrl", f.borderLeft);
    border("\\brdrr", f.borderRight);
    if (f.tableDepth > 0) {
        o.word("\\intbl");
        o.word("\\itap", f.tableDepth);
    }
    if (inList) {
        o.word("\\ls", f.list + 1);
        o.word("\\ilvl", f.listLevel);
    }
}

void hexLines(std::string& s, const QByteArray& data) {
    static const char* hex = "0123456789abcdef";
    s.reserve(s.size() + size_t(data.size()) * 2 + size_t(data.size()) / 64 + 4);
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (i % 64 == 0) s += '\n';
        uchar c = uchar(data[i]);
        s += hex[c >> 4];
        s += hex[c & 15];
    }
    s += '\n';
}

void Writer::attachment(const Attachment& a, size_t index) {
    const int wgoal = int(std::lround(a.width * 20));
    const int hgoal = int(std::lround(a.height * 20));
    auto reference = [&](const QString& name) {
        o.raw("{{\\NeXTGraphic ");
        o.text(name);
        o.delimit();
        o.word(" \\width", wgoal);
        o.word(" \\height", hgoal);
        o.raw("\n}\\'ac}");
    };
    if (mode == RtfWriter::Attachments::Package) {
        const QString name = index < names.size() ? names[index] : a.fileName;
        if (!name.isEmpty()) reference(name);
        return;
    }
    QByteArray data = a.data;
    QString format = a.format;
    if (format == QLatin1String("gif") || format == QLatin1String("bmp") || format == QLatin1String("tiff")) {
        // RTF readers take PNG and JPEG; others become PNG.
        QImage img;
        if (!img.loadFromData(data)) {
            if (!a.fileName.isEmpty()) reference(a.fileName);
            return;
        }
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        data = buf.data();
        format = QStringLiteral("png");
    }
    const char* blip = format == QLatin1String("png") ? "\\pngblip"
        : format == QLatin1String("jpeg") ? "\\jpegblip"
        : format == QLatin1String("wmf") ? "\\wmetafile8"
        : format == QLatin1String("emf") ? "\\emfblip"
        : format == QLatin1String("pict") ? "\\macpict"
        : format == QLatin1String("dib") ? "\\dibitmap0" : nullptr;
    if (!blip || data.isEmpty()) {
        // Plain RTF cannot carry the file: keep at least its place and name.
        if (!a.fileName.isEmpty()) reference(a.fileName);
        return;
    }
    QSize px = ImagePixelSize(data);
    o.raw("{\\pict");
    o.word(blip);
    if (px.isValid()) {
        o.word("\\picw", px.width());
        o.word("\\pich", px.height());
    }
    if (wgoal > 0 && hgoal > 0) {
        o.word("\\picwgoal", wgoal);
        o.word("\\pichgoal", hgoal);
    }
    hexLines(o.s, data);
    o.close();
}

void Writer::body() {
    const QString& text = doc.text;
    const qsizetype n = text.size();
    std::vector<int> numbers = ListNumbers(doc);

    // Paragraph ends inside tables: \cell / \nestcell, and row ends after them.
    const size_t np = doc.paragraphs.size();
    std::vector<uint8_t> endKind(np, 0);
    std::multimap<int, const TableRow*> rowStart;                    // top-level rows: \trowd before
    std::multimap<int, std::pair<int, const TableRow*>> rowEnd;      // after this paragraph's cell end
    for (const Table& t : doc.tables) {
        for (const TableRow& r : t.rows) {
            if (r.cells.empty()) continue;
            for (const TableCell& c : r.cells) {
                int last = c.firstParagraph + c.paragraphCount - 1;
                if (last >= 0 && last < int(np)) endKind[size_t(last)] = uint8_t(t.depth > 1 ? 2 : 1);
            }
            const TableCell& lastCell = r.cells.back();
            rowEnd.emplace(lastCell.firstParagraph + lastCell.paragraphCount - 1, std::make_pair(t.depth, &r));
            if (t.depth == 1) rowStart.emplace(r.cells.front().firstParagraph, &r);
        }
    }
    auto rowDefinition = [&](const TableRow& r) {
        o.word("\\trowd");
        o.word("\\trgaph108");
        int x = 0;
        // a cell of no known width takes an even share of a page's text width (6.5 inches)
        const int share = std::max(1, 9360 / std::max(1, int(r.cells.size())));
        for (const TableCell& c : r.cells) {
            // a missing or out-of-order edge gets the default width, without overflowing
            x = c.right > x ? c.right : (x <= INT_MAX - share ? x + share : INT_MAX);
            cellDefinition(c);
            o.word("\\cellx", x);
        }
    };

    // The plain state every run group starts from.
    if (defaultDeclared) o.word("\\f", defaultFont);
    o.word("\\fs", halfPoints(0, doc.defaultSize));
    o.raw("\n");
    int curPara = -2;
    struct Seg { int start, end, format; };
    std::vector<Seg> segs;
    // Text of [from, to) with its attachments.
    auto span = [&](int from, int to) {
        int k0 = from;
        for (int k = from; k < to; ++k) {
            if (text.at(k).unicode() != 0xFFFC) continue;
            o.text(text.constData() + k0, k - k0);
            if (const Attachment* a = doc.attachmentAt(k)) attachment(*a, size_t(a - doc.attachments.data()));
            k0 = k + 1;
        }
        o.text(text.constData() + k0, to - k0);
    };
    for (size_t pi = 0; pi < np; ++pi) {
        const int start = doc.paragraphs[pi].start;
        const int end = doc.paragraphEnd(int(pi));
        const int pf = doc.paragraphs[pi].format;
        const ParagraphFormat& f = doc.paragraphFormats[size_t(pf)];
        for (auto [it, last] = rowStart.equal_range(int(pi)); it != last; ++it) rowDefinition(*it->second);
        const bool inList = f.list >= 0 && f.list < int(doc.lists.size());
        // every list paragraph names its list: readers take \ls from the paragraph itself
        if (pf != curPara || inList) {
            paragraphProps(f);
            curPara = pf;
        }
        // the empty paragraph after the last mark shows no marker of its own
        if (inList && !(pi + 1 == np && start == end && pi > 0)) {
            o.raw("{\\listtext");
            o.word("\\tab");
            o.text(ListMarkerText(doc.lists[size_t(f.list)].level(f.listLevel), numbers[pi]));
            o.word("\\tab");
            o.raw("}");
        }
        // Runs of this paragraph; a link's runs go into one field.
        segs.clear();
        if (!doc.runs.empty()) {
            for (size_t ri = size_t(doc.runAt(start)); ri < doc.runs.size() && doc.runs[ri].start < end; ++ri) {
                const int s0 = std::max(start, doc.runs[ri].start);
                const int e0 = std::min(end, ri + 1 < doc.runs.size() ? doc.runs[ri + 1].start : int(n));
                if (s0 < e0) segs.push_back({s0, e0, doc.runs[ri].format});
            }
        }
        for (size_t j = 0; j < segs.size();) {
            const CharFormat& first = doc.charFormats[size_t(segs[j].format)];
            if (first.ruby >= 0 && first.ruby < int(doc.rubies.size())) {
                // Ruby text goes back into its field: the base as it stands now, the result empty.
                size_t k = j;
                QString base;
                for (; k < segs.size() && doc.charFormats[size_t(segs[k].format)].ruby == first.ruby; ++k)
                    base += QStringView(text).mid(segs[k].start, segs[k].end - segs[k].start);
                base.remove(QChar(0xFFFC));
                // Text typed right after the base takes its format: it is no part of the ruby.
                QString original;
                int keep = int(base.size());
                if (RubyBase(doc.rubies[first.ruby], &original) && base.size() > original.size() && base.startsWith(original))
                    keep = int(original.size());
                const QString inst = RubyWithBase(doc.rubies[first.ruby], base.left(keep));
                if (!inst.isEmpty()) {
                    CharFormat outer = first;
                    outer.ruby = -1;
                    outer.link = -1;
                    runGroup(outer);
                    o.raw("{\\field{\\*\\fldinst{");
                    o.text(inst);
                    o.raw("}}{\\fldrslt }}");
                    o.close();
                    // the rest, as plain runs of their own formats
                    int skip = keep;
                    for (; j < k; ++j) {
                        const int len = segs[j].end - segs[j].start;
                        if (skip >= len) { skip -= len; continue; }
                        CharFormat rest = doc.charFormats[size_t(segs[j].format)];
                        rest.ruby = -1;
                        rest.link = -1;
                        runGroup(rest);
                        span(segs[j].start + skip, segs[j].end);
                        o.close();
                        skip = 0;
                    }
                    continue;
                }
            }
            if (first.link >= 0 && first.link < int(doc.links.size())) {
                const int link = first.link;
                o.raw("{\\field{\\*\\fldinst{HYPERLINK \"");
                QString url = doc.links[link];
                url.replace(u'"', QLatin1String("%22"));
                o.text(url);
                o.raw("\"}}{\\fldrslt");
                for (; j < segs.size() && doc.charFormats[size_t(segs[j].format)].link == link; ++j) {
                    runGroup(doc.charFormats[size_t(segs[j].format)]);
                    span(segs[j].start, segs[j].end);
                    o.close();
                }
                o.raw("}}");
                continue;
            }
            if (isPlain(first)) {
                span(segs[j].start, segs[j].end);
            } else {
                runGroup(first);
                span(segs[j].start, segs[j].end);
                o.close();
            }
            ++j;
        }
        if (pi + 1 == np && endKind[pi] == 0) break;   // the last paragraph has no mark
        // The paragraph mark takes the attributes of the '\n'.
        bool markGroup = false;
        if (end < n && !doc.runs.empty()) {
            const CharFormat& mark = doc.charFormats[size_t(doc.runs[size_t(doc.runAt(end))].format)];
            if (!isPlain(mark)) {
                runGroup(mark);
                markGroup = true;
            }
        }
        o.word(endKind[pi] == 1 ? "\\cell" : endKind[pi] == 2 ? "\\nestcell" : "\\par");
        if (markGroup) o.close();
        for (auto [it, last] = rowEnd.equal_range(int(pi)); it != last; ++it) {
            if (it->second.first > 1) {
                o.raw("{\\*\\nesttableprops");
                rowDefinition(*it->second.second);
                o.word("\\nestrow");
                o.raw("}");
            } else {
                o.word("\\row");
            }
        }
        o.raw("\n");
    }
    o.raw("}");
}

} // namespace

QByteArray RtfWriter::write() const {
    Writer w{doc_, mode_, names_, {}, {}, {}};
    w.o.s.reserve(size_t(doc_.text.size()) + size_t(doc_.text.size()) / 2 + size_t(doc_.runs.size()) * 12 + 1024);
    w.header();
    w.body();
    return QByteArray(w.o.s.data(), qsizetype(w.o.s.size()));
}

QByteArray WriteRTF(const Document& doc) { return RtfWriter(doc).write(); }

} // namespace rt
