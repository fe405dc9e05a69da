#include "platform/appkit/TextViewRef.h"

#include "platform/appkit/EditorView.h"
#include "platform/appkit/NSTextView.h"

namespace appkit {

TextViewRef::TextViewRef(NSTextView* view) : editor_(view ? view->editor() : nullptr) {}

EditorView* TextViewRef::editor() const { return static_cast<EditorView*>(editor_.data()); }

NSTextView* TextViewRef::get() const {
    EditorView* e = editor();
    return e ? dynamic_cast<NSTextView*>(NSView::ForWidget(e)) : nullptr;
}

} // namespace appkit
