/*
 * Ties a timer to its window and finds that window again.
 */
#include "window/MainWindowTimer.h"

#include "window/MainWindow.h"

MainWindowTimer::MainWindowTimer(MainWindow* owner) : fw::Timer(owner) {}

// The cast gives null when window() is not a MainWindow, so check the result.
MainWindow* MainWindowTimer::Owner() const { return dynamic_cast<MainWindow*>(window()); }
