#pragma once
// Searching one text view: the find bar and the find panel both drive it. The
// find and replace strings are the application's (the find pasteboard), so what
// one text view searched for, the next searches for too. Case is ignored unless
// asked. Matches are highlighted while the finder shows them; they are counted
// afresh after the text changes, when next painted or asked.
#include <QString>
#include <vector>

#include "platform/objc/Types.h"

class QPainter;
class QRectF;

namespace appkit {

class NSTextView;

struct FindOptions {
    bool caseSensitive = false;
    bool wholeWords = false;
    bool wraps = true;
};

class TextFinder {
public:
    explicit TextFinder(NSTextView& view) : view_(view) {}

    static QString& findString();
    static QString& replaceString();
    static FindOptions& options();

    // Every match of the find string in the text (or in range), in order.
    std::vector<objc::NSRange> matches() ;
    std::vector<objc::NSRange> matchesIn(objc::NSRange range);
    // Selects and shows the next (or previous) match from the selection, going round
    // the end when the options say so. False when there is none.
    bool find(bool forward);
    // Selects the first match at or after position, going round; for incremental search.
    bool findFrom(objc::NSUInteger position);
    // Replaces the selection when it is a match; false when it is not.
    bool replace();
    bool replaceAndFind();
    // Every match (in the selection only, when asked) as one undo step; the count.
    int replaceAll(bool inSelection);
    // Selects from the first match to the last (a text view has one selection); the count.
    int selectAll(bool inSelection);
    // The selection becomes the find string.
    bool useSelectionForFind();

    bool isHighlighting() const { return highlighting_; }
    void setHighlighting(bool on);
    void textChanged() { stale_ = true; }
    void paint(QPainter& p, const QRectF& rect);
    int lastCount() const { return int(cache_.size()); }

private:
    bool isMatch(objc::NSRange r);
    void refresh();
    void show(objc::NSRange r);
    NSTextView& view_;
    bool highlighting_ = false;
    bool stale_ = true;
    QString cachedFor_;
    FindOptions cachedOptions_;
    std::vector<objc::NSRange> cache_;
};

} // namespace appkit
