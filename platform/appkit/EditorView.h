#pragma once
// The editor behind a text view: a graphics view holding one editable text item
// over the view's document. Magnification is the view's transform, so text,
// pictures, caret and hit-testing scale alike; the text wraps at the visible
// width. Layout stays lazy: nothing here asks for the size of the whole laid-out
// document, which keeps opening a large document fast.
#include <QColor>
#include <QGraphicsView>
#include <QPointer>
#include <QStringList>
#include <QTransform>
#include <functional>
#include <optional>

#include "platform/appkit/InputMethodChange.h"
#include "platform/appkit/WordEditing.h"

class QGraphicsTextItem;
class QMimeData;
class QTextCursor;
class QTextDocumentFragment;
class QTextDocument;

namespace appkit {

class EditorView : public QGraphicsView {
    Q_OBJECT
public:
    explicit EditorView(QWidget* parent = nullptr);
    ~EditorView() override;

    QTextDocument* document() const { return doc_; }
    QGraphicsTextItem* item() const { return item_; }
    // The editor's text control (accepts rich text, cursor signals); may be nullptr.
    QObject* textControl() const { return control_.data(); }

    double magnification() const { return scale_; }
    // Scales the view; with rewrap the text is wrapped again to the visible width.
    void setMagnification(double m, bool rewrap);
    // A transform under the magnification (a quarter turn lays lines out as columns);
    // the text wraps at what is then the visible width.
    void setBaseTransform(const QTransform& t);
    QTransform baseTransform() const { return base_; }
    // Wraps the text at the visible width in document units.
    void rewrap();
    // Runs f, a change of much of the text, with the layout switched off, then lays
    // the text out again lazily from the start. Without this a large insertion is
    // laid out in full at the end of its edit block. The caret is at the start
    // afterwards; the caller puts it where it belongs.
    void withLayoutPaused(const std::function<void()>& f);
    bool layoutPaused() const { return paused_; }
    // A change the document reported, as its listeners should take it: while an input
    // method's event is handled, only the part of the text the event changes.
    TextChange reportedChange(int at, int removed, int added) const {
        return InputMethodChange::Narrowed({at, removed, added}, inputChange_);
    }

    // The text view's background over the text, the scroll view's around it; either may be off.
    void setTextBackground(bool draws, const QColor& c);
    void setScrollBackground(bool draws, const QColor& c);
    bool drawsTextBackground() const { return textDraws_; }
    QColor textBackground() const { return textBg_; }
    bool drawsScrollBackground() const { return scrollDraws_; }
    QColor scrollBackground() const { return scrollBg_; }

    // The visible width and height in document units.
    QSizeF visibleDocumentSize() const;
    // The text laid out so far, in the item's coordinates. The item's own rectangle is
    // taller: it grows in steps, as a change of it repaints the whole view.
    QRectF textBounds() const { return QRectF(QPointF(0, 0), laidSize_); }
    // The part of the text being repainted, in the item's coordinates (the part shown
    // outside a repaint): what the layers over the text need draw.
    QRectF exposedText() const;
    // The height laid out so far, stretched by the part still to lay out.
    double estimatedDocumentHeight() const;

    // What the owner hears of the user's input. Points are in viewport coordinates.
    struct Hooks {
        std::function<bool(QKeyEvent&)> keyDown;      // true swallows the key
        std::function<bool(QPoint)> mouseDown;        // true: the editor leaves the press alone
        std::function<void(QPoint)> mouseMove;
        std::function<void(QPoint)> mouseUp;
        std::function<bool(QPoint)> contextMenu;      // true: a menu was shown
        std::function<bool()> acceptsFiles;           // files dropped here are taken
        std::function<void(const QMimeData&, Qt::DropAction)> dropFiles;
        std::function<void()> focusIn, focusOut;
        std::function<void()> beforeTyping;           // text is about to be typed
        std::function<void()> cursorMoved;            // the caret or the selection changed
        std::function<void(QPoint)> standardMenu;     // the editor's own contextual menu
        std::function<void(const QStringList&, bool dropped)> leftOut;   // what limits left out of a paste or drop
    };
    Hooks hooks;
    bool allowTabs = true;

    // Runs insert, an insertion at the selection, so that the paragraph it goes into keeps
    // its own attributes (alignment, spacing, list): inline text brings none with it.
    // One undo step.
    void keepingParagraph(const std::function<void()>& insert);
    // Pastes the clipboard at the selection, keeping the paragraph as above. Rich text is
    // read as a file of its kind is opened.
    void paste();
    // Copies the selection as text and HTML; cut takes it out too.
    void copy(bool cut);
    // Puts a fragment in at the cursor; one without a paragraph break goes in as inline
    // text, run by run, and brings no paragraph (list, alignment) with it; so does any
    // fragment when plain, the text it stands for, has no paragraph break (the runs that
    // hold that text are taken; what HTML put around it is left).
    static void InsertFragment(QTextCursor& c, const QTextDocumentFragment& f, const QString* plain = nullptr);
    // Whether the selection is drawn while the text does not have the focus.
    void setHidesSelection(bool v);
    bool hidesSelection() const { return hideSelection_; }

    // A key with Ctrl or Meta held that carries a printable character: a shortcut, never typing.
    static bool IsCommandKey(const QKeyEvent& e);

    // A paragraph longer than this (in characters) is typed into without the shaping
    // that its scripts can do without: shaping it all again at every key would take
    // longer than a frame.
    static constexpr int kLongParagraph = 20000;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void paintEvent(QPaintEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private slots:
    void onCursorChanged();
    void onDocumentSizeChanged(const QSizeF& laidOut);

private:
    void updateSceneRect();
    void keyOnText(QKeyEvent* e);
    // Brings the laid-out size up to what is shown (and to atLeast), before the layout's
    // own report of it: the item paints only within its bounds, which follow that size.
    void reachShownText(double atLeast = 0);
    void fitItemBounds();
    void keepTypingShaped();
    // Leaves out, or shapes again, what the text's scripts can do without.
    void shapeOnlyWhatNeedsIt(bool only = true);
    void fitShapingToParagraphs();
    void ensureTextFocus();
    QPointF pressPointOnText(QPointF viewportPos) const;
    void forwardPress(QMouseEvent* e, bool doubleClick);
    QPointF itemPoint(QPointF viewportPos) const;
    void commitPreedit();
    void connectLayout();
    bool answerFileDrag(QDropEvent* e) const;
    // Whether rich text may go in here (the text is editable and takes rich text).
    bool takesRich() const;
    bool takesRichDrop(const QDropEvent& e) const;
    void dropRichText(QDropEvent* e);
    // Reads the rich text of mime as a file is opened and puts it in at c; what was left out.
    QStringList insertRichText(QTextCursor& c, const QMimeData& mime, const QString* plain);
    void tellLeftOut(const QStringList& cut, bool dropped);

    QGraphicsScene* scene_;
    QTextDocument* doc_;
    QTextDocument* parking_ = nullptr;
    QGraphicsTextItem* item_;
    QPointer<QObject> control_;
    QPointer<QObject> layout_;
    double scale_ = 1.0;
    QTransform base_;
    QSizeF laidSize_;
    bool boundsOwned_ = false;
    QRect painting_;   // of the viewport, while it is repainted
    QTextCursor* typingMark_ = nullptr;   // in the paragraph whose shaping is kept
    double wrapWidth_ = -1;
    bool textDraws_ = true, scrollDraws_ = true;
    QColor textBg_ = Qt::white, scrollBg_ = Qt::white;
    bool mouseTaken_ = false;
    std::optional<WordBreaks::Span> wordPick_;   // the word a double-click picked, while its button is down
    bool paused_ = false;
    bool reaching_ = false;
    bool hideSelection_ = false;
    std::optional<TextChange> inputChange_;   // what the input method's event being handled changes
    bool droppingComposition_ = false;   // the input method is told to forget what it composed
};

} // namespace appkit
