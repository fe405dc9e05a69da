/*
 * Checks loading pictures from the program's resource folder and drawing on them, by reading
 * single pixels back. The loading tests write PNG files into a made-up bundle and fetch them by
 * name, with and without the prefetch that decodes them ahead. The drawing tests work in memory
 * only. Colours here carry an inverted alpha, where 0 is opaque and 255 is fully transparent, so
 * the checks use 255 - alpha wherever they mean coverage.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <string>

#include "platform/framework/Exceptions.h"
#include "platform/framework/Picture.h"
#include "platform/framework/TestHooks.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestServices.h"

namespace {

// Encodes in memory; the buffer must be open for writing before the image is saved into it. The
// string carries binary data, zero bytes included.
std::string pngBytes(int w, int h, QColor colour) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes.toStdString();
}

class PictureTest : public ::testing::Test {
protected:
    // Makes the temporary folder the bundle, so FromResource looks in the same folder that
    // resource() writes to.
    void SetUp() override { fw::testing::MakeBundle(tmp.path()); }
    void resource(const std::string& name, const std::string& bytes) { tmp.write("Velmarine/Resources/" + name, bytes); }
    vmtest::TestServices services;   // first, so that it goes last
    vmtest::TempDir tmp;
};

TEST_F(PictureTest, LoadsByTheNameExactlyAsGiven) {
    resource(" Black.png", pngBytes(16, 12, Qt::black));
    resource("Link", pngBytes(20, 20, Qt::blue));   // no extension: the content decides
    resource("Blue.png", pngBytes(4, 4, Qt::blue));

    auto black = fw::Picture::FromResource(" Black.png");
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(black->Width(), 16);
    EXPECT_EQ(black->Height(), 12);
    EXPECT_EQ(black->PixelAt(0, 0), fw::Color::RGB(0, 0, 0));

    auto link = fw::Picture::FromResource("Link");
    ASSERT_NE(link, nullptr);
    // The far corner of a 20 by 20 picture, so the whole image has to be decoded.
    EXPECT_EQ(link->PixelAt(19, 19), fw::Color::RGB(0, 0, 255));

    EXPECT_EQ(fw::Picture::FromResource("Black.png"), nullptr) << "the leading space is part of the name";
    EXPECT_EQ(fw::Picture::FromResource(" Blue.png"), nullptr);
}

TEST_F(PictureTest, MissingOrBrokenFilesGiveNothing) {
    resource("Broken.png", "not a picture at all");
    // Makes a folder with a picture's name; finding the name is not enough, it has to be a
    // readable file.
    resource("Folder.png/x", "");
    for (const char* name : {"Missing.png", "Broken.png", "Folder.png", "", "../Resources/Link"})
        EXPECT_EQ(fw::Picture::FromResource(name), nullptr) << name;
    fw::testing::SetExecutablePath("/velmarine");   // no bundle around the program
    EXPECT_EQ(fw::Picture::FromResource("Link"), nullptr);
}

// Pictures decoded ahead at start-up are the ones a plain load gives, each handed out once.
TEST_F(PictureTest, PrefetchedPicturesAreTheFilesAsLoaded) {
    resource(" Black.png", pngBytes(16, 12, Qt::black));
    resource("Broken.png", "not a picture at all");
    resource("Link", pngBytes(20, 20, Qt::blue));   // not a .png name: loaded when asked
    // Gives the prefetch enough work that the loads below can arrive while it is still running.
    for (int i = 0; i < 30; ++i) resource("Extra" + std::to_string(i) + ".png", pngBytes(64, 64, Qt::red));
    fw::Picture::PrefetchResources();
    auto black = fw::Picture::FromResource(" Black.png");   // may race the thread for it
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(black->Width(), 16);
    EXPECT_EQ(black->PixelAt(15, 11), fw::Color::RGB(0, 0, 0));
    EXPECT_EQ(fw::Picture::FromResource("Broken.png"), nullptr);
    EXPECT_EQ(fw::Picture::FromResource("Link")->PixelAt(0, 0), fw::Color::RGB(0, 0, 255));
    EXPECT_EQ(fw::Picture::FromResource("Extra29.png")->PixelAt(63, 63), fw::Color::RGB(255, 0, 0));

    // The prefetched picture was handed out by the first load. This file is 8 pixels wide, so a
    // width of 16 below would mean that the old picture had been kept.
    resource(" Black.png", pngBytes(8, 8, Qt::green));
    auto again = fw::Picture::FromResource(" Black.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Width(), 8) << "a second load reads the file as it is now";
    EXPECT_NE(again, black);
}

TEST(PictureDrawing, FillsAndReadsBackWithInvertedAlpha) {
    fw::Picture p(10, 10);
    EXPECT_EQ(p.PixelAt(5, 5).alpha, 255) << "a new picture is transparent";
    p.Fill(fw::Color::RGB(200, 100, 50, 0));
    EXPECT_EQ(p.PixelAt(5, 5), fw::Color::RGB(200, 100, 50, 0));
    // An alpha of 127 leaves a coverage of 128 out of 255. The comparison allows for rounding when
    // the colour is stored half transparent.
    p.Fill(fw::Color::RGB(255, 0, 0, 127));
    fw::Color half = p.PixelAt(0, 0);
    EXPECT_NEAR(half.alpha, 127, 1);
    EXPECT_NEAR(half.red, 255, 2);
    // Valid positions run from 0 to 9, so 10 is the first one outside.
    EXPECT_THROW(p.PixelAt(10, 0), fw::OutOfBoundsException);
    EXPECT_THROW(p.PixelAt(0, -1), fw::OutOfBoundsException);
}

TEST(PictureDrawing, RoundRectLeavesItsCornersOpen) {
    fw::Picture p(40, 40);
    p.FillRoundRect(0, 0, 40, 40, 20, 20, fw::Color::RGB(0, 128, 0));
    EXPECT_EQ(p.PixelAt(20, 20), fw::Color::RGB(0, 128, 0));
    EXPECT_EQ(p.PixelAt(0, 0).alpha, 255) << "corner outside the arc";
    EXPECT_EQ(p.PixelAt(20, 0).alpha, 0) << "edge midpoint inside";
    bool partial = false;   // antialiased: some pixel on the arc is partly covered
    // The diagonal from the corner crosses the arc within its first ten pixels, so it must meet a
    // partly covered one if the edge is smoothed.
    for (int d = 0; d < 10; ++d) partial = partial || (p.PixelAt(d, d).alpha > 0 && p.PixelAt(d, d).alpha < 255);
    EXPECT_TRUE(partial);
}

TEST(PictureDrawing, MaskScalesAlphaByGrey) {
    fw::Picture p(2, 1), mask(2, 1);
    p.Fill(fw::Color::RGB(10, 20, 30));
    mask.Fill(fw::Color::RGB(255, 255, 255));
    // A corner size of 0 gives a plain rectangle, here exactly the second pixel, so the mask is
    // white on the left and grey on the right.
    mask.FillRoundRect(1, 0, 1, 1, 0, 0, fw::Color::RGB(128, 128, 128));
    p.ApplyMask(mask);
    EXPECT_EQ(p.PixelAt(0, 0), fw::Color::RGB(10, 20, 30)) << "white keeps";
    fw::Color half = p.PixelAt(1, 0);
    // The opaque pixel is scaled by the mask's grey: 255 * 128 / 255 leaves a coverage of 128.
    EXPECT_NEAR(255 - half.alpha, 128, 2);
    EXPECT_NEAR(half.blue, 30, 2) << "the colour itself stays";

    fw::Picture black(2, 1);
    black.Fill(fw::Color::RGB(0, 0, 0));
    // Black has a grey of 0 and clears the picture whatever coverage it had left.
    p.ApplyMask(black);
    EXPECT_EQ(p.PixelAt(0, 0).alpha, 255);
}

// The mask is read in runs and repeated rows are reused; the result must be the pixel-by-pixel one.
TEST(PictureDrawing, MaskOfRoundedRectangleMatchesPixelByPixel) {
    const int w = 61, h = 47;
    fw::Picture p(w, h), mask(w, h);
    p.Fill(fw::Color::RGB(200, 100, 50));
    p.FillRoundRect(5, 3, 30, 20, 8, 8, fw::Color::RGB(10, 240, 90));   // the picture varies too
    mask.FillRoundRect(0, 0, w, h, 16, 16, fw::Color::RGB(255, 255, 255));
    mask.FillRoundRect(20, 10, 15, 25, 6, 6, fw::Color::RGB(100, 100, 100));
    // ApplyMask changes p in place, so its pixels are copied first, one small rectangle at a time.
    // They are all opaque, so the black below does not mix in.
    fw::Picture before(w, h);
    before.Fill(fw::Color::RGB(0, 0, 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) before.FillRoundRect(x, y, 1, 1, 0, 0, p.PixelAt(x, y));
    p.ApplyMask(mask);
    int partial = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const fw::Color m = mask.PixelAt(x, y), b = before.PixelAt(x, y), got = p.PixelAt(x, y);
            // The weights 11, 16 and 5 add up to 32, so white stays 255. The mask's own coverage
            // scales the result: opaque grey 100 gives 3200 / 32 = 100, and a transparent corner
            // gives 0.
            const int grey = (m.red * 11 + m.green * 16 + m.blue * 5) / 32 * (255 - m.alpha) / 255;
            if (grey > 0 && grey < 255) ++partial;
            const int alpha = (255 - b.alpha) * grey / 255;
            ASSERT_NEAR(255 - got.alpha, alpha, 2) << x << "," << y;
            // The colour is compared only where a fair part of the coverage remains; fainter
            // pixels are judged by their alpha alone.
            if (alpha > 64) ASSERT_NEAR(got.green, b.green, 4) << x << "," << y;
        }
    EXPECT_GT(partial, 0) << "the fixture has antialiased and grey mask pixels";
}

} // namespace
