#pragma once
// The framework text area's editor as the AppKit text view: the area's native
// handle is an NSScrollView whose documentView is the NSTextView, one object
// graph over one document and one undo stack. Positions here are characters
// (code points), converted from the text view's UTF-16 units without a scan of
// the text; line numbers come from the paragraph structure, not from layout.
#include <string>

#include "platform/framework/TextAreaBackend.h"
#include "platform/objc/Ref.h"

namespace appkit {

class NSScrollView;
class NSTextView;

class TextViewBackend : public fw::TextAreaBackend {
public:
    TextViewBackend();
    ~TextViewBackend() override;

    NSScrollView* scrollView() const { return scroll_.get(); }
    NSTextView* textView() const;

    void* Widget() override;
    objc::id NativeHandle() override;
    std::string Text() const override;
    void SetText(const std::string& text) override;
    int64_t Length() const override;
    int64_t ShownLength() const override;
    int64_t SelStart() const override;
    int64_t SelLength() const override;
    void SetSelection(int64_t start, int64_t length) override;
    std::string SelText() const override;
    void ReplaceSelection(const std::string& text) override;
    fw::TextStyle SelectionStyle() const override;
    void ApplyToSelection(const fw::TextStyle& style) override;
    void ApplyToAll(const fw::TextStyle& style) override;
    fw::TextStyle TypingStyle() const override;
    void SetTypingStyle(const fw::TextStyle& style) override;
    int64_t LineNumber(int64_t position) const override;
    fw::Color BackgroundColor() const override;
    void SetBackgroundColor(fw::Color c) override;
    void SetReadOnly(bool v) override;
    void SetScrollbars(bool horizontal, bool vertical) override;
    void SetHasBorder(bool v) override;
    void SetAllowTabs(bool v) override;
    void SetFocus() override;
    void SetTabStop(bool v) override;
    void SetHideSelection(bool v) override;
    void SetAllowFocusRing(bool v) override;
    void ShowStandardContextMenu(int x, int y) override;

private:
    void wire();
    void selectionMoved();
    objc::Ref<NSScrollView> scroll_;
    mutable std::string text_;
    mutable bool textValid_ = false;
    int64_t lastStart_ = -1, lastLength_ = -1;
};

} // namespace appkit
