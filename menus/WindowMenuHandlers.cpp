// The window-level command table, registered on every document window as it is made.
#include "window/MainWindow.h"

void MainWindow::AddMenuHandlers() {}
