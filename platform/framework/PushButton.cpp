/*
 * Wraps a QPushButton and sends Return, Enter and Escape to the window's default and cancel
 * buttons. A single event filter on the application object finds the key's window, walks its
 * controls and calls Push, which clicks the Qt button. The clicked signal then raises Action, so
 * mouse and keyboard take the same path.
 */
#include "platform/framework/PushButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include "platform/framework/EventRaise.h"

namespace fw {

namespace {

// Return, Enter and Escape go to the default and cancel buttons of the key's window
// before the focused control sees them.
class DefaultButtonFilter : public QObject {
protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() != QEvent::KeyPress) return false;
        auto* ke = static_cast<QKeyEvent*>(ev);
        // Shift and the keypad flag are let through, so Shift+Return and the keypad's Enter still
        // press the default button.
        if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        const bool escape = ke->key() == Qt::Key_Escape;
        if (!enter && !escape) return false;
        auto* widget = qobject_cast<QWidget*>(obj);
        if (!widget) return false;
        // The parent is tested too, because a key event can arrive at the text area's viewport,
        // whose parent is the text edit.
        if (enter && (qobject_cast<QTextEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
                      qobject_cast<QTextEdit*>(widget->parentWidget()) ||
                      qobject_cast<QPlainTextEdit*>(widget->parentWidget())))
            return false;
        Window* w = Window::fromWidget(widget->window());
        if (!w) return false;
        for (auto& c : w->Controls()) {
            auto* b = dynamic_cast<PushButton*>(c.get());
            if (!b || !b->Visible() || !b->Enabled()) continue;
            if ((enter && b->Default()) || (escape && b->Cancel())) {
                // A handler of Action may remove the button from its window; this copy of the
                // pointer keeps it alive until Push returns.
                auto keep = c;
                b->Push();
                return true;
            }
        }
        return false;
    }
};

void installDefaultButtonFilter() {
    static DefaultButtonFilter* filter = nullptr;
    // Without an application object nothing is recorded, so a later call tries again.
    if (filter || !QCoreApplication::instance()) return;
    filter = new DefaultButtonFilter;
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace

PushButton::PushButton(Window* window) : CaptionedControl(window) {
    auto* w = new QPushButton;
    // With autoDefault on, Qt would let a focused button in a dialog take Enter by itself.
    w->setAutoDefault(false);
    QObject::connect(w, &QPushButton::clicked, w, [this] { RaiseEvent(*this, Action); });
    setCaptionedWidget(w);
}

void PushButton::SetDefault(bool v) {
    default_ = v;
    if (auto* w = static_cast<QPushButton*>(liveWidget())) w->setDefault(v);
    if (v) installDefaultButtonFilter();
}

void PushButton::SetCancel(bool v) {
    cancel_ = v;
    if (v) installDefaultButtonFilter();
}

void PushButton::Push() {
    auto* w = static_cast<QPushButton*>(liveWidget());
    if (w && Enabled()) w->click();
}

} // namespace fw
