#pragma once
// The clipboard history: GlobalModule::ClipBordTexts, newest first, at most ten
// distinct texts (letter case disregarded), fed once a second by the document
// window's clipboard timer and shown in the menu "コピー履歴".
#include <string>
#include <vector>

namespace ClipBordHistory {

inline constexpr size_t kMaxEntries = 10;
// Entries of this many characters or more are shown cut, followed by "...".
inline constexpr int64_t kCaptionCharacters = 15;
inline constexpr int64_t kEllipsisFrom = 14;

// One look at the clipboard's text: a text that differs, letter case disregarded,
// from GlobalModule::ClipBordText becomes it and goes to the front of the history.
// True when it was taken.
bool Take(const std::string& text);

// One tick of the clipboard timer: the clipboard's text, unless it holds none or a
// password manager marked it secret, is offered to Take; then the menu is rebuilt.
void Tick();

// The first two steps of every rebuild: the later copies of the newest entry go,
// then, when eleven or more remain, the eleventh.
void Trim(std::vector<std::string>& entries);

// What the menu shows of an entry.
std::string Caption(const std::string& entry);
// The shortcut of the entry at `index`: "Cmd-0" for the newest.
std::string Shortcut(int index);

} // namespace ClipBordHistory

namespace GlobalModule {

// Trims GlobalModule::ClipBordTexts and builds the menu "コピー履歴" again from it;
// with an empty history the menu is left as it is.
void ClipBordMenuMake();

} // namespace GlobalModule
