#include "platform/richtext/PdfExport.h"
#include "platform/richtext/QtFormats.h"

#include "platform/richtext/AtomicFile.h"
#include "platform/richtext/TextDocumentBridge.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace rt {

namespace {

// Page boundaries for [top, bottom): pages of at most maxHeight, each
// ending where no line is cut when there is such a place.
std::vector<std::pair<double, double>> pageSlices(const QTextDocument& doc, double top, double bottom, double maxHeight) {
    if (bottom - top <= maxHeight) return {{top, bottom}};
    struct Line { double top, bottom; };
    std::vector<Line> lines;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* tl = b.layout();
        if (!tl || !b.isVisible()) continue;
        const double y0 = layout->blockBoundingRect(b).top();   // the layout's origin, lines below it
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine l = tl->lineAt(i);
            lines.push_back({y0 + l.y(), y0 + l.y() + l.height()});
        }
    }
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.top < b.top; });
    // A line's top is a clean cut when no earlier line reaches below it.
    std::vector<double> cuts;
    double reach = -1e300;
    for (const Line& l : lines) {
        if (reach <= l.top + 0.01) cuts.push_back(l.top);
        reach = std::max(reach, l.bottom);
    }
    std::vector<std::pair<double, double>> pages;
    double start = top;
    while (bottom - start > maxHeight) {
        const double limit = start + maxHeight;
        auto it = std::upper_bound(cuts.begin(), cuts.end(), limit);
        double cut = limit;
        if (it != cuts.begin() && *(it - 1) > start + 1) cut = *(it - 1);
        pages.emplace_back(start, cut);
        start = cut;
    }
    pages.emplace_back(start, bottom);
    return pages;
}

// What Qt draws short of: second underlines and strikes, strike colours, paragraph borders.
void drawDecorations(QPainter& painter, const QTextDocument& doc, const QRectF& clip) {
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (auto* draw : {&DrawBlockFrame, &DrawBlockDecorations}) {
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            if (!b.layout() || !b.isVisible()) continue;
            const QRectF br = layout->blockBoundingRect(b);
            if (br.bottom() < clip.top() || br.top() > clip.bottom()) continue;
            draw(painter, b, br.topLeft());
        }
    }
}

// The ideograph a radical stands for: font cmaps map the Kangxi radicals and
// the CJK radical supplement to the glyphs of the unified ideographs, and Qt's
// text map takes the lowest code point for a glyph, the radical. (Compatibility
// ideographs lie above the unified ones, so they never win that way.)
char16_t unifiedIdeograph(char16_t u) {
    if (u < 0x2E80 || u > 0x2FDF) return u;
    const QString d = QChar(u).decomposition();
    if (d.size() == 1 && d.at(0).unicode() >= 0x3400) return d.at(0).unicode();
    return u;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Rewrites, in place, the targets of single-glyph entries of the uncompressed
// ToUnicode maps that Qt writes, so that text taken from the PDF is the text.
// Lengths stay the same, so the cross-reference table stays right.
// A radical the document itself holds (and not its ideograph) is kept.
void mendToUnicodeMaps(QByteArray& pdf, const QTextDocument& doc) {
    QString text;   // the document's text, taken when a radical turns up
    bool haveText = false;
    auto replacement = [&](char16_t u) {
        const char16_t unified = unifiedIdeograph(u);
        if (unified == u) return u;
        if (!haveText) {
            text = doc.toPlainText();
            haveText = true;
        }
        return text.contains(QChar(u)) && !text.contains(QChar(unified)) ? u : unified;
    };
    static const QRegularExpression ref(QStringLiteral("/ToUnicode (\\d+) 0 R"));
    const QString latin = QString::fromLatin1(pdf);
    std::vector<int> objects;
    for (auto it = ref.globalMatch(latin); it.hasNext();) objects.push_back(it.next().captured(1).toInt());
    char* data = pdf.data();
    for (int obj : objects) {
        const QByteArray head = "\n" + QByteArray::number(obj) + " 0 obj";
        qsizetype at = pdf.indexOf(head);
        if (at < 0) continue;
        const qsizetype end = pdf.indexOf("endobj", at);
        const qsizetype dictEnd = pdf.indexOf("stream", at);
        if (end < 0 || dictEnd < 0 || dictEnd > end) continue;
        if (pdf.mid(at, dictEnd - at).contains("/Filter")) continue;   // compressed: left as it is
        // Entries "<src> <dst>" of bfchar sections, and "<lo> <hi> [<dst> ...]" / "<lo> <hi> <dst>" of bfranges.
        qsizetype pos = dictEnd;
        for (;;) {
            const qsizetype bfchar = pdf.indexOf("beginbfchar", pos);
            const qsizetype bfrange = pdf.indexOf("beginbfrange", pos);
            qsizetype section = bfchar < 0 ? bfrange : bfrange < 0 ? bfchar : std::min(bfchar, bfrange);
            if (section < 0 || section > end) break;
            const bool ranges = section == bfrange;
            const qsizetype sectionEnd = pdf.indexOf(ranges ? "endbfrange" : "endbfchar", section);
            if (sectionEnd < 0 || sectionEnd > end) break;
            // Hex strings of the section in order; in bfchar every second one is a target,
            // in bfrange those after the second of each entry.
            int index = 0;
            bool inArray = false;
            for (qsizetype i = section; i < sectionEnd; ++i) {
                if (data[i] == '[') { inArray = true; continue; }
                if (data[i] == ']') { inArray = false; index = 0; continue; }
                if (data[i] != '<') continue;
                const qsizetype close = pdf.indexOf('>', i);
                if (close < 0 || close > sectionEnd) break;
                bool target;
                if (ranges) {
                    target = inArray || index == 2;
                    if (!inArray) index = index == 2 ? 0 : index + 1;
                } else {
                    target = index == 1;
                    index = 1 - index;
                }
                // A single target in a plain range stands for a run of code points: left alone.
                if (target && close - i == 5 && !(ranges && !inArray)) {
                    int v = 0;
                    bool ok = true;
                    for (qsizetype k = i + 1; k < close; ++k) {
                        const int h = hexValue(data[k]);
                        ok = ok && h >= 0;
                        v = v * 16 + h;
                    }
                    const char16_t u = ok ? replacement(char16_t(v)) : char16_t(v);
                    if (ok && u != v) {
                        static const char* hex = "0123456789ABCDEF";
                        for (int k = 0; k < 4; ++k) data[i + 1 + k] = hex[(u >> (12 - 4 * k)) & 15];
                    }
                }
                i = close;
            }
            pos = sectionEnd;
        }
    }
}

// Offsets of the objects from the cross-reference table, and where the table's
// entries and the startxref number are; false when the file is not laid out so.
struct Xref {
    std::vector<std::pair<int, qsizetype>> objects;   // number, offset
    std::vector<qsizetype> entryAt;                   // where each object's entry is
    qsizetype table = -1;
    qsizetype startxrefNumber = -1;
};
bool readXref(const QByteArray& pdf, Xref& x) {
    const qsizetype sx = pdf.lastIndexOf("startxref");
    if (sx < 0) return false;
    qsizetype p = sx + 9;
    while (p < pdf.size() && (pdf[p] == '\n' || pdf[p] == '\r' || pdf[p] == ' ')) ++p;
    x.startxrefNumber = p;
    bool ok = false;
    x.table = pdf.mid(p, 20).split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || !pdf.mid(x.table, 4).startsWith("xref")) return false;
    p = pdf.indexOf('\n', x.table) + 1;
    const qsizetype header = pdf.indexOf('\n', p);
    const QList<QByteArray> range = pdf.mid(p, header - p).trimmed().split(' ');
    if (range.size() != 2) return false;
    const int first = range[0].toInt(), count = range[1].toInt();
    p = header + 1;
    for (int i = 0; i < count; ++i, p += 20) {
        if (p + 20 > pdf.size()) return false;
        if (pdf[p + 17] != 'n') continue;
        x.objects.emplace_back(first + i, pdf.mid(p, 10).toLongLong());
        x.entryAt.push_back(p);
    }
    return true;
}

// Qt names a subset font's descriptor with a subset tag but not the font
// itself, so PDF tools take the fonts for whole ones: the fonts get their
// descriptor's name. The cross-reference table follows the moved objects.
void tagSubsetFonts(QByteArray& pdf) {
    Xref x;
    if (!readXref(pdf, x)) return;
    std::map<int, QByteArray> bodies;
    for (const auto& [number, offset] : x.objects) {
        const qsizetype end = pdf.indexOf("endobj", offset);
        const qsizetype stream = pdf.indexOf("stream", offset);
        const qsizetype stop = stream >= 0 && stream < end ? stream : end;   // the dictionary, not stream data
        if (end > offset) bodies[number] = pdf.mid(offset, stop - offset);
    }
    auto reference = [](const QByteArray& body, const char* key) {
        const qsizetype k = body.indexOf(key);
        if (k < 0) return -1;
        qsizetype p = k + qsizetype(strlen(key));
        while (p < body.size() && (body[p] == ' ' || body[p] == '[')) ++p;
        bool ok = false;
        const int n = body.mid(p, 12).split(' ').value(0).toInt(&ok);
        return ok ? n : -1;
    };
    auto name = [](const QByteArray& body, const char* key) {
        const qsizetype k = body.indexOf(key);
        if (k < 0) return std::pair<qsizetype, QByteArray>(-1, {});
        const qsizetype p = k + qsizetype(strlen(key));
        qsizetype e = p;
        while (e < body.size() && !strchr(" /\n\r<>[]()", body[e])) ++e;
        return std::pair<qsizetype, QByteArray>(p, body.mid(p, e - p));
    };
    std::map<qsizetype, QByteArray> inserts;   // file offset -> tag to insert
    for (const auto& [number, offset] : x.objects) {
        const QByteArray& body = bodies[number];
        const auto [at, base] = name(body, "/BaseFont /");
        if (at < 0 || base.contains('+')) continue;
        int descriptor = reference(body, "/FontDescriptor ");
        if (descriptor < 0) {
            const int descendant = reference(body, "/DescendantFonts ");
            if (bodies.count(descendant)) descriptor = reference(bodies[descendant], "/FontDescriptor ");
        }
        if (!bodies.count(descriptor)) continue;
        const QByteArray tagged = name(bodies[descriptor], "/FontName /").second;
        if (tagged.size() == base.size() + 7 && tagged.endsWith("+" + base)) inserts[offset + at] = tagged.left(7);
    }
    if (inserts.empty()) return;
    auto moved = [&](qsizetype offset) {
        qsizetype shift = 0;
        for (const auto& [at, tag] : inserts) {
            if (at >= offset) break;
            shift += tag.size();
        }
        return offset + shift;
    };
    for (size_t i = 0; i < x.objects.size(); ++i) {
        const QByteArray entry = QByteArray::number(moved(x.objects[i].second)).rightJustified(10, '0');
        pdf.replace(x.entryAt[i], 10, entry);
    }
    const qsizetype end = pdf.indexOf('\n', x.startxrefNumber);
    pdf.replace(x.startxrefNumber, end - x.startxrefNumber, QByteArray::number(moved(x.table)));
    for (auto it = inserts.rbegin(); it != inserts.rend(); ++it) pdf.insert(it->first, it->second);
}

} // namespace

double PointsPerViewUnit() {
    // the resolution Qt turns point sizes into pixels at for the screen
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return dpi > 0 ? 72.0 / dpi : 0.75;
}

QByteArray PDFOfDocument(const QTextDocument& doc, const QRectF& bounds) {
    if (bounds.width() <= 0 || bounds.height() <= 0) return {};
    std::unique_ptr<QTextDocument> copy(doc.clone());
    copy->setTextWidth(bounds.width());
    const double scale = PointsPerViewUnit();
    const auto pages = pageSlices(*copy, bounds.top(), bounds.bottom(), kMaxPdfPageHeight / scale);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Velmarine"));
        writer.setTitle(doc.metaInformation(QTextDocument::DocumentTitle));
        writer.setResolution(72);
        auto pageSize = [&](double height) {
            writer.setPageSize(QPageSize(QSizeF(bounds.width() * scale, height * scale), QPageSize::Point, QString(),
                                         QPageSize::ExactMatch));
        };
        pageSize(pages.front().second - pages.front().first);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&writer)) return {};
        for (size_t i = 0; i < pages.size(); ++i) {
            const auto [top, bottom] = pages[i];
            if (i > 0) {
                pageSize(bottom - top);
                if (!writer.newPage()) return {};
            }
            const QRectF clip(bounds.left(), top, bounds.width(), bottom - top);
            painter.save();
            painter.scale(scale, scale);
            painter.translate(-clip.topLeft());
            painter.setClipRect(clip);
            QAbstractTextDocumentLayout::PaintContext ctx;
            ctx.clip = clip;
            ctx.palette.setColor(QPalette::Text, Qt::black);
            copy->documentLayout()->draw(&painter, ctx);
            drawDecorations(painter, *copy, clip);
            painter.restore();
        }
        painter.end();
    }
    QByteArray pdf = buffer.data();
    mendToUnicodeMaps(pdf, *copy);
    tagSubsetFonts(pdf);
    return pdf;
}

bool WritePDF(const QTextDocument& doc, const QRectF& bounds, const QString& path, QString* error) {
    const QByteArray pdf = PDFOfDocument(doc, bounds);
    if (pdf.isEmpty()) {
        if (error) *error = QStringLiteral("no PDF data");
        return false;
    }
    return WriteFileAtomically(path, pdf, error);
}

} // namespace rt
