/*
 * Asks for a colour through the selectColor service or, when that is empty, through Qt's dialog,
 * and writes c only after a choice.
 */
#include "platform/framework/SelectColor.h"

#include <QApplication>
#include <QColorDialog>

#include <optional>

#include "platform/framework/ControlStyle.h"
#include "platform/framework/Services.h"

namespace fw {

bool SelectColor(Color& c, const std::string& prompt) {
    std::optional<Color> chosen;
    if (auto& a = services().selectColor) {
        chosen = a(c, prompt);
    } else {
        const QColor q = QColorDialog::getColor(ToQColor(c), QApplication::activeWindow(), QString::fromStdString(prompt));
        // getColor reports a cancelled dialog as an invalid colour.
        if (q.isValid()) chosen = FromQColor(q);
    }
    if (!chosen) return false;
    c = *chosen;
    return true;
}

} // namespace fw
