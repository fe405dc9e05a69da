#pragma once
// Where a link in a help page leads: another page of the help folder, a web or mail
// address for the desktop to open, or nowhere. Pages never reach outside the folder.
#include <QString>
#include <QUrl>

namespace quorvane {

struct LinkTarget {
    enum class Kind { Page, External, Missing, Refused };
    Kind kind = Kind::Refused;
    QUrl url;   // Page: the file URL, fragment kept; External: the link itself

    // `current` is the file URL of the page holding the link; `folder` the help folder.
    static LinkTarget For(const QUrl& link, const QUrl& current, const QString& folder);
};

} // namespace quorvane
