/*
 * Turns a Qt key press into the string that key handlers receive: keys that act rather than type
 * come from a fixed table, the others use Qt's own text, and an empty text gives nullopt.
 */
#include "platform/framework/KeyText.h"

#include <QKeyEvent>

namespace fw {

std::optional<std::string> KeyTextOf(const QKeyEvent& e) {
    switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return std::string("\r");
    case Qt::Key_Backspace: return std::string("\x08");
    case Qt::Key_Delete: return std::string("\x7f");
    // Qt reports Shift+Tab as Key_Backtab, so both give the same tab and the string does not show
    // the shift.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return std::string("\t");
    case Qt::Key_Escape: return std::string("\x1b");
    case Qt::Key_Left: return std::string("\x1c");
    case Qt::Key_Right: return std::string("\x1d");
    case Qt::Key_Up: return std::string("\x1e");
    case Qt::Key_Down: return std::string("\x1f");
    case Qt::Key_Home: return std::string("\x01");
    case Qt::Key_End: return std::string("\x04");
    case Qt::Key_PageUp: return std::string("\x0b");
    case Qt::Key_PageDown: return std::string("\x0c");
    default: break;
    }
    const QString text = e.text();
    if (text.isEmpty()) return std::nullopt;
    return text.toStdString();
}

} // namespace fw
