#pragma once
// Reading the files a document brings along (the attachments of a package, the pictures
// beside an HTML page) so that only files really inside the document's folder are read.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace rt {

// Larger attachments are not read: one file may not take the memory of the whole program.
inline constexpr qint64 kMaxAttachmentBytes = qint64(256) << 20;

enum class InsideRead {
    Read,       // `out` holds the file
    Missing,    // no such file, or it cannot be opened
    Link,       // a symbolic link on the way (packages) or pointing out of the folder (pages)
    Outside,    // an absolute name, or one that climbs out with ".."
    NotAFile,   // a folder, a device, a pipe
    TooLarge,   // over the limit; nothing read
};

// Reads `relative` below `folder` when every step is a real folder and the end a regular
// file of at most `limit` bytes; no symbolic link is followed.
InsideRead ReadFileInPackage(const QString& folder, const QString& relative, QByteArray& out,
                             qint64 limit = kMaxAttachmentBytes);

// Reads `relative` below `folder`: links are followed only as long as the file they end at
// is still inside `folder` (its real path checked), then as ReadFileInPackage.
InsideRead ReadFileBelow(const QString& folder, const QString& relative, QByteArray& out,
                         qint64 limit = kMaxAttachmentBytes);

} // namespace rt
