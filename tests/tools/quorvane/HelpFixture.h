#pragma once
// What the viewer tests share: a help folder of small pages in a temporary folder,
// and the paths of the real pages and of the built bundle.
#include <QString>
#include <string>

#include "tests/support/TempDir.h"

namespace qvtest {

// A page with a title and a body, as the help pages are written.
std::string Page(const std::string& title, const std::string& body);

// index.html links to b.html then a.html; c.html is linked from nowhere.
class SmallHelp {
public:
    SmallHelp();
    QString folder() const { return QString::fromStdString(dir.path()); }
    vmtest::TempDir dir;
};

QString SourcePages();    // resources/help in the source tree
QString BundleApp();      // Resources/Quorvane.app of the build
QString ReadText(const QString& path);

} // namespace qvtest
