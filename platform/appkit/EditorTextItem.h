#pragma once
// The editor's text item: a graphics text item without the dashed frame graphics items
// draw while they have the focus, that takes the mouse only over the laid-out text,
// can leave its selection undrawn while the focus is elsewhere, and draws a dashed line
// where a page break starts a new page.
#include <QGraphicsTextItem>

namespace appkit {

class EditorTextItem : public QGraphicsTextItem {
public:
    bool hideSelection = false;
    QRectF text;   // the laid-out text: only there does the item take the mouse

    bool contains(const QPointF& p) const override { return text.contains(p); }
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    // A dashed line across the text where a page break (a form feed) starts a new page.
    void paintPageBreaks(QPainter* painter, const QRectF& exposed);
};

} // namespace appkit
