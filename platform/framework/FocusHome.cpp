/*
 * Tracks, per top-level window, the last focused widget that is not a menu, and gives it as the
 * answer while a menu or menu bar holds the focus. The focusChanged handler fills the shared hash,
 * and both lookups read it through remembered().
 */
#include "platform/framework/FocusHome.h"

#include <QApplication>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace fw {

namespace {

bool isMenu(const QWidget* w) { return qobject_cast<const QMenuBar*>(w) || qobject_cast<const QMenu*>(w); }

// Per top-level window, the last widget other than a menu that held its focus.
QHash<const QWidget*, QPointer<QWidget>>& lastFocus() {
    static QHash<const QWidget*, QPointer<QWidget>> h;
    return h;
}

QWidget* remembered(const QWidget* window) {
    QWidget* w = lastFocus().value(window).data();
    // A deleted widget reads as null through QPointer; one since moved to another window or hidden
    // inside this one is refused too.
    return w && w->window() == window && w->isVisibleTo(const_cast<QWidget*>(window)) ? w : nullptr;
}

} // namespace

void FocusHome::Install() {
    static const bool installed = [] {
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
            if (now && !isMenu(now)) lastFocus()[now->window()] = now;
        });
        QObject::connect(qApp, &QObject::destroyed, [] { lastFocus().clear(); });
        return true;
    }();
    (void)installed;
}

QWidget* FocusHome::Of(QWidget* window) {
    if (!window) return nullptr;
    QWidget* f = window->focusWidget();
    if (f && !isMenu(f)) return f;
    // A window with no focus widget gives null, even if one is remembered.
    return f ? remembered(window) : nullptr;
}

QWidget* FocusHome::Application() {
    QWidget* f = QApplication::focusWidget();
    if (!f || !isMenu(f)) return f;
    return remembered(f->window());
}

} // namespace fw
