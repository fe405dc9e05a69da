#pragma once
// What an input method's event changes in the text. Qt tells the document's listeners
// that the whole paragraph changed whenever it sets the look of the text being
// composed, that is on every key of a conversion; in a long paragraph that made the
// spelling check and the wrap check read all of it again on each key. The change is
// worked out from the event before it is handled, and the listeners are given that.
#include <optional>

class QInputMethodEvent;
class QTextCursor;

namespace appkit {

struct TextChange {
    int at = 0;
    int removed = 0;
    int added = 0;
    bool operator==(const TextChange&) const = default;
};

class InputMethodChange {
public:
    // The part of the text the event replaces, from the caret and selection it meets
    // and the preedit shown before it; nullopt when it cannot be told.
    static std::optional<TextChange> Of(const QInputMethodEvent& e, const QTextCursor& cursor);
    // The change to tell for one Qt reported while the event was handled: the event's
    // own when it lies inside the reported one and changes the length as much.
    static TextChange Narrowed(const TextChange& reported, const std::optional<TextChange>& expected);
};

} // namespace appkit
