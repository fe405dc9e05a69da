#pragma once
// The control words the RTF reader knows, by kind. Each kind keeps its words
// as a table in a file of its own; a word's handler changes the builder.
#include "platform/richtext/RtfReadState.h"

#include <span>
#include <string_view>

namespace rt::rtf {

class RtfBuilder;

// One control word as it stands in the input.
struct RtfWord {
    bool hasParam = false;
    int param = 0;
    Dest dest = Dest::Text;     // of the group the word stands in
    bool first = false;         // the first word of its group
    bool starred = false;       // after \*
    int on() const { return hasParam ? param : 1; }   // toggles: no parameter means on
};

struct RtfKeyword {
    enum Flag : uint8_t {
        ReadWhenStarred = 1,    // a \* group of this word is read, not skipped
        Unicode = 2,            // \u: neither skipped as fallback nor ends a pending character
        UnicodeForm = 4,        // \ud: the Unicode part of a \upr group
    };
    std::string_view name;
    void (*handle)(RtfBuilder& b, const RtfWord& w, int arg);
    int arg = 0;                // handed to handle: what tells apart words that share it
    uint8_t flags = 0;
};

// Words that switch a character or paragraph property on or off (\b, \b0).
struct RtfToggleWords { static std::span<const RtfKeyword> table(); };
// Words that set a value (\fs24, \li360) or a state without one (\ql, \pard, \pngblip).
struct RtfValueWords { static std::span<const RtfKeyword> table(); };
// Words that stand for text or a break (\emdash, \tab, \par, \cell, \u).
struct RtfSymbolWords { static std::span<const RtfKeyword> table(); };
// Words that start a group of their own kind (\fonttbl, \pict, \field).
struct RtfDestinationWords { static std::span<const RtfKeyword> table(); };

// The entry for name in any of the tables, nullptr for a word this reader does not take.
const RtfKeyword* findRtfKeyword(std::string_view name);

} // namespace rt::rtf
