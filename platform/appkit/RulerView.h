#pragma once
// The ruler above the text: the first-line and left indents, the right indent and
// the tab stops of the paragraph the selection starts in, in centimetres from the
// text's left edge. Markers drag; a click on the scale sets a left tab there, a
// tab dragged off the ruler goes, a double click on a tab changes its kind. A
// change goes to every paragraph of the selection, as one undo step.
#include <QTextOption>
#include <QWidget>
#include <array>
#include <optional>

#include "platform/appkit/TextViewRef.h"

namespace appkit {

class RulerView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 24;

    RulerView(NSTextView& view, QWidget* parent);

    void refresh();

    // Positions are in document units from the text's left edge.
    struct Stops {
        double firstLine = 0, left = 0, right = 0;   // right: the right indent, from the right edge
        QList<QTextOption::Tab> tabs;
        bool operator==(const Stops&) const = default;
    };
    Stops stops() const { return stops_; }
    void addTab(double position, QTextOption::TabType type = QTextOption::LeftTab);
    void setIndents(double firstLine, double left, double right);
    void setTabs(const QList<QTextOption::Tab>& tabs);

    // The ruler's x for a document position from the text's left edge, and back.
    double xFor(double position) const;
    double positionAt(double x) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    enum class Marker { None, FirstLine, Left, Right, Tab };
    struct Hit {
        Marker marker = Marker::None;
        int tab = -1;
    };
    Hit hitTest(QPointF p) const;
    double textWidth() const;
    double scale() const;
    void apply(const Stops& s);
    // Where the text lies under the ruler: with the stops, all that the picture shows.
    std::array<double, 4> look() const;
    TextViewRef view_;
    std::optional<std::array<double, 4>> shown_;
    Stops stops_;
    Hit dragging_;
    Stops dragStops_;
    bool dragged_ = false;
    bool tabOff_ = false;
};

} // namespace appkit
