/*
 * Turns a Document into RTF bytes by appending to a single output string. write() runs header()
 * and then body(), which walks the paragraphs in order and puts out row definitions, paragraph
 * properties, list marker, text and closing mark for each. Text is cut into segments by run, and
 * ruby segments are tried first, then links, then ordinary runs. The order of the two calls
 * matters, because body() ends by closing a brace it did not open. Pending delimiters are tracked
 * in the shared Out object, so code that appends to its string directly must end the previous
 * control word itself.
 */
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/RtfWriterState.h"

#include "platform/richtext/RubyField.h"

#include "platform/richtext/ImageInfo.h"

#include <QBuffer>
#include <QImage>
#include <climits>
#include <map>

namespace rt {

namespace rtfwrite {

namespace {

// Each byte becomes two hex digits, with a line break before every 64th byte starting at the
// first. That first break is needed: it ends the control word before the data, or the digits of a
// byte such as 89 would be read as part of the number in \pichgoal300.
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

} // namespace

// Writes one attachment in the place of its U+FFFC. Depending on mode and format the result is a
// picture group, a reference by name, or nothing when there is neither usable data nor a name.
void Writer::attachment(const Attachment& a, size_t index) {
    // RTF picture goals are in twips, 20 to the point, so a width of 72 becomes 1440.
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
        // index is the position in doc.attachments, and names runs parallel to it. The
        // attachment's own file name is used only when names is too short, not when its entry is
        // empty.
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
    // The blip word must match the bytes written below. The formats from wmf on pass through
    // unconverted, and an unknown format gives null and falls back to the name.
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
    // Measured after the conversion above, so the size belongs to the bytes that are written. An
    // invalid size leaves \picw and \pich out.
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
    // 0 is an ordinary paragraph, 1 ends a top-level cell, 2 ends a nested cell. The value picks
    // \par, \cell or \nestcell.
    std::vector<uint8_t> endKind(np, 0);
    // Multimaps, because several rows can share a paragraph; rows with equal keys come out in the
    // order they were added. Keys beyond the last paragraph are harmless, as the loop below never
    // looks them up.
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
            // Only top-level rows are defined ahead of their cells. A nested row gets its
            // definition after its last cell, inside \nesttableprops.
            if (t.depth == 1) rowStart.emplace(r.cells.front().firstParagraph, &r);
        }
    }
    auto rowDefinition = [&](const TableRow& r) {
        o.word("\\trowd");
        o.word("\\trgaph108");
        int x = 0;
        // a cell of no known width takes an even share of a page's text width (6.5 inches)
        const int share = std::max(1, kEvenTableWidth / std::max(1, int(r.cells.size())));
        // \cellx is the cell's right edge, not its width, so x runs on through the row and has to
        // grow. With a share of 3000, right edges of 2000, 0 and 4000 become 2000, 5000 and 8000.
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
    // Matches no format index, so the first paragraph always gets its properties.
    int curPara = -2;
    struct Seg { int start, end, format; };
    std::vector<Seg> segs;
    // Text of [from, to) with its attachments.
    auto span = [&](int from, int to) {
        int k0 = from;
        for (int k = from; k < to; ++k) {
            if (text.at(k).unicode() != 0xFFFC) continue;
            o.text(text.constData() + k0, k - k0);
            // The pointer difference gives the attachment's index, which package mode uses to find
            // its name. A U+FFFC with no attachment is dropped.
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
            // Clips the runs to the paragraph. For a paragraph from 10 to 20 and runs starting at
            // 0, 15 and 30, the segments are 10 to 15 and 15 to 20.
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
                // If the stored base has two characters and the text now has four beginning with
                // those two, only two stay in the field. A base changed in any other way goes in
                // whole.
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
                    // skip counts the characters already in the field. With keep at 3 and segments
                    // of 2 and 3 characters, the first is passed over and the second is written
                    // from its offset 1. The loop leaves j at k, past the ruby.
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
                // The address stands between quotes in the field instruction, so a quote inside
                // would end it early.
                url.replace(u'"', QLatin1String("%22"));
                o.text(url);
                o.raw("\"}}{\\fldrslt");
                // Every run gets a group here, even a plain one: its opening brace is what ends
                // \fldrslt. Segments stop at the paragraph's end, so a link over two paragraphs
                // becomes two fields.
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
            // end is the position of the '\n', so this finds the run that covers the mark, which
            // may differ from the run of the text before it.
            const CharFormat& mark = doc.charFormats[size_t(doc.runs[size_t(doc.runAt(end))].format)];
            if (!isPlain(mark)) {
                runGroup(mark);
                markGroup = true;
            }
        }
        o.word(endKind[pi] == 1 ? "\\cell" : endKind[pi] == 2 ? "\\nestcell" : "\\par");
        if (markGroup) o.close();
        for (auto [it, last] = rowEnd.equal_range(int(pi)); it != last; ++it) {
            // Rows follow the end of their last cell. A nested row carries its definition here,
            // while a top-level row only needs \row, its \trowd having gone out earlier.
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

} // namespace rtfwrite

QByteArray RtfWriter::write() const {
    rtfwrite::Writer w{doc_, mode_, names_, {}, {}, {}};
    // Only an estimate to save reallocations; pictures and heavy escaping can exceed it and the
    // string then grows.
    w.o.s.reserve(size_t(doc_.text.size()) + size_t(doc_.text.size()) / 2 + size_t(doc_.runs.size()) * 12 + 1024);
    w.header();
    w.body();
    return QByteArray(w.o.s.data(), qsizetype(w.o.s.size()));
}

QByteArray WriteRTF(const Document& doc) { return RtfWriter(doc).write(); }

} // namespace rt
