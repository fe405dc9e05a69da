#include "platform/framework/SelectColor.h"

#include <QApplication>
#include <QColorDialog>

#include "platform/framework/ControlStyle.h"

namespace fw {

namespace {
std::function<std::optional<Color>(Color, const std::string&)>& answerer() {
    static std::function<std::optional<Color>(Color, const std::string&)> a;
    return a;
}
} // namespace

void SetSelectColorAnswererForTesting(std::function<std::optional<Color>(Color, const std::string&)> a) {
    answerer() = std::move(a);
}

bool SelectColor(Color& c, const std::string& prompt) {
    std::optional<Color> chosen;
    if (auto& a = answerer()) {
        chosen = a(c, prompt);
    } else {
        const QColor q = QColorDialog::getColor(ToQColor(c), QApplication::activeWindow(), QString::fromStdString(prompt));
        if (q.isValid()) chosen = FromQColor(q);
    }
    if (!chosen) return false;
    c = *chosen;
    return true;
}

} // namespace fw
