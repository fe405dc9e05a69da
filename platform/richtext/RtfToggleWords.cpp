// Control words that switch a property on, or off with a parameter of 0.
#include "platform/richtext/RtfBuilder.h"
#include "platform/richtext/RtfKeywords.h"

namespace rt::rtf {

// The handlers change b.st_, the state of the current group. on() is 1 without a parameter, so \b
// and \b1 switch on and \b0 switches off. \intbl is the one word here that changes paragraph state
// instead of character format.
std::span<const RtfKeyword> RtfToggleWords::table() {
    using B = RtfBuilder;
    using W = RtfWord;
    // arg: the underline style the word stands for
    auto underline = [](B& b, const W& w, int arg) {
        b.st_.cf.underline = w.on() != 0 ? Underline(arg) : Underline::None;
        // Tells the builder that cf has changed. Each handler in this table that writes cf sets
        // it, and a new one has to do the same.
        b.formatDirty_ = true;
    };
    // arg: Caps::All or Caps::Small; switching one off leaves the other
    auto caps = [](B& b, const W& w, int arg) {
        // After \caps, \scaps0 changes nothing because the field holds All; \scaps would replace
        // All with Small.
        if (w.on() != 0) b.st_.cf.caps = Caps(arg);
        else if (b.st_.cf.caps == Caps(arg)) b.st_.cf.caps = Caps::None;
        b.formatDirty_ = true;
    };
    // arg: Script::Super or Script::Sub. Unlike caps, either word with 0 clears the other as well,
    // so \super followed by \sub0 gives Normal.
    auto script = [](B& b, const W& w, int arg) {
        b.st_.cf.script = w.on() != 0 ? Script(arg) : Script::Normal;
        b.formatDirty_ = true;
    };
    const int single = int(Underline::Single);
    static const RtfKeyword words[] = {
        {"b", [](B& b, const W& w, int) { b.st_.cf.bold = w.on() != 0; b.formatDirty_ = true; }},
        {"i", [](B& b, const W& w, int) { b.st_.cf.italic = w.on() != 0; b.formatDirty_ = true; }},
        {"strike", [](B& b, const W& w, int) { b.st_.cf.strike = w.on() != 0; b.formatDirty_ = true; }},
        {"striked",
         [](B& b, const W& w, int) {
             // Both flags move together, so \striked0 also ends a plain \strike.
             b.st_.cf.strike = b.st_.cf.doubleStrike = w.on() != 0;
             b.formatDirty_ = true;
         }},
        {"outl", [](B& b, const W& w, int) { b.st_.cf.outline = w.on() != 0; b.formatDirty_ = true; }},
        {"v", [](B& b, const W& w, int) { b.st_.cf.hidden = w.on() != 0; b.formatDirty_ = true; }},
        // every underline style that is not double is shown single
        {"ul", underline, single}, {"uld", underline, single}, {"uldash", underline, single},
        {"uldashd", underline, single}, {"uldashdd", underline, single}, {"ulhwave", underline, single},
        {"ulth", underline, single}, {"ulw", underline, single}, {"ulwave", underline, single},
        {"uldb", underline, int(Underline::Double)},
        {"ulnone", [](B& b, const W&, int) { b.st_.cf.underline = Underline::None; b.formatDirty_ = true; }},
        {"super", script, int(Script::Super)},
        {"sub", script, int(Script::Sub)},
        {"nosupersub", [](B& b, const W&, int) { b.st_.cf.script = Script::Normal; b.formatDirty_ = true; }},
        {"caps", caps, int(Caps::All)},
        {"scaps", caps, int(Caps::Small)},
        {"intbl", [](B& b, const W& w, int) { b.st_.para.inTable = w.on() != 0; }},
    };
    return words;
}

} // namespace rt::rtf
