#pragma once
// The multi-line styled text area. Its editor comes from a backend (see
// TextAreaBackend.h) that the installed factory makes: the AppKit layer's in the
// program. Positions are in characters (code points); text is UTF-8.
//
// Programmatic changes of the text and of the selection raise TextChange and
// SelChange as the user's do; SilenceEvents mutes them.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/framework/Control.h"
#include "platform/framework/DragItem.h"
#include "platform/framework/MenuItem.h"
#include "platform/framework/TextAreaBackend.h"

namespace fw {

class TextArea : public Control {
public:
    using BackendFactory = std::function<std::unique_ptr<TextAreaBackend>(TextArea& area)>;
    // Every text area made from now on gets its editor from the factory; nullptr restores the default.
    // Making a text area with no factory installed throws RuntimeException.
    static void SetBackendFactory(BackendFactory factory);

    explicit TextArea(Window* window);
    ~TextArea() override;

    TextAreaBackend& Backend() const { return *backend_; }
    // The native scroll view (nil without the AppKit layer).
    objc::id Handle() const;

    // Text.
    std::string Text() const;
    void SetText(const std::string& t);
    std::string Value() const { return Text(); }
    void SetValue(const std::string& t) { SetText(t); }
    int64_t Length() const;
    int64_t ShownLength() const;   // without hidden text
    void AppendText(const std::string& t);

    // Selection.
    int64_t SelStart() const;
    int64_t SelLength() const;
    void SetSelStart(int64_t v);    // keeps no selection: a caret at v
    void SetSelLength(int64_t v);   // from SelStart
    void SetSelection(int64_t start, int64_t length);
    std::string SelText() const;
    void SetSelText(const std::string& t);   // replaces the selection
    void SelectAll();

    // Style of the selection (at a bare caret: of the text typed next).
    std::string SelTextFont() const;
    void SetSelTextFont(const std::string& name);
    double SelTextSize() const;
    void SetSelTextSize(double size);
    bool SelBold() const;
    void SetSelBold(bool v);
    bool SelItalic() const;
    void SetSelItalic(bool v);
    bool SelUnderline() const;
    void SetSelUnderline(bool v);
    Color SelTextColor() const;
    void SetSelTextColor(Color c);
    // Bold, italic and underline off.
    void SelPlain();
    void ToggleSelectionBold() { SetSelBold(!SelBold()); }
    void ToggleSelectionItalic() { SetSelItalic(!SelItalic()); }
    void ToggleSelectionUnderline() { SetSelUnderline(!SelUnderline()); }

    // The area's own font and size: of the whole text and of the text typed next. Once
    // set they read back as set, wherever the caret stands in text of other styles.
    std::string TextFont() const;
    void SetTextFont(const std::string& name);
    double TextSize() const;
    void SetTextSize(double size);
    // The colour of the text typed next; the text already there keeps its colours.
    Color TextColor() const;
    void SetTextColor(Color c);

    // The line (from 0) holding the character position; lines end at line breaks.
    int64_t LineNumAtCharPos(int64_t position) const;

    Color BackgroundColor() const;
    void SetBackgroundColor(Color c);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v);
    void SetHasVerticalScrollbar(bool v);
    void SetHasHorizontalScrollbar(bool v);
    void SetHasBorder(bool v);
    bool AllowTabs() const { return allowTabs_; }
    void SetAllowTabs(bool v);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool v);
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool v);
    bool AllowFocusRing() const { return focusRing_; }
    void SetAllowFocusRing(bool v);
    // Dropped files are taken here and reach DropObject; otherwise they pass on to the window.
    void AcceptFileDrop(bool accept = true) { acceptFiles_ = accept; }
    void SetFocus() override;

    // Events.
    std::function<void()> TextChange;
    std::function<void()> SelChange;
    std::function<bool(const std::string& key)> KeyDown;   // true swallows the key
    std::function<bool(int x, int y)> MouseDown;           // true: the editor does not handle the press
    std::function<void(int x, int y)> MouseMove;
    std::function<void(int x, int y)> MouseUp;
    std::function<void(DragItem& obj, int action)> DropObject;
    std::function<void()> EnableMenuItems;
    // Fill base with entries and return true to show them instead of the editor's own menu.
    std::function<bool(MenuItem* base, int x, int y)> ConstructContextualMenu;
    std::function<bool(MenuItem* hitItem)> ContextualMenuAction;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;

    // Raised by the enable pass while the area holds the focus.
    void RaiseEnableMenuItems() override;

private:
    bool showContextMenu(int x, int y);
    std::unique_ptr<TextAreaBackend> backend_;
    bool readOnly_ = false, allowTabs_ = true, acceptFiles_ = false;
    bool tabStop_ = true, hideSelection_ = false, focusRing_ = true;
    bool hScroll_ = false, vScroll_ = true;
    std::optional<std::string> textFont_;
    std::optional<double> textSize_;
};

} // namespace fw
