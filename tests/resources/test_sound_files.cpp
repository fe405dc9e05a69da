// Whether a sound file is whole: the engine's WAV and sox's AIFF against what their headers count.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "resources/scripts/SoundFiles.h"
#include "tests/support/TempDir.h"

namespace {

// Lowest byte first, as RIFF counts are stored: le(44100, 4) gives 44 ac 00 00.
std::string le(uint32_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += char((v >> (8 * i)) & 0xff);
    return s;
}
// Highest byte first, as AIFF counts are stored: be(1000, 4) gives 00 00 03 e8.
std::string be(uint32_t v, int n) {
    std::string s;
    for (int i = n - 1; i >= 0; --i) s += char((v >> (8 * i)) & 0xff);
    return s;
}

// Mono 16-bit: `frames` sample frames counted in the header, `present` of them in the file.
std::string Wav(uint32_t frames, uint32_t present) {
    // PCM, one channel, 22050 frames a second, so 44100 bytes a second, 2 bytes a frame, 16 bits a
    // sample.
    const std::string fmt = "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(22050, 4) + le(44100, 4) + le(2, 2) + le(16, 2);
    // Both sizes come from `frames`, so a smaller `present` gives a header that promises too much.
    // 36 is the 44-byte header less the 8 bytes that RIFF does not count.
    return "RIFF" + le(36 + frames * 2, 4) + "WAVE" + fmt + "data" + le(frames * 2, 4) + std::string(present * 2, '\1');
}

// SSND and FORM are sized from `present`, so when it is below `frames` only COMM disagrees.
// `formSlack` makes FORM alone claim more: for 1000 frames the body has 2046 bytes, and a slack of
// 100 claims 2146.
std::string Aiff(uint32_t frames, uint32_t present, int formSlack = 0) {
    const std::string comm = "COMM" + be(18, 4) + be(1, 2) + be(frames, 4) + be(16, 2) + std::string(10, '\0');
    const std::string ssnd = "SSND" + be(8 + present * 2, 4) + std::string(8, '\0') + std::string(present * 2, '\1');
    const std::string body = "AIFF" + comm + ssnd;
    return "FORM" + be(uint32_t(body.size() + formSlack), 4) + body;
}

TEST(SoundFiles, OnlyAFileHoldingEverySampleItsHeaderCountsIsWhole) {
    struct Case {
        const char* what;
        bool aiff;
        std::string bytes;
        bool whole;
        long long frames;
    };
    // A whole one has 2044 bytes. The cut at 30 falls inside the fmt chunk, whose contents fill
    // bytes 20 to 35.
    const std::string wav = Wav(1000, 1000);
    const Case cases[] = {
        {"a whole WAV", false, wav, true, 1000},
        {"a WAV without samples", false, Wav(0, 0), true, 0},
        {"a WAV whose last samples never reached the disk", false, Wav(1000, 700), false, 0},
        {"a WAV one byte short", false, wav.substr(0, wav.size() - 1), false, 0},
        {"a WAV cut in its header", false, wav.substr(0, 30), false, 0},
        {"no file content at all", false, "", false, 0},
        {"an AIFF in place of a WAV", false, Aiff(10, 10), false, 0},
        {"a whole AIFF", true, Aiff(1000, 1000), true, 1000},
        {"an AIFF shorter than its FORM says", true, Aiff(1000, 1000, 100), false, 0},
        {"an AIFF with fewer samples than COMM counts", true, Aiff(1000, 400), false, 0},
        {"an AIFF cut in its samples", true, Aiff(1000, 1000).substr(0, 500), false, 0},
    };
    vmtest::TempDir tmp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tmp.write("sound", c.bytes);
        const vmscript::SoundInfo info = c.aiff ? vmscript::CheckAiff(tmp.file("sound")) : vmscript::CheckWav(tmp.file("sound"));
        EXPECT_EQ(info.whole, c.whole) << info.problem;
        // The frame count is compared for whole files only; a broken one must say what is wrong.
        if (c.whole) EXPECT_EQ(info.frames, c.frames);
        else EXPECT_FALSE(info.problem.empty());
    }
}

} // namespace
