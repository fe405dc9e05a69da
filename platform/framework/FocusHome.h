#pragma once
// Inside the platform only: the widget of a window that commands and menu enabling
// start from. A menu bar takes the keyboard when a menu is left with Escape; it is never
// where the keyboard's work is, so the widget that had the focus before it stands in.
class QWidget;

namespace fw {

class FocusHome {
public:
    // Starts following the focus (once per process); the windows do it when they are made.
    static void Install();
    // The window's focus widget, or the one before its menu bar took the keyboard; nullptr when none.
    static QWidget* Of(QWidget* window);
    // The application's focus widget on the same rule.
    static QWidget* Application();
};

} // namespace fw
