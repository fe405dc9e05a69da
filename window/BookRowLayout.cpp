/*
 * Holds the placement of the book-row controls as one constant table and answers two questions
 * about it: what is created at a position, and what belongs to a kind and index. The table's order
 * is the creation order, not the row order, so moving a line changes when a control is made.
 */
#include "window/BookRowLayout.h"

#include "platform/framework/Exceptions.h"

namespace BookRowLayout {

namespace {

using K = Kind;

// Row i spans 13·i to 13·i + 13. Title fields sit one point inside their body button,
// flush with its left edge in rows 0 and 6.
constexpr Member kMembers[kCount] = {
    {K::Body, 0, 35, 0, 92, 13, 22, true, false},
    {K::Field, 0, 35, 1, 90, 11, 0, false, false},
    {K::Head, 0, 15, 0, 21, 13, 23, false, false},
    {K::Head, 1, 15, 13, 21, 13, 24, false, false},
    {K::Body, 1, 35, 13, 92, 13, 25, false, false},
    {K::Field, 1, 36, 14, 90, 11, 0, false, true},
    {K::Head, 2, 15, 26, 21, 13, 26, false, false},
    {K::Head, 3, 15, 39, 21, 13, 27, false, false},
    {K::Head, 4, 15, 52, 21, 13, 28, false, false},
    {K::Head, 5, 15, 65, 21, 13, 29, false, false},
    {K::Body, 2, 35, 26, 92, 13, 31, false, false},
    {K::Field, 2, 36, 27, 90, 11, 0, false, false},
    {K::Body, 4, 35, 52, 92, 13, 35, false, false},
    {K::Field, 4, 36, 53, 90, 11, 0, false, false},
    {K::Body, 5, 35, 65, 92, 13, 37, false, false},
    {K::Field, 5, 36, 66, 90, 11, 0, false, false},
    {K::Body, 3, 35, 39, 92, 13, 38, false, false},
    {K::Field, 3, 36, 40, 90, 11, 0, false, false},
    {K::Body, 6, 35, 78, 92, 13, 39, false, false},
    {K::Field, 6, 35, 79, 90, 11, 0, false, false},
    {K::Head, 6, 15, 78, 21, 13, 40, false, false},
    {K::Head, 7, 15, 91, 21, 13, 41, false, false},
    {K::Body, 7, 35, 91, 92, 13, 42, false, false},
    {K::Field, 7, 36, 92, 90, 11, 0, false, true},
    {K::Head, 8, 15, 104, 21, 13, 43, false, false},
    {K::Head, 9, 15, 117, 21, 13, 44, false, false},
    {K::Body, 8, 35, 104, 92, 13, 47, false, false},
    {K::Field, 8, 36, 105, 90, 11, 0, false, false},
    {K::Body, 9, 35, 117, 92, 13, 51, false, false},
    {K::Field, 9, 36, 118, 90, 11, 0, false, false},
};

} // namespace

// Position counts table lines, not rows: At(16) is body 3, although body 4 already stands at
// position 12.
const Member& At(int position) {
    if (position < 0 || position >= kCount) throw fw::OutOfBoundsException();
    return kMembers[position];
}

// Scans for the pair; the kinds each hold 0 to 9 once, so the first match is the only one.
// Of(Kind::Head, 3) gives top 39, which is 13 times 3.
const Member& Of(Kind kind, int index) {
    for (const Member& m : kMembers)
        if (m.kind == kind && m.index == index) return m;
    throw fw::OutOfBoundsException();
}

// The zero is fixed text, so two digits come out only for 0 to 9.
std::string BookCaption(int index) { return "Books0" + std::to_string(index); }
std::string HeadCaption(int index) { return "0" + std::to_string(index) + ":"; }

} // namespace BookRowLayout
