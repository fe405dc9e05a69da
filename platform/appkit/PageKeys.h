#pragma once
// Page Up and Page Down in the editor: the caret goes a page up or down (along the
// columns in vertical text), Shift extending the selection, and the view scrolls with
// it so the caret stays where it was on the screen.
class QKeyEvent;

namespace appkit {

class EditorView;

class PageKeys {
public:
    // Takes the key when it is a page key and the text lets the caret move; false otherwise.
    static bool Step(EditorView& view, const QKeyEvent& e);
};

} // namespace appkit
