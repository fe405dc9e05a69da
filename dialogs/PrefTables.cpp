/*
 * Supplies the fixed rows that the preferences pop-ups show and the comparison that finds a stored
 * name among them. The change handlers look a row up by its position, so captions, values and the
 * default row constants have to move together.
 */
#include "dialogs/PrefTables.h"

#include <cctype>

namespace PrefTables {

const PaperRow kPaper[kPaperCount] = {
    {"B5 縦", 786}, {"A4 縦", 907}, {"B4 縦", 1110}, {"A3 縦", 1282}};

// Inserting a font above row 7 shifts kDefaultFontRow off "ヒラギノ明朝 ProN".
const char* const kFontNames[kFontCount] = {
    "Helvetica",         "Osaka",          "Times",          "クレー",
    "ヒラギノ角ゴ StdN", "ヒラギノ角ゴシック", "ヒラギノ丸ゴ ProN", "ヒラギノ明朝 ProN",
    "筑紫A丸ゴシック",   "筑紫B丸ゴシック",  "凸版文久ゴシック", "凸版文久見出しゴシック",
    "凸版文久見出し明朝", "凸版文久明朝",     "游ゴシック体",    "游教科書体",
    "游教科書体 横用",   "游明朝体",        "游明朝体+36ポかな"};

const int64_t kSizes[kSizeCount] = {9, 10, 12, 14, 18, 20, 22};

const ColorRow kColors[kColorCount] = {
    {"リコリス(黒)", fw::Color::FromHex(0x000000)},
    {"タングステン(濃灰色)", fw::Color::FromHex(0x333333)},
    {"アイアン(灰色)", fw::Color::FromHex(0x4C4C4C)},
    {"ミドナイト(濃青色)", fw::Color::FromHex(0x000080)},
    {"ブルーベリー(青色)", fw::Color::FromHex(0x0000FF)},
    {"ナス(茄子色)", fw::Color::FromHex(0x400080)},
    {"プラム(スモモ色)", fw::Color::FromHex(0x800080)},
    {"モカ(コーヒー色)", fw::Color::FromHex(0x804000)},
    {"ティール(マガモ色)", fw::Color::FromHex(0x008080)},
    {"アスパラガス(アスパラガス緑)", fw::Color::FromHex(0x808000)},
};

bool SameText(const std::string& a, const std::string& b) {
    // The rows' letters are ASCII; other characters have no case here and compare as they are.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x == y) continue;
        // Bytes from 0x80 up are parts of longer characters and must match exactly; ASCII goes
        // through tolower, so "a4 縦" equals "A4 縦".
        if (x >= 0x80 || y >= 0x80 || std::tolower(x) != std::tolower(y)) return false;
    }
    return true;
}

} // namespace PrefTables
