/*
 * Reads a file named relative to a folder, up to a size limit, and says why when it cannot. Both
 * entry points first put the name through stepsOf, which turns down names that lead out of the
 * folder, and end in readOpen, which reads from the open descriptor. They differ over symbolic
 * links: ReadFileInPackage opens one step at a time and accepts none below the folder, while
 * ReadFileBelow resolves them and accepts a target that still lies under the folder.
 */
#include "platform/richtext/InsideFolder.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace {

// Owns a descriptor and closes it on leaving the scope, so the early returns leak none. Copying is
// off because two owners would close the same number twice.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { if (fd_ >= 0) ::close(fd_); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    void reset(int fd) { if (fd_ >= 0) ::close(fd_); fd_ = fd; }
    int get() const { return fd_; }
private:
    int fd_;
};

// The steps of a relative name, or false when it is absolute or climbs out.
bool stepsOf(const QString& relative, QStringList& steps) {
    // A null character would end the name early once it is passed on as a C string, so the name
    // opened would not be the one checked.
    if (relative.isEmpty() || relative.startsWith(u'/') || relative.contains(QChar(0))) return false;
    // Resolves the dots in the text alone: "a/../b" becomes "b", and "a/../../b" becomes "../b"
    // and is refused below.
    const QString clean = QDir::cleanPath(relative);
    if (clean == QLatin1String("..") || clean.startsWith(QLatin1String("../")) || clean == QLatin1String("."))
        return false;
    steps = clean.split(u'/', Qt::SkipEmptyParts);
    return !steps.isEmpty();
}

// Why opening `name` in dirFd failed; a link is told as such whatever error the open gave.
InsideRead failure(int err, int dirFd = AT_FDCWD, const char* name = nullptr) {
    // Looks at the name itself, since the error alone may not tell: opening a link with
    // O_DIRECTORY and O_NOFOLLOW can give ENOTDIR, which would otherwise read as NotAFile.
    struct stat st;
    if (name && ::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) return InsideRead::Link;
    if (err == ELOOP || err == EMLINK) return InsideRead::Link;
    if (err == ENOTDIR || err == EISDIR) return InsideRead::NotAFile;
    return InsideRead::Missing;
}

// Reads the regular file open at fd.
InsideRead readOpen(int fd, QByteArray& out, qint64 limit) {
    // Asks the open descriptor, not the path, so the type and size belong to the very file that is
    // read.
    struct stat st;
    if (::fstat(fd, &st) != 0) return InsideRead::Missing;
    if (!S_ISREG(st.st_mode)) return InsideRead::NotAFile;
    if (st.st_size > limit) return InsideRead::TooLarge;
    QByteArray data;
    data.resize(qsizetype(st.st_size));
    qsizetype have = 0;
    while (true) {
        if (have == data.size()) {
            // The file may have grown since fstat: read on, within the limit.
            if (data.size() >= limit) {
                // The buffer is full at the limit. One more byte tells a file of exactly limit
                // bytes, which is accepted, from a longer one.
                char probe;
                if (::read(fd, &probe, 1) > 0) return InsideRead::TooLarge;
                break;
            }
            data.resize(std::min<qsizetype>(qsizetype(limit), data.size() + 65536));
        }
        const ssize_t n = ::read(fd, data.data() + have, size_t(data.size() - have));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return InsideRead::Missing;
        if (n == 0) break;
        have += n;
    }
    // The buffer may be larger than what was read, after growing or if the file shrank.
    data.truncate(have);
    out = std::move(data);
    return InsideRead::Read;
}

} // namespace

InsideRead ReadFileInPackage(const QString& folder, const QString& relative, QByteArray& out, qint64 limit) {
    QStringList steps;
    if (!stepsOf(relative, steps)) return InsideRead::Outside;
    Fd dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return InsideRead::Missing;
    for (qsizetype i = 0; i + 1 < steps.size(); ++i) {
        const QByteArray step = QFile::encodeName(steps[i]);
        const int next = ::openat(dir.get(), step.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) return failure(errno, dir.get(), step.constData());
        // The next folder was opened through the old descriptor, so that one is closed only now.
        dir.reset(next);
    }
    // Not blocking: a pipe in the package must not stop the reader.
    const QByteArray last = QFile::encodeName(steps.last());
    Fd file(::openat(dir.get(), last.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) return failure(errno, dir.get(), last.constData());
    return readOpen(file.get(), out, limit);
}

InsideRead ReadFileBelow(const QString& folder, const QString& relative, QByteArray& out, qint64 limit) {
    QStringList steps;
    if (!stepsOf(relative, steps)) return InsideRead::Outside;
    char realFolder[PATH_MAX];
    if (!::realpath(QFile::encodeName(folder).constData(), realFolder)) return InsideRead::Missing;
    const QByteArray candidate = QByteArray(realFolder) + '/' + QFile::encodeName(steps.join(u'/'));
    char realFile[PATH_MAX];
    if (!::realpath(candidate.constData(), realFile)) return failure(errno);
    QByteArray root(realFolder);
    // The slash keeps a sibling out: without it "/a/bc/x" would pass as lying below "/a/b".
    if (!root.endsWith('/')) root += '/';
    if (!QByteArray(realFile).startsWith(root)) return InsideRead::Link;
    // realpath has resolved the links, so a link found here as the last step was put there since,
    // and O_NOFOLLOW refuses it.
    Fd file(::open(realFile, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) return failure(errno);
    return readOpen(file.get(), out, limit);
}

} // namespace rt
