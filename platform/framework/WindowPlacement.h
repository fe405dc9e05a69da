#pragma once
// Where a dialog or panel first appears when nothing else places it (no window
// manager does without one): on or beside the document window it belongs to,
// inside the screen, never over that window's menu bar at the screen's corner.
class QWidget;

namespace fw {

// Centres `window` on `anchor` (a sheet on its document window, a dialog on the front one).
void CentreOn(QWidget* window, const QWidget* anchor);
// Puts `panel` beside `anchor`, right of it where the screen has room, else inside its
// right edge, below its menu bar and toolbars, and below other panels shown there.
void PlaceBeside(QWidget* panel, const QWidget* anchor);
// The window that a dialog shown now belongs to: the frontmost visible document window,
// else the active window; nullptr when there is none.
QWidget* PlacementAnchor();
// Shows, raises and activates a non-modal panel: beside `anchor` the first time (`placed`
// false), after that where the user left it.
void OrderPanelFront(QWidget* panel, bool& placed, const QWidget* anchor);

} // namespace fw
