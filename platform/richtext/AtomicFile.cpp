#include "platform/richtext/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace {

bool fail(QString* error, const QString& what, int err) {
    if (error) *error = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(err));
    return false;
}

bool ownedByMe(const QByteArray& path, bool folder) {
    struct stat st;
    if (::lstat(path.constData(), &st) != 0 || st.st_uid != ::geteuid()) return false;
    return folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
}

bool randomPart(QStringView s) {
    if (s.size() != 6) return false;
    for (QChar c : s)
        if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) return false;
    return true;
}

} // namespace

void RemoveStaleTemporaries(const QString& target, const QString& keep) {
    const QFileInfo info(target);
    QDir folder = info.absoluteDir();
    const QString file = u'.' + info.fileName() + u'.';
    const QString package = u'.' + info.fileName() + QStringLiteral(".new-");
    // No name filter: the name may hold the filter's own wildcard characters.
    const QStringList entries = folder.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (!entry.startsWith(file)) continue;
        const QString path = folder.filePath(entry);
        if (path == keep) continue;
        const QByteArray native = QFile::encodeName(path);
        QStringView rest = QStringView(entry).mid(file.size());
        if (randomPart(rest)) {
            if (ownedByMe(native, false)) QFile::remove(path);
        } else if (entry.startsWith(package)) {
            // a package's new folder, or the old one moved aside
            rest = QStringView(entry).mid(package.size());
            if (rest.endsWith(u".old")) rest.chop(4);
            if (!randomPart(rest)) continue;
            if (ownedByMe(native, true)) QDir(path).removeRecursively();
            else if (ownedByMe(native, false)) QFile::remove(path);
        }
    }
}

bool WriteFileAtomically(const QString& path, QByteArrayView data, QString* error) {
    // The file a link points at is the one replaced, so the link stays.
    QString target = QFileInfo(path).absoluteFilePath();
    if (QFileInfo(target).isSymLink()) {
        const QString resolved = QFileInfo(target).canonicalFilePath();
        if (!resolved.isEmpty()) target = resolved;
    }
    const QFileInfo info(target);
    QByteArray temp = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail(error, QStringLiteral("cannot create a file beside %1").arg(target), errno);
    RemoveStaleTemporaries(target, QFile::decodeName(temp));

    // Replacing a file keeps its permissions; a new file gets the usual ones.
    mode_t mode;
    struct stat st;
    if (::stat(QFile::encodeName(target).constData(), &st) == 0 && S_ISREG(st.st_mode)) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    int err = 0;
    const char* p = data.data();
    qsizetype left = data.size();
    while (left > 0 && !err) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) err = errno;
        else {
            p += n;
            left -= n;
        }
    }
    if (!err && ::fchmod(fd, mode) != 0) err = errno;
    if (!err && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && ::rename(temp.constData(), QFile::encodeName(target).constData()) != 0) err = errno;
    if (err) {
        ::unlink(temp.constData());
        return fail(error, QStringLiteral("cannot write %1").arg(target), err);
    }
    return true;
}

bool ReadWholeFile(const QString& path, QByteArray& out, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = f.errorString();
        return false;
    }
    out = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (error) *error = f.errorString();
        return false;
    }
    return true;
}

} // namespace rt
