// What the text view draws beyond Qt's own drawing, in the real view: double
// underlines in both layouts, and links under the pointing hand.
#include <QTemporaryDir>

#include "platform/richtext/TextDocumentBridge.h"
#include "tests/platform/appkit_tools/TextToolsFixture.h"

namespace {

using vmtest::TextToolsTest;

// The bool parameter picks the layout: false is horizontal, true is vertical. The view comes from
// TextToolsTest, so its shared tool state is fresh for both runs.
class DrawnTextTest : public TextToolsTest, public ::testing::WithParamInterface<bool> {
protected:
    // Goes through a real file because the reader takes a path. The function must return void,
    // since ASSERT_TRUE leaves it with a plain return.
    void load(const QByteArray& rtf) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.rtf"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(rtf);
        // Closing flushes the bytes, so the reader opening the same path sees the whole text.
        f.close();
        ASSERT_TRUE(rt::ReadFileIntoQTextDocument(path, *doc()));
        select(0, 0);
    }
    void vertical(bool on) {
        send(view, "setLayoutOrientation:", objc::NSInteger(on ? 1 : 0));
        QApplication::processEvents();
    }
    // Lines across a region: rows (or, with columns, columns) mostly of the colour.
    template <class F>
    static int lines(const QImage& img, const QRect& r, bool columns, F colour) {
        // Neighbouring strips that hit count as one line, whatever its thickness: hits of no, yes,
        // yes, no, yes give 2.
        int count = 0;
        bool in = false;
        const int n = columns ? r.width() : r.height(), along = columns ? r.height() : r.width();
        for (int i = 0; i < n; ++i) {
            const QRect strip = columns ? QRect(r.left() + i, r.top(), 1, r.height()) : QRect(r.left(), r.top() + i, r.width(), 1);
            // A strip 100 pixels long needs at least 61 pixels of the colour, so stray red pixels
            // don't count as a line but small gaps in one are allowed.
            const bool hit = vmtest::CountPixels(img, strip, colour) > along * 6 / 10;
            if (hit && !in) ++count;
            in = hit;
        }
        return count;
    }
};

TEST_P(DrawnTextTest, DoubleUnderlinesAreDrawnTwice) {
    const bool isVertical = GetParam();
    // Latin text (turned in vertical text) and CJK text (standing upright, drawn apart)
    for (const char* words : {"abcabc} {\\ul\\ulc1 abcabc}", "\\uc0\\u26085\\u26412\\u35486\\u12398\\u25991\\u31456} {\\ul\\ulc1 \\uc0\\u26085\\u26412\\u35486\\u12398\\u25991\\u31456}"}) {
    SCOPED_TRACE(words);
    // The string leaves the double-underlined group open; words closes it and then adds a group
    // with a single underline. Both loop values therefore give six characters, a space and six
    // more: [0, 6) is double, [7, 13) single.
    load(QByteArray("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\fs48 {\\uldb\\ulc1 ") + words + "}");
    vertical(isVertical);
    const QImage img = shown();
    // The length test only names the picture: 0 for the short Latin string, 1 for the long escaped
    // CJK one.
    img.save(QString::fromUtf8(VM_ARTIFACTS_DIR "/double-underline-") + (isVertical ? "v" : "h") + QString::number(qstrlen(words) > 40) + ".png");
    // The words' boxes, widened on the underline's side (below the line; in vertical text, left of the column).
    auto around = [&](int from, int to) {
        QRect r = shownRect(from, to);
        // The underline can lie outside the character boxes, so the region grows by 16 pixels on
        // that side and loses 4 at either end of the text.
        const int grow = 16;
        return isVertical ? QRect(r.left() - grow, r.top() + 4, r.width() + grow, r.height() - 8)
                          : QRect(r.left() + 4, r.top(), r.width() - 8, r.height() + grow);
    };
    EXPECT_EQ(lines(img, around(0, 6), isVertical, vmtest::IsRed), 2) << (isVertical ? "vertical" : "horizontal");
    // The single underline is the control: it shows that the count of 2 above comes from the
    // double style and not from the way lines are counted.
    EXPECT_EQ(lines(img, around(7, 13), isVertical, vmtest::IsRed), 1) << (isVertical ? "vertical" : "horizontal");
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, DrawnTextTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Vertical") : std::string("Horizontal"); });

TEST_F(TextToolsTest, TheHandPointsOverLinksOnly) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("l.rtf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1\\fs48 plain words {\\field{\\*\\fldinst HYPERLINK \"https://a.example/\"}{\\fldrslt linked}} end}");
    f.close();
    ASSERT_TRUE(rt::ReadFileIntoQTextDocument(path, *doc()));
    QApplication::processEvents();
    // The position is looked up in the loaded text, because offsets in the RTF source include its
    // control words.
    const int link = int(doc()->toPlainText().indexOf(QStringLiteral("linked")));
    QTest::mouseMove(editor()->viewport(), shownMiddle(link + 2));
    EXPECT_EQ(editor()->item()->cursor().shape(), Qt::PointingHandCursor);
    // Moving back to plain text shows that the hand is taken away again, not just set once.
    QTest::mouseMove(editor()->viewport(), shownMiddle(2));
    EXPECT_NE(editor()->item()->cursor().shape(), Qt::PointingHandCursor);
}

} // namespace
