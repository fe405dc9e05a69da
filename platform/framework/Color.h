#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace fw {

// A colour value: red, green, blue and an alpha byte (0 = opaque, 255 = fully transparent).
struct Color {
    uint8_t red = 0, green = 0, blue = 0, alpha = 0;

    static constexpr Color RGB(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 0) { return Color{r, g, b, a}; }
    // From the &cRRGGBB literal form as a 0xRRGGBB integer.
    static constexpr Color FromHex(uint32_t rgb) {
        return Color{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 0};
    }

    // Text form "&hAARRGGBB"; FromText also reads "&cRRGGBB", "&cRRGGBBAA", "#RRGGBB" and "&hRRGGBB".
    std::string ToText() const;
    static std::optional<Color> FromText(const std::string& text);

    bool operator==(const Color&) const = default;
};

} // namespace fw
