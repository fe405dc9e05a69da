// What the editor paints: its backgrounds when asked to and nothing where they are
// off, and a picture of styled Japanese and Latin text at 1.5 to look at.
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/appkit/NSColor.h"
#include "tests/platform/appkit/AppKitFixture.h"
#include "tests/support/Screenshot.h"

namespace {

using vmtest::AppKitTest;

// Renders the editor into images and judges the pixels. One test samples a single pixel of the
// empty viewport while messages switch the backgrounds of the text view and the scroll view on and
// off. The other styles words of a mixed text through a QTextCursor, magnifies the view, saves a
// screenshot and counts dark pixels.
class LookTest : public AppKitTest {
protected:
    // What the viewport itself paints, over nothing.
    QColor pixelInEmptyArea() {
        QWidget* v = editor()->viewport();
        QImage img(v->size(), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        // Without DrawWindowBackground in the flags Qt does not add the widget's background
        // itself, so the sampled pixel stays transparent unless the viewport's own painting fills
        // it.
        v->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
        return img.pixelColor(img.width() - 20, img.height() - 20);
    }
};

TEST_F(LookTest, BackgroundsAreDrawnOnlyWhenAsked) {
    text->SetBackgroundColor(fw::Color::FromHex(0xFFDDAA));
    EXPECT_EQ(pixelInEmptyArea(), QColor(0xFF, 0xDD, 0xAA));
    // Neither the text view nor the scroll view draws: what lies behind shows.
    send(view, "setDrawsBackground:", objc::NO);
    send(scroll, "setDrawsBackground:", objc::NO);
    EXPECT_EQ(pixelInEmptyArea().alpha(), 0);
    // The text view is still off here, so the scroll view's blue shows through. Switching the text
    // view on again covers it with the colour set at the start, which shows that switching off did
    // not lose that colour.
    send(scroll, "setDrawsBackground:", objc::YES);
    send(scroll, "setBackgroundColor:", objc::Ref<>::adopt(send<objc::id>(appkit::NSColorClass(),
                                                                         "colorWithCalibratedRed:green:blue:alpha:",
                                                                         0.0, 0.0, 1.0, 1.0)).get());
    EXPECT_EQ(pixelInEmptyArea(), QColor(0, 0, 255));
    send(view, "setDrawsBackground:", objc::YES);
    EXPECT_EQ(pixelInEmptyArea(), QColor(0xFF, 0xDD, 0xAA));
}

TEST_F(LookTest, StyledJapaneseAndLatinAtOnePointFive) {
    window->SetWidth(720);
    window->SetHeight(420);
    text->SetFrame(10, 10, 690, 380);
    send(view, "setString:",
         "吾輩は猫である。名前はまだ無い。\nThe quick brown fox jumps over the lazy dog.\n"
         "どこで生れたかとんと見当がつかぬ。Bold, italic and colour.\n絵文字 😀 も表示します。");
    QTextCursor c(view->document());
    auto style = [&](int from, int to, auto apply) {
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        QTextCharFormat f;
        apply(f);
        // Merging changes just the properties set in f, so the other formatting of the range
        // stays.
        c.mergeCharFormat(f);
    };
    const QString s = view->string();
    auto word = [&](const char* w, auto apply) {
        // indexOf counts UTF-16 units, as cursor positions do. The word has to occur in the text,
        // because a result of -1 would go straight into setPosition.
        const int at = int(s.indexOf(QString::fromUtf8(w)));
        style(at, at + int(QString::fromUtf8(w).size()), apply);
    };
    word("吾輩は猫", [](QTextCharFormat& f) {
        f.setFontWeight(QFont::Bold);
        f.setFontPointSize(20);
    });
    word("quick brown", [](QTextCharFormat& f) { f.setFontItalic(true); });
    word("fox", [](QTextCharFormat& f) { f.setForeground(QColor(200, 0, 0)); });
    word("lazy dog", [](QTextCharFormat& f) { f.setFontUnderline(true); });
    word("見当", [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
    word("Bold", [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
    word("italic", [](QTextCharFormat& f) { f.setFontItalic(true); });
    word("colour", [](QTextCharFormat& f) { f.setForeground(QColor(0, 90, 200)); });
    send(scroll, "setMagnification:", 1.5);
    // Selects "名前はま" in the first line, so the picture also contains a selection.
    send(view, "setSelectedRange:", objc::NSMakeRange(8, 4));
    view->focus();
    QApplication::processEvents();
    const std::string path = vmtest::SaveScreenshot(window->widget(), "appkit_text_view_1_5");
    EXPECT_FALSE(path.empty());
    // Something dark is drawn: the text.
    const QImage img = editor()->viewport()->grab().toImage();
    int dark = 0;
    // Samples every second pixel both ways, a quarter of the image. The coloured words count too:
    // qGray gives 68 for the red and 76 for the blue, both under 80.
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            if (qGray(img.pixel(x, y)) < 80) ++dark;
    EXPECT_GT(dark, 200);
}

} // namespace
