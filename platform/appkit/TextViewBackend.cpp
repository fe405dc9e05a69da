/*
 * Puts a rich-text view inside a scroll view behind a control interface that speaks UTF-8 text,
 * character positions and optional style fields. Calls go down through textView() to the view, its
 * cursor and its document; user actions come back through the listener and editor hooks set in
 * wire, which pass them to events(). Positions are converted both ways by the view's characters()
 * index, because the document counts UTF-16 units. The callbacks hold a bare pointer to this
 * object, so the destructor takes them off again.
 */
#include "platform/appkit/TextViewBackend.h"

#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "platform/appkit/EditorView.h"
#include "platform/appkit/NSScrollView.h"
#include "platform/appkit/NSTextView.h"
#include "platform/framework/DragMime.h"
#include "platform/framework/KeyText.h"
#include "platform/framework/QtColor.h"

namespace appkit {

namespace {

using fw::FromQColor;
using fw::ToQColor;

// Sets only the fields the style carries, so merging the result leaves the rest alone: a style
// with just bold set keeps red text red. A size of zero or less is ignored.
QTextCharFormat formatOf(const fw::TextStyle& s) {
    QTextCharFormat f;
    if (s.font) f.setFontFamilies({QString::fromStdString(*s.font)});
    if (s.size && *s.size > 0) f.setFontPointSize(*s.size);
    if (s.bold) f.setFontWeight(*s.bold ? QFont::Bold : QFont::Normal);
    if (s.italic) f.setFontItalic(*s.italic);
    if (s.underline) f.setFontUnderline(*s.underline);
    if (s.color) f.setForeground(ToQColor(*s.color));
    return f;
}

fw::TextStyle styleOf(const QTextCharFormat& f, const QFont& fallback) {
    fw::TextStyle s;
    const QStringList families = f.fontFamilies().toStringList();
    s.font = families.isEmpty() ? fallback.family().toStdString() : families.first().toStdString();
    // Text with no size of its own reports the default font's. For a font sized in pixels Qt gives
    // -1, which formatOf drops if the style is applied again.
    s.size = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : fallback.pointSizeF();
    s.bold = f.fontWeight() >= QFont::Bold;
    s.italic = f.fontItalic();
    s.underline = f.fontUnderline();
    if (f.hasProperty(QTextFormat::ForegroundBrush)) s.color = FromQColor(f.foreground().color());
    return s;
}

// Swaps one character for one, so positions in the result still match those in the input.
QString paragraphsAsNewlines(QString t) {
    for (QChar& c : t)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1)
            c = u'\n';
    return t;
}

} // namespace

TextViewBackend::TextViewBackend() : scroll_(objc::Ref<NSScrollView>::adopt(new NSScrollView())) { wire(); }

TextViewBackend::~TextViewBackend() {
    // The text area deletes the widget it placed; one never placed goes with the scroll view.
    NSTextView* t = textView();
    if (!t) return;
    // The view and its widget may outlive this object, and the callbacks capture this. Whatever
    // wire sets has to be cleared here too, or a late event would call into freed memory.
    t->listener = {};
    if (EditorView* e = t->editor()) {
        e->hooks.keyDown = nullptr;
        e->hooks.mouseDown = nullptr;
        e->hooks.mouseMove = nullptr;
        e->hooks.mouseUp = nullptr;
        e->hooks.contextMenu = nullptr;
        e->hooks.acceptsFiles = nullptr;
        e->hooks.dropFiles = nullptr;
    }
}

NSTextView* TextViewBackend::textView() const { return scroll_ ? scroll_->documentView() : nullptr; }

void TextViewBackend::wire() {
    NSTextView* t = textView();
    EditorView* e = t->editor();
    t->setFlag(TextViewSetting::AllowsUndo, true);
    t->listener.textChanged = [this] {
        // Dropped before the event goes out, so a handler that calls Text() gets the new text.
        textValid_ = false;
        if (events().textChanged) events().textChanged();
    };
    t->listener.selectionChanged = [this] { selectionMoved(); };
    t->listener.gotFocus = [this] {
        if (events().gotFocus) events().gotFocus();
    };
    t->listener.lostFocus = [this] {
        if (events().lostFocus) events().lostFocus();
    };
    QWidget* frame = scroll_->widget();
    // The hooks report points in the viewport; events carry them relative to the scroll view's
    // widget, the one Widget() returns.
    auto toControl = [e, frame](QPoint viewportPoint) { return e->viewport()->mapTo(frame, viewportPoint); };
    e->hooks.keyDown = [this](QKeyEvent& k) {
        if (!events().keyDown) return false;
        const auto key = fw::KeyTextOf(k);
        return key && events().keyDown(*key);
    };
    e->hooks.mouseDown = [this, toControl](QPoint p) {
        const QPoint c = toControl(p);
        return events().mouseDown && events().mouseDown(c.x(), c.y());
    };
    e->hooks.mouseMove = [this, toControl](QPoint p) {
        const QPoint c = toControl(p);
        if (events().mouseMove) events().mouseMove(c.x(), c.y());
    };
    e->hooks.mouseUp = [this, toControl](QPoint p) {
        const QPoint c = toControl(p);
        if (events().mouseUp) events().mouseUp(c.x(), c.y());
    };
    e->hooks.contextMenu = [this, toControl](QPoint p) {
        const QPoint c = toControl(p);
        return events().contextMenu && events().contextMenu(c.x(), c.y());
    };
    e->hooks.acceptsFiles = [this] { return events().acceptsFiles && events().acceptsFiles(); };
    e->hooks.dropFiles = [this](const QMimeData& mime, Qt::DropAction action) {
        if (!events().drop) return;
        fw::DragItem item = fw::DragItemFromMime(mime);
        events().drop(item, int(action));
    };
}

void TextViewBackend::selectionMoved() {
    const int64_t s = SelStart(), l = SelLength();
    // Raises no event when neither number, counted in characters, has changed. The new values are
    // stored before the event, so a handler that moves the selection itself is compared with the
    // current state, not the old one.
    if (s == lastStart_ && l == lastLength_) return;
    lastStart_ = s;
    lastLength_ = l;
    if (events().selectionChanged) events().selectionChanged();
}

void* TextViewBackend::Widget() { return scroll_ ? scroll_->widget() : nullptr; }

objc::id TextViewBackend::NativeHandle() { return scroll_.get(); }

std::string TextViewBackend::Text() const {
    // Converting a long text is slow, so it is done once after a change and kept until the
    // textChanged listener clears the flag.
    if (!textValid_) {
        NSTextView* t = textView();
        text_ = t ? paragraphsAsNewlines(t->string()).toStdString() : std::string();
        textValid_ = true;
    }
    return text_;
}

void TextViewBackend::SetText(const std::string& text) {
    if (NSTextView* t = textView()) t->setString(QString::fromStdString(text));
}

int64_t TextViewBackend::Length() const {
    NSTextView* t = textView();
    return t ? t->characters().characterCount() : 0;
}

int64_t TextViewBackend::ShownLength() const {
    NSTextView* t = textView();
    return t ? t->characters().characterCount() - t->characters().unseenCount() : 0;
}

int64_t TextViewBackend::SelStart() const {
    NSTextView* t = textView();
    return t ? t->characters().charactersBefore(int64_t(t->selectedRange().location)) : 0;
}

int64_t TextViewBackend::SelLength() const {
    NSTextView* t = textView();
    if (!t) return 0;
    const objc::NSRange r = t->selectedRange();
    // Both ends are converted and then subtracted, since r.length counts UTF-16 units. After a
    // one-unit character, a selected character of two units has the range {1, 2} and gives 2 - 1 =
    // 1.
    return t->characters().charactersBefore(int64_t(r.location + r.length)) -
           t->characters().charactersBefore(int64_t(r.location));
}

void TextViewBackend::SetSelection(int64_t start, int64_t length) {
    NSTextView* t = textView();
    if (!t) return;
    const CodePointIndex& index = t->characters();
    const int64_t n = index.characterCount();
    // The start is clamped first, so n - start cannot be negative and the second clamp has a valid
    // range. Of 10 characters, start 8 and length 5 become 8 and 2.
    start = std::clamp<int64_t>(start, 0, n);
    length = std::clamp<int64_t>(length, 0, n - start);
    const int64_t from = index.utf16Offset(start), to = index.utf16Offset(start + length);
    t->setSelectedRange({objc::NSUInteger(from), objc::NSUInteger(to - from)});
}

std::string TextViewBackend::SelText() const {
    NSTextView* t = textView();
    return t ? paragraphsAsNewlines(t->textCursor().selectedText()).toStdString() : std::string();
}

void TextViewBackend::ReplaceSelection(const std::string& text) {
    NSTextView* t = textView();
    if (!t || !t->document()) return;
    QTextCursor c = t->textCursor();
    // Replacing text takes the style of the first replaced character.
    QTextCharFormat f = c.charFormat();
    if (c.hasSelection()) {
        QTextCursor first(t->document());
        // A cursor's charFormat is that of the character before it, so one past the start reads
        // the first selected one: for a selection from 4 to 9, position 5 gives character 4.
        first.setPosition(c.selectionStart() + 1);
        f = first.charFormat();
    }
    // A style chosen but not yet typed with wins over the replaced text's, and is used up by this
    // insertion.
    f.merge(t->pendingTyping());
    t->clearPendingTyping();
    c.insertText(QString::fromStdString(text), f);
    t->setTextCursor(c);
}

// A selection of mixed styles is described by its first character alone; a bare caret reports the
// typing style.
fw::TextStyle TextViewBackend::SelectionStyle() const {
    NSTextView* t = textView();
    if (!t || !t->document()) return {};
    const QTextCursor c = t->textCursor();
    if (!c.hasSelection()) return TypingStyle();
    QTextCursor first(t->document());
    first.setPosition(c.selectionStart() + 1);
    return styleOf(first.charFormat(), t->document()->defaultFont());
}

void TextViewBackend::ApplyToSelection(const fw::TextStyle& style) {
    NSTextView* t = textView();
    if (!t) return;
    QTextCursor c = t->textCursor();
    if (!c.hasSelection()) {
        SetTypingStyle(style);
        return;
    }
    c.mergeCharFormat(formatOf(style));
}

void TextViewBackend::ApplyToAll(const fw::TextStyle& style) {
    NSTextView* t = textView();
    if (!t || !t->document()) return;
    QTextDocument* doc = t->document();
    // The default font changes as well: text without a family or size of its own falls back on it,
    // both in drawing and in styleOf.
    QFont def = doc->defaultFont();
    if (style.font) def.setFamilies({QString::fromStdString(*style.font)});
    if (style.size && *style.size > 0) def.setPointSizeF(*style.size);
    doc->setDefaultFont(def);
    const QTextCharFormat f = formatOf(style);
    QTextCursor all(doc);
    all.select(QTextCursor::Document);
    all.mergeCharFormat(f);
    // With a bare caret SelectionStyle reads the typing format, so that has to follow the change
    // too.
    if (!t->textCursor().hasSelection()) t->mergeTypingFormat(f);
}

fw::TextStyle TextViewBackend::TypingStyle() const {
    NSTextView* t = textView();
    if (!t || !t->document()) return {};
    return styleOf(t->typingFormat(), t->document()->defaultFont());
}

void TextViewBackend::SetTypingStyle(const fw::TextStyle& style) {
    if (NSTextView* t = textView()) t->mergeTypingFormat(formatOf(style));
}

int64_t TextViewBackend::LineNumber(int64_t position) const {
    NSTextView* t = textView();
    QTextDocument* doc = t ? t->document() : nullptr;
    if (!doc) return 0;
    const CodePointIndex& index = t->characters();
    const int at = int(index.utf16Offset(std::clamp<int64_t>(position, 0, index.characterCount())));
    // Paragraphs are blocks; a line break inside one starts a line too.
    const QTextBlock block = doc->findBlock(at);
    const int paragraph = block.isValid() ? block.blockNumber() : std::max(0, doc->blockCount() - 1);
    return paragraph + index.lineBreaksBefore(at);
}

fw::Color TextViewBackend::BackgroundColor() const {
    NSTextView* t = textView();
    return t ? FromQColor(t->backgroundColor()) : fw::Color::FromHex(0xFFFFFF);
}

void TextViewBackend::SetBackgroundColor(fw::Color c) {
    if (NSTextView* t = textView()) t->setBackgroundColor(ToQColor(c));
}

void TextViewBackend::SetReadOnly(bool v) {
    // TextFinder's replace and replaceAll do nothing while this flag is off; ReplaceSelection here
    // does not look at it.
    if (NSTextView* t = textView()) t->setFlag(TextViewSetting::Editable, !v);
}

void TextViewBackend::SetScrollbars(bool horizontal, bool vertical) {
    if (!scroll_) return;
    scroll_->setHasHorizontalScroller(horizontal);
    scroll_->setHasVerticalScroller(vertical);
}

void TextViewBackend::SetHasBorder(bool v) {
    if (scroll_) scroll_->setHasBorder(v);
}

void TextViewBackend::SetAllowTabs(bool v) {
    if (NSTextView* t = textView(); t && t->editor()) t->editor()->allowTabs = v;
}

void TextViewBackend::SetTabStop(bool v) {
    // ClickFocus takes the editor out of the Tab order but still lets a click focus it.
    if (NSTextView* t = textView(); t && t->editor()) t->editor()->setFocusPolicy(v ? Qt::StrongFocus : Qt::ClickFocus);
}

void TextViewBackend::SetHideSelection(bool v) {
    if (NSTextView* t = textView(); t && t->editor()) t->editor()->setHidesSelection(v);
}

void TextViewBackend::SetAllowFocusRing(bool v) {
    if (NSTextView* t = textView(); t && t->editor()) t->editor()->setAttribute(Qt::WA_MacShowFocusRect, v);
    if (scroll_ && scroll_->widget()) scroll_->widget()->setAttribute(Qt::WA_MacShowFocusRect, v);
}

void TextViewBackend::SetFocus() {
    if (NSTextView* t = textView()) t->focus();
}

void TextViewBackend::ShowStandardContextMenu(int x, int y) {
    NSTextView* t = textView();
    if (!t || !t->editor() || !scroll_->widget()) return;
    // The reverse of toControl in wire: the point comes in the scroll widget's coordinates, as the
    // mouse events report it. mapFrom needs that widget to be an ancestor of the viewport.
    t->showStandardContextMenu(t->editor()->viewport()->mapFrom(scroll_->widget(), QPoint(x, y)));
}

} // namespace appkit
