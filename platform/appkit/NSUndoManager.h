#pragma once
// NSUndoManager over the undo stack of a text view's document: a window's undo
// manager works on the text view that has (or last had) the focus in it.
#include "platform/objc/Object.h"
#include "platform/objc/Types.h"

namespace appkit {

class NSTextView;
class NSWindow;

class NSUndoManager : public objc::Object {
public:
    NSUndoManager();                            // alloc/init: nothing to undo, ever
    explicit NSUndoManager(NSWindow* window);   // the window's
    explicit NSUndoManager(NSTextView* view);   // a text view's own, outside any window
    // The owner is going; from now on there is nothing to undo.
    void detach();

    NSTextView* target() const;
    bool canUndo() const;
    bool canRedo() const;
    void undo();
    void redo();
    void removeAllActions();
    bool isUndoing() const { return undoing_; }
    bool isRedoing() const { return redoing_; }

private:
    NSWindow* window_ = nullptr;   // not retained: the owner detaches
    NSTextView* view_ = nullptr;
    bool undoing_ = false, redoing_ = false;
};

objc::Class NSUndoManagerClass();

} // namespace appkit
