#include "platform/tools/quorvane/LinkTarget.h"

#include <QDir>
#include <QFileInfo>

namespace quorvane {

namespace {

bool isPageFile(const QFileInfo& info) {
    const QString suffix = info.suffix().toLower();
    return suffix == QLatin1String("html") || suffix == QLatin1String("htm");
}

} // namespace

LinkTarget LinkTarget::For(const QUrl& link, const QUrl& current, const QString& folder) {
    if (!link.isValid() || link.isEmpty()) return {};
    const QString scheme = link.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto")) {
        // Only addresses that name something: "http:" alone would start an empty browser.
        if (scheme == QLatin1String("mailto") ? link.path().isEmpty() : link.host().isEmpty()) return {};
        return {Kind::External, link};
    }
    if (!scheme.isEmpty() && scheme != QLatin1String("file")) return {};

    const QUrl resolved = current.resolved(link);
    if (!resolved.isLocalFile()) return {};
    const QString root = QDir(folder).canonicalPath();
    if (root.isEmpty()) return {Kind::Missing, resolved};

    const QFileInfo target(resolved.toLocalFile());
    // A name inside the folder, judged before any file is looked at so that a
    // missing page and a path out of the folder are told apart.
    const QString wanted = QDir::cleanPath(target.absoluteFilePath());
    const QString lexicalRoot = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!wanted.startsWith(lexicalRoot + QLatin1Char('/')) && !wanted.startsWith(root + QLatin1Char('/'))) return {};
    if (!isPageFile(target)) return {};
    if (!target.exists()) return {Kind::Missing, resolved};
    // A link that leads out of the folder through a symbolic link is refused as well.
    if (!target.canonicalFilePath().startsWith(root + QLatin1Char('/'))) return {};

    QUrl page = QUrl::fromLocalFile(target.canonicalFilePath());
    page.setFragment(resolved.fragment());
    return {Kind::Page, page};
}

} // namespace quorvane
