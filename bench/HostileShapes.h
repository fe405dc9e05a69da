#pragma once
// Small files of the shapes that once stopped the window or took gigabytes: how each is
// made, at about the size it was found at.
#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace vmbench {

struct HostileShape {
    const char* name;
    const char* fileName;   // its ending says how it is read
    std::function<QByteArray()> make;
};

inline QByteArray num(long long v) { return QByteArray::number(v); }

// Tables nested `depth` deep, each cell with a line of text and the next table.
inline QByteArray NestedTablesRtf(int depth) {
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int k = 1; k <= depth; ++k) rtf += "\\pard\\intbl\\itap" + num(k) + " L" + num(k) + "\\par ";
    for (int k = depth; k >= 1; --k) {
        rtf += "\\pard\\intbl\\itap" + num(k) + " E" + num(k);
        rtf += k == 1 ? "\\cell\\trowd\\cellx8000\\row " : "\\nestcell{\\*\\nesttableprops\\trowd\\cellx" + num(8000 - k * 100) + "\\nestrow}";
    }
    return rtf + "\\pard after}";
}

inline QByteArray NestedTablesHtml(int depth) {
    QByteArray html = "<html><body>";
    for (int k = 0; k < depth; ++k) html += "<table><tr><td>a</td><td>";
    html += "deep";
    for (int k = 0; k < depth; ++k) html += "</td></tr></table>";
    return html + "</body></html>";
}

inline QByteArray NestedDivsHtml(int depth) {
    QByteArray html = "<html><body>";
    for (int k = 0; k < depth; ++k) html += "<div>";
    html += "deep";
    for (int k = 0; k < depth; ++k) html += "</div>";
    return html + "</body></html>";
}

// `count` fonts, each used once, all in one paragraph: one word of `count` runs, or words.
inline QByteArray ManyFontsRtf(int count, const char* after = "") {
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl";
    for (int i = 0; i < count; ++i) rtf += "\\f" + num(i) + " Fnt" + num(i) + ";";
    rtf += "}";
    for (int i = 0; i < count; ++i) rtf += "\\f" + num(i) + " x" + after;
    return rtf + "}";
}

// One word of `count` runs that differ only by colour: what a long word of many runs costs
// the layout whatever its fonts.
inline QByteArray ColourRunsRtf(int count) {
    QByteArray rtf = "{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
    for (int i = 0; i < count; ++i) rtf += "\\cf" + num(1 + i % 2) + " x";
    return rtf + "}";
}

// Pictures that are no image and claim the largest size there is.
inline QByteArray HugePlaceholdersRtf(int count) {
    QByteArray rtf = "{\\rtf1 ";
    for (int i = 0; i < count; ++i) rtf += "{\\pict\\wmetafile8\\picwgoal2147483647\\pichgoal2147483647 00}";
    return rtf + "}";
}

// One row of 255 stops, then paragraphs that differ by their indents.
inline QByteArray TabRowManyIndentsRtf(int paragraphs) {
    QByteArray rtf = "{\\rtf1\\ansi \\pard";
    for (int t = 0; t < 255; ++t) rtf += "\\tx" + num(100 + t * 40);
    rtf += " ";
    for (int i = 0; i < paragraphs; ++i) rtf += "\\li" + num(i % 20000) + "\\fi" + num(-(i / 20000) * 10) + " x\\par ";
    return rtf + "}";
}

// Old-style numbered paragraphs that each start a list of their own.
inline QByteArray PnListsRtf(qsizetype size) {
    QByteArray rtf = "{\\rtf1 ";
    while (rtf.size() < size) rtf += "{\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}x\\par}";
    return rtf + "}";
}

// One flat list of `items` items.
inline QByteArray FlatListHtml(int items) {
    QByteArray html = "<html><body><ol>";
    for (int i = 0; i < items; ++i) html += "<li>item " + num(i) + "</li>";
    return html + "</ol></body></html>";
}

inline QByteArray FlatListRtf(int items) {
    QByteArray rtf = "{\\rtf1\\ansi{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\levelstartat1"
                     "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid1}}"
                     "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}";
    for (int i = 0; i < items; ++i) rtf += "\\pard\\ls1\\ilvl0 item " + num(i) + "\\par ";
    return rtf + "}";
}

inline std::vector<HostileShape> HostileShapes() {
    return {
        {"nested_tables_rtf_24", "nested.rtf", [] { return NestedTablesRtf(24); }},
        {"nested_tables_html_2000", "nested.html", [] { return NestedTablesHtml(2000); }},
        {"nested_divs_html_100k", "divs.html", [] { return NestedDivsHtml(100000); }},
        {"fonts_60k", "fonts.rtf", [] { return ManyFontsRtf(60000); }},
        {"fonts_60k_words", "fonts.rtf", [] { return ManyFontsRtf(60000, " "); }},
        {"colour_runs_60k_one_word", "colours.rtf", [] { return ColourRunsRtf(60000); }},
        {"placeholders_600", "pictures.rtf", [] { return HugePlaceholdersRtf(600); }},
        {"tab_row_60k_indents", "tabs.rtf", [] { return TabRowManyIndentsRtf(60000); }},
        {"pn_lists_2mb", "lists.rtf", [] { return PnListsRtf(2 * 1024 * 1024); }},
        {"flat_list_html_20k", "list.html", [] { return FlatListHtml(20000); }},
        {"flat_list_html_100k", "list.html", [] { return FlatListHtml(100000); }},
        {"flat_list_rtf_100k", "list.rtf", [] { return FlatListRtf(100000); }},
    };
}

} // namespace vmbench
