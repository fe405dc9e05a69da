/*
 * Keeps a rich-text view in step with the QTextDocument its EditorView shows. Edits reach the
 * document through text cursors; the document's contentsChange signal then marks the plain-text
 * copy stale and updates the character index, and contentsChanged tells the listener and the
 * delegate. Caret moves come together in onCursorMoved, which reports a selection only when its
 * range differs from the last one and then drops the pending typing style. That style collects
 * format changes made while text is selected and is applied just before the replacing text goes
 * in. The widget can go before the view does, so editor(), document() and textItem() may answer
 * null.
 */
#include "platform/appkit/NSTextView.h"

#include <QGraphicsTextItem>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "platform/appkit/EditorView.h"
#include "platform/appkit/NSScrollView.h"
#include "platform/appkit/NSUndoManager.h"
#include "platform/appkit/NSWindow.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/Services.h"
#include "platform/objc/Foundation.h"
#include "platform/objc/MessageSend.h"
#include "platform/richtext/QtFormats.h"

namespace appkit {

namespace {

// Built on first use, so an observer can be registered while other statics are still being set up.
// The id beside each function is what removal looks for, since std::function objects can't be
// compared.
std::vector<std::pair<int, NSTextView::SettingObserver>>& observers() {
    static std::vector<std::pair<int, NSTextView::SettingObserver>> o;
    return o;
}

// Indexed by the value of TextViewSetting, so the order must be that of the enum: Editable is 3
// and reads the fourth entry, true. A flag put in the middle of the enum needs its entry at the
// same place here, or the later defaults shift by one.
constexpr bool kDefaultFlags[kTextViewFlagCount] = {
    true,   // RichText
    false,  // ImportsGraphics
    true,   // AllowsUndo
    true,   // Editable
    true,   // Selectable
    true,   // DrawsBackground
    false,  // AllowsDocumentBackgroundColorChange
    true,   // UsesFontPanel
    true,   // UsesRuler
    false,  // RulerVisible
    false,  // UsesInspectorBar
    false,  // UsesFindBar
    false,  // UsesFindPanel
    false,  // IncrementalSearching
    false,  // ContinuousSpellChecking
    false,  // AutomaticSpellingCorrection
    false,  // AutomaticTextReplacement
    false,  // AutomaticQuoteSubstitution
    false,  // AutomaticDashSubstitution
    true,   // SmartInsertDelete
    false,  // AutomaticLinkDetection
    false,  // AutomaticDataDetection
    false,  // GrammarChecking
};

NSTextView::ContextMenuExtender& contextMenuExtender() {
    static NSTextView::ContextMenuExtender e;
    return e;
}

// QTextDocument stores U+FDD0 where a frame or table cell begins and U+FDD1 where a frame ends.
// Each takes up one position, so string() replaces them and doesn't remove them.
bool isFrameMark(QChar c) { return c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1; }

// The delegate hears of changes when it listens; there is no notification object to pass.
void sendToDelegate(objc::id delegate, const char* selector) {
    if (!delegate) return;
    objc::SEL s = objc::sel_registerName(selector);
    if (objc::RespondsToSelector(delegate, s)) objc::msgSend<void>(delegate, s, static_cast<objc::id>(nullptr));
}

} // namespace

NSTextView::NSTextView() : NSView(NoWidget{}) {
    setIsa(NSTextViewClass());
    for (int i = 0; i < kTextViewFlagCount; ++i) flags_[size_t(i)] = kDefaultFlags[i];
    // wire() reads the widget back through editor(), so the editor has to be attached first.
    attach(new EditorView, true);
    wire();
}

NSTextView::~NSTextView() {
    // The undo manager is reference counted and may be held elsewhere after the view has gone;
    // detaching ends its tie to this view. The hooks capture this, so they are emptied in case the
    // widget lives longer.
    if (ownUndo_) ownUndo_->detach();
    if (EditorView* e = editor()) e->hooks = {};
}

EditorView* NSTextView::editor() const { return qobject_cast<EditorView*>(widget()); }
QTextDocument* NSTextView::document() const { return editor() ? editor()->document() : nullptr; }
QGraphicsTextItem* NSTextView::textItem() const { return editor() ? editor()->item() : nullptr; }

void NSTextView::wire() {
    EditorView* e = editor();
    QTextDocument* doc = e->document();
    // The index starts from empty text and from here on follows the document by its reported
    // changes, so the signal must be connected before text goes in.
    index_.reset(QString());
    QObject::connect(doc, &QTextDocument::contentsChange, e,
                     [this](int at, int removed, int added) { onContentsChange(at, removed, added); });
    QObject::connect(doc, &QTextDocument::contentsChanged, e, [this] { onContentsChanged(); });
    e->hooks.cursorMoved = [this] { onCursorMoved(); };
    e->hooks.beforeTyping = [this] { applyPendingTyping(); };
    e->hooks.standardMenu = [this](QPoint p) { showStandardContextMenu(p); };
    e->hooks.leftOut = [e](const QStringList& cut, bool dropped) {
        // Told as an opened file tells it, once the text is in and shown.
        const QString told = (dropped ? QStringLiteral("ドロップした内容は、大きすぎる部分や深すぎる部分を省いて入れました。")
                                      : QStringLiteral("ペーストした内容は、大きすぎる部分や深すぎる部分を省いて入れました。")) +
                             QStringLiteral("\n\n") + cut.join(u'\n');
        // A zero timer fires on a later pass of the event loop, after the insertion has returned.
        // With e as its context, it is dropped if the widget is destroyed first.
        QTimer::singleShot(0, e, [told] { fw::MsgBox(told.toStdString()); });
    };
    e->hooks.focusIn = [this] {
        if (auto* w = dynamic_cast<NSWindow*>(window())) w->noteFocusedTextView(this);
        if (listener.gotFocus) listener.gotFocus();
    };
    e->hooks.focusOut = [this] {
        if (listener.lostFocus) listener.lostFocus();
    };
    // Matches the DrawsBackground default in kDefaultFlags, which the constructor stores without
    // going through setFlag; the two have to change together.
    e->setTextBackground(true, Qt::white);
}

QString NSTextView::rangeText(int from, int length) const {
    QTextDocument* doc = document();
    if (!doc || length <= 0) return {};
    // A short range is read character by character, so a keystroke doesn't copy the whole
    // document; a longer one copies the text once and cuts its part out. Paragraph separators and
    // frame marks stay raw here, unlike in string().
    if (length <= 64) {
        QString s;
        s.reserve(length);
        for (int i = 0; i < length; ++i) s += doc->characterAt(from + i);
        return s;
    }
    return doc->toRawText().mid(from, length);
}

void NSTextView::onContentsChange(int at, int removed, int added) {
    textValid_ = false;
    QTextDocument* doc = document();
    if (!doc) return;
    // characterCount includes the final paragraph break: "abc" counts 4 and gives 3, and an empty
    // document counts 1 and gives 0.
    const int newLength = std::max(0, doc->characterCount() - 1);
    index_.update(at, removed, added, newLength, [this](int from, int length) { return rangeText(from, length); },
                  [doc](int offset) {
                      QTextCursor c(doc);
                      // charFormat describes the character before the cursor, so the character at
                      // offset 0 is asked about from position 1.
                      c.setPosition(offset + 1);
                      return c.charFormat().objectType() == rt::kHiddenTextObject;
                  });
}

void NSTextView::onContentsChanged() {
    if (listener.textChanged) listener.textChanged();
    sendToDelegate(delegate, "textDidChange:");
    // While the layout is paused the caret is parked outside the text; whoever paused
    // it puts it back and reports it then.
    if (EditorView* e = editor(); e && e->layoutPaused()) return;
    // An edit can shift the selection without a caret key being pressed: three characters inserted
    // ahead of a caret at 5 leave it at 8.
    onCursorMoved();
}

// May be called more than once for one move, from setTextCursor, the editor's hook and a text
// change; the comparison lets the first through. lastSelection_ starts at NSNotFound, so the first
// call reports even a caret at 0. It is stored before anyone is told, so a listener that sets the
// same range again doesn't loop.
void NSTextView::onCursorMoved() {
    const objc::NSRange r = selectedRange();
    if (r == lastSelection_) return;
    lastSelection_ = r;
    // What is typed at the new place takes that place's style.
    pending_ = QTextCharFormat();
    if (listener.selectionChanged) listener.selectionChanged();
    sendToDelegate(delegate, "textViewDidChangeSelection:");
}

// The reference is to a cache that the first call after an edit rewrites, so copy the text to keep
// it. Characters are swapped one for one, which keeps offsets into the result equal to document
// positions.
const QString& NSTextView::string() const {
    if (!textValid_) {
        QTextDocument* doc = document();
        text_ = doc ? doc->toRawText() : QString();
        const qsizetype n = doc ? std::max(0, doc->characterCount() - 1) : 0;
        if (text_.size() > n) text_.truncate(n);
        for (QChar& c : text_)
            if (c == QChar::ParagraphSeparator || isFrameMark(c)) c = u'\n';
        textValid_ = true;
    }
    return text_;
}

qsizetype NSTextView::length() const {
    QTextDocument* doc = document();
    return doc ? std::max(0, doc->characterCount() - 1) : 0;
}

// Comparing the length with n - loc avoids the overflow of loc + length: in 10 units, a range at 4
// with a huge length becomes {4, 6}, and {12, 3} becomes {10, 0}. A range that cuts a surrogate
// pair widens to take it whole: with a pair at 2 and 3, {3, 1} becomes {2, 2}. An empty range
// moves back and stays empty, so {3, 0} becomes {2, 0}.
objc::NSRange NSTextView::clamp(objc::NSRange r) const {
    const objc::NSUInteger n = objc::NSUInteger(length());
    objc::NSUInteger loc = std::min(r.location, n);
    objc::NSUInteger end = r.length > n - loc ? n : loc + r.length;
    // Never between the two halves of a character.
    const bool empty = end == loc;
    if (index_.insidePair(int64_t(loc))) --loc;
    if (empty) end = loc;
    else if (index_.insidePair(int64_t(end))) ++end;
    return {loc, end - loc};
}

void NSTextView::setString(const QString& s) {
    QTextDocument* doc = document();
    if (!doc) return;
    // Read before the replacement, because it depends on the caret and the pending style, and both
    // can change once the text does.
    const QTextCharFormat typing = typingFormat();
    QTextCursor c(doc);
    editor()->withLayoutPaused([&] {
        c.beginEditBlock();
        c.select(QTextCursor::Document);
        c.insertText(s, typing);
        c.endEditBlock();
    });
    // A new cursor at the start: moving one there from the end would lay out the whole text.
    QTextCursor start(doc);
    // With nothing selected this changes no text; it gives the caret the style for what is typed
    // next, which matters when s is empty. setTextCursor then reports the selection, which
    // onContentsChanged leaves out while the layout is paused.
    start.setCharFormat(typing);
    setTextCursor(start);
}

// Works through a cursor of its own and doesn't select the range in the view. An empty s deletes
// the range and an empty range inserts. Clamping comes first, so the positions fit the int that Qt
// takes.
void NSTextView::replaceCharacters(objc::NSRange range, const QString& s) {
    QTextDocument* doc = document();
    if (!doc) return;
    range = clamp(range);
    QTextCursor c(doc);
    c.setPosition(int(range.location));
    c.setPosition(int(range.location + range.length), QTextCursor::KeepAnchor);
    c.insertText(s);
}

objc::NSRange NSTextView::selectedRange() const {
    QGraphicsTextItem* item = textItem();
    if (!item) return {0, 0};
    const QTextCursor c = item->textCursor();
    return {objc::NSUInteger(c.selectionStart()), objc::NSUInteger(c.selectionEnd() - c.selectionStart())};
}

// The range's start becomes the anchor and its end the caret. The cursor is a new one and carries
// no typing style, hence the copy made for an empty document.
void NSTextView::setSelectedRange(objc::NSRange range) {
    QTextDocument* doc = document();
    if (!doc) return;
    range = clamp(range);
    QTextCursor c(doc);
    c.setPosition(int(range.location));
    c.setPosition(int(range.location + range.length), QTextCursor::KeepAnchor);
    // With no text before the caret to take a style from, the typing style stays.
    if (length() == 0 && textCursor().document() == doc) c.setCharFormat(textCursor().charFormat());
    setTextCursor(c);
}

QTextCursor NSTextView::textCursor() const {
    QGraphicsTextItem* item = textItem();
    return item ? item->textCursor() : QTextCursor();
}

void NSTextView::setTextCursor(const QTextCursor& c) {
    QGraphicsTextItem* item = textItem();
    if (!item) return;
    item->setTextCursor(c);
    onCursorMoved();
}

void NSTextView::focus() {
    if (EditorView* e = editor()) {
        e->setFocus(Qt::OtherFocusReason);
        // Keys reach the text item only when the widget has the keyboard and the item is the
        // scene's focus item, so both are set.
        if (e->scene()) e->scene()->setFocusItem(e->item(), Qt::OtherFocusReason);
    }
}

void NSTextView::focusFromPanel() {
    if (EditorView* e = editor()) e->window()->activateWindow();
    focus();
}

QTextCharFormat NSTextView::typingFormat() const {
    QTextCharFormat f = textCursor().charFormat();
    // The pending style wins where both set a property: a bold black caret format with a pending
    // red gives bold red.
    f.merge(pending_);
    return f;
}

void NSTextView::mergeTypingFormat(const QTextCharFormat& f) {
    QTextCursor c = textCursor();
    if (c.isNull()) return;
    if (c.hasSelection()) {
        // The selection keeps its look; the format waits for what is typed over it.
        pending_.merge(f);
        return;
    }
    QTextCharFormat typing = c.charFormat();
    typing.merge(f);
    // On a cursor with a selection this would restyle the selected text, which is why that case
    // has returned above. The cursor is a copy, so it must be given back to the item to take
    // effect.
    c.setCharFormat(typing);
    textItem()->setTextCursor(c);
}

namespace {
// The look of the first character of the selection, without what makes a character a picture.
QTextCharFormat firstSelectedFormat(const QTextCursor& c) {
    QTextCursor first(c.document());
    // In a block at 0 with 9 characters and its break, a start of 4 is read from position 5, the
    // format of character 4. A start of 9 is the break itself, so it stays at 9 and reads
    // character 8.
    const int start = c.selectionStart();
    first.setPosition(start);
    // The format before a position is the character's there; at a paragraph's end the
    // first selected character is its break, and the text before it gives the look.
    if (start < first.block().position() + first.block().length() - 1) first.setPosition(start + 1);
    QTextCharFormat f = first.charFormat();
    if (f.isImageFormat()) {
        for (int p : {int(QTextFormat::ObjectType), int(QTextFormat::ImageName), int(QTextFormat::ImageWidth),
                      int(QTextFormat::ImageHeight), int(QTextFormat::ImageQuality)})
            f.clearProperty(p);
    }
    return f;
}
} // namespace

void NSTextView::applyPendingTyping() {
    QTextCursor c = textCursor();
    if (c.hasSelection() && flag(TextViewSetting::Editable)) {
        // Text typed over a selection takes the look of its first character; a change
        // made while the selection was up (the typing colour) goes over that.
        QTextCharFormat f = firstSelectedFormat(c);
        // Must be merged before the text is removed: the removal sends contentsChanged, and the
        // onCursorMoved that follows clears pending_.
        f.merge(pending_);
        pending_ = QTextCharFormat();
        c.removeSelectedText();
        c.setCharFormat(f);
        textItem()->setTextCursor(c);
        // The item was given its cursor directly, so the range is recorded here; the next
        // onCursorMoved then finds nothing new to report.
        lastSelection_ = selectedRange();
        return;
    }
    if (pending_.properties().isEmpty()) return;
    const QTextCharFormat wanted = pending_;
    QTextCharFormat f = c.charFormat();
    f.merge(wanted);
    c.setCharFormat(f);
    textItem()->setTextCursor(c);
    lastSelection_ = selectedRange();
    pending_ = QTextCharFormat();
}

bool NSTextView::canUndo() const { return document() && document()->isUndoAvailable(); }
bool NSTextView::canRedo() const { return document() && document()->isRedoAvailable(); }

namespace {

// One step back or forward in the document's history; the caret goes where the step left it.
void stepHistory(NSTextView& view, bool forward) {
    QTextDocument* doc = view.document();
    if (!doc || !(forward ? doc->isRedoAvailable() : doc->isUndoAvailable())) return;
    // A copy of the item's cursor. The document moves it to the place of the change, and
    // setTextCursor puts it back and reports the new selection.
    QTextCursor c = view.textCursor();
    if (forward) doc->redo(&c);
    else doc->undo(&c);
    view.setTextCursor(c);
}

} // namespace

void NSTextView::undo() { stepHistory(*this, false); }
void NSTextView::redo() { stepHistory(*this, true); }

void NSTextView::clearUndo() {
    if (QTextDocument* doc = document()) doc->clearUndoRedoStacks();
}

// The view's own manager is made at the first request outside an NSWindow and then kept; once the
// view is in a window, the window's manager is answered instead. The caller gets a borrowed
// pointer.
NSUndoManager* NSTextView::undoManager() {
    if (auto* w = dynamic_cast<NSWindow*>(window())) return w->undoManager();
    if (!ownUndo_) ownUndo_ = objc::Ref<NSUndoManager>::adopt(new NSUndoManager(this));
    return ownUndo_.get();
}

QColor NSTextView::backgroundColor() const { return editor() ? editor()->textBackground() : QColor(Qt::white); }

void NSTextView::setBackgroundColor(const QColor& c) {
    // The colour lives in the editor, which is given it even while the background isn't drawn.
    // Without an editor it isn't kept, and backgroundColor() answers white.
    if (EditorView* e = editor()) e->setTextBackground(drawsBackground(), c);
    notify(TextViewSetting::BackgroundColor);
}

bool NSTextView::flag(TextViewSetting s) const {
    const int i = int(s);
    // BackgroundColor and LayoutOrientation come after the flags in the enum; the range check
    // keeps them from indexing past the array.
    return i >= 0 && i < kTextViewFlagCount && flags_[size_t(i)];
}

void NSTextView::setFlag(TextViewSetting s, bool v) {
    const int i = int(s);
    if (i < 0 || i >= kTextViewFlagCount) return;
    // Stored before the switch because the Editable and Selectable cases read both flags again.
    // Editable decides first; with it off, Selectable alone still allows selecting and following
    // links, and with both off the text takes no input. Observers are told even when the value is
    // unchanged.
    flags_[size_t(i)] = v;
    EditorView* e = editor();
    switch (s) {
    case TextViewSetting::DrawsBackground:
        if (e) e->setTextBackground(v, e->textBackground());
        break;
    case TextViewSetting::AllowsUndo:
        // Turning undo off also makes Qt clear the history, so turning it on again starts with
        // nothing to undo.
        if (e) e->document()->setUndoRedoEnabled(v);
        break;
    case TextViewSetting::RichText:
        if (e && e->textControl()) e->textControl()->setProperty("acceptRichText", v);
        break;
    case TextViewSetting::Editable:
    case TextViewSetting::Selectable:
        if (e) {
            Qt::TextInteractionFlags f = Qt::NoTextInteraction;
            if (flag(TextViewSetting::Editable)) f = Qt::TextEditorInteraction;
            else if (flag(TextViewSetting::Selectable)) f = Qt::TextBrowserInteraction;
            e->item()->setTextInteractionFlags(f);
        }
        break;
    default:
        break;
    }
    notify(s);
}

void NSTextView::setLayoutOrientation(objc::NSInteger o) {
    // Values other than 1 are stored as 0, horizontal.
    orientation_ = o == 1 ? 1 : 0;
    notify(TextViewSetting::LayoutOrientation);
}

int NSTextView::AddSettingObserver(SettingObserver observer) {
    static int next = 0;
    // Ids start at 1 and go up by one without reuse, so an old id can't remove a later observer.
    observers().emplace_back(++next, std::move(observer));
    return next;
}

void NSTextView::RemoveSettingObserver(int id) {
    std::erase_if(observers(), [id](const auto& p) { return p.first == id; });
}

void NSTextView::TellAction(const std::string& selector) {
    if (auto& observer = fw::services().textViewActions) observer(selector);
}

void NSTextView::notify(TextViewSetting s) {
    // An observer may add or remove observers while it is being told, which would upset a loop
    // over the list itself. One removed during the round is still called in that round.
    const auto copy = observers();
    for (const auto& [id, o] : copy)
        if (o) o(*this, s);
}

void NSTextView::SetContextMenuExtender(ContextMenuExtender extender) { contextMenuExtender() = std::move(extender); }

void NSTextView::showStandardContextMenu(QPoint p) {
    EditorView* e = editor();
    if (!e) return;
    // popup() returns at once, so the menu deletes itself on closing and the actions capture by
    // value what they use later. Their enabled states are those of the moment the menu opens.
    auto* menu = new QMenu(e);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool editable = flag(TextViewSetting::Editable);
    const bool selected = textCursor().hasSelection();
    QObject* control = e->textControl();
    auto call = [control](const char* slot) {
        return [control, slot] {
            if (control) QMetaObject::invokeMethod(control, slot);
        };
    };
    menu->addAction(QStringLiteral("取り消す"), e, [this] { undo(); })->setEnabled(editable && canUndo());
    menu->addAction(QStringLiteral("やり直す"), e, [this] { redo(); })->setEnabled(editable && canRedo());
    menu->addSeparator();
    menu->addAction(QStringLiteral("カット"), e, [e] { e->copy(true); })->setEnabled(editable && selected);
    menu->addAction(QStringLiteral("コピー"), e, [e] { e->copy(false); })->setEnabled(selected);
    menu->addAction(QStringLiteral("ペースト"), e, [e] { e->paste(); })->setEnabled(editable);
    menu->addAction(QStringLiteral("削除"), e, [this] {
        // removeSelectedText works on a copy of the cursor; setTextCursor hands it back and
        // reports the collapsed selection.
        QTextCursor c = textCursor();
        c.removeSelectedText();
        setTextCursor(c);
    })->setEnabled(editable && selected);
    menu->addSeparator();
    menu->addAction(QStringLiteral("すべてを選択"), e, call("selectAll"));
    // Runs after the standard entries are in, so an extender can place its own among them, and
    // before popup, so they are there when the menu is shown.
    if (const auto& extend = contextMenuExtender()) extend(*this, *menu, p);
    menu->popup(e->viewport()->mapToGlobal(p));
}

} // namespace appkit
