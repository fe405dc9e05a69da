/*
 * Follows key presses and releases for the whole application and keeps the codes of the held keys
 * in gHeld. KeyFilter watches the events on their way to their receivers, turns each Qt key into a
 * virtual key code and adds or removes it. AsyncKeyDown answers from that set, unless a keyState
 * service is there to answer instead. Install has to run once the application object exists; until
 * then nothing is tracked.
 */
#include "platform/framework/KeyTracker.h"

#include <QApplication>
#include <QKeyEvent>
#include <set>

#include "platform/framework/Services.h"

namespace fw {

namespace {

std::set<int> gHeld;

class KeyFilter : public QObject {
protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        switch (ev->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // An event passed up the parent chain comes by once per receiver; a set takes that in its stride.
            auto* ke = static_cast<QKeyEvent*>(ev);
            // Press and release go through the same mapping, so a release removes the code that
            // its press put in. Keys without a code are left out.
            const int code = KeyTracker::VirtualKeyCode(ke->key(), ke->modifiers() & Qt::KeypadModifier);
            if (code < 0) break;
            // A key held down sends auto-repeat releases between its repeated presses; they are
            // passed over so that the key stays in the set.
            if (ev->type() == QEvent::KeyPress) gHeld.insert(code);
            else if (!ke->isAutoRepeat()) gHeld.erase(code);
            break;
        }
        case QEvent::ApplicationDeactivate:
            KeyTracker::ForgetAll();
            break;
        case QEvent::ApplicationStateChange:
            if (static_cast<QApplicationStateChangeEvent*>(ev)->applicationState() != Qt::ApplicationActive)
                KeyTracker::ForgetAll();
            break;
        default: break;
        }
        (void)obj;
        // False lets the event go on to its receiver: the filter just watches.
        return false;
    }
};

int letterCode(int qtKey) {
    // The designed keyboard's codes of the letters A..Z and the digits.
    static const int letters[26] = {0x00, 0x0B, 0x08, 0x02, 0x0E, 0x03, 0x05, 0x04, 0x22, 0x26, 0x28, 0x25, 0x2E,
                                    0x2D, 0x1F, 0x23, 0x0C, 0x0F, 0x01, 0x11, 0x20, 0x09, 0x0D, 0x07, 0x10, 0x06};
    static const int digits[10] = {0x1D, 0x12, 0x13, 0x14, 0x15, 0x17, 0x16, 0x1A, 0x1C, 0x19};
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return letters[qtKey - Qt::Key_A];
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return digits[qtKey - Qt::Key_0];
    return -1;
}

} // namespace

void KeyTracker::Install() {
    static KeyFilter* filter = nullptr;
    // Without an application object the pointer stays null, so a later call can still install the
    // filter.
    if (filter || !QCoreApplication::instance()) return;
    filter = new KeyFilter;
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

// A keypad key with no entry in the first switch falls through to the main table, so an arrow
// pressed on the keypad gives the plain arrow code. Minus gives 0x4E with the flag and 0x1B
// without it.
int KeyTracker::VirtualKeyCode(int qtKey, bool keypad) {
    if (keypad) {
        static const int pad[10] = {0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5B, 0x5C};
        switch (qtKey) {
        case Qt::Key_Plus: return KeyCode::KeypadPlus;
        case Qt::Key_Minus: return KeyCode::KeypadMinus;
        case Qt::Key_Asterisk: return 0x43;
        case Qt::Key_Slash: return 0x4B;
        case Qt::Key_Period: return 0x41;
        case Qt::Key_Equal: return 0x51;
        case Qt::Key_Enter: return 0x4C;
        default:
            if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return pad[qtKey - Qt::Key_0];
            break;
        }
    }
    switch (qtKey) {
    case Qt::Key_Return: return KeyCode::Return;
    case Qt::Key_Enter: return 0x4C;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return KeyCode::Tab;
    case Qt::Key_Space: return KeyCode::Space;
    case Qt::Key_Backspace: return KeyCode::Delete;
    case Qt::Key_Delete: return KeyCode::ForwardDelete;
    case Qt::Key_Escape: return KeyCode::Escape;
    case Qt::Key_Control: return KeyCode::Command;
    case Qt::Key_Shift: return KeyCode::Shift;
    case Qt::Key_Alt: return KeyCode::Option;
    case Qt::Key_Meta: return KeyCode::Control;
    case Qt::Key_Minus: return 0x1B;
    case Qt::Key_Plus:
    case Qt::Key_Equal: return 0x18;
    case Qt::Key_Left: return KeyCode::LeftArrow;
    case Qt::Key_Right: return KeyCode::RightArrow;
    case Qt::Key_Down: return KeyCode::DownArrow;
    case Qt::Key_Up: return KeyCode::UpArrow;
    default: return letterCode(qtKey);
    }
}

// The Delete rule below works one way: asking for 0x33 is true while 0x75 is held, but asking for
// 0x75 is not answered by a held 0x33.
bool KeyTracker::AsyncKeyDown(int code) {
    if (auto& state = services().keyState) return state(code);
    if (gHeld.count(code)) return true;
    // PC keyboards call the forward-delete key "Delete": it stands for Delete too.
    return code == KeyCode::Delete && gHeld.count(KeyCode::ForwardDelete);
}

void KeyTracker::ForgetAll() { gHeld.clear(); }

} // namespace fw
