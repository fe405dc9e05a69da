#pragma once
// Reading and changing the look of a text view's selection: characters take a
// format as one undo step (at a caret it becomes the typing attributes), and
// paragraph formats go to every paragraph the selection touches.
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextListFormat>
#include <optional>
#include <functional>

namespace appkit {

class NSTextView;

class SelectionFormat {
public:
    // The format of the first selected character, else of what is typed next.
    static QTextCharFormat charFormat(const NSTextView& view);
    // Into the selection as one undo step; at a caret into the typing attributes.
    static void mergeChar(NSTextView& view, const QTextCharFormat& f);
    // The paragraph format where the selection starts.
    static QTextBlockFormat blockFormat(const NSTextView& view);
    // Runs edit on the format of every paragraph the selection touches, as one undo step.
    static void editBlocks(NSTextView& view, const std::function<void(QTextBlockFormat&)>& edit);
    // The paragraphs of the selection join a list of that style (one list for all of
    // them), or leave their lists with nullopt; one undo step.
    static void setList(NSTextView& view, const std::optional<QTextListFormat>& list);
    // The list style where the selection starts, or nullopt.
    static std::optional<QTextListFormat> listFormat(const NSTextView& view);
    // Line height as a multiple of the single height (1.0 when it is not set so).
    static double lineSpacing(const QTextBlockFormat& f);
    static void setLineSpacing(QTextBlockFormat& f, double multiple);

    // The properties of a character format that say how the characters look (not links).
    static QTextCharFormat styleOnly(const QTextCharFormat& f);
    // The paragraph properties a ruler carries (not list membership).
    static QTextBlockFormat rulerOnly(const QTextBlockFormat& f);
};

} // namespace appkit
