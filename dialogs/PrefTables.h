#pragma once
// The rows of the preferences dialog's pop-up menus and the setting each row stands for.
// The layout fills the pop-ups from these tables and the handlers map rows back
// through them, so the row order binds both.
#include <cstdint>
#include <string>

#include "platform/framework/Color.h"

namespace PrefTables {

struct PaperRow {
    const char* caption;   // also the value of sysPaperType
    int64_t windowWidth;
};
inline constexpr int kPaperCount = 4;
extern const PaperRow kPaper[kPaperCount];

inline constexpr int kFontCount = 19;
extern const char* const kFontNames[kFontCount];   // caption and value

inline constexpr int kSizeCount = 7;
extern const int64_t kSizes[kSizeCount];            // the caption is the number

struct ColorRow {
    const char* caption;
    fw::Color color;
};
inline constexpr int kColorCount = 10;
extern const ColorRow kColors[kColorCount];

// The rows selected when the dialog is made; each is the row of the setting's default.
inline constexpr int kDefaultPaperRow = 1;
inline constexpr int kDefaultFontRow = 7;
inline constexpr int kDefaultSizeRow = 3;
inline constexpr int kDefaultColorRow = 0;
inline constexpr int kDefaultVoiceRow = 1;

// Equality of a stored setting and a row: letters compared without regard to case.
bool SameText(const std::string& a, const std::string& b);

} // namespace PrefTables
