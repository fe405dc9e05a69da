// A long text opened and sent to its end by Ctrl+End or the scroll bar shows its end
// in the very next frame, before the lazy layout has told its size, in both layouts.
#include <QGraphicsTextItem>
#include <QScrollBar>
#include <QTest>

#include "tests/platform/appkit_tools/TextToolsFixture.h"
#include "tests/support/TempDir.h"

namespace {

using vmtest::TextToolsTest;

std::string LongRtf() {
    std::string s = "{\\rtf1\\ansi{\\fonttbl\\f0\\fnil Times;}\\f0\\fs24 ";
    for (int i = 0; i < 3000; ++i) s += "paragraph " + std::to_string(i) + " ends the text\\par\n";
    return s + "last}";
}

std::string LongHtml() {
    std::string s;
    for (int i = 0; i < 3000; ++i) s += "<p>paragraph " + std::to_string(i) + " ends the text</p>\n";
    return s + "<p>last</p>";
}

// Wrapped paragraphs first and short ones after: what the first screen tells of the
// height of the rest falls far short of it.
std::string TallEndHtml() {
    std::string s;
    std::string words;
    for (int i = 0; i < 80; ++i) words += "words to wrap ";
    for (int i = 0; i < 40; ++i) s += "<p>" + words + "</p>\n";
    for (int i = 0; i < 3000; ++i) s += "<p>short " + std::to_string(i) + "</p>\n";
    return s + "<p>last</p>";
}

class LongTextTest : public TextToolsTest {
protected:
    vmtest::TempDir dir;

    // The viewport as its next frame paints it, with no event handled before.
    QImage frame() {
        QWidget* v = editor()->viewport();
        QImage img(v->size(), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        v->render(&img);
        return img;
    }
    int ink(const QImage& img) { return vmtest::CountPixels(img, img.rect(), vmtest::IsInk); }
};

TEST_F(LongTextTest, TheEndShowsInTheNextFrame) {
    struct Case {
        const char* file;
        std::string (*text)();
        bool vertical;
        bool byScrollBar;
    };
    const Case cases[] = {
        {"long.rtf", LongRtf, false, false},   {"long.html", LongHtml, false, false},
        {"tall.html", TallEndHtml, false, false}, {"long.rtf", LongRtf, true, false},
        {"long.rtf", LongRtf, false, true},    {"tall.html", TallEndHtml, false, true},
        {"long.html", LongHtml, true, true},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.file) + (c.vertical ? " vertical" : "") +
                                 (c.byScrollBar ? " by the scroll bar" : " by Ctrl+End");
        send(view, "setLayoutOrientation:", objc::NSInteger(c.vertical ? 1 : 0));
        QApplication::processEvents();
        dir.write(c.file, c.text());
        ASSERT_TRUE(send<objc::BOOL>(view, "readRTFDFromFile:", dir.file(c.file))) << what;
        view->focus();
        editor()->viewport()->repaint();
        // Opening lays out what shows, not the end.
        ASSERT_EQ(doc()->lastBlock().layout()->lineCount(), 0) << what;
        if (c.byScrollBar) {
            // Vertical text ends at the left.
            QScrollBar* bar = c.vertical ? editor()->horizontalScrollBar() : editor()->verticalScrollBar();
            bar->setValue(c.vertical ? bar->minimum() : bar->maximum());
        } else {
            QTest::keyClick(editor(), Qt::Key_End, Qt::ControlModifier);
        }
        const QImage next = frame();
        EXPECT_GT(ink(next), 500) << what << ": a blank view";
        const int end = doc()->characterCount() - 1;
        if (!c.byScrollBar) {
            // The caret after the last word, and the word drawn where it is.
            const QRect last = shownRect(end - 4, end).intersected(editor()->viewport()->rect());
            EXPECT_TRUE(last.height() >= 10) << what << ": the last word at " << last.x()
                                                                      << "," << last.y();
            EXPECT_GT(vmtest::CountPixels(next, last, vmtest::IsInk), 10) << what << ": the last word not drawn";
        }
        // Once the layout has caught up, the end is still what shows.
        QTest::qWait(200);
        EXPECT_GT(ink(frame()), 500) << what;
        if (!c.byScrollBar) EXPECT_TRUE(editor()->viewport()->rect().contains(shownRect(end - 4, end).center())) << what;
    }
}

} // namespace
