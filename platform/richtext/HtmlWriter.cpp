/*
 * Turns a document into one UTF-8 HTML page that carries its formatting inline, so that what a
 * reader applies does not hang on a style sheet. ToHTML fills the lookups of an Html object first:
 * which links are live, the list numbers, the tables by first paragraph, and the markup for each
 * character and paragraph format. Then paragraphs() walks the paragraph range and appends to one
 * shared string. When a table starts at a paragraph it hands over to table(), which calls
 * paragraphs() again for each cell it writes, one depth further in. The lookups must be complete
 * before that walk, as it reads them by index without checking.
 */
#include "platform/richtext/HtmlWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <string>

namespace rt {

namespace {

// Appends n UTF-16 units as UTF-8. A surrogate pair is joined only when both halves lie within n:
// D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as F0 9F 98 80. With escape
// on, the four characters that matter to markup become entities, so the result fits both in
// element text and in a double-quoted attribute.
void utf8(std::string& s, const QChar* p, qsizetype n, bool escape) {
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = p[i].unicode();
        if (c < 0x80) {
            if (escape) {
                // The continue in each case goes to the next character of the for loop, so the
                // plain byte below is not added as well.
                switch (c) {
                case '&': s += "&amp;"; continue;
                case '<': s += "&lt;"; continue;
                case '>': s += "&gt;"; continue;
                case '"': s += "&quot;"; continue;
                default: break;
                }
            }
            s += char(c);
            continue;
        }
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && p[i + 1].unicode() >= 0xDC00 && p[i + 1].unicode() < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (p[i + 1].unicode() - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;   // a lone surrogate
        }
        if (c < 0x800) {
            s += char(0xC0 | (c >> 6));
            s += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            s += char(0xE0 | (c >> 12));
            s += char(0x80 | ((c >> 6) & 0x3F));
            s += char(0x80 | (c & 0x3F));
        } else {
            s += char(0xF0 | (c >> 18));
            s += char(0x80 | ((c >> 12) & 0x3F));
            s += char(0x80 | ((c >> 6) & 0x3F));
            s += char(0x80 | (c & 0x3F));
        }
    }
}
void utf8(std::string& s, const QString& t, bool escape = true) { utf8(s, t.constData(), t.size(), escape); }

// Rounds to two decimals and writes the shortest form, so 12.3456 gives 12.35 and 12.0 gives 12.
// to_chars ignores the locale: the decimal sign stays a point, as CSS requires.
void num(std::string& s, double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, std::round(v * 100) / 100);
    s.append(buf, r.ptr);
}
// Whole numbers. An int argument would be ambiguous between this and the double overload, so
// callers cast to long long.
void num(std::string& s, long long v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    s.append(buf, r.ptr);
}

// Writes #rrggbb and drops the alpha; callers decide beforehand whether the colour is set at all.
void colour(std::string& s, QRgb c) {
    static const char* hex = "0123456789abcdef";
    s += '#';
    for (int v : {qRed(c), qGreen(c), qBlue(c)}) {
        s += hex[v >> 4];
        s += hex[v & 15];
    }
}

std::string base64(const QByteArray& data) {
    QByteArray b = data.toBase64();
    return std::string(b.constData(), size_t(b.size()));
}

// The list-style-type value for a level. A null result means that the value is in custom instead:
// the bullet as a quoted CSS string with a space after it. Quotes and backslashes are taken out of
// the bullet because the value stands in single quotes within a double-quoted style attribute, and
// either quote would end it early.
const char* listStyle(const ListLevel& l, std::string& custom) {
    if (l.format != NumberFormat::Bullet) return ListStyleName(l.format);
    if (l.bullet == QStringLiteral("\u2022")) return "disc";
    if (l.bullet == QStringLiteral("\u25e6")) return "circle";
    if (l.bullet == QStringLiteral("\u25aa") || l.bullet == QStringLiteral("\u25a0")) return "square";
    custom = "'";
    utf8(custom, QString(l.bullet).remove(u'\'').remove(u'"').remove(u'\\'), false);
    custom += " '";
    return nullptr;
}

// Whether a link target may be written as a live link: script and inline-data
// schemes would run or show content chosen by whoever wrote the document.
bool liveLink(const QString& url) {
    // Collects the lower-cased text before the first colon, skipping what browsers skip, so
    // "Java", a tab and "Script:x" compare as "javascript". A slash, question mark or hash before
    // any colon means there is no scheme, and the link is live at once.
    QString scheme;
    for (QChar c : url) {
        const char16_t u = c.unicode();
        if (u <= 0x20 && scheme.isEmpty()) continue;   // browsers skip leading blanks and controls
        if (u == u'\t' || u == u'\n' || u == u'\r') continue;   // and tabs and line ends anywhere
        if (u == u':') break;
        if (u == u'/' || u == u'?' || u == u'#') return true;   // relative: no scheme
        scheme += c.toLower();
    }
    return scheme != QLatin1String("javascript") && scheme != QLatin1String("vbscript") && scheme != QLatin1String("data");
}

// A twip is 1/1440 inch, so 1440 / 96 = 15 of them make a pixel.
constexpr double kTwipsPerPx = 15.0;   // at 96 pixels an inch
constexpr int kCellPaddingPx = 2;

// A cell's line along one side as CSS, in whole pixels: LibreOffice and Qt read no finer
// border widths, and Qt reads none in points. No line, no rule: the cell shows none.
void cellBorder(std::string& s, const char* side, const Border& b) {
    if (b.style == Border::None) return;
    s += side;
    // At least one pixel, so that a thin line does not round away: 5 twips are 0.33 pixels and
    // become 1, while 40 twips are 2.67 and become 3.
    num(s, std::max(1LL, std::llround(b.width / kTwipsPerPx)));
    switch (b.style) {
    case Border::Double: s += "px double"; break;
    case Border::Dotted: s += "px dotted"; break;
    case Border::Dashed: s += "px dashed"; break;
    default: s += "px solid"; break;
    }
    // A colour value of 0 counts as unset and is left out; CSS then draws the line in the cell's
    // text colour.
    if (b.colour) {
        s += ' ';
        colour(s, b.colour);
    }
    s += ';';
}

// The state of one conversion. The methods append to s, so the order of calls is the order of the
// page. ToHTML initialises the first five fields by position, so their order here must match the
// list there. The document is held by reference and must outlive this object.
struct Html {
    const Document& doc;
    std::string s;
    std::vector<bool> live;                     // per link: written as <a href>
    // Per paragraph: the number its list item shows, used for the start attribute.
    std::vector<int> numbers;
    // The pointers go into doc.tables. Tables nested in one another can share a first paragraph,
    // hence a multimap; the depth tells them apart.
    std::multimap<int, const Table*> tableAt;   // first paragraph -> tables starting there
    // Per character format: what opens and closes a run of it. Each run carries its own
    // formatting, inline and as the plain elements, which every reader applies.
    std::vector<std::string> open, close;
    std::vector<std::string> paraStyle;         // per paragraph format, inline for the same reason

    void paragraphStyles();
    void paraOpen(const char* element, int format, int paragraph);

    void runMarkup();
    void css();
    void paragraphs(int from, int to, int depth);
    void paragraphContent(int p);
    bool startsWithPageBreak(int p) const;
    void table(const Table& t);
    bool emptyCell(const TableCell& c) const;
};

// Builds open[i] and close[i] for character format i once, so that writing a run is just two
// appends around its text. Bold italic with a size gives <span ...><b><i> and </i></b></span>.
void Html::runMarkup() {
    open.resize(doc.charFormats.size());
    close.resize(doc.charFormats.size());
    for (size_t i = 0; i < doc.charFormats.size(); ++i) {
        const CharFormat& f = doc.charFormats[i];
        std::string style;
        if (f.font >= 0 && f.font < int(doc.fonts.size())) {
            style += "font-family:'";
            QString fam = doc.fonts[f.font];
            // Backslashes are doubled before the quotes are escaped; the other way round, the
            // backslash put before a quote would be doubled too and the quote would end the name.
            // O'Neil becomes O\'Neil.
            fam.replace(u'\\', QLatin1String("\\\\")).replace(u'\'', QLatin1String("\\'")).replace(u'<', u' ');
            utf8(style, fam, true);   // in an attribute
            style += "';";
        }
        if (f.size > 0) {
            style += "font-size:";
            num(style, double(f.size));
            style += "pt;";
        }
        if (f.caps == Caps::All) style += "text-transform:uppercase;";
        if (f.caps == Caps::Small) style += "font-variant:small-caps;";
        // An alpha of zero stands for a colour that is not set, so the run takes the one around
        // it.
        if (qAlpha(f.fg)) { style += "color:"; colour(style, f.fg); style += ';'; }
        if (qAlpha(f.bg)) { style += "background:"; colour(style, f.bg); style += ';'; }
        if (f.hidden) style += "display:none;";
        std::string& o = open[i];
        std::string& c = close[i];
        // The span outside: a size of its own stays the size that <sup> and <sub> make smaller.
        if (!style.empty()) {
            // Takes off the last semicolon. Each rule is longer than that, so style stays
            // non-empty and the test for the closing </span> below agrees with this one.
            style.pop_back();
            o += "<span style=\"" + style + "\">";
        }
        // Appends the opening tag but puts the closing tag in front of those already there, which
        // keeps the elements properly nested whatever combination is on.
        auto element = [&](bool on, const char* name, const char* attributes = "") {
            if (!on) return;
            o += std::string("<") + name + attributes + ">";
            c.insert(0, std::string("</") + name + ">");
        };
        element(f.bold, "b");
        element(f.italic, "i");
        element(f.underline != Underline::None, "u", f.underline == Underline::Double ? " style=\"text-decoration-style:double\"" : "");
        element(f.strike, "s");
        element(f.script == Script::Super, "sup");
        element(f.script == Script::Sub, "sub");
        if (!style.empty()) c += "</span>";
    }
}

// Builds the inline CSS of each paragraph format without a trailing semicolon; paraOpen relies on
// that when it adds a rule of its own.
void Html::paragraphStyles() {
    paraStyle.resize(doc.paragraphFormats.size());
    for (size_t i = 0; i < doc.paragraphFormats.size(); ++i) {
        const ParagraphFormat& f = doc.paragraphFormats[i];
        std::string& s = paraStyle[i];
        switch (f.align) {
        case Align::Left: s += "text-align:left;"; break;
        case Align::Right: s += "text-align:right;"; break;
        case Align::Center: s += "text-align:center;"; break;
        case Align::Justify: s += "text-align:justify;"; break;
        case Align::Natural: break;
        }
        // Twips to points, 20 to the point: 360 gives 18pt. Zero is left out, which for <p>
        // matches the zero margin set in css().
        auto pt = [&](const char* prop, int twips) {
            if (!twips) return;
            s += prop;
            num(s, twips / 20.0);
            s += "pt;";
        };
        pt("margin-top:", f.spaceBefore);
        pt("margin-bottom:", f.spaceAfter);
        // List items get no left or first-line indent from here: the nested <ul> and <ol> already
        // indent them, and the two would add up.
        if (f.list < 0) pt("margin-left:", f.leftIndent);
        pt("margin-right:", f.rightIndent);
        if (f.list < 0) pt("text-indent:", f.firstIndent);
        if (f.lineSpacing) {
            s += "line-height:";
            // A multiple counts 240 as single spacing, so 360 gives a line-height of 1.5.
            // Otherwise the value is in twips and its sign is dropped: -280 gives 14pt.
            if (f.lineMultiple) num(s, f.lineSpacing / 240.0);
            else { num(s, std::abs(f.lineSpacing) / 20.0); s += "pt"; }
            s += ';';
        }
        if (!s.empty()) s.pop_back();
    }
}

// The few rules that hold for the whole page. pre-wrap keeps runs of spaces and tabs, which HTML
// would fold into one space; the zero paragraph margin replaces the browser's own, so that spacing
// left out inline really is none.
void Html::css() {
    s += "<style type=\"text/css\">\n";
    s += "body{white-space:pre-wrap;font-size:";
    num(s, double(doc.defaultSize));
    s += "pt}\np{margin:0}\ntable{border-collapse:collapse}\n";
    s += "</style>\n";
}

// Writes the opening tag; the caller closes the element. The format indexes paraStyle, and the
// paragraph is needed only to see whether it begins with a page break.
void Html::paraOpen(const char* element, int format, int paragraph) {
    s += '<';
    s += element;
    const std::string& style = paraStyle[size_t(format)];
    // a page break that starts the paragraph is the paragraph's own
    const bool breakBefore = startsWithPageBreak(paragraph);
    if (!style.empty() || breakBefore) {
        s += " style=\"";
        s += style;
        if (breakBefore) s += style.empty() ? "page-break-before:always" : ";page-break-before:always";
        s += '"';
    }
    s += '>';
}

// Tells whether the first character is a form feed. paraOpen turns that character into CSS and
// paragraphContent skips it, so both must ask here or the break would be written twice or lost. An
// empty paragraph gives false.
bool Html::startsWithPageBreak(int p) const {
    const int start = doc.paragraphs[size_t(p)].start;
    return start < doc.paragraphEnd(p) && doc.text.at(start).unicode() == 0x000C;
}

// Writes the text of paragraph p run by run, without the element around it. Runs cover the whole
// text regardless of paragraphs, so each is cut to the part within this one.
void Html::paragraphContent(int p) {
    const int start = doc.paragraphs[size_t(p)].start + (startsWithPageBreak(p) ? 1 : 0);
    const int end = doc.paragraphEnd(p);
    const QString& text = doc.text;
    // An empty element would have no height, so a blank line gets a <br>. This also covers a
    // paragraph that holds nothing but its leading page break.
    if (start == end) {
        s += "<br>";
        return;
    }
    int openLink = -1;
    size_t ri = size_t(doc.runAt(start));
    for (; ri < doc.runs.size() && doc.runs[ri].start < end; ++ri) {
        const int a = std::max(start, doc.runs[ri].start);
        // A run ends where the next one starts, the last one at the end of the text.
        const int b = std::min(end, ri + 1 < doc.runs.size() ? doc.runs[ri + 1].start : int(text.size()));
        if (a >= b) continue;
        const int fi = doc.runs[ri].format;
        const CharFormat& f = doc.charFormats[size_t(fi)];
        // The anchor lies outside the run markup and stays open across neighbouring runs of the
        // same link, so a link with one bold word remains one link. A link that is not live leaves
        // openLink at -1 and its text is written plain.
        if (f.link != openLink) {
            if (openLink >= 0) s += "</a>";
            openLink = f.link >= 0 && f.link < int(doc.links.size()) && live[size_t(f.link)] ? f.link : -1;
            if (openLink >= 0) {
                s += "<a href=\"";
                utf8(s, doc.links[openLink]);
                s += "\">";
            }
        }
        s += open[size_t(fi)];
        // Start of the text not yet written. Ordinary characters are passed over and go out in one
        // stretch when a special one, or the end of the run, is reached.
        int from = a;
        for (int k = a; k < b; ++k) {
            const char16_t c = text.at(k).unicode();
            // The three characters that need markup: the line separator, the object replacement
            // character that stands for an attachment, and the form feed.
            if (c != 0x2028 && c != 0xFFFC && c != 0x000C) continue;
            utf8(s, text.constData() + from, k - from, true);
            from = k + 1;
            if (c == 0x2028) { s += "<br>"; continue; }
            // A form feed is no character of HTML: the page break becomes a break that prints as one.
            if (c == 0x000C) { s += "<br style=\"page-break-before:always\">"; continue; }
            const Attachment* att = doc.attachmentAt(k);
            // The placeholder is dropped when nothing is attached to it, as from is already past
            // it.
            if (!att) continue;
            // Pictures go into the page as data URIs, so it needs no files beside it. Other
            // attachments, and pictures without data, leave their file name in brackets.
            if (att->isImage() && !att->data.isEmpty()) {
                s += "<img src=\"data:image/";
                s += att->format.toStdString();
                s += ";base64,";
                s += base64(att->data);
                s += '"';
                if (att->width > 0 && att->height > 0) {
                    s += " style=\"width:";
                    num(s, att->width);
                    s += "pt;height:";
                    num(s, att->height);
                    s += "pt\"";
                }
                s += " alt=\"";
                utf8(s, att->fileName);
                s += "\">";
            } else {
                s += "[";
                utf8(s, att->fileName);
                s += "]";
            }
        }
        utf8(s, text.constData() + from, b - from, true);
        s += close[size_t(fi)];
    }
    if (openLink >= 0) s += "</a>";
}

// True when the cell's paragraphs hold nothing but line feeds; a single space already counts as
// text. A first paragraph outside the document counts as empty. table() asks this before it merges
// a cell away, because the text of a merged-away cell is not written.
bool Html::emptyCell(const TableCell& c) const {
    const int first = c.firstParagraph, end = first + c.paragraphCount;
    if (first < 0 || first >= int(doc.paragraphs.size())) return true;
    const int from = doc.paragraphs[size_t(first)].start;
    const int to = end < int(doc.paragraphs.size()) ? doc.paragraphs[size_t(end)].start : int(doc.text.size());
    for (int i = from; i < to; ++i)
        if (doc.text.at(i) != u'\n') return false;
    return true;
}

// Rows whose cells end at different places (a cell as wide as two of the next row's) are laid on
// one grid of columns, every edge of the table one line of it, so each cell spans the columns it
// covers; merged cells span those they took in. A merged-away cell that holds text keeps its own
// cell, so that none of it is lost.
void Html::table(const Table& t) {
    std::vector<int> edges;
    // Stays true while the right edges in each row strictly grow from 0. One cell that breaks this
    // turns the grid off for the whole table, and spans are then counted in cells instead of
    // edges.
    bool grid = true;
    for (const TableRow& r : t.rows) {
        int left = 0;
        for (const TableCell& c : r.cells) {
            grid = grid && c.right > left;
            left = c.right;
            edges.push_back(c.right);
        }
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    // The index of the column that ends at this edge. With edges 2000 and 4000, the edge 2000
    // gives 0 and 4000 gives 1.
    auto columnOf = [&](int right) { return int(std::lower_bound(edges.begin(), edges.end(), right) - edges.begin()); };
    // cells taken into a cell above by a vertical merge: (row, cell)
    std::set<std::pair<size_t, size_t>> covered;

    s += "<table cellspacing=\"0\" cellpadding=\"";
    num(s, (long long)kCellPaddingPx);
    s += '"';
    if (grid && !edges.empty()) {
        s += " width=\"";
        num(s, edges.back() / kTwipsPerPx);
        s += '"';
    }
    s += ">\n";
    for (size_t ri = 0; ri < t.rows.size(); ++ri) {
        const TableRow& r = t.rows[ri];
        s += "<tr>";
        int left = 0;
        for (size_t ci = 0; ci < r.cells.size(); ++ci) {
            const TableCell& c = r.cells[ci];
            // A rowspan from above fills this place. No <td> is written, but left must still move
            // on, or the next cell would seem to start too far left.
            if (covered.count({ri, ci})) {
                left = c.right;
                continue;
            }
            size_t last = ci;
            // Takes in the empty continued cells that follow. One with text stops the merge, and
            // so does one already covered from above, since its place is taken.
            while (last + 1 < r.cells.size() && r.cells[last + 1].hMerge == TableCell::Continued &&
                   !covered.count({ri, last + 1}) && emptyCell(r.cells[last + 1]))
                ++last;
            const int right = r.cells[last].right;
            // From the column after the left edge to the one that ends at right. With edges 2000
            // and 4000, a cell from 0 to 4000 spans 1 - 0 + 1 = 2 columns, and one from 2000 to
            // 4000 spans 1 - (0 + 1) + 1 = 1.
            const int span = grid ? columnOf(right) - (left > 0 ? columnOf(left) + 1 : 0) + 1 : int(last - ci + 1);
            int rows = 1;
            if (c.vMerge == TableCell::First) {
                // Goes down while each row has an empty continued cell in the same place. The
                // first row without one ends the span, as a rowspan cannot skip rows.
                for (size_t below = ri + 1; below < t.rows.size(); ++below) {
                    const std::vector<TableCell>& cells = t.rows[below].cells;
                    size_t at = cells.size();
                    if (grid) {
                        int l = 0;
                        // With a grid, the same place means the same left and right edges, since
                        // the cell's index may differ between rows; l is the left edge of cell k.
                        // Without a grid, the index has to do.
                        for (size_t k = 0; k < cells.size(); l = cells[k].right, ++k)
                            if (l == left && cells[k].right == c.right) at = k;
                    } else if (ci < cells.size()) {
                        at = ci;
                    }
                    if (at == cells.size() || cells[at].vMerge != TableCell::Continued || !emptyCell(cells[at])) break;
                    covered.insert({below, at});
                    ++rows;
                }
            }
            s += "<td";
            if (span > 1) {
                s += " colspan=\"";
                num(s, (long long)span);
                s += '"';
            }
            if (rows > 1) {
                s += " rowspan=\"";
                num(s, (long long)rows);
                s += '"';
            }
            // Widths, alignment and shading as HTML 4 attributes and CSS that LibreOffice, browsers
            // and Qt read alike; a width (the whole cell's, as Qt reads it) only on a cell of one
            // column, as Qt takes a spanning cell's width for all its columns.
            if (span == 1 && right > left) {
                s += " width=\"";
                num(s, (right - left) / kTwipsPerPx);
                s += '"';
            }
            s += c.valign == TableCell::Center ? " valign=\"middle\"" : c.valign == TableCell::Bottom ? " valign=\"bottom\"" : " valign=\"top\"";
            std::string style;
            if (qAlpha(c.shading)) {
                style += "background-color:";
                colour(style, c.shading);
                style += ';';
            }
            cellBorder(style, "border-top:", c.borderTop);
            cellBorder(style, "border-right:", c.borderRight);
            cellBorder(style, "border-bottom:", c.borderBottom);
            cellBorder(style, "border-left:", c.borderLeft);
            if (!style.empty()) {
                style.pop_back();
                s += " style=\"";
                s += style;
                s += '"';
            }
            s += '>';
            // Passing this table's depth lets paragraphs() pick up the tables one level deeper
            // that start within the cell.
            paragraphs(c.firstParagraph, c.firstParagraph + c.paragraphCount, t.depth);   // the others are empty
            s += "</td>";
            if (right > left) left = right;
            // Continues after the cells merged into this one.
            ci = last;
        }
        s += "</tr>\n";
    }
    s += "</table>\n";
}

// Writes paragraphs from up to but not including to, as list items, plain paragraphs or nested
// tables. depth is that of the table around them, 0 for the page itself. The lists opened here are
// also closed here, so that none reaches past the end of a cell.
void Html::paragraphs(int from, int to, int depth) {
    struct Open { int list, level; bool ordered; };
    // The open lists, outermost first. Between paragraphs each of them has an open <li>, which is
    // why closeTo ends the item along with the list.
    std::vector<Open> lists;
    auto closeTo = [&](size_t n) {
        while (lists.size() > n) {
            s += lists.back().ordered ? "</li></ol>\n" : "</li></ul>\n";
            lists.pop_back();
        }
    };
    to = std::min(to, int(doc.paragraphs.size()));
    for (int p = from; p < to;) {
        // A table that starts here at the next depth takes its paragraphs.
        const Table* inner = nullptr;
        for (auto [it, last] = tableAt.equal_range(p); it != last; ++it)
            if (it->second->depth == depth + 1) inner = it->second;
        // The table must end after p: p then moves forward, and the loop cannot stay at the same
        // paragraph.
        if (inner && inner->endParagraph() > p) {
            closeTo(0);
            table(*inner);
            p = inner->endParagraph();
            continue;
        }
        const int fi = doc.paragraphs[size_t(p)].format;
        const ParagraphFormat& f = doc.paragraphFormats[size_t(fi)];
        if (f.list >= 0 && f.list < int(doc.lists.size())) {
            const List& l = doc.lists[size_t(f.list)];
            const int lv = std::clamp(f.listLevel, 0, 8);
            // Closes the levels deeper than this item, and a different list at its own level. A
            // different list at a shallower level stays open, and this item is nested in it.
            while (!lists.empty() && (lists.back().level > lv || (lists.back().level == lv && lists.back().list != f.list)))
                closeTo(lists.size() - 1);
            const int cur = lists.empty() ? -1 : lists.back().level;
            if (cur == lv) {
                s += "</li>\n";
            } else {
                // Deeper levels open inside the <li> of the level above.
                for (int level = cur + 1; level <= lv; ++level) {
                    const ListLevel& ll = l.level(level);
                    const bool ordered = ll.format != NumberFormat::Bullet && ll.format != NumberFormat::None;
                    std::string custom;
                    const char* style = listStyle(ll, custom);
                    s += ordered ? "<ol" : "<ul";
                    s += " style=\"list-style-type:";
                    if (style) s += style; else s += custom;
                    s += '"';
                    // A list taken up again after a plain paragraph is a new <ol> in HTML and
                    // would restart at 1; if its next item is number 3, start="3" keeps the count.
                    if (ordered && level == lv && numbers[size_t(p)] != 1) {
                        s += " start=\"";
                        num(s, (long long)numbers[size_t(p)]);
                        s += '"';
                    }
                    s += ">";
                    lists.push_back({f.list, level, ordered});
                    if (level < lv) s += "<li>";
                }
            }
            paraOpen("li", fi, p);
            paragraphContent(p);
        } else {
            closeTo(0);
            paraOpen("p", fi, p);
            paragraphContent(p);
            s += "</p>\n";
        }
        ++p;
    }
    closeTo(0);
}

} // namespace

QByteArray ToHTML(const Document& doc) {
    // By position: the document, the page, the live links, the list numbers and the tables. The
    // markup vectors start empty and are filled by the two calls below, which must come before the
    // sizes are added up.
    Html h{doc, {}, {}, ListNumbers(doc), {}};
    for (const QString& url : doc.links) h.live.push_back(liveLink(url));
    for (const Table& t : doc.tables) h.tableAt.emplace(t.firstParagraph(), &t);
    h.runMarkup();
    h.paragraphStyles();
    // Room for all of it at once: growing a page of many megabytes copies it. What is
    // reserved and never written costs no memory.
    size_t markup = 4096;
    for (const Run& r : doc.runs) markup += h.open[size_t(r.format)].size() + h.close[size_t(r.format)].size();
    for (const Paragraph& p : doc.paragraphs) markup += h.paraStyle[size_t(p.format)].size() + 24;
    // A UTF-16 unit takes at most three bytes in UTF-8, and a surrogate pair four for its two
    // units. Entities, pictures and table tags are not counted; the string grows for those if it
    // must.
    h.s.reserve(size_t(doc.text.size()) * 3 + markup);
    h.s += "<!DOCTYPE html>\n<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n<title>";
    utf8(h.s, doc.title);
    h.s += "</title>\n";
    h.css();
    h.s += "</head>\n<body>\n";
    // The last paragraph is empty when the text ends with a paragraph mark: no line for it.
    int count = int(doc.paragraphs.size());
    if (count > 1 && doc.paragraphs.back().start == int(doc.text.size())) --count;
    h.paragraphs(0, count, 0);
    h.s += "</body>\n</html>\n";
    return QByteArray(h.s.data(), qsizetype(h.s.size()));
}

} // namespace rt
