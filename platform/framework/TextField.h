#pragma once
// A single-line text field. KeyDown comes before the field sees the key and
// swallows it by returning true; Return reaches it as "\r".
#include <functional>
#include <memory>
#include <string>

#include "platform/framework/Control.h"
#include "platform/framework/FontProperties.h"

namespace fw {

class TextField : public Control, public FontProperties {
public:
    explicit TextField(Window* window);
    ~TextField() override;

    // The text (UTF-8); Value is its other name. Setting it raises TextChange.
    std::string Text() const;
    void SetText(const std::string& t);
    std::string Value() const { return Text(); }
    void SetValue(const std::string& t) { SetText(t); }

    // Selection in characters (code points).
    int SelStart() const;
    int SelLength() const;
    void SetSelStart(int v);
    void SetSelLength(int v);
    std::string SelText() const;
    void SetSelText(const std::string& t);
    void SelectAll();

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v);
    bool HasBorder() const { return hasBorder_; }
    void SetHasBorder(bool v);
    bool Password() const { return password_; }
    void SetPassword(bool v);
    std::string Hint() const { return hint_; }
    void SetHint(const std::string& v);
    int MaximumCharactersAllowed() const { return maxChars_; }   // 0: no limit
    void SetMaximumCharactersAllowed(int v);
    // 0 default (left), 1 left, 2 centre, 3 right.
    int TextAlignment() const { return alignment_; }
    void SetTextAlignment(int code);
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color c);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);
    bool AllowFocusRing() const { return focusRing_; }
    void SetAllowFocusRing(bool v);

    // Events.
    std::function<bool(const std::string& key)> KeyDown;   // true swallows the key
    std::function<void()> TextChange;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;

    struct Impl;

protected:
    void fontChanged() override;

private:
    void applyLook();
    std::unique_ptr<Impl> impl_;
    bool readOnly_ = false, hasBorder_ = true, password_ = false, transparent_ = false, focusRing_ = true;
    std::string hint_;
    int maxChars_ = 0;
    int alignment_ = 0;
    Color background_ = Color::FromHex(0xFFFFFF);
};

} // namespace fw
