/*
 * Saves a picture of a window as a PNG in the artifacts folder, which it creates; a null window
 * gives an empty path.
 */
#include "tests/support/Screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace vmtest {

std::string SaveScreenshot(QWidget* window, const std::string& name) {
    if (!window) return {};
    QDir().mkpath(VM_ARTIFACTS_DIR);
    const QString path = QString(VM_ARTIFACTS_DIR) + "/" + QString::fromStdString(name) + ".png";
    return window->grab().save(path, "PNG") ? path.toStdString() : std::string();
}

} // namespace vmtest
