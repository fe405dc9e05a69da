/*
 * Checks the text forms of bytes and colours: Base64 in both directions, colour text such as
 * &h8012ABEF, and the conversion between fw::Color and QColor. Fixed pairs pin down the exact
 * forms, and round trips show that each direction undoes the other. Colours are built from red,
 * green, blue and an alpha that is 0 when left out.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/framework/Base64.h"
#include "platform/framework/Color.h"
#include "platform/framework/QtColor.h"

namespace {

TEST(Base64, EncodesTheStandardVectors) {
    // Lengths of 1, 2 and 3 bytes cover the three paddings: two signs, one and none. The last pair
    // has bytes above 127, which must not be taken as negative numbers.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"}, {"\xff\xfe\xfd", "//79"},
    };
    for (const auto& [plain, coded] : cases) {
        EXPECT_EQ(fw::EncodeBase64(plain), coded) << plain;
        EXPECT_EQ(fw::DecodeBase64(coded), plain) << coded;
    }
}

TEST(Base64, LinesOf76RoundTripAllByteValues) {
    // Three rounds of 256 values are 768 bytes and so 1024 characters: 13 lines of 76 and a last
    // one of 36.
    std::string bytes;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b) bytes += char(b);
    const std::string coded = fw::EncodeBase64(bytes, 76);

    size_t start = 0;
    while (start <= coded.size()) {
        size_t end = coded.find("\r\n", start);
        std::string line = coded.substr(start, end == std::string::npos ? std::string::npos : end - start);
        EXPECT_LE(line.size(), 76u);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
        // The last line has no line end after it and may be short, so the loop is left before the
        // check for exactly 76.
        if (end == std::string::npos) break;
        EXPECT_EQ(line.size(), 76u) << "only the last line is short";
        start = end + 2;
    }
    EXPECT_EQ(fw::DecodeBase64(coded), bytes);
    // 57 bytes are 19 groups of three and give 76 characters. A line break goes between lines
    // only, so none follows here.
    EXPECT_EQ(fw::EncodeBase64(std::string(57, 'a'), 76).find('\r'), std::string::npos) << "exactly one full line";
}

TEST(Base64, DecodeSkipsWhiteSpaceAndStopsAtForeignText) {
    EXPECT_EQ(fw::DecodeBase64(" Zm9v\r\nYmFy\n"), "foobar");
    // The padding ends the data, so the letters after it are not decoded although they belong to
    // the Base64 alphabet.
    EXPECT_EQ(fw::DecodeBase64("Zm9v\tYg==trailing"), "foob");
    // A character outside the alphabet ends the decoding, and what came before it is kept.
    EXPECT_EQ(fw::DecodeBase64("Zm9v*YmFy"), "foo");
}

TEST(ColorText, WritesAlphaRedGreenBlueInHex) {
    EXPECT_EQ(fw::Color::RGB(0, 0, 0).ToText(), "&h00000000");
    EXPECT_EQ(fw::Color::RGB(0x12, 0xAB, 0xef, 0x80).ToText(), "&h8012ABEF");
}

TEST(ColorText, ReadsEachAcceptedForm) {
    struct Case { const char* text; fw::Color colour; };
    // Eight digits carry an alpha, six leave it 0. After &h the alpha comes first, after &c it
    // comes last: &c11223344 has red 0x11 and alpha 0x44.
    const Case cases[] = {
        {"&h8012ABEF", fw::Color::RGB(0x12, 0xAB, 0xEF, 0x80)},
        {"&H00ff0000", fw::Color::RGB(255, 0, 0)},
        {"&h0000FF", fw::Color::RGB(0, 0, 255)},
        {"&c00FF00", fw::Color::RGB(0, 255, 0)},
        {"&c11223344", fw::Color::RGB(0x11, 0x22, 0x33, 0x44)},
        {"#a0b0c0", fw::Color::RGB(0xA0, 0xB0, 0xC0)},
    };
    for (const auto& c : cases) {
        auto got = fw::Color::FromText(c.text);
        // An ASSERT, because the next line reads the value and an empty optional has none.
        ASSERT_TRUE(got.has_value()) << c.text;
        EXPECT_EQ(*got, c.colour) << c.text;
    }
    for (auto colour : {fw::Color::RGB(1, 2, 3), fw::Color::RGB(255, 254, 253, 7)})
        EXPECT_EQ(fw::Color::FromText(colour.ToText()), colour);
}

TEST(ColorText, RejectsEverythingElse) {
    for (const char* text : {"", "&h", "&h12345", "&h123456789", "&hGG0000", "#12345", "#1234567", "&x000000",
                             "000000", "&c12345", " &h000000", "&h000000 ", "black"})
        EXPECT_FALSE(fw::Color::FromText(text).has_value()) << text;
}

// The framework's alpha counts transparency, Qt's opacity; any Qt colour model reads as RGB.
TEST(ColorQt, TurnsTheAlphaOverBothWaysAndReadsAnySpec) {
    EXPECT_EQ(fw::ToQColor(fw::Color::RGB(10, 20, 30)), QColor(10, 20, 30, 255));
    EXPECT_EQ(fw::ToQColor(fw::Color::RGB(10, 20, 30, 255)).alpha(), 0);
    // Each alpha is 255 less the other, so an opacity of 64 becomes a transparency of 191.
    EXPECT_EQ(fw::FromQColor(QColor(10, 20, 30, 64)), fw::Color::RGB(10, 20, 30, 191));
    EXPECT_EQ(fw::FromQColor(QColor::fromHsv(0, 255, 255)), fw::Color::RGB(255, 0, 0));
    for (auto colour : {fw::Color::RGB(1, 2, 3), fw::Color::RGB(255, 254, 253, 7)})
        EXPECT_EQ(fw::FromQColor(fw::ToQColor(colour)), colour);
}

} // namespace
