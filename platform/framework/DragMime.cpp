/*
 * Translates between Qt mime data and drag items in both directions, as file URLs and text; URLs
 * that aren't local files are dropped on the way in.
 */
#include "platform/framework/DragMime.h"

#include <QList>
#include <QUrl>

namespace fw {

DragItem DragItemFromMime(const QMimeData& mime) {
    std::vector<FolderItemPtr> files;
    for (const QUrl& u : mime.urls())
        if (u.isLocalFile()) files.push_back(FolderItem::FromPath(u.toLocalFile().toStdString()));
    return DragItem(std::move(files), mime.hasText() ? mime.text().toStdString() : std::string());
}

bool MimeHasFiles(const QMimeData& mime) {
    for (const QUrl& u : mime.urls())
        if (u.isLocalFile()) return true;
    return false;
}

void FillMime(QMimeData& mime, const DragItem& item) {
    QList<QUrl> urls;
    // Null entries are skipped, so a list of nulls alone sets no URLs.
    for (auto& f : item.Files())
        if (f) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(f->NativePath())));
    if (!urls.isEmpty()) mime.setUrls(urls);
    if (item.TextAvailable()) mime.setText(QString::fromStdString(item.Text()));
}

} // namespace fw
