#pragma once
// The native window's undo manager and the messages the system code sends it, one place
// per selector.
#include "platform/objc/Types.h"

namespace NativeUndoManager {

// The window's undoManager; nil for nil.
objc::id Of(objc::id nativeWindow);
bool CanUndo(objc::id manager);
bool CanRedo(objc::id manager);
void Undo(objc::id manager);
void Redo(objc::id manager);

} // namespace NativeUndoManager
