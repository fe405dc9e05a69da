#include "platform/appkit/TextViewRef.h"

#include "platform/appkit/EditorView.h"
#include "platform/appkit/NSTextView.h"

namespace appkit {

TextViewRef::TextViewRef(NSTextView* view) : editor_(view ? view->editor() : nullptr) {}

// Checked: an editor halfway through its destruction is no EditorView any more.
EditorView* TextViewRef::editor() const { return qobject_cast<EditorView*>(editor_.data()); }

NSTextView* TextViewRef::get() const {
    EditorView* e = editor();
    return e ? dynamic_cast<NSTextView*>(NSView::ForWidget(e)) : nullptr;
}

} // namespace appkit
