#pragma once
// A static text: one line clipped to its frame unless Multiline; transparent
// unless told otherwise.
#include <memory>
#include <string>

#include "platform/framework/Control.h"
#include "platform/framework/FontProperties.h"

namespace fw {

class Label : public Control, public FontProperties {
public:
    explicit Label(Window* window);
    ~Label() override;

    // The label's text; Value is its other name.
    std::string Text() const { return text_; }
    void SetText(const std::string& t);
    std::string Value() const { return text_; }
    void SetValue(const std::string& t) { SetText(t); }

    // 0 default (left), 1 left, 2 centre, 3 right.
    int TextAlignment() const { return alignment_; }
    void SetTextAlignment(int code);
    bool Multiline() const { return multiline_; }
    void SetMultiline(bool v);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color c);
    bool Selectable() const { return selectable_; }
    void SetSelectable(bool v);

    struct Impl;

protected:
    void fontChanged() override;
    void place() override;

private:
    void apply();
    void fit();
    std::unique_ptr<Impl> impl_;
    std::string text_;
    int alignment_ = 0;
    bool multiline_ = false, transparent_ = true, selectable_ = false;
    Color background_ = Color::FromHex(0xFFFFFF);
};

} // namespace fw
