#pragma once
// The fixed tables of the formatting commands: menu index or drop-down entry to
// size, colour or zoom step. Colours are opaque &cRRGGBB values.
#include <cstdint>

#include "platform/framework/Color.h"

namespace FormatTables {

// TextSize(0..11); 12 "大きく", 13 "小さく" and 14 "その他..." are commands.
inline constexpr int kSizeCount = 12;
inline constexpr double kSizes[kSizeCount] = {9, 10, 12, 14, 18, 24, 36, 48, 72, 96, 144, 192};
inline constexpr int kSizeBigger = 12, kSizeSmaller = 13, kSizeSheet = 14;
inline constexpr double kSizeStep = 2;
// Smaller never goes below one point.
inline constexpr double kMinSize = 1;

// TextStyle(0..7): plain, bold, italic, underline; 4..7 only take the mark.
inline constexpr int kStyleCount = 8;
inline constexpr int kStylePlain = 0, kStyleBold = 1, kStyleItalic = 2, kStyleUnderline = 3;

// TextColor(0..12); 13 picks the selection's colour, 14 the area's background.
inline constexpr int kTextColorCount = 13;
inline constexpr fw::Color kTextColors[kTextColorCount] = {
    fw::Color::FromHex(0x000000), fw::Color::FromHex(0xFF0000), fw::Color::FromHex(0x00FF00),
    fw::Color::FromHex(0x0000FF), fw::Color::FromHex(0x00FFFF), fw::Color::FromHex(0xFF00FF),
    fw::Color::FromHex(0xFFFF00), fw::Color::FromHex(0x0080FF), fw::Color::FromHex(0x8000FF),
    fw::Color::FromHex(0x996633), fw::Color::FromHex(0xFF7F00), fw::Color::FromHex(0x333333),
    fw::Color::FromHex(0x666666)};
inline constexpr int kTextColorPicker = 13, kBackgroundPicker = 14;
inline constexpr const char* kTextColorPrompt = "テキストカラー選択";
inline constexpr const char* kBackgroundPrompt = "バックカラー選択";
inline constexpr const char* kSelectColorPrompt = "Select a color";

// The editor backgrounds: BackColor(0..7) of the menu and the toolbar's list, by
// the same captions; BackColor(8) "透明" switches translucency.
struct Background {
    const char* caption;
    fw::Color color;
};
inline constexpr int kBackgroundCount = 8;
inline constexpr Background kBackgrounds[kBackgroundCount] = {
    {"白", fw::Color::FromHex(0xFFFFFF)},     {"淡灰色", fw::Color::FromHex(0xF0F0F0)},
    {"灰色", fw::Color::FromHex(0xE0E0E0)},   {"淡黄色", fw::Color::FromHex(0xFFDDAA)},
    {"淡緑色", fw::Color::FromHex(0xCCFFCC)}, {"淡青色", fw::Color::FromHex(0xCCFFFF)},
    {"淡赤色", fw::Color::FromHex(0xFFCCCC)}, {"淡黒色", fw::Color::FromHex(0x333333)}};
inline constexpr int kBackColorTranslucent = 8;
inline constexpr int kBackColorItems = 9;

// Zoom: the menu's DisplayZoom(0..2) and the toolbar's list share the captions,
// not the bounds: the toolbar stops at 2.0 and applies 0.01 above the stored value.
inline constexpr const char* kZoomActual = "実際のサイズ";
inline constexpr const char* kZoomIn = "文字を拡大";
inline constexpr const char* kZoomOut = "文字を縮小";
inline constexpr double kZoomStep = 0.1;
inline constexpr double kZoomLower = 0.4;
inline constexpr double kMenuZoomUpper = 2.5;
inline constexpr double kToolbarZoomUpper = 2.0;
inline constexpr double kToolbarZoomOffset = 0.01;

// Orientation's caption names the change the next choice makes.
inline constexpr const char* kToVertical = "縦書きに変更";
inline constexpr const char* kToHorizontal = "横書きに変更";

} // namespace FormatTables
