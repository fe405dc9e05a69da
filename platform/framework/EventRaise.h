#pragma once
// Inside the framework only: how controls raise their events. Every raise runs
// through Guard, so a handler's exception reaches the application's handler and
// never Qt; a window that is closing or going away hears no more events.
#include <functional>
#include <utility>

#include "platform/framework/Application.h"
#include "platform/framework/Control.h"
#include "platform/framework/SilenceEvents.h"
#include "platform/framework/Window.h"

namespace fw {

inline bool EventsReach(const Control& c) { return !(c.window() && c.window()->isClosing()); }

template <class F, class... A>
void RaiseEvent(const Control& c, const F& handler, A&&... args) {
    if (!handler || !EventsReach(c)) return;
    Guard([&] { handler(std::forward<A>(args)...); });
}

// A handler's result; false when none is bound or it failed.
template <class F, class... A>
bool RaiseBoolEvent(const Control& c, const F& handler, A&&... args) {
    bool result = false;
    if (!handler || !EventsReach(c)) return false;
    Guard([&] { result = handler(std::forward<A>(args)...); });
    return result;
}

// Change and action events that programmatic changes raise too; SilenceEvents mutes them.
template <class F, class... A>
void RaiseChangeEvent(const Control& c, const F& handler, A&&... args) {
    if (SilenceEvents::Active()) return;
    RaiseEvent(c, handler, std::forward<A>(args)...);
}

} // namespace fw
