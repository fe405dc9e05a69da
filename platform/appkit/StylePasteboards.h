#pragma once
// The font and ruler pasteboards: copyFont:/pasteFont: carry the character style
// and copyRuler:/pasteRuler: the paragraph style through them, never through the
// clipboard. One of each for the whole application.
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <optional>

namespace appkit {

class NSTextView;

class StylePasteboards {
public:
    // The look of the first selected character (or of the typing attributes).
    static void copyFont(const NSTextView& view);
    // The copied look replaces the look of the selection (links stay), or becomes the
    // typing attributes at a caret. False when nothing was copied.
    static bool pasteFont(NSTextView& view);
    // The paragraph style where the selection starts.
    static void copyRuler(const NSTextView& view);
    // Every paragraph of the selection takes the copied style. False when nothing was copied.
    static bool pasteRuler(NSTextView& view);

    static const std::optional<QTextCharFormat>& font() { return font_; }
    static const std::optional<QTextBlockFormat>& ruler() { return ruler_; }
    static void clear();

private:
    static inline std::optional<QTextCharFormat> font_;
    static inline std::optional<QTextBlockFormat> ruler_;
};

} // namespace appkit
