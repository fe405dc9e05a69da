#include "platform/appkit/EditorView.h"

#include "platform/appkit/EditorAccessible.h"
#include "platform/appkit/EditorTextItem.h"
#include "platform/appkit/LayoutReach.h"
#include "platform/appkit/LongWords.h"
#include "platform/richtext/ConfinedDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsScene>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <algorithm>

namespace appkit {

EditorView::EditorView(QWidget* parent) : QGraphicsView(parent) {
    // The scene first: children go in the order they came, and the item must go before its document.
    scene_ = new QGraphicsScene(this);
    scene_->setItemIndexMethod(QGraphicsScene::NoIndex);
    // Pasted HTML names pictures by any path: only what the program put in is shown.
    doc_ = new rt::ConfinedDocument(QString(), this);
    doc_->setUndoRedoEnabled(true);
    item_ = new EditorTextItem;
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
    static_cast<EditorTextItem*>(item_)->text = textBounds();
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
    static_cast<EditorTextItem*>(item_)->text = textBounds();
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
    static_cast<EditorTextItem*>(item_)->text = textBounds();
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
    static_cast<EditorTextItem*>(item_)->hideSelection = v;
    item_->update();
}

void EditorView::resizeEvent(QResizeEvent* e) {
    QGraphicsView::resizeEvent(e);
    rewrap();
    updateSceneRect();
}

} // namespace appkit
