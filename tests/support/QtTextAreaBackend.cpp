/*
 * Backs the framework's text area with a Qt text edit, turning its code point positions into Qt's
 * UTF-16 positions and back. User input enters through Editor, which offers it to the owner's
 * event sink and passes on to QTextEdit what the sink does not take. Document and cursor changes
 * return through Qt signals, which drop the cached plain text and report to the framework. A
 * typing style set while text is selected waits in pendingTyping until text replaces the
 * selection, and a selection change discards it. Methods do nothing or give a default once the
 * widget is gone.
 */
#include "tests/support/QtTextAreaBackend.h"

#include "platform/framework/TextArea.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "platform/framework/ControlStyle.h"
#include "platform/framework/DragMime.h"
#include "platform/framework/KeyText.h"
#include "platform/framework/TextCount.h"
#include "platform/framework/TextStyleFormat.h"

namespace vmtest {

using namespace fw;

class QtTextAreaBackend::Editor : public QTextEdit {
public:
    // Set by the backend's constructor and cleared by its destructor, since a placed widget can
    // outlive the backend; the overrides therefore test it.
    QtTextAreaBackend* owner = nullptr;
    // True from a press the sink took until its release, during which QTextEdit sees neither moves
    // nor the release and so starts no selection.
    bool mouseTaken = false;

    // Qt gives mouse positions relative to the viewport, while the sink gets them relative to the
    // whole control. With a frame one pixel wide, viewport (0,0) becomes (1,1).
    QPoint toControl(const QPointF& viewportPos) const { return viewport()->mapTo(this, viewportPos.toPoint()); }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (owner) {
            // A key the handler takes stops here, so it changes neither the text nor the waiting
            // style.
            if (auto key = KeyTextOf(*e); key && owner->sink().keyDown && owner->sink().keyDown(*key)) {
                e->accept();
                return;
            }
            // Only printable text uses up the waiting style: arrow keys carry no text, and
            // Backspace and Return carry control characters. It is applied before QTextEdit
            // inserts the character, so the character gets the style.
            if (!e->text().isEmpty() && e->text().at(0).isPrint()) owner->applyPendingTyping();
        }
        QTextEdit::keyPressEvent(e);
    }
    void inputMethodEvent(QInputMethodEvent* e) override {
        // Only committed text counts; while the input method is still composing, the style goes on
        // waiting.
        if (owner && !e->commitString().isEmpty()) owner->applyPendingTyping();
        QTextEdit::inputMethodEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (owner && owner->sink().mouseDown) {
            const QPoint p = toControl(e->position());
            mouseTaken = owner->sink().mouseDown(p.x(), p.y());
            if (mouseTaken) return;
        }
        QTextEdit::mousePressEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (owner && owner->sink().mouseMove) {
            const QPoint p = toControl(e->position());
            owner->sink().mouseMove(p.x(), p.y());
        }
        if (!mouseTaken) QTextEdit::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (owner && owner->sink().mouseUp) {
            const QPoint p = toControl(e->position());
            owner->sink().mouseUp(p.x(), p.y());
        }
        if (mouseTaken) {
            mouseTaken = false;
            return;
        }
        QTextEdit::mouseReleaseEvent(e);
    }
    void contextMenuEvent(QContextMenuEvent* e) override {
        if (!owner) return;
        // A handler that returns true has dealt with the menu; otherwise the standard one opens.
        if (owner->sink().contextMenu && owner->sink().contextMenu(e->pos().x(), e->pos().y())) return;
        owner->ShowStandardContextMenu(e->pos().x(), e->pos().y());
    }
    bool answerFileDrag(QDropEvent* e) const {
        // True means the drag has been answered here and QTextEdit must not see it; false leaves
        // it to QTextEdit, as with dragged text.
        return AnswerFileDrag(*e, [this] { return owner && owner->sink().acceptsFiles && owner->sink().acceptsFiles(); });
    }
    void dragEnterEvent(QDragEnterEvent* e) override {
        if (!answerFileDrag(e)) QTextEdit::dragEnterEvent(e);
    }
    void dragMoveEvent(QDragMoveEvent* e) override {
        if (!answerFileDrag(e)) QTextEdit::dragMoveEvent(e);
    }
    void dropEvent(QDropEvent* e) override {
        if (!answerFileDrag(e)) {
            QTextEdit::dropEvent(e);
        } else if (e->isAccepted()) {
            // Reached only for an answered drag that was also accepted; a refused one is dropped
            // without a word to the sink.
            DragItem item = DragItemFromMime(*e->mimeData());
            if (owner && owner->sink().drop) owner->sink().drop(item, int(e->dropAction()));
        }
    }
    void focusInEvent(QFocusEvent* e) override {
        // QTextEdit goes first, so the handler meets an edit that has already dealt with the focus
        // change.
        QTextEdit::focusInEvent(e);
        if (owner && owner->sink().gotFocus) owner->sink().gotFocus();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QTextEdit::focusOutEvent(e);
        if (owner && owner->sink().lostFocus) owner->sink().lostFocus();
    }
};

QtTextAreaBackend::QtTextAreaBackend() {
    auto* e = new Editor;
    e->owner = this;
    e->setAcceptRichText(true);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, Qt reports moves only while a button is held, and the sink would miss the
    // others.
    e->viewport()->setMouseTracking(true);
    e->document()->setUndoRedoEnabled(true);
    QObject::connect(e, &QTextEdit::textChanged, e, [this] {
        // The cache is dropped before the handler runs, so a handler that asks for the text gets
        // the new one.
        plainValid_ = false;
        if (events().textChanged) events().textChanged();
    });
    // One cursor move can raise both this signal and the next; takeSelectionChange reports it
    // once.
    QObject::connect(e, &QTextEdit::cursorPositionChanged, e, [this] { takeSelectionChange(); });
    QObject::connect(e, &QTextEdit::selectionChanged, e, [this] { takeSelectionChange(); });
    edit_ = e;
}

QtTextAreaBackend::~QtTextAreaBackend() {
    // The text area deletes the widget it placed; an editor never placed goes here.
    if (edit_) {
        edit_->owner = nullptr;
        if (!edit_->parentWidget()) delete edit_;
    }
}

void* QtTextAreaBackend::Widget() { return edit_.data(); }

const QString& QtTextAreaBackend::plain() const {
    // The text and its length in code points are rebuilt together on the first request after a
    // change. A character outside the basic plane, such as an emoji, is two UTF-16 units but
    // counts as one.
    if (!plainValid_) {
        plain_ = edit_ ? edit_->toPlainText() : QString();
        length_ = CodePointCount(plain_);
        plainValid_ = true;
    }
    return plain_;
}

void QtTextAreaBackend::takeSelectionChange() {
    const int64_t s = SelStart(), l = SelLength();
    // Both last values start at -1, which no real selection has, so the first call always reports.
    if (s == lastStart_ && l == lastLength_) return;
    lastStart_ = s;
    lastLength_ = l;
    // Text typed at the new place takes that place's style, as in any editor.
    pendingTyping = QTextCharFormat();
    // Sent after the waiting style is dropped, so a style the handler sets is kept.
    if (events().selectionChanged) events().selectionChanged();
}

void QtTextAreaBackend::applyPendingTyping() {
    if (!edit_ || pendingTyping.properties().isEmpty()) return;
    // Taken first: removing the selection is a selection change, which drops it.
    const QTextCharFormat pending = pendingTyping;
    pendingTyping = QTextCharFormat();
    QTextCursor c = edit_->textCursor();
    if (c.hasSelection()) {
        c.removeSelectedText();
        edit_->setTextCursor(c);
    }
    QTextCharFormat f = edit_->currentCharFormat();
    // The waiting properties win; those it does not set stay as they are at the cursor.
    f.merge(pending);
    edit_->setCurrentCharFormat(f);
}

std::string QtTextAreaBackend::Text() const { return plain().toStdString(); }

void QtTextAreaBackend::SetText(const std::string& text) {
    if (!edit_) return;
    // Replacing through a cursor in one edit block makes the change a single undo step, where
    // setPlainText would clear the undo history.
    QTextCursor c(edit_->document());
    const QTextCharFormat typing = edit_->currentCharFormat();
    c.beginEditBlock();
    c.select(QTextCursor::Document);
    c.insertText(QString::fromStdString(text), typing);
    c.endEditBlock();
    c.movePosition(QTextCursor::Start);
    edit_->setTextCursor(c);
    // Set again last, because placing the cursor can change the current format.
    edit_->setCurrentCharFormat(typing);
}

int64_t QtTextAreaBackend::Length() const {
    // Called for its side effect: it brings length_ up to date.
    plain();
    return length_;
}

int64_t QtTextAreaBackend::SelStart() const {
    if (!edit_) return 0;
    return CodePointsBefore(plain(), edit_->textCursor().selectionStart());
}

int64_t QtTextAreaBackend::SelLength() const {
    if (!edit_) return 0;
    const QTextCursor c = edit_->textCursor();
    // Both ends are converted before subtracting. A selected emoji at the start spans UTF-16 0 to
    // 2 and gives 1 - 0 = 1.
    return CodePointsBefore(plain(), c.selectionEnd()) - CodePointsBefore(plain(), c.selectionStart());
}

void QtTextAreaBackend::SetSelection(int64_t start, int64_t length) {
    if (!edit_) return;
    const QString& s = plain();
    // Out-of-range values are cut to the text. With 5 characters, start 3 and length 10 select 2,
    // and start 9 gives an empty selection at 5.
    start = std::clamp<int64_t>(start, 0, Length());
    length = std::clamp<int64_t>(length, 0, Length() - start);
    QTextCursor c(edit_->document());
    c.setPosition(Utf16Offset(s, start));
    c.setPosition(Utf16Offset(s, start + length), QTextCursor::KeepAnchor);
    edit_->setTextCursor(c);
}

std::string QtTextAreaBackend::SelText() const {
    if (!edit_) return {};
    // Qt separates paragraphs in selected text with U+2029 and not with a newline, hence the
    // replacements.
    QString t = edit_->textCursor().selectedText();
    t.replace(QChar::ParagraphSeparator, '\n');
    t.replace(QChar::LineSeparator, '\n');
    return t.toStdString();
}

void QtTextAreaBackend::ReplaceSelection(const std::string& text) {
    if (!edit_) return;
    QTextCursor c = edit_->textCursor();
    // Replacing text takes the style of the first replaced character.
    QTextCharFormat f = edit_->currentCharFormat();
    if (c.hasSelection()) {
        QTextCursor first(edit_->document());
        // charFormat describes the character before the cursor, so the position is one past the
        // start: for a selection from 4, position 5 reads character 4.
        first.setPosition(c.selectionStart() + 1);
        f = first.charFormat();
    }
    f.merge(pendingTyping);
    // Cleared because this insertion uses it up; later typing must not get it again.
    pendingTyping = QTextCharFormat();
    c.insertText(QString::fromStdString(text), f);
    edit_->setTextCursor(c);
}

TextStyle QtTextAreaBackend::SelectionStyle() const {
    if (!edit_) return {};
    const QTextCursor c = edit_->textCursor();
    if (!c.hasSelection()) return TypingStyle();
    // The style of the selection's first character.
    QTextCursor first(edit_->document());
    first.setPosition(c.selectionStart() + 1);
    return StyleOf(first.charFormat(), edit_->document()->defaultFont());
}

void QtTextAreaBackend::ApplyToSelection(const TextStyle& style) {
    if (!edit_) return;
    if (!edit_->textCursor().hasSelection()) {
        SetTypingStyle(style);
        return;
    }
    // Merging changes only the properties the format sets, so mixed text keeps its other
    // differences.
    edit_->mergeCurrentCharFormat(FormatOf(style));
}

void QtTextAreaBackend::ApplyToAll(const TextStyle& style) {
    if (!edit_) return;
    const QTextCharFormat f = ApplyToDocument(*edit_->document(), style);
    QTextCharFormat typing = edit_->currentCharFormat();
    typing.merge(f);
    QTextCursor c = edit_->textCursor();
    // With a selection, setCurrentCharFormat would give the whole selection one format and wipe
    // out its differences.
    if (!c.hasSelection()) edit_->setCurrentCharFormat(typing);
}

TextStyle QtTextAreaBackend::TypingStyle() const {
    if (!edit_) return {};
    QTextCharFormat f = edit_->currentCharFormat();
    // Includes the waiting style, so a style just set reads back before anything is typed.
    f.merge(pendingTyping);
    return StyleOf(f, edit_->document()->defaultFont());
}

void QtTextAreaBackend::SetTypingStyle(const TextStyle& style) {
    if (!edit_) return;
    const QTextCharFormat f = FormatOf(style);
    if (edit_->textCursor().hasSelection()) {
        // The selection keeps its look; the style waits for what is typed over it.
        pendingTyping.merge(f);
        return;
    }
    QTextCharFormat typing = edit_->currentCharFormat();
    typing.merge(f);
    edit_->setCurrentCharFormat(typing);
}

int64_t QtTextAreaBackend::LineNumber(int64_t position) const {
    if (!edit_) return 0;
    QTextDocument* doc = edit_->document();
    if (position >= Length()) return doc->blockCount() - 1;
    if (position <= 0) return 0;
    return doc->findBlock(Utf16Offset(plain(), position)).blockNumber();
}

Color QtTextAreaBackend::BackgroundColor() const {
    return edit_ ? FromQColor(edit_->palette().color(QPalette::Base)) : Color::FromHex(0xFFFFFF);
}

void QtTextAreaBackend::SetBackgroundColor(Color c) {
    if (!edit_) return;
    QPalette pal = edit_->palette();
    pal.setColor(QPalette::Base, ToQColor(c));
    edit_->setPalette(pal);
}

void QtTextAreaBackend::SetReadOnly(bool v) {
    if (edit_) edit_->setReadOnly(v);
}

void QtTextAreaBackend::SetScrollbars(bool horizontal, bool vertical) {
    if (!edit_) return;
    edit_->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    edit_->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // Wrapped text never grows wider than the widget, so a horizontal scroll bar is of use only
    // without wrapping.
    edit_->setLineWrapMode(horizontal ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
}

void QtTextAreaBackend::SetHasBorder(bool v) {
    if (edit_) edit_->setFrameShape(v ? QFrame::StyledPanel : QFrame::NoFrame);
}

void QtTextAreaBackend::SetAllowTabs(bool v) {
    // The sense is reversed: Qt's flag makes Tab move the focus instead of entering a tab.
    if (edit_) edit_->setTabChangesFocus(!v);
}

void QtTextAreaBackend::SetFocus() {
    if (edit_) edit_->setFocus(Qt::OtherFocusReason);
}

void QtTextAreaBackend::ShowStandardContextMenu(int x, int y) {
    if (!edit_) return;
    QMenu* menu = edit_->createStandardContextMenu(QPoint(x, y));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // popup returns at once, so the menu outlives this call and deletes itself when it closes.
    menu->popup(edit_->mapToGlobal(QPoint(x, y)));
}

UseQtTextAreaBackend::UseQtTextAreaBackend() {
    fw::TextArea::SetBackendFactory([](fw::TextArea&) { return std::make_unique<QtTextAreaBackend>(); });
}

// Clears the factory and does not bring back an earlier one, so these objects do not nest.
UseQtTextAreaBackend::~UseQtTextAreaBackend() { fw::TextArea::SetBackendFactory(nullptr); }

} // namespace vmtest
