#include "platform/appkit/EditorView.h"

#include "platform/appkit/EditorAccessible.h"
#include "platform/appkit/LayoutMemory.h"
#include "platform/appkit/LayoutReach.h"
#include "platform/appkit/LongWords.h"
#include "platform/appkit/PageKeys.h"
#include "platform/appkit/WordEditing.h"
#include "platform/framework/DragMime.h"
#include "platform/richtext/ConfinedDocument.h"
#include "platform/richtext/PageBreaks.h"
#include "platform/richtext/QtListFormats.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextList>
#include <algorithm>
#include <vector>

namespace appkit {

namespace {

// The text item without the dashed frame graphics items draw while they have the focus.
class TextItem : public QGraphicsTextItem {
public:
    bool hideSelection = false;
    QRectF text;   // the laid-out text: only there does the item take the mouse

    bool contains(const QPointF& p) const override { return text.contains(p); }
    QPainterPath shape() const override {
        QPainterPath path;
        path.addRect(text);
        return path;
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override {
        if (hideSelection && !hasFocus() && textCursor().hasSelection()) {
            // The text alone: no selection and no caret while the focus is elsewhere.
            QAbstractTextDocumentLayout::PaintContext ctx;
            ctx.palette = widget ? widget->palette() : QGuiApplication::palette();
            ctx.clip = option->exposedRect;
            painter->save();
            painter->setClipRect(option->exposedRect, Qt::IntersectClip);
            document()->documentLayout()->draw(painter, ctx);
            painter->restore();
            paintPageBreaks(painter, option->exposedRect);
            return;
        }
        QStyleOptionGraphicsItem plain(*option);
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        QGraphicsTextItem::paint(painter, &plain, widget);
        paintPageBreaks(painter, option->exposedRect);
    }

private:
    // A dashed line across the text where a page break (a form feed) starts a new page.
    void paintPageBreaks(QPainter* painter, const QRectF& exposed) {
        QTextDocument* doc = document();
        QAbstractTextDocumentLayout* layout = doc ? doc->documentLayout() : nullptr;
        if (!layout) return;
        const int from = std::max(0, layout->hitTest(exposed.topLeft(), Qt::FuzzyHit));
        painter->save();
        painter->setPen(QPen(QColor(128, 128, 128), 1, Qt::DashLine));
        for (QTextBlock b = doc->findBlock(from); b.isValid(); b = b.next()) {
            const QRectF r = layout->blockBoundingRect(b);
            if (r.top() > exposed.bottom()) break;
            const rt::PageBreak kind = rt::PageBreakOf(b);
            if (kind == rt::PageBreak::None) continue;
            const qreal y = kind == rt::PageBreak::Before ? r.top() : r.bottom();
            painter->drawLine(QPointF(boundingRect().left(), y), QPointF(boundingRect().right(), y));
        }
        painter->restore();
    }
};

} // namespace

EditorView::EditorView(QWidget* parent) : QGraphicsView(parent) {
    // The scene first: children go in the order they came, and the item must go before its document.
    scene_ = new QGraphicsScene(this);
    scene_->setItemIndexMethod(QGraphicsScene::NoIndex);
    // Pasted HTML names pictures by any path: only what the program put in is shown.
    doc_ = new rt::ConfinedDocument(QString(), this);
    doc_->setUndoRedoEnabled(true);
    item_ = new TextItem;
    item_->setDocument(doc_);
    item_->setTextInteractionFlags(Qt::TextEditorInteraction);
    // Paint only what is exposed: the whole item would make the layout run to the end.
    item_->setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
    item_->setAcceptDrops(true);
    item_->setPos(0, 0);
    scene_->addItem(item_);
    scene_->setFocusItem(item_);
    for (QObject* c : item_->children()) {
        if (c->inherits("QWidgetTextControl")) {
            control_ = c;
            connect(c, SIGNAL(cursorPositionChanged()), this, SLOT(onCursorChanged()));
            connect(c, SIGNAL(selectionChanged()), this, SLOT(onCursorChanged()));
        }
    }
    laidSize_ = item_->boundingRect().size();
    static_cast<TextItem*>(item_)->text = textBounds();
    connectLayout();
    connect(doc_, &QTextDocument::documentLayoutChanged, this, [this] { connectLayout(); });
    EditorAccessible::Install();
    connect(doc_, &QTextDocument::contentsChange, this, [this](int at, int removed, int added) {
        const TextChange c = reportedChange(at, removed, added);
        EditorAccessible::TextChanged(this, c.at, c.removed, c.added);
        // A long word typed or pasted in: the text wraps anywhere from then on. A text put
        // in whole is looked at when its layout resumes.
        if (!paused_) FitWrapToChange(*doc_, c.at, c.added);
    });

    setScene(scene_);
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundBrush(Qt::NoBrush);
    // The backgrounds are drawn by drawBackground, or not at all.
    viewport()->setAutoFillBackground(false);
    setScrollBackground(scrollDraws_, scrollBg_);
    viewport()->setMouseTracking(true);
    setAttribute(Qt::WA_InputMethodEnabled);
    rewrap();
    updateSceneRect();
}

EditorView::~EditorView() {
    delete typingMark_;
    hooks = {};
    // The document goes after this view's own parts; nothing of it may reach the owner then.
    QObject::disconnect(doc_, nullptr, this, nullptr);
}

void EditorView::connectLayout() {
    if (layout_) disconnect(layout_, nullptr, this, nullptr);
    QAbstractTextDocumentLayout* l = doc_->documentLayout();
    layout_ = l;
    connect(l, &QAbstractTextDocumentLayout::documentSizeChanged, this, &EditorView::onDocumentSizeChanged);
    // The item would take the size of the laid-out text each time it changes, and each
    // change repaints all of the view: a key that adds a line, or a step of the layout
    // running on, would redraw every line shown. Its size is passed on from here instead.
    if (control_ && control_->metaObject()->indexOfSignal("documentSizeChanged(QSizeF)") >= 0)
        boundsOwned_ = QObject::disconnect(l, SIGNAL(documentSizeChanged(QSizeF)), control_, nullptr);
    fitItemBounds();
}

void EditorView::onCursorChanged() {
    if (paused_) return;
    // The caret's paragraph was laid out to put the caret in view (Ctrl+End lays out to the end).
    reachShownText(LayoutReach::LaidBlockBottom(*doc_, item_->textCursor().position()));
    EditorAccessible::CursorMoved(this);
    if (hooks.cursorMoved) hooks.cursorMoved();
}

void EditorView::onDocumentSizeChanged(const QSizeF& laidOut) {
    laidSize_ = laidOut;
    static_cast<TextItem*>(item_)->text = textBounds();
    fitItemBounds();
    updateSceneRect();
}

void EditorView::reachShownText(double atLeast) {
    if (paused_ || reaching_) return;
    const double shownEnd = item_->mapFromScene(mapToScene(viewport()->rect())).boundingRect().bottom();
    double reached = atLeast;
    if (shownEnd > laidSize_.height()) reached = std::max(reached, LayoutReach::To(*doc_, shownEnd));
    if (reached <= laidSize_.height()) return;
    reaching_ = true;
    laidSize_.setHeight(reached);
    static_cast<TextItem*>(item_)->text = textBounds();
    fitItemBounds();
    updateSceneRect();
    reaching_ = false;
}

void EditorView::scrollContentsBy(int dx, int dy) {
    QGraphicsView::scrollContentsBy(dx, dy);
    reachShownText();
}

void EditorView::fitItemBounds() {
    if (!boundsOwned_) return;
    // As wide as the text and taller than it, with room to grow by a few screens or half
    // its height; shrunk when it is more than twice that. What a change moves below the
    // text is repainted by the text's own updates.
    const QSizeF now = item_->boundingRect().size();
    const double need = laidSize_.height();
    const double wanted = need + std::max(4 * std::max(visibleDocumentSize().height(), 100.0), need / 2);
    if (std::abs(now.width() - laidSize_.width()) < 0.01 && need <= now.height() && now.height() <= 2 * wanted) return;
    QMetaObject::invokeMethod(control_, "documentSizeChanged", Qt::DirectConnection,
                              Q_ARG(QSizeF, QSizeF(laidSize_.width(), wanted)));
}

QSizeF EditorView::visibleDocumentSize() const {
    // Through the whole transform, so a turned view wraps at its height.
    const QRectF r = QTransform(base_ * QTransform::fromScale(scale_, scale_)).inverted().mapRect(QRectF(viewport()->rect()));
    return r.size();
}

double EditorView::estimatedDocumentHeight() const {
    const double laid = laidSize_.height();
    const int total = doc_->characterCount();
    if (laid <= 0 || total <= 1) return laid;
    // Where the laid-out part ends tells how much of the text it holds.
    const int reached = doc_->documentLayout()->hitTest(QPointF(0, laid - 1), Qt::FuzzyHit);
    const QTextBlock last = doc_->lastBlock();
    if (reached <= 0 || reached >= last.position()) return laid;
    return laid * double(total) / double(reached);
}

void EditorView::updateSceneRect() {
    const QSizeF visible = visibleDocumentSize();
    const double width = std::max(wrapWidth_ > 0 ? wrapWidth_ : laidSize_.width(), visible.width());
    const double height = std::max(estimatedDocumentHeight(), visible.height());
    const QRectF r(0, 0, width, height);
    if (r != sceneRect()) setSceneRect(r);
}

void EditorView::rewrap() {
    const double width = std::max(1.0, visibleDocumentSize().width());
    if (std::abs(width - wrapWidth_) < 0.5) return;
    wrapWidth_ = width;
    item_->setTextWidth(width);
}

void EditorView::withLayoutPaused(const std::function<void()>& f) {
    const QSizeF page = doc_->pageSize();
    paused_ = true;
    // The caret waits in an empty document of its own: the editor's caret would be
    // carried along by a large insertion, and placing it afterwards would then lay out
    // everything up to where it had been carried.
    if (!parking_) parking_ = new QTextDocument(this);
    item_->setTextCursor(QTextCursor(parking_));
    // A null page size makes the layout ignore changes.
    doc_->setPageSize(QSizeF(0, 0));
    struct Resume {
        EditorView* view;
        QSizeF page;
        ~Resume() {
            // Before the text is laid out again: whether it holds a long paragraph decides
            // how it is shaped, and a change of that later would lay it all out once more.
            view->fitShapingToParagraphs();
            FitWrapToWords(*view->doc_);
            view->doc_->setPageSize(page);
            view->paused_ = false;
        }
    } resume{this, page};
    f();
}

void EditorView::setMagnification(double m, bool wrapAgain) {
    if (m <= 0) return;
    // Where reading starts in the view: the scene's top left of what shows, which
    // in turned (vertical) text is the viewport's top right.
    const QPointF topLeft = mapToScene(viewport()->rect()).boundingRect().topLeft();
    // The character at the top left stays at the top when the text wraps anew.
    int anchor = -1;
    if (wrapAgain) anchor = doc_->documentLayout()->hitTest(item_->mapFromScene(topLeft), Qt::FuzzyHit);
    scale_ = m;
    setTransform(base_ * QTransform::fromScale(m, m));
    if (wrapAgain) rewrap();
    updateSceneRect();
    double y = topLeft.y();
    if (anchor > 0) {
        const QTextBlock block = doc_->findBlock(anchor);
        const QRectF blockRect = doc_->documentLayout()->blockBoundingRect(block);
        y = blockRect.top();
        if (QTextLayout* l = block.layout()) {
            const QTextLine line = l->lineForTextPosition(anchor - block.position());
            if (line.isValid()) y += line.y();
        }
    } else if (anchor == 0) {
        y = 0;
    }
    // Scrolled so that point is where reading starts again, whichever way the text is turned.
    const QPointF now = mapToScene(viewport()->rect()).boundingRect().topLeft();
    const QPointF by = transform().map(QPointF(topLeft.x(), y)) - transform().map(now);
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + qRound(by.x()));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + qRound(by.y()));
}

void EditorView::setBaseTransform(const QTransform& t) {
    base_ = t;
    setTransform(base_ * QTransform::fromScale(scale_, scale_));
    rewrap();
    updateSceneRect();
}

void EditorView::setTextBackground(bool draws, const QColor& c) {
    textDraws_ = draws;
    textBg_ = c;
    viewport()->update();
}

void EditorView::setScrollBackground(bool draws, const QColor& c) {
    scrollDraws_ = draws;
    scrollBg_ = c;
    // An opaque background covers every pixel, so scrolling may move what is drawn
    // and repaint only what comes into view; otherwise what lies behind shows through
    // and all of it is painted again.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, scrollDraws_ && scrollBg_.alpha() == 255);
    viewport()->update();
}

void EditorView::drawBackground(QPainter* painter, const QRectF& rect) {
    if (scrollDraws_) painter->fillRect(rect, scrollBg_);
    if (textDraws_) painter->fillRect(rect.intersected(sceneRect()), textBg_);
}

void EditorView::paintEvent(QPaintEvent* e) {
    painting_ = e->rect();
    QGraphicsView::paintEvent(e);
    painting_ = QRect();
}

QRectF EditorView::exposedText() const {
    // A pixel more, for the antialiased edges of what is drawn just outside.
    const QRect r = (painting_.isEmpty() ? viewport()->rect() : painting_).adjusted(-1, -1, 1, 1);
    return item_->mapFromScene(mapToScene(r)).boundingRect().intersected(textBounds());
}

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

void EditorView::keepingParagraph(const std::function<void()>& insert) {
    const int at = item_->textCursor().selectionStart();
    const QTextBlock target = doc_->findBlock(at);
    const QTextBlockFormat format = target.blockFormat();
    const QPointer<QTextList> list = target.textList();
    QTextCursor group(doc_);
    group.beginEditBlock();
    insert();
    QTextCursor first(doc_);
    first.setPosition(std::clamp(at, 0, std::max(0, doc_->characterCount() - 1)));
    QTextBlock block = first.block();
    if (block.blockFormat() != format) first.setBlockFormat(format);
    QTextList* now = block.textList();
    if (now != list.data()) {
        if (now) now->remove(block);
        if (list) list->add(block);
    }
    group.endEditBlock();
}

void EditorView::setHidesSelection(bool v) {
    hideSelection_ = v;
    static_cast<TextItem*>(item_)->hideSelection = v;
    item_->update();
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

void EditorView::resizeEvent(QResizeEvent* e) {
    QGraphicsView::resizeEvent(e);
    rewrap();
    updateSceneRect();
}

} // namespace appkit
