#pragma once
// The caption font of a control: name ("System" or "" for the system font),
// size in points (0 for the system size), styles and the text colour.
// A font that is not installed keeps its name and is drawn with fontconfig's fallback.
#include <string>

#include "platform/framework/Color.h"

namespace fw {

class FontProperties {
public:
    virtual ~FontProperties() = default;

    const std::string& FontName() const { return fontName_; }
    void SetFontName(const std::string& v) { fontName_ = v; fontChanged(); }
    double FontSize() const { return fontSize_; }
    void SetFontSize(double v) { fontSize_ = v; fontChanged(); }
    bool Bold() const { return bold_; }
    void SetBold(bool v) { bold_ = v; fontChanged(); }
    bool Italic() const { return italic_; }
    void SetItalic(bool v) { italic_ = v; fontChanged(); }
    bool Underline() const { return underline_; }
    void SetUnderline(bool v) { underline_ = v; fontChanged(); }
    Color TextColor() const { return textColor_; }
    void SetTextColor(Color c) { textColor_ = c; hasTextColor_ = true; fontChanged(); }
    bool HasTextColor() const { return hasTextColor_; }

protected:
    virtual void fontChanged() = 0;

private:
    std::string fontName_ = "System";
    double fontSize_ = 0;
    bool bold_ = false, italic_ = false, underline_ = false;
    Color textColor_{};
    bool hasTextColor_ = false;
};

} // namespace fw
