/*
 * Computes where dialogs and panels go from frame rectangles and the available area of the
 * anchor's screen. CentreOn and PlaceBeside each work out a wished top-left corner, then
 * moveInside clamps it to that area and moves the widget. OrderPanelFront places a panel on its
 * first showing only, and PlacementAnchor finds a window to use as the anchor.
 */
#include "platform/framework/WindowPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "platform/framework/Application.h"
#include "platform/framework/Window.h"

namespace fw {

namespace {

QRect screenArea(const QWidget* anchor) {
    QScreen* screen = anchor ? anchor->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    // Without a screen the rectangle is invalid, and the edge checks that use it are skipped.
    return screen ? screen->availableGeometry() : QRect();
}

// The frame's size: the widget's own before it is first mapped.
QSize frameSize(const QWidget* w) {
    const QSize frame = w->frameGeometry().size();
    return frame.isValid() && !frame.isEmpty() ? frame.expandedTo(w->size()) : w->size();
}

void moveInside(QWidget* w, QPoint topLeft, const QRect& area) {
    if (area.isValid()) {
        const QSize size = frameSize(w);
        // The inner max keeps clamp's upper bound from falling below its lower one, which clamp
        // does not allow; a window wider than the area starts at its left edge. With x from 0 to
        // 1919 and a width of 400, the largest left is 1520.
        topLeft.setX(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
        topLeft.setY(std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
    }
    w->move(topLeft);
}

} // namespace

void CentreOn(QWidget* window, const QWidget* anchor) {
    if (!window) return;
    const QRect area = screenArea(anchor);
    const QRect target = anchor ? anchor->frameGeometry() : area;
    const QSize size = frameSize(window);
    moveInside(window, target.center() - QPoint(size.width() / 2, size.height() / 2), area);
}

void PlaceBeside(QWidget* panel, const QWidget* anchor) {
    if (!panel) return;
    const QRect area = screenArea(anchor);
    if (!anchor) {
        CentreOn(panel, nullptr);
        return;
    }
    const QRect frame = anchor->frameGeometry();
    const QSize size = frameSize(panel);
    constexpr int kGap = 8;
    // Below the menu bar and the toolbars, level with the top of the text.
    const int top = frame.top() + std::min(frame.height() / 4, 160);
    QPoint at(frame.right() + 1 + kGap, top);
    // The panel's right edge then lies 24 pixels inside the anchor's.
    if (area.isValid() && at.x() + size.width() > area.right() + 1) at.setX(frame.right() + 1 - size.width() - 3 * kGap);
    // Below the panels already shown there, so that none hides another.
    for (bool moved = true; moved;) {
        // A move can bring the panel onto one already checked, so the scan repeats until a pass
        // moves nothing. It ends because every move goes further down.
        moved = false;
        for (QWidget* other : QApplication::topLevelWidgets()) {
            if (other == panel || other == anchor || !other->isVisible() || other->windowType() != Qt::Tool) continue;
            if (other->frameGeometry().intersects(QRect(at, size))) {
                at.setY(other->frameGeometry().bottom() + 1 + kGap);
                moved = true;
            }
        }
    }
    moveInside(panel, at, area);
}

QWidget* PlacementAnchor() {
    if (auto* app = Application::Instance())
        if (Window* front = app->FrontWindowOfType(0)) return front->widget();
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() ? active : nullptr;
}

void OrderPanelFront(QWidget* panel, bool& placed, const QWidget* anchor) {
    if (!panel) return;
    if (!placed) {
        // The size must be settled first, because PlaceBeside reads it.
        panel->adjustSize();
        PlaceBeside(panel, anchor);
        placed = true;
    }
    panel->show();
    panel->raise();
    panel->activateWindow();
}

} // namespace fw
