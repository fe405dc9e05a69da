#pragma once
// A weak reference to a text view, through its editor widget: it answers nil once
// the view or its widget has gone, so tool windows can outlive what they work on.
#include <QPointer>

namespace appkit {

class EditorView;
class NSTextView;

class TextViewRef {
public:
    TextViewRef() = default;
    explicit TextViewRef(NSTextView* view);
    NSTextView* get() const;
    EditorView* editor() const;
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const TextViewRef& o) const { return editor_ == o.editor_; }

private:
    QPointer<QObject> editor_;   // the EditorView
};

} // namespace appkit
