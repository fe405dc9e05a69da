/*
 * Forwards undo and redo to the undo stack of a text view and keeps no actions of its own. Each
 * operation first asks target() for the view, so a window's manager follows the window's choice at
 * that moment, and a change of focus can move it to another stack. With no target the queries
 * answer false and the actions do nothing.
 */
#include "platform/appkit/NSUndoManager.h"

#include "platform/appkit/NSTextView.h"
#include "platform/appkit/NSWindow.h"
#include "platform/objc/ClassBuilder.h"
#include "platform/objc/Foundation.h"
#include "platform/objc/String.h"

namespace appkit {

NSUndoManager::NSUndoManager() { setIsa(NSUndoManagerClass()); }

NSUndoManager::NSUndoManager(NSWindow* window) : window_(window) { setIsa(NSUndoManagerClass()); }

NSUndoManager::NSUndoManager(NSTextView* view) : view_(view) { setIsa(NSUndoManagerClass()); }

// Must be called before the window or view goes, as both are raw pointers and the manager may live
// on in other hands.
void NSUndoManager::detach() {
    window_ = nullptr;
    view_ = nullptr;
}

NSTextView* NSUndoManager::target() const {
    // A window, when set, decides alone: a nil answer from it does not fall back to view_.
    if (window_) return window_->undoTarget();
    return view_;
}

bool NSUndoManager::canUndo() const {
    NSTextView* t = target();
    return t && t->canUndo();
}

bool NSUndoManager::canRedo() const {
    NSTextView* t = target();
    return t && t->canRedo();
}

void NSUndoManager::undo() {
    NSTextView* t = target();
    if (!t) return;
    // The flag is up while the view's undo runs, so code called from inside it can tell through
    // isUndoing that an undo is in progress; redo does the same with redoing_.
    undoing_ = true;
    t->undo();
    undoing_ = false;
}

void NSUndoManager::redo() {
    NSTextView* t = target();
    if (!t) return;
    redoing_ = true;
    t->redo();
    redoing_ = false;
}

void NSUndoManager::removeAllActions() {
    if (NSTextView* t = target()) t->clearUndo();
}

objc::Class NSUndoManagerClass() {
    using objc::BOOL;
    using objc::id;
    static objc::Class cls = [] {
        objc::ClassBuilder b("NSUndoManager", objc::NSObjectClass());
        b.instanceType<NSUndoManager>()
            .method("canUndo", [](NSUndoManager* self) -> BOOL { return self->canUndo() ? objc::YES : objc::NO; })
            .method("canRedo", [](NSUndoManager* self) -> BOOL { return self->canRedo() ? objc::YES : objc::NO; })
            .method("undo", [](NSUndoManager* self) { self->undo(); })
            .method("redo", [](NSUndoManager* self) { self->redo(); })
            .method("removeAllActions", [](NSUndoManager* self) { self->removeAllActions(); })
            .method("isUndoing", [](NSUndoManager* self) -> BOOL { return self->isUndoing() ? objc::YES : objc::NO; })
            .method("isRedoing", [](NSUndoManager* self) -> BOOL { return self->isRedoing() ? objc::YES : objc::NO; })
            .method("groupsByEvent", [](NSUndoManager*) -> BOOL { return objc::YES; })
            .method("undoActionName", [](NSUndoManager*) -> id { return objc::MakeString(""); })
            .ownedResult()
            .method("redoActionName", [](NSUndoManager*) -> id { return objc::MakeString(""); })
            .ownedResult();
        return b.cls();
    }();
    return cls;
}

} // namespace appkit
