#pragma once
// The strip across the top of a window that stands in for its title bar: the
// accessories laid out at the right end go to the right, the others to the left.
// Each accessory's widget sits at the top left of a holder of its own size, so a
// control that keeps placing its widget by its window coordinates stays in view.
#include <QToolBar>

class QHBoxLayout;

namespace appkit {

class TitlebarAccessoryStrip : public QToolBar {
public:
    explicit TitlebarAccessoryStrip(QWidget* parent);
    // Puts the widget into the strip; returns its holder (owned by the strip).
    QWidget* add(QWidget* view, bool atRightEnd);

private:
    QWidget* row_;
    QHBoxLayout* layout_;
    int leftCount_ = 0;
};

} // namespace appkit
