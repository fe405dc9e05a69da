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
    EXPECT_EQ(link->PixelAt(19, 19), fw::Color::RGB(0, 0, 255));

    EXPECT_EQ(fw::Picture::FromResource("Black.png"), nullptr) << "the leading space is part of the name";
    EXPECT_EQ(fw::Picture::FromResource(" Blue.png"), nullptr);
}

TEST_F(PictureTest, MissingOrBrokenFilesGiveNothing) {
    resource("Broken.png", "not a picture at all");
    resource("Folder.png/x", "");
    for (const char* name : {"Missing.png", "Broken.png", "Folder.png", "", "../Resources/Link"})
        EXPECT_EQ(fw::Picture::FromResource(name), nullptr) << name;
    fw::testing::SetExecutablePath("/velmarine");   // no bundle around the program
    EXPECT_EQ(fw::Picture::FromResource("Link"), nullptr);
}

TEST(PictureDrawing, FillsAndReadsBackWithInvertedAlpha) {
    fw::Picture p(10, 10);
    EXPECT_EQ(p.PixelAt(5, 5).alpha, 255) << "a new picture is transparent";
    p.Fill(fw::Color::RGB(200, 100, 50, 0));
    EXPECT_EQ(p.PixelAt(5, 5), fw::Color::RGB(200, 100, 50, 0));
    p.Fill(fw::Color::RGB(255, 0, 0, 127));
    fw::Color half = p.PixelAt(0, 0);
    EXPECT_NEAR(half.alpha, 127, 1);
    EXPECT_NEAR(half.red, 255, 2);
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
    for (int d = 0; d < 10; ++d) partial = partial || (p.PixelAt(d, d).alpha > 0 && p.PixelAt(d, d).alpha < 255);
    EXPECT_TRUE(partial);
}

TEST(PictureDrawing, MaskScalesAlphaByGrey) {
    fw::Picture p(2, 1), mask(2, 1);
    p.Fill(fw::Color::RGB(10, 20, 30));
    mask.Fill(fw::Color::RGB(255, 255, 255));
    mask.FillRoundRect(1, 0, 1, 1, 0, 0, fw::Color::RGB(128, 128, 128));
    p.ApplyMask(mask);
    EXPECT_EQ(p.PixelAt(0, 0), fw::Color::RGB(10, 20, 30)) << "white keeps";
    fw::Color half = p.PixelAt(1, 0);
    EXPECT_NEAR(255 - half.alpha, 128, 2);
    EXPECT_NEAR(half.blue, 30, 2) << "the colour itself stays";

    fw::Picture black(2, 1);
    black.Fill(fw::Color::RGB(0, 0, 0));
    p.ApplyMask(black);
    EXPECT_EQ(p.PixelAt(0, 0).alpha, 255);
}

} // namespace
