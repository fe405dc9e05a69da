#include "app/NativeUndoManager.h"

#include "platform/objc/MessageSend.h"

namespace NativeUndoManager {

using objc::sel;

objc::id Of(objc::id nativeWindow) { return objc::msgSend<objc::id>(nativeWindow, sel("undoManager")); }
bool CanUndo(objc::id manager) { return objc::msgSend<objc::BOOL>(manager, sel("canUndo")); }
bool CanRedo(objc::id manager) { return objc::msgSend<objc::BOOL>(manager, sel("canRedo")); }
void Undo(objc::id manager) { objc::msgSend<void>(manager, sel("undo")); }
void Redo(objc::id manager) { objc::msgSend<void>(manager, sel("redo")); }

} // namespace NativeUndoManager
