#include "platform/appkit/InputMethodChange.h"

#include <QInputMethodEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <algorithm>

namespace appkit {

std::optional<TextChange> InputMethodChange::Of(const QInputMethodEvent& e, const QTextCursor& cursor) {
    if (cursor.isNull()) return std::nullopt;
    const QTextLayout* layout = cursor.block().layout();
    const QString shown = layout ? layout->preeditAreaText() : QString();
    // As the text control handles it: text comes in when something is committed or
    // replaced or the composition changes; then the selection goes first.
    const bool input = !e.commitString().isEmpty() || e.preeditString() != shown || e.replacementLength() > 0;
    const int s = input ? cursor.selectionStart() : cursor.position();
    const int selected = input ? cursor.selectionEnd() - s : 0;
    if (e.commitString().isEmpty() && e.replacementLength() == 0) return TextChange{s, selected, 0};
    // The replaced stretch, in the text after the selection went, then in the text before.
    const int from = s + e.replacementStart(), to = from + e.replacementLength();
    if (from < 0) return std::nullopt;
    const int before = to <= s ? from : (from >= s ? from + selected : from);
    const int beforeEnd = to <= s ? to : to + selected;
    const int lo = std::min(s, before), hi = std::max(s + selected, beforeEnd);
    const int removed = hi - lo;
    return TextChange{lo, removed, removed - selected - e.replacementLength() + int(e.commitString().size())};
}

TextChange InputMethodChange::Narrowed(const TextChange& reported, const std::optional<TextChange>& expected) {
    if (!expected) return reported;
    const TextChange& x = *expected;
    const bool inside = x.at >= reported.at && x.at + x.removed <= reported.at + reported.removed &&
                        x.at + x.added <= reported.at + reported.added;
    const bool sameLength = x.added - x.removed == reported.added - reported.removed;
    return inside && sameLength ? x : reported;
}

} // namespace appkit
