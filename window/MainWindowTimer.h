#pragma once
// The document window's timers: each knows the window it belongs to without owning it.
#include "platform/framework/Timer.h"

class MainWindow;

class MainWindowTimer : public fw::Timer {
public:
    explicit MainWindowTimer(MainWindow* owner);
    // The window owns its timers, so it outlives them.
    MainWindow* Owner() const;
};
