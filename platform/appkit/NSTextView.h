#pragma once
// NSTextView: a rich-text editor over one QTextDocument and its undo stack.
// Ranges are in UTF-16 units, the units of `string`; the document's positions are
// the same units (a paragraph break counts one).
//
// The typing aids, panels, ruler and inspector bar are kept here as settings:
// their setters store the value and tell the setting observers, which make them
// work. The panel, ruler and font actions (orderFrontLinkPanel: and the others) are
// told to the services' observer of text-view actions; until a method of the same
// selector replaces one, that is all it does.
//
// Results that are new objects (string, RTFFromRange:, dataWithPDFInsideRect:)
// hand their reference to the caller.
#include <QColor>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextCursor>
#include <array>
#include <functional>
#include <string>

#include "platform/appkit/CodePointIndex.h"
#include "platform/appkit/NSView.h"
#include "platform/objc/Ref.h"

class QGraphicsTextItem;
class QMenu;
class QTextDocument;

namespace appkit {

class EditorView;
class NSScrollView;
class NSUndoManager;

enum class TextViewSetting {
    RichText, ImportsGraphics, AllowsUndo, Editable, Selectable, DrawsBackground,
    AllowsDocumentBackgroundColorChange, UsesFontPanel, UsesRuler, RulerVisible, UsesInspectorBar,
    UsesFindBar, UsesFindPanel, IncrementalSearching, ContinuousSpellChecking, AutomaticSpellingCorrection,
    AutomaticTextReplacement, AutomaticQuoteSubstitution, AutomaticDashSubstitution, SmartInsertDelete,
    AutomaticLinkDetection, AutomaticDataDetection, GrammarChecking,
    // Not flags: these two are told when they change.
    BackgroundColor, LayoutOrientation,
};
inline constexpr int kTextViewFlagCount = int(TextViewSetting::BackgroundColor);

class NSTextView : public NSView {
public:
    NSTextView();   // alloc/init: an editor of its own, in no scroll view
    ~NSTextView() override;

    // nullptr once the widget has gone (its text area was taken down).
    EditorView* editor() const;
    QTextDocument* document() const;
    QGraphicsTextItem* textItem() const;
    NSScrollView* enclosingScrollView() const { return scrollView_; }
    void setEnclosingScrollView(NSScrollView* s) { scrollView_ = s; }

    // Text.
    const QString& string() const;       // paragraph breaks as '\n'; line breaks U+2028 and attachments U+FFFC kept
    qsizetype length() const;            // UTF-16 units
    const CodePointIndex& characters() const { return index_; }
    void setString(const QString& s);    // in the typing attributes, as one undo step
    void replaceCharacters(objc::NSRange range, const QString& s);
    objc::NSRange selectedRange() const;
    void setSelectedRange(objc::NSRange range);   // clamped to the text, never inside a surrogate pair
    QTextCursor textCursor() const;
    void setTextCursor(const QTextCursor& c);
    void focus();
    // Gives the keyboard back from a panel: activates the view's window, then focuses the
    // view (without a window manager nobody else would pass the keyboard on).
    void focusFromPanel();

    // Typing attributes: the format of what is typed next. While a selection is up a
    // change waits for the text that replaces the selection.
    QTextCharFormat typingFormat() const;
    void mergeTypingFormat(const QTextCharFormat& f);
    void applyPendingTyping();
    const QTextCharFormat& pendingTyping() const { return pending_; }
    void clearPendingTyping() { pending_ = QTextCharFormat(); }

    // Files and data.
    QByteArray rtfFromRange(objc::NSRange range) const;
    // An RTFD package or an RTF file replaces the text; anything else leaves it and answers false.
    bool readRTFDFromFile(const QString& path);
    // What limits left out of the file the last successful read took in, one Japanese
    // sentence each; empty when the file came in whole.
    const QStringList& leftOutOfLastRead() const { return leftOut_; }
    bool writeRTFDToFile(const QString& path, bool atomically) const;
    // The text's laid-out size in document units, at least the visible size.
    objc::NSRect bounds() const;
    // One page of the rectangle's size with the text inside it; empty for an empty rectangle.
    QByteArray pdfInsideRect(const objc::NSRect& r) const;
    bool print();

    // Undo.
    bool canUndo() const;
    bool canRedo() const;
    void undo();
    void redo();
    void clearUndo();
    // The window's undo manager inside a window, else the view's own.
    NSUndoManager* undoManager();

    // Look.
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor& c);
    bool drawsBackground() const { return flag(TextViewSetting::DrawsBackground); }
    void setDrawsBackground(bool v) { setFlag(TextViewSetting::DrawsBackground, v); }

    // Settings.
    bool flag(TextViewSetting s) const;
    void setFlag(TextViewSetting s, bool v);
    objc::NSInteger layoutOrientation() const { return orientation_; }   // 0 horizontal, 1 vertical
    void setLayoutOrientation(objc::NSInteger o);
    using SettingObserver = std::function<void(NSTextView&, TextViewSetting)>;
    static int AddSettingObserver(SettingObserver observer);
    static void RemoveSettingObserver(int id);
    // A panel, ruler or font action was asked of a text view.
    static void TellAction(const std::string& selector);

    objc::id delegate = nullptr;     // not retained

    // Who hears every change of the text and of the selection (the text area).
    struct Listener {
        std::function<void()> textChanged;
        std::function<void()> selectionChanged;
        std::function<void()> gotFocus;
        std::function<void()> lostFocus;
    };
    Listener listener;

    // The editor's own contextual menu at a point of the viewport.
    void showStandardContextMenu(QPoint viewportPos);
    // Adds to that menu before it shows (the text tools put spelling guesses in it).
    using ContextMenuExtender = std::function<void(NSTextView&, QMenu&, QPoint viewportPos)>;
    static void SetContextMenuExtender(ContextMenuExtender extender);

private:
    void wire();
    void onContentsChange(int at, int removed, int added);
    void onContentsChanged();
    void onCursorMoved();
    void notify(TextViewSetting s);
    QString rangeText(int from, int length) const;
    objc::NSRange clamp(objc::NSRange r) const;

    NSScrollView* scrollView_ = nullptr;   // not retained: the scroll view owns this view
    CodePointIndex index_;
    mutable QString text_;
    mutable bool textValid_ = false;
    QTextCharFormat pending_;
    QStringList leftOut_;
    std::array<bool, kTextViewFlagCount> flags_{};
    objc::NSInteger orientation_ = 0;
    objc::Ref<NSUndoManager> ownUndo_;
    objc::NSRange lastSelection_{objc::NSNotFound, 0};
};

objc::Class NSTextViewClass();

} // namespace appkit
