// What typing and scrolling repaint of the text view: the lines a change moved and
// what scrolls into view, not every line shown.
#include <QPaintEvent>
#include <QScrollBar>
#include <functional>

#include "tests/platform/appkit_tools/TextToolsFixture.h"

namespace {

using vmtest::TextToolsTest;

// All that the viewport repaints.
class PaintSpy : public QObject {
public:
    QRect painted;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted |= static_cast<QPaintEvent*>(e)->rect();
        return false;
    }
};

class RepaintTest : public TextToolsTest {
protected:
    void SetUp() override {
        TextToolsTest::SetUp();
        QString text;
        for (int i = 0; i < 80; ++i) text += QStringLiteral("Paragraph %1 with a few words in it\n").arg(i);
        view->setString(text);
        editor()->viewport()->installEventFilter(&spy);
        QApplication::processEvents();
    }
    // The viewport's y of the top of the paragraph holding a position.
    int topOf(int position) {
        const QRectF r = doc()->documentLayout()->blockBoundingRect(doc()->findBlock(position));
        return editor()->mapFromScene(editor()->item()->mapToScene(r.topLeft())).y();
    }
    QRect repaintedBy(const std::function<void()>& f) {
        QApplication::processEvents();
        spy.painted = {};
        f();
        QApplication::processEvents();
        return spy.painted;
    }
    PaintSpy spy;
};

TEST_F(RepaintTest, AKeyThatAddsALineRepaintsFromItsParagraphDownOnly) {
    const QTextBlock sixth = doc()->findBlockByNumber(5);
    ASSERT_GT(topOf(sixth.position()), 40);
    // A new paragraph, and a line the paragraph wraps onto: the lines below move, those above stay.
    const std::pair<const char*, std::function<void()>> keys[] = {
        {"Return", [&] { QTest::keyClick(editor(), Qt::Key_Return); }},
        {"wrapping", [&] { type(QString(" more").repeated(40)); }},
    };
    for (const auto& [what, press] : keys) {
        select(sixth.position() + sixth.length() - 1, 0);
        const int top = topOf(sixth.position());
        const QRect r = repaintedBy(press);
        ASSERT_FALSE(r.isEmpty()) << what;
        EXPECT_GE(r.top(), top - 2) << what << ": the lines above the paragraph were drawn again";
        EXPECT_GE(r.bottom(), editor()->viewport()->height() - 2) << what << ": the lines that moved were not";
    }
}

TEST_F(RepaintTest, ScrollingOverTheBackgroundRepaintsWhatComesIntoView) {
    QScrollBar* bar = editor()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 40);
    const QRect r = repaintedBy([&] { bar->setValue(bar->value() + 20); });
    ASSERT_FALSE(r.isEmpty());
    EXPECT_LE(r.height(), 24);
    EXPECT_GE(r.bottom(), editor()->viewport()->height() - 2);
}

} // namespace
