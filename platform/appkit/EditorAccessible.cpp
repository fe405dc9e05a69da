#include "platform/appkit/EditorAccessible.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsTextItem>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>

#include "platform/appkit/EditorView.h"
#include "platform/appkit/WordBreaks.h"
#include "platform/framework/Services.h"

namespace appkit {

namespace {

// Paragraph and line breaks and the marks around frames read as line ends.
QChar plain(QChar c) {
    const ushort u = c.unicode();
    return u == 0x2029 || u == 0x2028 || u == 0xFDD0 || u == 0xFDD1 ? QChar(u'\n') : c;
}

// Qt counts the final paragraph mark, so an empty document has a characterCount of 1 and a length
// of 0 here.
int lengthOf(const QTextDocument& doc) { return std::max(0, doc.characterCount() - 1); }

// The start is clamped first and the end against it, so a reversed range gives an empty string: 5
// to 2 becomes 5 to 5.
QString textOf(const QTextDocument& doc, int from, int to) {
    from = std::clamp(from, 0, lengthOf(doc));
    to = std::clamp(to, from, lengthOf(doc));
    QString s;
    // Short ranges are read one character at a time, since toRawText builds the whole document's
    // text, too much work for a single typed key.
    if (to - from <= 64) {
        s.reserve(to - from);
        for (int i = from; i < to; ++i) s += doc.characterAt(i);
    } else {
        s = doc.toRawText().mid(from, to - from);
    }
    // Each character is swapped for exactly one other, so offsets into this string stay document
    // offsets.
    for (QChar& c : s) c = plain(c);
    return s;
}

// The text as the reader last heard it, kept only while an assistive technology listens,
// so that a removal can say what went.
QHash<const QObject*, QString>& heard() {
    static QHash<const QObject*, QString> h;
    return h;
}

bool listening() { return fw::services().accessibleEvents || QAccessible::isActive(); }

// The event lives on the caller's stack, so it is good only for the length of this call. A sink,
// when set, takes the place of Qt's own delivery.
void tell(QAccessibleEvent& e) {
    if (auto& sink = fw::services().accessibleEvents) sink(e);
    else QAccessible::updateAccessibility(&e);
}

// Qt asks the installed factories in turn, so null for other objects leaves them to the rest.
QAccessibleInterface* factory(const QString&, QObject* object) {
    if (auto* view = qobject_cast<EditorView*>(object)) return new EditorAccessible(view);
    return nullptr;
}

// The rectangle of a character in document coordinates (empty when it is not laid out).
QRectF characterBox(const QTextDocument& doc, int offset) {
    const QTextBlock block = doc.findBlock(offset);
    if (!block.isValid()) return {};
    const QRectF blockRect = doc.documentLayout()->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() == 0) return {};
    const int rel = offset - block.position();
    const QTextLine line = layout->lineForTextPosition(rel);
    if (!line.isValid()) return {};
    const double x1 = line.cursorToX(rel);
    // The right edge is measured while it is still in the line. In a line starting at 10 with 5
    // characters, 14 is measured up to 15, but 15 itself, the place after the last one, gets a
    // width of 1.
    const double x2 = rel + 1 <= line.textStart() + line.textLength() ? line.cursorToX(rel + 1) : x1 + 1;
    // In right-to-left text x falls as the offset grows, so the smaller x is the left edge. The
    // least width of 1 keeps the box from being empty.
    const double left = std::min(x1, x2), width = std::max(1.0, std::abs(x2 - x1));
    // The block's rectangle starts at its layout's origin; the line and x positions are from there.
    return QRectF(blockRect.left() + left, blockRect.top() + line.y(), width, line.height());
}

struct Span {
    int start = -1;
    int end = -1;
    bool empty() const { return end <= start; }
};

// Where the segment of a boundary finder's kind holding index starts and ends; for
// graphemes only a few characters around it are read.
Span finderSegment(QTextBoundaryFinder::BoundaryType kind, const QString& text, int index) {
    const int from = kind == QTextBoundaryFinder::Grapheme ? std::max(0, index - 32) : 0;
    const int to = kind == QTextBoundaryFinder::Grapheme ? std::min(int(text.size()), index + 32) : int(text.size());
    QTextBoundaryFinder finder(kind, text.constData() + from, to - from);
    finder.setPosition(index - from);
    const int start = finder.isAtBoundary() ? finder.position() : std::max(0, int(finder.toPreviousBoundary()));
    finder.setPosition(index - from);
    const int end = finder.toNextBoundary();
    return {from + start, from + (end < 0 ? to - from : end)};
}

// The segment of the reader's kind that holds the character at offset, in document
// positions. Only the paragraph that holds it is read. Lines and paragraphs end with
// their break; the end of the text belongs to the last line.
Span segmentAt(const QTextDocument& doc, int offset, QAccessible::TextBoundaryType type) {
    const int n = lengthOf(doc);
    if (type == QAccessible::NoBoundary) return {0, n};
    const bool byLines = type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary;
    if (offset < 0 || offset > n || (offset == n && !byLines)) return {};
    const QTextBlock block = doc.findBlock(offset);
    if (!block.isValid()) return {};
    const int start = block.position();
    const QString text = block.text();
    const int local = offset - start;
    const int withBreak = std::min(n, start + int(text.size()) + 1);
    if (type == QAccessible::ParagraphBoundary) return {start, withBreak};
    if (type == QAccessible::LineBoundary) {
        const QTextLayout* layout = block.layout();
        const QTextLine line = layout && layout->lineCount() > 0
                                   ? layout->lineForTextPosition(std::min(local, int(text.size())))
                                   : QTextLine();
        if (!line.isValid()) return {start, withBreak};
        const bool last = line.lineNumber() + 1 >= layout->lineCount();
        return {start + line.textStart(), last ? withBreak : start + line.textStart() + line.textLength()};
    }
    // The paragraph's break is a character of its own.
    if (local >= text.size()) return {offset, offset + 1};
    if (type == QAccessible::WordBoundary) {
        const WordBreaks::Span w = WordBreaks::segmentAt(text, local);
        return {start + w.start, start + w.end};
    }
    const Span s = finderSegment(type == QAccessible::SentenceBoundary ? QTextBoundaryFinder::Sentence
                                                                       : QTextBoundaryFinder::Grapheme,
                                 text, local);
    return {start + s.start, start + s.end};
}

// What the reader is told of a segment: its text and where it lies; nothing when there is none.
QString told(const EditorAccessible& a, Span s, int* startOffset, int* endOffset) {
    if (s.start < 0) return {};
    *startOffset = s.start;
    *endOffset = s.end;
    return a.text(s.start, s.end);
}

} // namespace

EditorAccessible::EditorAccessible(EditorView* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

void EditorAccessible::Install() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

void EditorAccessible::TextChanged(EditorView* view, int at, int removed, int added) {
    if (!view) return;
    if (!listening()) {
        // Changes are not followed while nobody listens, so an old copy would be wrong later.
        // Without one, the next change heard starts afresh.
        heard().remove(view);
        return;
    }
    const QTextDocument& doc = *view->document();
    const int now = lengthOf(doc);
    auto it = heard().find(view);
    if (it == heard().end()) {
        // The first change heard: what went before is not known, only what came.
        QObject::connect(view, &QObject::destroyed, [view] { heard().remove(view); });
        // The document already holds the change here, so this copy is the text after it and the
        // base for the next report.
        heard().insert(view, textOf(doc, 0, now));
        if (added > 0) {
            QAccessibleTextInsertEvent e(view, std::min(at, now), textOf(doc, at, at + added));
            tell(e);
        }
        return;
    }
    // This is still the text before the change. The reference points into the shared hash and is
    // last used before any event goes out.
    QString& old = it.value();
    at = std::clamp(at, 0, int(old.size()));
    // Qt's count may take in the last paragraph mark, which the copy lacks: with "abc" held, a
    // removal of 4 at 0 becomes 3.
    removed = std::clamp(removed, 0, int(old.size()) - at);
    // Counted with the document's last paragraph mark, which the text leaves out.
    added = std::clamp(added, 0, now - std::min(at, now));
    // Must be taken before the copy is brought up to date below, as the document no longer has
    // these characters.
    QString gone = old.mid(at, removed);
    QString came = textOf(doc, at, at + added);
    old.replace(at, removed, came);
    if (old.size() != now) old = textOf(doc, 0, now);   // a report that does not add up: hear it all again
    // A change of look alone leaves the text as it was.
    int head = 0;
    while (head < gone.size() && head < came.size() && gone[head] == came[head]) ++head;
    // The tail may not reach into the head already matched. For "aa" becoming "aaa" the head is 2
    // and the tail is held at 0, which leaves one "a" inserted at offset 2.
    int tail = 0;
    while (tail < gone.size() - head && tail < came.size() - head &&
           gone[gone.size() - 1 - tail] == came[came.size() - 1 - tail])
        ++tail;
    // "cat" becoming "cart" has head 2 and tail 1, so nothing is gone, "r" came, and the event
    // says an insertion at at + 2.
    gone = gone.mid(head, gone.size() - head - tail);
    came = came.mid(head, came.size() - head - tail);
    const int pos = at + head;
    if (gone.isEmpty() && came.isEmpty()) return;
    if (gone.isEmpty()) {
        QAccessibleTextInsertEvent e(view, pos, came);
        tell(e);
    } else if (came.isEmpty()) {
        QAccessibleTextRemoveEvent e(view, pos, gone);
        tell(e);
    } else {
        QAccessibleTextUpdateEvent e(view, pos, gone, came);
        tell(e);
    }
}

void EditorAccessible::CursorMoved(EditorView* view) {
    if (!view || !listening()) return;
    const QTextCursor c = view->item()->textCursor();
    // While the view pauses its layout the caret is parked in another document, whose positions
    // mean nothing in this text.
    if (c.document() != view->document()) return;
    // A selection is told first and the caret after it, for the caret may be at either end of the
    // selection.
    if (c.hasSelection()) {
        QAccessibleTextSelectionEvent s(view, c.selectionStart(), c.selectionEnd());
        s.setCursorPosition(c.position());
        tell(s);
    }
    QAccessibleTextCursorEvent e(view, c.position());
    tell(e);
}

// Null once the widget is destroyed, as an interface can outlive it; hence the test in every
// caller.
EditorView* EditorAccessible::view() const { return qobject_cast<EditorView*>(object()); }

bool EditorAccessible::editable() const {
    EditorView* v = view();
    return v && (v->item()->textInteractionFlags() & Qt::TextEditable);
}

void* EditorAccessible::interface_cast(QAccessible::InterfaceType t) {
    // The casts matter: with several bases each interface sits at its own address, and a void
    // pointer cannot be adjusted afterwards.
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QAccessible::Role EditorAccessible::role() const { return QAccessible::EditableText; }

QAccessible::State EditorAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = editable();
    s.readOnly = !editable();
    s.multiLine = true;
    s.selectableText = true;
    s.focusable = true;
    return s;
}

QString EditorAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return text(0, characterCount());
    // Named, so that a screen reader says what the text is and not only that it is one.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return QStringLiteral("本文");
    return QAccessibleWidget::text(t);
}

// The text is the whole object: the viewport and the scroll bars are not told apart.
int EditorAccessible::childCount() const { return 0; }
QAccessibleInterface* EditorAccessible::child(int) const { return nullptr; }
int EditorAccessible::indexOfChild(const QAccessibleInterface*) const { return -1; }
QAccessibleInterface* EditorAccessible::childAt(int, int) const { return nullptr; }

// There is at most one selection, index 0. Any other index, or no selection, reports 0 to 0.
void EditorAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    EditorView* v = view();
    if (!v || selectionIndex != 0) return;
    const QTextCursor c = v->item()->textCursor();
    if (!c.hasSelection()) return;
    *startOffset = c.selectionStart();
    *endOffset = c.selectionEnd();
}

int EditorAccessible::selectionCount() const {
    EditorView* v = view();
    return v && v->item()->textCursor().hasSelection() ? 1 : 0;
}

// The text cursor holds a single selection, so an added one replaces what was selected.
void EditorAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void EditorAccessible::removeSelection(int selectionIndex) {
    EditorView* v = view();
    if (!v || selectionIndex != 0) return;
    QTextCursor c = v->item()->textCursor();
    c.clearSelection();
    // textCursor() hands out a copy, so a change shows only once it is set back. The caret stays
    // where it was.
    v->item()->setTextCursor(c);
}

void EditorAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    EditorView* v = view();
    if (!v || selectionIndex != 0) return;
    const int n = characterCount();
    QTextCursor c(v->document());
    c.setPosition(std::clamp(startOffset, 0, n));
    // The anchor stays at the start and the caret goes to the end offset, so an end before the
    // start selects backwards. With 5 characters, 3 to 99 selects 3 to 5.
    c.setPosition(std::clamp(endOffset, 0, n), QTextCursor::KeepAnchor);
    v->item()->setTextCursor(c);
}

int EditorAccessible::cursorPosition() const {
    EditorView* v = view();
    return v ? v->item()->textCursor().position() : 0;
}

void EditorAccessible::setCursorPosition(int position) {
    EditorView* v = view();
    if (!v) return;
    QTextCursor c(v->document());
    c.setPosition(std::clamp(position, 0, characterCount()));
    v->item()->setTextCursor(c);
}

QString EditorAccessible::text(int startOffset, int endOffset) const {
    EditorView* v = view();
    return v ? textOf(*v->document(), startOffset, endOffset) : QString();
}

int EditorAccessible::characterCount() const {
    EditorView* v = view();
    return v ? lengthOf(*v->document()) : 0;
}

QRect EditorAccessible::characterRect(int offset) const {
    EditorView* v = view();
    // An offset equal to the count is let through: it is the caret's place after the last
    // character.
    if (!v || offset < 0 || offset > characterCount()) return {};
    const QRectF box = characterBox(*v->document(), offset);
    if (box.isEmpty()) return {};
    // Through the view's transform, so magnified and vertical text report where they are drawn.
    const QRect onView = v->mapFromScene(v->item()->mapRectToScene(box)).boundingRect();
    return QRect(v->viewport()->mapToGlobal(onView.topLeft()), onView.size());
}

int EditorAccessible::offsetAtPoint(const QPoint& point) const {
    EditorView* v = view();
    if (!v) return -1;
    // From screen to viewport, scene and then item, the reverse of the way characterRect goes.
    const QPointF inItem = v->item()->mapFromScene(v->mapToScene(v->viewport()->mapFromGlobal(point)));
    // Checked before the hit test, because a fuzzy hit would give the nearest place even for a
    // point far from the text.
    if (!v->textBounds().contains(inItem)) return -1;
    // The hit is the caret place nearest the point: the character is the one before or after it.
    const int hit = v->document()->documentLayout()->hitTest(inItem, Qt::FuzzyHit);
    // Over the right half of character 4 the nearest caret place is 5, but the box of 4 holds the
    // point, so 4 is the answer.
    if (hit > 0 && characterBox(*v->document(), hit - 1).contains(inItem)) return hit - 1;
    return hit;
}

void EditorAccessible::scrollToSubstring(int startIndex, int endIndex) {
    EditorView* v = view();
    if (!v) return;
    QRectF box = characterBox(*v->document(), std::clamp(startIndex, 0, characterCount()));
    const QRectF end = characterBox(*v->document(), std::clamp(endIndex, 0, characterCount()));
    // Either end may not be laid out yet; the view then scrolls to the one that is, or stays put
    // when neither is.
    if (!end.isEmpty()) box = box.united(end);
    if (!box.isEmpty()) v->ensureVisible(v->item()->mapRectToScene(box));
}

QString EditorAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = offset;
    EditorView* v = view();
    if (!v || offset < 0 || offset >= characterCount()) return {};
    const QTextBlock block = v->document()->findBlock(offset);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (!f.isValid() || offset < f.position() || offset >= f.position() + f.length()) continue;
        *startOffset = f.position();
        *endOffset = f.position() + f.length();
        const QTextCharFormat cf = f.charFormat();
        const QFont font = cf.font().resolve(v->document()->defaultFont());
        const QStringList families = cf.fontFamilies().toStringList();
        QString a = QStringLiteral("font-family:%1;font-size:%2pt;font-weight:%3;font-style:%4;")
                        .arg(families.isEmpty() ? font.family() : families.first())
                        .arg(cf.hasProperty(QTextFormat::FontPointSize) ? cf.fontPointSize() : font.pointSizeF())
                        .arg(font.weight() >= QFont::Bold ? 700 : 400)
                        .arg(font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"));
        // Any underline the view draws (single, double, dotted ...) and a line through.
        if (cf.fontUnderline() || cf.underlineStyle() != QTextCharFormat::NoUnderline)
            a += QStringLiteral("text-underline-type:single;text-underline-style:solid;");
        if (cf.fontStrikeOut()) a += QStringLiteral("text-line-through-type:single;");
        if (cf.hasProperty(QTextFormat::ForegroundBrush)) {
            const QColor c = cf.foreground().color();
            a += QStringLiteral("color:rgb(%1,%2,%3);").arg(c.red()).arg(c.green()).arg(c.blue());
        }
        return a;
    }
    // A paragraph mark: the run is the one character.
    *endOffset = offset + 1;
    return {};
}

QString EditorAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                                       int* endOffset) const {
    *startOffset = *endOffset = -1;
    EditorView* v = view();
    if (!v) return {};
    const int n = characterCount();
    if (offset == -1) offset = n;
    // At the end the last word or sentence is the one meant; there is no character there.
    if (offset == n && n > 0 && type != QAccessible::CharBoundary && type != QAccessible::LineBoundary &&
        type != QAccessible::ParagraphBoundary)
        --offset;
    return told(*this, segmentAt(*v->document(), offset, type), startOffset, endOffset);
}

QString EditorAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                                           int* endOffset) const {
    *startOffset = *endOffset = -1;
    EditorView* v = view();
    if (!v || type == QAccessible::NoBoundary) return {};
    const int n = characterCount();
    if (offset == -1) offset = n;
    // Before the end comes the last segment; the last line holds the end itself.
    const bool byLines = type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary;
    const Span at = offset == n && !byLines ? Span{n, n} : segmentAt(*v->document(), offset, type);
    if (at.start <= 0) return {};
    return told(*this, segmentAt(*v->document(), at.start - 1, type), startOffset, endOffset);
}

QString EditorAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                                          int* endOffset) const {
    *startOffset = *endOffset = -1;
    EditorView* v = view();
    if (!v || type == QAccessible::NoBoundary) return {};
    const int n = characterCount();
    if (offset == -1) offset = n;
    const Span at = segmentAt(*v->document(), offset, type);
    if (at.start < 0 || at.end >= n) return {};
    return told(*this, segmentAt(*v->document(), at.end, type), startOffset, endOffset);
}

void EditorAccessible::deleteText(int startOffset, int endOffset) { replaceText(startOffset, endOffset, QString()); }

void EditorAccessible::insertText(int offset, const QString& text) { replaceText(offset, offset, text); }

// The one way in for all three edits: deleting passes an empty text, inserting an empty range. No
// event is sent from here, since the document's contentsChange signal leads to TextChanged as it
// does for typing.
void EditorAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    EditorView* v = view();
    if (!v || !editable()) return;
    const int n = characterCount();
    QTextCursor c(v->document());
    c.setPosition(std::clamp(startOffset, 0, n));
    c.setPosition(std::clamp(endOffset, 0, n), QTextCursor::KeepAnchor);
    // What is put in takes the look of the text around it, as typing does.
    c.insertText(text);
    // The cursor now stands after the inserted text, and setting it moves the editor's caret
    // there.
    v->item()->setTextCursor(c);
}

} // namespace appkit
