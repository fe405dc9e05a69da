#pragma once
// The designer settings the sheets share: resizable sheets with the standard title-bar buttons.
#include <string>

#include "platform/framework/Window.h"

inline void ApplySheetSettings(fw::Window& w, const std::string& title, int width, int height) {
    w.SetTitle(title);
    w.SetWidth(width);
    w.SetHeight(height);
    w.SetMinimumSize(64, 64);
    w.SetMaximumSize(32000, 32000);
    w.Type = 8;   // sheet
    w.Resizeable = true;
    w.LiveResize = true;
    w.HasCloseButton = w.HasMinimizeButton = w.HasMaximizeButton = true;
    w.HasFullScreenButton = false;
    w.HasBackgroundColor = false;
}
