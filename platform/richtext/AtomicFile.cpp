/*
 * Replaces files so that a reader finds the old contents or the new, not a part of either. The
 * data goes into a temporary file in the target's own folder; Commit() sets its permissions,
 * syncs, closes and renames it over the target, and the destructor removes it if Commit() was not
 * called. Temporaries are known by a prefix built from the target's name, and a writer that has
 * opened its file uses the prefixes to clear leftovers of earlier saves, sparing its own. The
 * first error stays in errno_ and stops later writes and the rename, so callers may write freely
 * and check only Commit().
 */
#include "platform/richtext/AtomicFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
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

// lstat does not follow links, so a symbolic link counts as neither folder nor file here and is
// left in place.
bool ownedByMe(const QByteArray& path, bool folder) {
    struct stat st;
    if (::lstat(path.constData(), &st) != 0 || st.st_uid != ::geteuid()) return false;
    return folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
}

// Tells a temporary from another name with the same start: exactly six letters or digits, the form
// mkostemp gives its XXXXXX.
bool randomPart(QStringView s) {
    if (s.size() != 6) return false;
    for (QChar c : s)
        if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) return false;
    return true;
}

} // namespace

namespace {

// ".NAME<mark>", or for a name too long to take the mark and what follows it within the file
// system's limit on a name, NAME cut and a digest of the whole name in its place.
QString prefixFor(const QString& fileName, const char* mark) {
    constexpr int kNameMax = 255;
    constexpr int kAfter = 6 + 4;   // the random part and ".old"
    const QByteArray tail = QByteArray(mark);
    QString prefix = u'.' + fileName + QString::fromLatin1(tail);
    // The limit counts encoded bytes, not characters. The save mark takes 17, so with the dot and
    // the 10 kept free, names up to 227 bytes stay whole (1 + 227 + 17 + 10 = 255).
    if (QFile::encodeName(prefix).size() + kAfter <= kNameMax) return prefix;
    const QString digest = u'~' + QString::fromLatin1(QCryptographicHash::hash(QFile::encodeName(fileName),
                                                                                QCryptographicHash::Sha1)
                                                            .toHex()
                                                            .left(16));
    QString cut = fileName;
    // With the 17 bytes of "~" and digest, at most 210 bytes of the name remain beside the save
    // mark. A surrogate pair is dropped whole, since half of one cannot be encoded.
    while (!cut.isEmpty() &&
           QFile::encodeName(u'.' + cut + digest).size() + tail.size() + kAfter > kNameMax)
        cut.chop(cut.size() >= 2 && cut.at(cut.size() - 1).isLowSurrogate() ? 2 : 1);
    return u'.' + cut + digest + QString::fromLatin1(tail);
}

} // namespace

QString TemporaryFilePrefix(const QString& fileName) { return prefixFor(fileName, kTemporaryFileMark); }

QString TemporaryPackagePrefix(const QString& fileName) { return prefixFor(fileName, kTemporaryPackageMark); }

void RemoveStaleTemporaries(const QString& target, const QString& keep) {
    const QFileInfo info(target);
    QDir folder = info.absoluteDir();
    const QString file = TemporaryFilePrefix(info.fileName());
    const QString package = TemporaryPackagePrefix(info.fileName());
    // No name filter: the name may hold the filter's own wildcard characters.
    const QStringList entries = folder.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        const QString path = folder.filePath(entry);
        // The comparison is of text, so keep has to be spelled as the absolute folder followed by
        // the entry's name.
        if (path == keep) continue;
        const QByteArray native = QFile::encodeName(path);
        if (entry.startsWith(file)) {
            if (randomPart(QStringView(entry).mid(file.size())) && ownedByMe(native, false)) QFile::remove(path);
        } else if (entry.startsWith(package)) {
            // a package's new folder, or the old one moved aside
            QStringView rest = QStringView(entry).mid(package.size());
            // "Ab3xY9.old" becomes "Ab3xY9", so the folder moved aside passes the same
            // six-character test as the new one.
            if (rest.endsWith(u".old")) rest.chop(4);
            if (!randomPart(rest)) continue;
            if (ownedByMe(native, true)) QDir(path).removeRecursively();
            else if (ownedByMe(native, false)) QFile::remove(path);
        }
    }
}

AtomicWriter::AtomicWriter(const std::string& nativePath, int mode) : target_(nativePath) {
    struct stat st;
    // A rename over a link would replace the link itself, so the file it leads to becomes the
    // target.
    if (::lstat(target_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char real[PATH_MAX];
        if (::realpath(target_.c_str(), real)) target_ = real;
    }
    // A file the user may not write is kept, though the folder would let a rename replace it.
    if (::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES) {
        // fd_ is still -1, so IsOpen() is false, Write() does nothing and Commit() fails, with the
        // reason in Error().
        errno_ = EACCES;
        return;
    }
    const size_t slash = target_.rfind('/');
    // "/a/b.txt" gives "/a", "/b.txt" gives "/", and a bare "b.txt" gives ".". Staying in the
    // target's folder keeps the later rename within one directory.
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target_.substr(0, slash);
    const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    std::string temp = folder + "/" +
                       QFile::encodeName(TemporaryFilePrefix(QFile::decodeName(QByteArray::fromStdString(name))))
                           .toStdString() +
                       "XXXXXX";
    // mkostemp overwrites the X's in temp with the name it chose, so temp_ can be set only
    // afterwards.
    fd_ = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd_ < 0) {
        errno_ = errno;
        return;
    }
    temp_ = temp;
    RemoveStaleTemporaries(QFile::decodeName(QByteArray::fromStdString(target_)),
                           QFile::decodeName(QByteArray::fromStdString(temp_)));
    if (mode != 0) {
        mode_ = mode;
    } else if (::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        // Replacing a file keeps its permissions; a new file gets the usual ones.
        mode_ = int(st.st_mode & 07777);
    } else {
        // The mask can be read only by setting it, so it is put back at once. With a mask of 022 a
        // new file gets 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode_ = int(0666 & ~mask);
    }
}

AtomicWriter::~AtomicWriter() {
    // Commit() sets fd_ to -1 and deals with the temporary itself, so this runs only for a writer
    // that was abandoned.
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temp_.c_str());
    }
}

// One call may take only part of the data: if 4 of 10 bytes are written, the loop goes on with the
// 6 that follow. An interrupted call is repeated.
void AtomicWriter::Write(const char* data, std::size_t size) {
    if (fd_ < 0 || errno_) return;
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            errno_ = errno;
            return;
        }
        data += n;
        size -= size_t(n);
    }
}

// Works once: fd_ is given up at the start, so a second call returns false. The descriptor is
// closed even after an error, and the first error is the one reported.
bool AtomicWriter::Commit() {
    if (fd_ < 0) return false;
    const int fd = fd_;
    fd_ = -1;
    int err = errno_;
    if (!err && ::fchmod(fd, mode_t(mode_)) != 0) err = errno;
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // a file with missing contents.
    if (!err && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && ::rename(temp_.c_str(), target_.c_str()) != 0) err = errno;
    if (err) {
        ::unlink(temp_.c_str());
        errno_ = err;
        return false;
    }
    // Make the rename itself durable.
    const size_t slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target_.substr(0, slash);
    // The target is already replaced by now, so a failure to open or sync the folder does not turn
    // the result into false.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool WriteFileAtomically(const QString& path, QByteArrayView data, QString* error) {
    AtomicWriter writer(QFile::encodeName(QFileInfo(path).absoluteFilePath()).toStdString());
    const QString target = QFile::decodeName(QByteArray::fromStdString(writer.Target()));
    if (!writer.IsOpen()) return fail(error, QStringLiteral("cannot create a file beside %1").arg(target), writer.Error());
    writer.Write(data.data(), size_t(data.size()));
    if (!writer.Commit()) return fail(error, QStringLiteral("cannot write %1").arg(target), writer.Error());
    return true;
}

bool ReadWholeFile(const QString& path, QByteArray& out, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = f.errorString();
        return false;
    }
    out = f.readAll();
    // readAll() has no failure value of its own, so the error state is checked after it; out may
    // then hold only part of the file.
    if (f.error() != QFileDevice::NoError) {
        if (error) *error = f.errorString();
        return false;
    }
    return true;
}

} // namespace rt
