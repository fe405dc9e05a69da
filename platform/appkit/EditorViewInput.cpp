// The editor's input: keys (and the shaping kept for the paragraph typed in), the input
// method, the mouse, the contextual menu, files dragged in, and the focus.
#include "platform/appkit/EditorView.h"

#include "platform/appkit/LayoutMemory.h"
#include "platform/appkit/LayoutReach.h"
#include "platform/appkit/PageKeys.h"
#include "platform/appkit/WordEditing.h"
#include "platform/framework/DragMime.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace appkit {

void EditorView::ensureTextFocus() {
    if (scene_->focusItem() != item_) scene_->setFocusItem(item_, Qt::OtherFocusReason);
}

void EditorView::keyPressEvent(QKeyEvent* e) {
    const int before = item_->textCursor().position();
    keyOnText(e);
    // Without the focus (the window not active yet, as right after a dialog) the text item
    // leaves the view where it was: the caret a key moved is put in view here.
    if (!item_->hasFocus() && item_->textCursor().document() == doc_ && item_->textCursor().position() != before) {
        const QRectF caret = LayoutReach::CaretLine(*doc_, item_->textCursor().position());
        if (!caret.isEmpty()) {
            reachShownText(caret.bottom());
            ensureVisible(item_->mapRectToScene(caret), 0, 0);
        }
    }
}

void EditorView::keyOnText(QKeyEvent* e) {
    if (hooks.keyDown && hooks.keyDown(*e)) {
        e->accept();
        return;
    }
    if (!allowTabs && (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        focusNextPrevChild(e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier));
        e->accept();
        return;
    }
    // The keys reach the text, whatever took the scene's focus away.
    ensureTextFocus();
    if (const auto step = WordEditing::StepFor(*e)) {
        // The paragraph keeps its shaping, as for the other keys: measuring the caret in a
        // long one would shape all of it again.
        keepTypingShaped();
        if (WordEditing::Step(*item_, *step)) {
            e->accept();
            return;
        }
    }
    if (PageKeys::Step(*this, *e)) {
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut)) {
        copy(e->matches(QKeySequence::Cut));
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        paste();
        e->accept();
        return;
    }
    if (IsCommandKey(*e)) {
        // A shortcut is never typing: its character goes nowhere, the selection stays.
        QKeyEvent bare(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                       e->nativeModifiers(), QString(), e->isAutoRepeat(), ushort(e->count()), e->device());
        QGraphicsView::keyPressEvent(&bare);
        e->setAccepted(bare.isAccepted());
        return;
    }
    const bool typing = !e->text().isEmpty() && e->text().at(0).isPrint();
    // Typed over a selection, the text goes in for it as one undo step.
    QTextCursor group(doc_);
    const bool over =
        typing && item_->textCursor().hasSelection() && (item_->textInteractionFlags() & Qt::TextEditable);
    if (over) group.beginEditBlock();
    if (typing && hooks.beforeTyping) hooks.beforeTyping();
    keepTypingShaped();
    QGraphicsView::keyPressEvent(e);
    if (over) {
        group.endEditBlock();
        // The caret was put in view before the block's layout: again now.
        item_->setTextCursor(item_->textCursor());
    }
}

void EditorView::keepTypingShaped() {
    // The layout after a key shapes the paragraph's glyphs and drops them, and the repaint
    // right after shapes the same lines again. The paragraph being typed in keeps them;
    // the one typed in before lets them go, so only one is kept at a time.
    if (!typingMark_) typingMark_ = new QTextCursor(doc_);
    const QTextBlock now = item_->textCursor().block();
    if (!now.isValid() || now.document() != doc_) return;
    const QTextBlock before = typingMark_->block();
    if (before != now && before.layout()) before.layout()->setCacheEnabled(false);
    if (QTextLayout* l = now.layout()) l->setCacheEnabled(true);
    typingMark_->setPosition(now.position());
    if (now.length() > kLongParagraph) shapeOnlyWhatNeedsIt();
}

void EditorView::shapeOnlyWhatNeedsIt(bool only) {
    // Every change of a paragraph shapes all of it again, and most of that time goes into
    // the shaping that Latin and CJK text can do without (kerning, ligatures). In a long
    // paragraph that would cost more than a frame a key, so such a text leaves it out;
    // scripts that need shaping to be read are shaped still.
    if (only) KeepLayoutMemoryBetweenKeys();
    QFont f = doc_->defaultFont();
    if (bool(f.styleStrategy() & QFont::PreferNoShaping) == only) return;
    f.setStyleStrategy(QFont::StyleStrategy(only ? f.styleStrategy() | QFont::PreferNoShaping
                                                 : f.styleStrategy() & ~QFont::PreferNoShaping));
    doc_->setDefaultFont(f);
}

void EditorView::fitShapingToParagraphs() {
    bool anyLong = false;
    for (QTextBlock b = doc_->begin(); b.isValid() && !anyLong; b = b.next()) anyLong = b.length() > kLongParagraph;
    shapeOnlyWhatNeedsIt(anyLong);
}

bool EditorView::IsCommandKey(const QKeyEvent& e) {
    return (e.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && !e.text().isEmpty() &&
           e.text().at(0).isPrint();
}

void EditorView::inputMethodEvent(QInputMethodEvent* e) {
    // What the input method sends while it is told to forget its composition repeats
    // the text committed here already.
    if (droppingComposition_) {
        e->accept();
        return;
    }
    ensureTextFocus();
    // Conversion over a selection replaces it: the selection goes now, its look stays for the text.
    const bool replaces = !e->preeditString().isEmpty() && item_->textCursor().hasSelection();
    if ((!e->commitString().isEmpty() || replaces) && hooks.beforeTyping) hooks.beforeTyping();
    keepTypingShaped();
    inputChange_ = InputMethodChange::Of(*e, item_->textCursor());
    QGraphicsView::inputMethodEvent(e);
    inputChange_.reset();
}

QPointF EditorView::pressPointOnText(QPointF viewportPos) const {
    // The scene is at least as tall as the view; a press on the blank page below the
    // text goes to the end of the last line instead of to no item at all, which would
    // take the keyboard focus from the text.
    const QPointF scenePos = mapToScene(viewportPos.toPoint());
    const QRectF text = item_->mapRectToScene(textBounds());
    if (text.isEmpty() || text.contains(scenePos)) return viewportPos;
    // Far enough inside that the view's rounding to whole pixels stays inside.
    const double inset = std::min({3.0 / std::max(scale_, 0.01), text.width() / 4, text.height() / 4});
    QPointF p(std::clamp(scenePos.x(), text.left() + inset, text.right() - inset),
              std::clamp(scenePos.y(), text.top() + inset, text.bottom() - inset));
    if (scenePos.y() > text.bottom()) p.setX(text.right() - inset);
    return viewportTransform().map(p);
}

void EditorView::forwardPress(QMouseEvent* e, bool doubleClick) {
    const QPointF at = pressPointOnText(e->position());
    ensureTextFocus();
    if (at == e->position()) {
        doubleClick ? QGraphicsView::mouseDoubleClickEvent(e) : QGraphicsView::mousePressEvent(e);
        return;
    }
    QMouseEvent moved(e->type(), at, viewport()->mapToGlobal(at), e->button(), e->buttons(), e->modifiers(),
                      e->pointingDevice());
    doubleClick ? QGraphicsView::mouseDoubleClickEvent(&moved) : QGraphicsView::mousePressEvent(&moved);
    e->setAccepted(moved.isAccepted());
}

void EditorView::commitPreedit() {
    QTextLayout* l = item_->textCursor().block().layout();
    if (!l || l->preeditAreaText().isEmpty()) return;
    // The text being converted stays where it stands, as typed text. The text control
    // alone would drop it from view while the input method kept composing it, and it
    // would come back wherever the caret went next.
    QInputMethodEvent commit;
    commit.setCommitString(l->preeditAreaText());
    QCoreApplication::sendEvent(this, &commit);
    droppingComposition_ = true;
    QGuiApplication::inputMethod()->reset();
    droppingComposition_ = false;
}

void EditorView::mousePressEvent(QMouseEvent* e) {
    commitPreedit();
    wordPick_.reset();
    if (hooks.mouseDown) {
        mouseTaken_ = hooks.mouseDown(e->position().toPoint());
        if (mouseTaken_) return;
    }
    forwardPress(e, false);
}

void EditorView::mouseDoubleClickEvent(QMouseEvent* e) {
    commitPreedit();
    if (hooks.mouseDown) {
        mouseTaken_ = hooks.mouseDown(e->position().toPoint());
        if (mouseTaken_) return;
    }
    // The first press put the caret in the paragraph clicked: it keeps its shaping for
    // the word lookups of this click and the drag after it.
    keepTypingShaped();
    forwardPress(e, true);
    if (e->button() == Qt::LeftButton)
        wordPick_ = WordEditing::Pick(*item_, itemPoint(pressPointOnText(e->position())));
}

QPointF EditorView::itemPoint(QPointF viewportPos) const {
    return item_->mapFromScene(viewportTransform().inverted().map(viewportPos));
}

void EditorView::mouseMoveEvent(QMouseEvent* e) {
    if (hooks.mouseMove) hooks.mouseMove(e->position().toPoint());
    if (!mouseTaken_ && wordPick_ && (e->buttons() & Qt::LeftButton)) {
        // A drag after a double-click selects whole words.
        const int at = WordEditing::CharacterAt(*doc_, itemPoint(pressPointOnText(e->position())));
        if (at >= 0) {
            QTextCursor c = item_->textCursor();
            WordEditing::ExtendByWords(c, *wordPick_, at);
            item_->setTextCursor(c);
        }
        return;
    }
    if (!mouseTaken_) QGraphicsView::mouseMoveEvent(e);
    if (e->buttons() == Qt::NoButton) {
        // Over a link the pointer is the pointing hand, as links are shown everywhere.
        const QPointF onText = item_->mapFromScene(mapToScene(e->position().toPoint()));
        const bool overLink = !doc_->documentLayout()->anchorAt(onText).isEmpty();
        const bool showing = item_->hasCursor() && item_->cursor().shape() == Qt::PointingHandCursor;
        if (overLink && !showing) item_->setCursor(Qt::PointingHandCursor);
        else if (!overLink && showing) item_->unsetCursor();
    }
}

void EditorView::mouseReleaseEvent(QMouseEvent* e) {
    wordPick_.reset();
    if (hooks.mouseUp) hooks.mouseUp(e->position().toPoint());
    if (mouseTaken_) {
        mouseTaken_ = false;
        return;
    }
    QGraphicsView::mouseReleaseEvent(e);
}

void EditorView::contextMenuEvent(QContextMenuEvent* e) {
    const QPoint p = viewport()->mapFrom(this, e->pos());
    if (hooks.contextMenu && hooks.contextMenu(p)) return;
    if (hooks.standardMenu) {
        hooks.standardMenu(p);
        return;
    }
    QGraphicsView::contextMenuEvent(e);
}

// Files the text area does not take pass on to the window; files it takes never become text.
// True when the drag is answered here.
bool EditorView::answerFileDrag(QDropEvent* e) const {
    if (!e->mimeData() || !fw::MimeHasFiles(*e->mimeData())) return false;
    if (hooks.acceptsFiles && hooks.acceptsFiles()) e->acceptProposedAction();
    else e->ignore();
    return true;
}

void EditorView::dragEnterEvent(QDragEnterEvent* e) {
    if (answerFileDrag(e)) return;
    QGraphicsView::dragEnterEvent(e);
    if (!e->isAccepted() && takesRichDrop(*e)) e->acceptProposedAction();   // RTF alone
}

void EditorView::dragMoveEvent(QDragMoveEvent* e) {
    if (answerFileDrag(e)) return;
    QGraphicsView::dragMoveEvent(e);
    if (!e->isAccepted() && takesRichDrop(*e)) e->acceptProposedAction();
}

void EditorView::dropEvent(QDropEvent* e) {
    if (answerFileDrag(e)) {
        if (e->isAccepted() && hooks.dropFiles) hooks.dropFiles(*e->mimeData(), e->dropAction());
        return;
    }
    if (takesRichDrop(*e)) {
        // The item would read the HTML itself, unbounded; the drop caret it drew goes.
        QDragLeaveEvent leave;
        QGraphicsView::dragLeaveEvent(&leave);
        dropRichText(e);
        return;
    }
    QGraphicsView::dropEvent(e);
}

void EditorView::focusInEvent(QFocusEvent* e) {
    QGraphicsView::focusInEvent(e);
    ensureTextFocus();
    if (hooks.focusIn) hooks.focusIn();
}

void EditorView::focusOutEvent(QFocusEvent* e) {
    QGraphicsView::focusOutEvent(e);
    if (hooks.focusOut) hooks.focusOut();
}

} // namespace appkit
