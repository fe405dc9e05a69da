#pragma once
// How the dialogs make a control: in the window, registered under its name (a set member
// under the set's name, with its index among the arguments).
#include <memory>

#include "platform/framework/Window.h"

template <class T, class... A>
T* MakeControl(fw::Window* w, const char* name, A... args) {
    auto c = std::make_shared<T>(w, args...);
    c->SetName(name);
    w->RegisterControl(c);
    return c.get();
}
