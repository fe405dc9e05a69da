/*
 * Draws a centimetre scale with draggable markers and turns mouse work on them into paragraph
 * formats. refresh reads the selection's first paragraph into stops_, while xFor and positionAt
 * convert between document units and the widget's x. A press copies stops_ into dragStops_, moves
 * change only that copy, and the release hands it to apply, which edits the document through
 * SelectionFormat and reads the result back with refresh. Painting shows the copy while a marker
 * is held. When the editor's base transform is not the identity, only the scale is drawn and
 * presses are ignored.
 */
#include "platform/appkit/RulerView.h"

#include <QGraphicsTextItem>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextDocument>
#include <algorithm>

#include "platform/appkit/EditorView.h"
#include "platform/appkit/NSTextView.h"
#include "platform/appkit/SelectionFormat.h"
#include "platform/richtext/TabStops.h"

namespace appkit {

namespace {

constexpr double kCentimetre = 96.0 / 2.54;   // document units are pixels at 96 per inch
constexpr double kSnap = kCentimetre / 10;     // markers land on millimetres
// In widget pixels on either side of a marker, so the reach does not grow with the magnification.
constexpr int kGrab = 5;

// One step is about 3.78 units: 10 lies 2.65 steps along, so it goes to step 3, about 11.34.
double snapped(double v) { return std::round(v / kSnap) * kSnap; }

} // namespace

RulerView::RulerView(NSTextView& view, QWidget* parent) : QWidget(parent), view_(&view) {
    setObjectName("RulerView");
    setFixedHeight(kHeight);
    // Without tracking, Qt sends moves only while a button is down, and the cursor could not
    // change over a marker.
    setMouseTracking(true);
    refresh();
}

double RulerView::scale() const {
    EditorView* e = view_.editor();
    return e ? e->magnification() : 1.0;
}

double RulerView::textWidth() const {
    NSTextView* v = view_.get();
    if (!v || !v->document()) return width();
    QTextDocument* doc = v->document();
    // With no text width set on the document, the page width stands in for it. The margin is taken
    // off on both sides, and the result never falls below zero, which the clamp in mouseMoveEvent
    // relies on.
    const double w = doc->textWidth() > 0 ? doc->textWidth() : doc->pageSize().width();
    return std::max(0.0, w - 2 * doc->documentMargin());
}

double RulerView::xFor(double position) const {
    NSTextView* v = view_.get();
    EditorView* e = view_.editor();
    if (!v || !e || !v->document()) return position;
    const double margin = v->document()->documentMargin();
    // The ruler lies over the editor: the same left edge, the same magnification and scrolling.
    int offset = 0;
    // Both left edges are measured in the window the two widgets share; in different windows there
    // is no common origin and the offset stays 0.
    if (QWidget* top = window(); top == e->window())
        offset = e->viewport()->mapTo(top, QPoint(0, 0)).x() - mapTo(top, QPoint(0, 0)).x();
    // With margin 4, magnification 2, scroll value 30 and no offset, position 100 lands at 104 * 2
    // - 30 = 178.
    return (margin + position) * scale() - e->horizontalScrollBar()->value() + offset;
}

// Inverts xFor from two of its points, so a change to that formula needs no second one here as
// long as it stays linear. In the example there, 0 maps to -22 and 1 to -20, so x 178 gives 200 /
// 2 = 100.
double RulerView::positionAt(double x) const {
    const double zero = xFor(0), one = xFor(1);
    return (x - zero) / std::max(1e-9, one - zero);
}

void RulerView::refresh() {
    NSTextView* v = view_.get();
    if (!v || !v->document()) return;
    const QTextBlockFormat f = SelectionFormat::blockFormat(*v);
    const Stops before = stops_;
    // The marker stands where the text starts, list indent included: margin 10 with one indent of
    // 40 gives 50. apply takes the same amount off again.
    stops_.left = f.leftMargin() + f.indent() * v->document()->indentWidth();
    stops_.firstLine = stops_.left + f.textIndent();
    stops_.right = f.rightMargin();
    stops_.tabs = rt::TabStops(f);
    std::sort(stops_.tabs.begin(), stops_.tabs.end(),
              [](const QTextOption::Tab& a, const QTextOption::Tab& b) { return a.position < b.position; });
    // Asked at every move of the caret: the same paragraph's ruler is not drawn again.
    if (stops_ != before || shown_ != look()) update();
}

// The first two values fix the offset and the scale together, so scrolling, zooming or moving the
// editor changes the result. paintEvent stores it in shown_, and until the first paint shown_ is
// empty and differs from any look.
std::array<double, 4> RulerView::look() const {
    EditorView* e = view_.editor();
    const bool inactive = !view_ || (e && !e->baseTransform().isIdentity());
    return {xFor(0), xFor(1), textWidth(), inactive ? 1.0 : 0.0};
}

void RulerView::apply(const Stops& s) {
    NSTextView* v = view_.get();
    if (!v) return;
    const double indentWidth = v->document()->indentWidth();
    const QTextDocument* doc = v->document();
    SelectionFormat::editBlocks(*v, [&s, indentWidth, doc](QTextBlockFormat& f) {
        // The ruler's left indent is the margin a paragraph shows; list indents stay.
        f.setLeftMargin(std::max(0.0, s.left - f.indent() * indentWidth));
        // The first line is stored relative to the left indent. Moving left from 50 to 70 with the
        // first line at 50 gives -20, a hanging indent, and the first line keeps its place.
        f.setTextIndent(s.firstLine - s.left);
        f.setRightMargin(std::max(0.0, s.right));
        rt::SetTabStops(f, s.tabs, doc);
    });
    // Reading back shows what the document really took, such as a margin held at zero, instead of
    // what was asked for.
    refresh();
}

// A negative position becomes 0, and a tab less than half a unit from an existing one is dropped
// without an edit.
void RulerView::addTab(double position, QTextOption::TabType type) {
    Stops s = stops_;
    position = std::max(0.0, position);
    for (const QTextOption::Tab& t : s.tabs)
        if (std::abs(t.position - position) < 0.5) return;
    s.tabs.append(QTextOption::Tab(position, type));
    std::sort(s.tabs.begin(), s.tabs.end(),
              [](const QTextOption::Tab& a, const QTextOption::Tab& b) { return a.position < b.position; });
    apply(s);
}

void RulerView::setIndents(double firstLine, double left, double right) {
    Stops s = stops_;
    s.firstLine = firstLine;
    s.left = left;
    s.right = right;
    apply(s);
}

void RulerView::setTabs(const QList<QTextOption::Tab>& tabs) {
    Stops s = stops_;
    s.tabs = tabs;
    apply(s);
}

// The first-line and left markers often share one x, so the half of the bar under the pointer
// decides between them. Indents of that half come before tabs, and tabs before the indents of the
// other half. The tab index counts in stops_.tabs and holds for the copy taken on a press.
RulerView::Hit RulerView::hitTest(QPointF p) const {
    const double w = textWidth();
    auto near = [&](double pos) { return std::abs(xFor(pos) - p.x()) <= kGrab; };
    const bool upper = p.y() < height() / 2.0;
    if (upper && near(stops_.firstLine)) return {Marker::FirstLine, -1};
    if (!upper && near(stops_.left)) return {Marker::Left, -1};
    if (!upper && near(w - stops_.right)) return {Marker::Right, -1};
    for (int i = 0; i < stops_.tabs.size(); ++i)
        if (near(stops_.tabs[i].position)) return {Marker::Tab, i};
    // The upper half misses the first-line marker only by a little: take the lower ones too.
    if (near(stops_.firstLine)) return {Marker::FirstLine, -1};
    if (near(stops_.left)) return {Marker::Left, -1};
    if (near(w - stops_.right)) return {Marker::Right, -1};
    return {};
}

void RulerView::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !view_) return;
    if (EditorView* ed = view_.editor(); ed && !ed->baseTransform().isIdentity()) return;
    dragging_ = hitTest(e->position());
    dragStops_ = stops_;
    dragged_ = false;
    tabOff_ = false;
    if (dragging_.marker == Marker::None) {
        // dragging_ stays None here, so the release after setting a tab does nothing more.
        const double at = snapped(positionAt(e->position().x()));
        if (at >= 0 && at <= textWidth()) addTab(at);
    }
}

void RulerView::mouseMoveEvent(QMouseEvent* e) {
    if (dragging_.marker == Marker::None) {
        const Hit h = hitTest(e->position());
        setCursor(h.marker == Marker::None ? Qt::ArrowCursor : Qt::SizeHorCursor);
        return;
    }
    dragged_ = true;
    const double w = textWidth();
    // Clamped after snapping, so a marker can reach the exact text edge even where that is no
    // whole millimetre.
    const double at = std::clamp(snapped(positionAt(e->position().x())), 0.0, w);
    switch (dragging_.marker) {
    case Marker::FirstLine: dragStops_.firstLine = at; break;
    case Marker::Left: dragStops_.left = at; break;
    // Right is measured from the right edge: at 450 in a width of 500 it becomes 50.
    case Marker::Right: dragStops_.right = std::max(0.0, w - at); break;
    case Marker::Tab:
        // A tab pulled well away from the ruler is taken off.
        tabOff_ = e->position().y() < -kHeight || e->position().y() > 2 * kHeight;
        // The list is not sorted again during the drag, even when the tab passes another, so the
        // index stays valid. tabOff_ is worked out at each move, so bringing the tab back keeps
        // it.
        dragStops_.tabs[dragging_.tab].position = at;
        break;
    case Marker::None: break;
    }
    update();
}

// A drag reaches the document only here, as a single edit. A press and release without a move
// leaves the document and its undo stack alone.
void RulerView::mouseReleaseEvent(QMouseEvent*) {
    if (dragging_.marker == Marker::None) return;
    Stops s = dragStops_;
    if (dragging_.marker == Marker::Tab && tabOff_) s.tabs.removeAt(dragging_.tab);
    dragging_ = {};
    if (dragged_) apply(s);
    else update();
}

// Qt sends this in place of the second press, so no drag begins and the release that follows is
// ignored.
void RulerView::mouseDoubleClickEvent(QMouseEvent* e) {
    const Hit h = hitTest(e->position());
    if (h.marker != Marker::Tab) return;
    Stops s = stops_;
    QTextOption::Tab& t = s.tabs[h.tab];
    static const QTextOption::TabType order[] = {QTextOption::LeftTab, QTextOption::CenterTab, QTextOption::RightTab,
                                                 QTextOption::DelimiterTab};
    int i = 0;
    while (i < 4 && order[i] != t.type) ++i;
    // Steps through the kinds and wraps round: a right tab, at 2, becomes a delimiter tab, and
    // that one, at 3, becomes a left tab again.
    t.type = order[(i + 1) % 4];
    t.delimiter = t.type == QTextOption::DelimiterTab ? QChar(u'.') : QChar();
    apply(s);
}

void RulerView::paintEvent(QPaintEvent*) {
    shown_ = look();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().window());
    const Stops& s = dragging_.marker == Marker::None ? stops_ : dragStops_;
    const bool inactive = !view_ || (view_.editor() && !view_.editor()->baseTransform().isIdentity());
    const double w = textWidth();
    // The text's width on white, the margins on the bar's colour.
    p.fillRect(QRectF(QPointF(xFor(0), 3), QPointF(xFor(w), height() - 3)), inactive ? palette().midlight() : QBrush(Qt::white));
    p.setPen(QColor(120, 120, 120));
    QFont f = font();
    f.setPixelSize(9);
    p.setFont(f);
    // The 0.1 lets the last tick through when rounding puts it just past the text width.
    for (int mm = 0; mm * kSnap <= w + 0.1; ++mm) {
        const double x = xFor(mm * kSnap);
        const int len = mm % 10 == 0 ? 7 : mm % 5 == 0 ? 5 : 3;
        p.drawLine(QPointF(x, height() - 3), QPointF(x, height() - 3 - len));
        if (mm % 10 == 0 && mm > 0) p.drawText(QPointF(x + 2, 11), QString::number(mm / 10));
    }
    if (inactive) return;
    const QColor ink(50, 80, 140);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // Pointing down from the top edge or up from the bottom one, matching the halves hitTest tells
    // apart.
    auto triangle = [&](double pos, bool down) {
        const double x = xFor(pos);
        QPainterPath t;
        if (down) {
            t.moveTo(x - 5, 1);
            t.lineTo(x + 5, 1);
            t.lineTo(x, 8);
        } else {
            t.moveTo(x - 5, height() - 1);
            t.lineTo(x + 5, height() - 1);
            t.lineTo(x, height() - 8);
        }
        t.closeSubpath();
        p.drawPath(t);
    };
    triangle(s.firstLine, true);
    triangle(s.left, false);
    triangle(w - s.right, false);
    for (int i = 0; i < s.tabs.size(); ++i) {
        // Leaving the tab out shows that letting go now removes it.
        if (tabOff_ && dragging_.marker == Marker::Tab && dragging_.tab == i) continue;
        const QTextOption::Tab& t = s.tabs[i];
        const double x = xFor(t.position);
        QPainterPath m;
        const double y = height() / 2.0 + 1;
        // A stem, and a foot on the side the text runs to.
        m.addRect(QRectF(x - 1, y - 5, 2, 7));
        switch (t.type) {
        case QTextOption::LeftTab: m.addRect(QRectF(x - 1, y + 1, 6, 2)); break;
        case QTextOption::RightTab: m.addRect(QRectF(x - 5, y + 1, 6, 2)); break;
        case QTextOption::CenterTab: m.addRect(QRectF(x - 4, y + 1, 8, 2)); break;
        case QTextOption::DelimiterTab:
            m.addRect(QRectF(x - 4, y + 1, 8, 2));
            m.addEllipse(QPointF(x + 3, y - 3), 1.2, 1.2);
            break;
        }
        p.drawPath(m);
    }
}

} // namespace appkit
