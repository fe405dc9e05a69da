#pragma once
// Making an HTML page ready for the toolkit's HTML import: nesting bounded (the import's time
// grows with the square of the depth, so a page of a few MB could stop the window for
// minutes), and the words of other writers that the import does not know put in its own.
#include <QString>
#include <QStringView>

namespace rt {

// Elements nested deeper than this lose their tags; their text stays where it was, in the
// deepest element kept (cells and rows apart by a space and a line break).
inline constexpr int kMaxHtmlDepth = 512;

// A long list is imported in pieces (the import's time grows with the square of a list's
// length); each piece after the first carries this character as its number prefix, so that
// reading the import joins the pieces into one list again.
inline constexpr char16_t kListPieceMark = 0xE000;
inline constexpr int kImportListPiece = 64;
// An ordered list's start attribute, which the import does not read, goes through as its
// number prefix: this character, the number, this character again.
inline constexpr char16_t kListStartMark = 0xE001;
// A page break within a line, through the import of an HTML file (TextFileReader.cpp).
inline constexpr char16_t kLinePageBreakMark = 0xE00C;

// The page with nesting bounded, long lists in pieces, list starts kept, <strike> and <del> as <s>, and lengths in in, cm, mm, pc
// and pt as the import reads them (pixels, and points for font sizes). *cut tells whether
// any tags were dropped for depth.
QString PrepareHtml(QStringView html, bool* cut = nullptr);

// CSS declarations (a style attribute or a style sheet) with their lengths as above, and without
// the backgrounds that are no colour (transparent, inherit, none): the import lays a paragraph's
// background over the cell it stands in, so LibreOffice's "td p { background: transparent }" took
// every cell's own colour away.
QString CssForImport(QStringView css);

} // namespace rt
