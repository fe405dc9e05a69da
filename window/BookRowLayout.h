#pragma once
// The designer data of the side panel's thirty book-row controls, in creation order.
#include <string>

namespace BookRowLayout {

enum class Kind { Head, Body, Field };

struct Member {
    Kind kind;
    int index;
    int left, top, width, height;
    int tabIndex;
    bool value;        // a body button's pressed state
    bool focusRing;    // a title field's focus ring
};

inline constexpr int kCount = 30;
// The members in the order the window creates them; the first 13 come in the first
// creation step, the other 17 in the second.
const Member& At(int position);
inline constexpr int kFirstStep = 13;
// The designer data of a set's member.
const Member& Of(Kind kind, int index);

// "Books00" .. "Books09", "00:" .. "09:".
std::string BookCaption(int index);
std::string HeadCaption(int index);
// The only tooltip of the rows, on body buttons 0 and 6.
inline constexpr const char* kBodyTooltip = "データ";

} // namespace BookRowLayout
