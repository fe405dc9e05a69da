// The clipboard timer feeds the clipboard history while the window is active.
#include "tools/ClipBordHistory.h"
#include "window/MainWindow.h"

void MainWindow::ClipBordTimer_Action(fw::Timer*) { ClipBordHistory::Tick(); }
