#include "platform/framework/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

#include "platform/framework/Services.h"
#include "platform/framework/WindowPlacement.h"

namespace fw {

void MsgBox(const std::string& text) {
    if (auto& box = services().msgBox) {
        box(text);
        return;
    }
    // Without a screen nobody could answer the box, so the text goes to standard error.
    const QString platform = QGuiApplication::platformName();
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || platform == QLatin1String("offscreen") ||
        platform == QLatin1String("minimal")) {
        std::fprintf(stderr, "%s\n", text.c_str());
        return;
    }
    // On the window the user works in, not in the middle of the screen.
    QMessageBox box(QMessageBox::Information, QGuiApplication::applicationDisplayName(), QString::fromStdString(text),
                    QMessageBox::Ok, PlacementAnchor());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace fw
