#pragma once
// What a text area needs of the editor behind it. The AppKit layer installs the
// backend, whose native handle is an NSScrollView with its NSTextView.
//
// Positions and lengths are in characters (code points); text is UTF-8.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/framework/Color.h"
#include "platform/framework/DragItem.h"

namespace objc {
class Object;
using id = Object*;
} // namespace objc

namespace fw {

class TextArea;

// A set of character attributes; unset members are left alone (or, read back,
// were not the same across the selection).
struct TextStyle {
    std::optional<std::string> font {};
    std::optional<double> size {};
    std::optional<bool> bold {}, italic {}, underline {};
    std::optional<Color> color {};
};

// What the backend reports; the text area sets every member before it shows the editor.
struct TextAreaBackendEvents {
    std::function<void()> textChanged;           // after any change of the text, by the user or by code
    std::function<void()> selectionChanged;      // after any change of the selection or caret
    std::function<bool(const std::string& key)> keyDown;   // before the editor sees the key; true swallows it
    std::function<bool(int x, int y)> mouseDown; // true: the editor does not handle this press
    std::function<void(int x, int y)> mouseMove;
    std::function<void(int x, int y)> mouseUp;
    // A contextual menu was asked for at x, y; true when a menu was shown for it.
    std::function<bool(int x, int y)> contextMenu;
    // Whether files dragged onto the editor are taken by the text area (else the drag
    // passes on to the window); a drop of them.
    std::function<bool()> acceptsFiles;
    std::function<void(DragItem& item, int action)> drop;
    std::function<void()> gotFocus;
    std::function<void()> lostFocus;
};

class TextAreaBackend {
public:
    virtual ~TextAreaBackend() = default;

    void SetEvents(TextAreaBackendEvents e) { events_ = std::move(e); }

    // The widget (a QWidget*) that the text area places in its frame; the text area owns it from then on.
    virtual void* Widget() = 0;
    // The native handle: an NSScrollView whose documentView is the text view; nil without AppKit.
    virtual objc::id NativeHandle() { return nullptr; }

    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;   // plain text in the typing style
    virtual int64_t Length() const = 0;
    // The characters shown: Length() without hidden text, which holds a position but is drawn as nothing.
    virtual int64_t ShownLength() const { return Length(); }

    virtual int64_t SelStart() const = 0;
    virtual int64_t SelLength() const = 0;
    virtual void SetSelection(int64_t start, int64_t length) = 0;   // clamped to the text
    virtual std::string SelText() const = 0;
    virtual void ReplaceSelection(const std::string& text) = 0;    // in the typing style; the caret ends after it

    // Styles: of the selection (the typing style at a bare caret), applied to the selection
    // (to the typing style at a bare caret), to the whole text, and of text typed next.
    virtual TextStyle SelectionStyle() const = 0;
    virtual void ApplyToSelection(const TextStyle& style) = 0;
    virtual void ApplyToAll(const TextStyle& style) = 0;
    virtual TextStyle TypingStyle() const = 0;
    virtual void SetTypingStyle(const TextStyle& style) = 0;

    // The line (from 0) that holds the character position; lines end at line breaks.
    virtual int64_t LineNumber(int64_t position) const = 0;

    virtual Color BackgroundColor() const = 0;
    virtual void SetBackgroundColor(Color c) = 0;
    virtual void SetReadOnly(bool v) = 0;
    virtual void SetScrollbars(bool horizontal, bool vertical) = 0;
    virtual void SetHasBorder(bool v) = 0;
    // Whether the Tab key types a tab (true) or moves the focus.
    virtual void SetAllowTabs(bool v) = 0;
    virtual void SetFocus() = 0;
    // Whether the Tab key moves the focus into the editor (a click always does).
    virtual void SetTabStop(bool) {}
    // Whether the selection stays drawn while the editor does not have the focus.
    virtual void SetHideSelection(bool) {}
    virtual void SetAllowFocusRing(bool) {}

    // The editor's own contextual menu, for when the handlers build none.
    virtual void ShowStandardContextMenu(int x, int y) = 0;

protected:
    const TextAreaBackendEvents& events() const { return events_; }

private:
    TextAreaBackendEvents events_;
};

} // namespace fw
