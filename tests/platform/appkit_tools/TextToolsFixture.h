#pragma once
// A real text view in a shown window, with the application's tool state (kill
// buffer, style pasteboards, find strings, panel answers) fresh for each test.
#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/appkit/KillRing.h"
#include "platform/appkit/LinkPanel.h"
#include "platform/appkit/ListPanel.h"
#include "platform/appkit/SpacingPanel.h"
#include "platform/appkit/StylePasteboards.h"
#include "platform/appkit/TablePanel.h"
#include "platform/appkit/TextFinder.h"
#include "platform/appkit/TextGeometry.h"
#include "platform/appkit/TextViewTools.h"
#include "tests/platform/appkit/AppKitFixture.h"

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace vmtest {

class TextToolsTest : public AppKitTest {
protected:
    void SetUp() override {
        AppKitTest::SetUp();
        resetShared();
    }
    void TearDown() override {
        resetShared();
        AppKitTest::TearDown();
    }
    static void resetShared() {
        appkit::KillRing::Shared().clear();
        appkit::StylePasteboards::clear();
        appkit::TextFinder::findString().clear();
        appkit::TextFinder::replaceString().clear();
        appkit::TextFinder::options() = {};
    }

    appkit::TextViewTools* tools() { return appkit::TextViewTools::For(view); }
    QTextDocument* doc() const { return view->document(); }
    // The look of the character at a position.
    QTextCharFormat charAt(int position) const {
        QTextCursor c(doc());
        c.setPosition(position + 1);
        return c.charFormat();
    }
    QTextBlockFormat blockAt(int position) const { return doc()->findBlock(position).blockFormat(); }
    void select(int from, int length) { view->setSelectedRange(objc::NSMakeRange(objc::NSUInteger(from), objc::NSUInteger(length))); }
    objc::NSRange selection() const { return view->selectedRange(); }

    // What the editor shows now.
    QImage shown() {
        QApplication::processEvents();
        QWidget* v = editor()->viewport();
        QImage img(v->size(), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        v->render(&img);
        return img;
    }
    // Where the characters [from, to) are shown, in viewport pixels.
    QRect shownRect(int from, int to) {
        QRectF all;
        const QTextBlock b = doc()->findBlock(from);
        for (const QRectF& r : appkit::TextGeometry::rangeRects(b, from - b.position(), to - b.position())) {
            const QPolygonF scene = editor()->item()->mapToScene(r);
            all |= editor()->mapFromScene(scene).boundingRect();
        }
        return all.toAlignedRect();
    }
    // The middle of a character on screen, in viewport pixels.
    QPoint shownMiddle(int position) { return shownRect(position, position + 1).center(); }
};

// Pixels of an image region that pass a test.
template <class F>
int CountPixels(const QImage& img, const QRect& r, F f) {
    int n = 0;
    const QRect in = r.intersected(img.rect());
    for (int y = in.top(); y <= in.bottom(); ++y)
        for (int x = in.left(); x <= in.right(); ++x)
            if (f(img.pixelColor(x, y))) ++n;
    return n;
}

inline bool IsRed(const QColor& c) { return c.red() > 170 && c.green() < 110 && c.blue() < 110; }
inline bool IsInk(const QColor& c) { return c.lightness() < 128; }

} // namespace vmtest
