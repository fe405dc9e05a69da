#pragma once
// Vertical text for one text view. The editor turns its text a quarter round, so
// lines become columns that follow one another from right to left and Latin text
// lies turned, as it does in printed Japanese. Here CJK characters are stood up
// again: their turned glyphs are clipped out of the text's own painting and each
// is drawn upright in its place, with the selection behind it. The arrow keys move
// as the eye reads: down and up along a column, left to the next column.
#include <QRectF>
#include <functional>

class QKeyEvent;
class QWheelEvent;
class QPainter;
class QStyleOptionGraphicsItem;
class QWidget;

namespace appkit {

class NSTextView;

class VerticalLayout {
public:
    explicit VerticalLayout(NSTextView& view) : view_(view) {}

    // Characters that stand upright in vertical text (kana, kanji, hangul, full-width forms).
    static bool IsUpright(char32_t c);

    // Paints the text item in vertical text: `paintText` paints it as it is.
    void paint(QPainter& p, const QStyleOptionGraphicsItem& option, QWidget* widget,
               const std::function<void()>& paintText);

    // The key an arrow stands for in the text's own (turned) directions; 0 when the
    // key is not an arrow.
    static int TurnedKey(int key);

    // A wheel in vertical text moves along the columns: down shows the next ones, to
    // the left, and Shift with the wheel or a sideways wheel do as well, by the steps a
    // wheel moves horizontal text. True when the text was scrolled.
    bool wheel(const QWheelEvent& e);

    // Where the input method is told the caret is, in the editor widget's coordinates:
    // the caret's rectangle across the column, after the text being composed, so that
    // its lists open beside what is composed and not over it. Empty without an editor.
    QRectF inputCaret() const;

private:
    NSTextView& view_;
};

} // namespace appkit
