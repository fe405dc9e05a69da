// Pictures of a size and depth, their drawing context, round rectangles and masks,
// as the window's backdrop is built; and a canvas drawing its backdrop.
#include <QApplication>
#include <QImage>
#include <QWidget>

#include "platform/framework/Canvas.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Picture.h"
#include "tests/platform/controls/ControlsFixture.h"

namespace {

TEST(PictureDrawing, ADepth32PictureIsOpaqueWhiteAndAnAlphaPictureClear) {
    fw::Picture back(40, 30, 32);
    fw::Picture mask(40, 30);
    EXPECT_FALSE(back.HasAlphaChannel());
    EXPECT_TRUE(mask.HasAlphaChannel());
    EXPECT_EQ(back.PixelAt(5, 5), fw::Color::FromHex(0xFFFFFF));
    EXPECT_EQ(mask.PixelAt(5, 5).alpha, 255);
}

TEST(PictureDrawing, TheBackdropIsARoundRectangleMaskedByGrey) {
    // The window's backdrop: white round rectangle (arcs 0 across, 15 down), mask of the same shape.
    auto back = std::make_shared<fw::Picture>(200, 100, 32);
    fw::Graphics& g = back->Graphics();
    g.SetDrawingColor(fw::Color::FromHex(0xFFFFFF));
    g.FillRoundRect(0, 0, 200, 100, 0, 15);
    fw::Picture mask(200, 100, 32);
    mask.Graphics().SetDrawingColor(fw::Color::FromHex(0x646464));
    mask.Graphics().FillRoundRect(0, 0, 200, 100, 0, 15);
    back->ApplyMask(mask);
    const fw::Color middle = back->PixelAt(100, 50);
    EXPECT_NEAR(255 - middle.alpha, 100, 2);   // grey 100 of 255 lets that much show
    EXPECT_EQ(middle.red, 255);
    // No arc across means square corners: the corner is masked like the middle.
    EXPECT_NEAR(255 - back->PixelAt(0, 0).alpha, 100, 2);
    EXPECT_EQ(g.Width(), 200);
    EXPECT_EQ(g.Height(), 100);
}

TEST(PictureDrawing, ShapesLinesAndPicturesLandWhereTheyAreDrawn) {
    fw::Picture p(20, 20);
    fw::Graphics& g = p.Graphics();
    g.SetDrawingColor(fw::Color::FromHex(0x0000FF));
    g.FillRect(0, 0, 10, 10);
    g.SetDrawingColor(fw::Color::FromHex(0xFF0000));
    g.DrawLine(0, 15.5, 19, 15.5);
    fw::Picture stamp(2, 2);
    stamp.Fill(fw::Color::FromHex(0x00FF00));
    g.DrawPicture(stamp, 12, 2);
    g.DrawPicture(stamp, 12, 6, 6, 3);   // scaled
    EXPECT_EQ(p.PixelAt(5, 5), fw::Color::FromHex(0x0000FF));
    EXPECT_EQ(p.PixelAt(10, 5).alpha, 255);
    EXPECT_EQ(p.PixelAt(8, 15), fw::Color::FromHex(0xFF0000));
    EXPECT_EQ(p.PixelAt(13, 3), fw::Color::FromHex(0x00FF00));
    EXPECT_EQ(p.PixelAt(17, 8), fw::Color::FromHex(0x00FF00));
}

class CanvasTest : public vmtest::ControlsTest {};

TEST_F(CanvasTest, ACanvasDrawsItsBackdropAtItsOwnSizeThenPaint) {
    auto* c = place<fw::Canvas>("RollerCanvas", 127, 0, 60, 7);
    auto strip = std::make_shared<fw::Picture>(40, 7);
    strip->Fill(fw::Color::FromHex(0x808080));
    c->SetBackdrop(strip);   // before the designer properties, as the layout does
    c->SetTransparent(true);
    int painted = 0;
    c->Paint = [&](fw::Graphics& g) {
        ++painted;
        EXPECT_EQ(g.Width(), 60);
        g.SetDrawingColor(fw::Color::FromHex(0xFF0000));
        g.FillRect(50, 0, 10, 7);
    };
    const QImage shot = widgetOf(c)->grab().toImage();
    EXPECT_GT(painted, 0);
    EXPECT_EQ(shot.pixelColor(10, 3), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(shot.pixelColor(55, 3), QColor(0xFF, 0, 0));
}

} // namespace
