// Quorvane: Velmarine's help viewer. It lives in Resources/Quorvane.app as `run`,
// with its pages beside it in help/.
#include <QApplication>

#include "platform/tools/quorvane/HelpWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    quorvane::HelpWindow window(QCoreApplication::applicationDirPath() + QStringLiteral("/help"));
    window.show();
    window.raise();
    window.activateWindow();
    return app.exec();
}
