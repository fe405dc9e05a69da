/*
 * Loads and saves rich text kept as a folder, with one main text and its attachments as separate
 * files. Reading parses the text and lets the parser fetch attachments through a callback; the
 * caller's document is assigned only after everything has succeeded. Writing settles the
 * attachment names first, because the text and the files must agree on them, then fills a
 * temporary folder next to the target and renames it into place. Failures return false and put a
 * message in the error string if one was passed.
 */
#include "platform/richtext/RtfdPackage.h"

#include "platform/richtext/AtomicFile.h"
#include "platform/richtext/InsideFolder.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace detail {
// Process-wide and without a lock; while it is null, writeFile skips the call.
bool (*rtfdWriteHook)(const QString&) = nullptr;
}

namespace {

const QString kText = QStringLiteral("TXT.rtf");

QString setError(QString* error, const QString& message) {
    if (error) *error = message;
    return message;
}

// Why a file of the package was not read, for the log; empty when there is nothing to say.
const char* skipReason(InsideRead r) {
    // Results without a case, a successful read among them, give null, and logSkipped then stays
    // silent.
    switch (r) {
    case InsideRead::Link: return "is a symbolic link";
    case InsideRead::Outside: return "names a place outside the package";
    case InsideRead::NotAFile: return "is no regular file";
    case InsideRead::TooLarge: return "is larger than the attachment limit";
    default: return nullptr;
    }
}

void logSkipped(const QString& package, const QString& name, InsideRead r) {
    if (const char* why = skipReason(r))
        qWarning("RTFD %s: %s %s, not read", qUtf8Printable(package), qUtf8Printable(name), why);
}

// Only used to make up a name for an attachment that has no usable one of its own.
QString extensionFor(const Attachment& a) {
    if (a.format == QLatin1String("jpeg")) return QStringLiteral("jpg");
    if (!a.format.isEmpty()) return a.format;
    return QStringLiteral("dat");
}

// File names for the attachments: their own names where possible, unique, never TXT.rtf.
std::vector<QString> attachmentNames(const Document& doc) {
    // names[i] belongs to doc.attachments[i]; WriteRTFD relies on the equal order. Names are
    // compared in lower case, so Pic.png and pic.png do not overwrite each other on a file system
    // that ignores case.
    std::vector<QString> names;
    // The main text's name is taken from the start: an attachment called txt.RTF becomes "txt
    // 2.RTF".
    QSet<QString> used{kText.toLower()};
    QHash<QString, int> next;
    for (const Attachment& a : doc.attachments) {
        // Drops any folders, so ../x/pic.png becomes pic.png and the file lands inside the
        // package.
        QString base = QFileInfo(a.fileName).fileName();
        base.remove(u'/');
        for (QChar& c : base)
            if (c.unicode() < 0x20) c = u'_';
        if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
            base = QStringLiteral("Attachment.") + extensionFor(a);
        QString name = base;
        // A dot in first place starts no extension: a second .profile becomes ".profile 2".
        const int dot = base.lastIndexOf(u'.');
        const QString stem = dot > 0 ? base.left(dot) : base;
        const QString ext = dot > 0 ? base.mid(dot) : QString();
        // Each base remembers the number it got to, so many equal names cost one step each.
        if (used.contains(name.toLower())) {
            // Numbering starts at 2: a.png three times gives a.png, "a 2.png" and "a 3.png". The
            // loop goes on past a number that another attachment already holds as its own name.
            int& n = next[base.toLower()];
            if (n < 2) n = 2;
            do name = stem + u' ' + QString::number(n++) + ext;
            while (used.contains(name.toLower()));
        }
        used.insert(name.toLower());
        names.push_back(name);
    }
    return names;
}

bool writeFile(const QString& path, const QByteArray& data, QString* error) {
    QFile f(path);
    // A short write counts as a failure, and flush hands QFile's buffer to the system here, so
    // that a full disk is noticed while it can still be reported.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size() || !f.flush()) {
        setError(error, QStringLiteral("cannot write %1: %2").arg(path, f.errorString()));
        return false;
    }
    f.close();
    if (detail::rtfdWriteHook && !detail::rtfdWriteHook(QFileInfo(path).fileName())) {
        setError(error, QStringLiteral("cannot write %1").arg(path));
        return false;
    }
    return true;
}

// Puts the finished package `fresh` at `target`; the old one goes away only
// once the new one is there.
bool replaceWith(const QString& fresh, const QString& target, QString* error) {
    // Both paths must lie on one file system, since rename cannot cross to another; WriteRTFD sees
    // to that by making the temporary folder in the target's parent.
    const QByteArray f = QFile::encodeName(fresh);
    const QByteArray t = QFile::encodeName(target);
    struct stat st;
    // lstat looks at the entry itself, so a dangling link counts as present. st is kept to tell
    // later whether a folder or a single entry has to be removed.
    if (::lstat(t.constData(), &st) != 0) {
        if (::rename(f.constData(), t.constData()) == 0) return true;
        setError(error, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
#ifdef RENAME_EXCHANGE
    // Swaps the two names in one step, so the target path is never without a package. A failure
    // here is not reported; the slower way below is tried instead.
    if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_EXCHANGE) == 0) {
        // the old package is now at `fresh`
        if (S_ISDIR(st.st_mode)) QDir(fresh).removeRecursively();
        else QFile::remove(fresh);
        return true;
    }
#endif
    // No atomic swap on this file system: move the old one aside first.
    const QString aside = fresh + QStringLiteral(".old");
    const QByteArray a = QFile::encodeName(aside);
    // From here until the next rename succeeds, nothing stands at the target path.
    if (::rename(t.constData(), a.constData()) != 0) {
        setError(error, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (::rename(f.constData(), t.constData()) != 0) {
        // The message is made before the old package is moved back, because that rename may change
        // errno.
        setError(error, QString::fromLocal8Bit(std::strerror(errno)));
        ::rename(a.constData(), t.constData());
        return false;
    }
    if (S_ISDIR(st.st_mode)) QDir(aside).removeRecursively();
    else QFile::remove(aside);
    return true;
}

} // namespace

bool ReadRTFD(const QString& path, Document& out, QString* error) {
    QFileInfo info(path);
    if (!info.isDir()) {
        setError(error, QStringLiteral("%1 is not an RTFD package").arg(path));
        return false;
    }
    QByteArray rtf;
    // The main text is read without a size limit, unlike the attachments.
    const InsideRead text = ReadFileInPackage(path, kText, rtf, std::numeric_limits<qint64>::max());
    if (text != InsideRead::Read) {
        logSkipped(path, kText, text);
        setError(error, QStringLiteral("%1 has no readable TXT.rtf").arg(path));
        return false;
    }
    RtfReader reader(rtf);
    // The loader below captures this list, the cache and path by reference, so they must outlive
    // the call of reader.read.
    QStringList leftOut;
    // A file the text names many times is read once; the attachments share its bytes.
    QHash<QString, std::pair<bool, QByteArray>> read;
    // Misses are cached as well as hits, so a name that occurs a hundred times in the text is
    // logged, and listed as left out, just once.
    reader.setAttachmentLoader([&](const QString& name, bool& found) -> QByteArray {
        auto known = read.constFind(name);
        if (known != read.constEnd()) {
            found = known->first;
            return known->second;
        }
        QByteArray data;
        const InsideRead r = ReadFileInPackage(path, name, data);
        // Tells an empty file, found but without bytes, from one that could not be read.
        found = r == InsideRead::Read;
        logSkipped(path, name, r);
        // The shift turns bytes into whole megabytes. The name is filled in last, so a %1 inside
        // it is not taken for a placeholder.
        if (r == InsideRead::TooLarge)
            leftOut << QStringLiteral("%1 MB を超える添付ファイル「%2」は読み込みませんでした。")
                           .arg(kMaxAttachmentBytes >> 20)
                           .arg(name);
        read.insert(name, {found, data});
        return data;
    });
    Document doc;
    if (!reader.read(doc)) {
        setError(error, reader.errorString());
        return false;
    }
    doc.leftOut << leftOut;
    out = std::move(doc);
    return true;
}

bool WriteRTFD(const Document& doc, const QString& path, QString* error) {
    // A link is followed, as for files: the link stays and the package it names is replaced.
    const QFileInfo given(path);
    // canonicalFilePath is empty for a link that leads nowhere; the target is then the given path
    // itself.
    const QString linked = given.isSymLink() ? given.canonicalFilePath() : QString();
    QFileInfo target(linked.isEmpty() ? path : linked);
    const QString parent = target.absolutePath();
    if (!QFileInfo(parent).isDir()) {
        setError(error, QStringLiteral("folder %1 does not exist").arg(parent));
        return false;
    }
    // A package (or file) the user may not write is kept, though the folder would let it be swapped.
    const QByteArray native = QFile::encodeName(target.absoluteFilePath());
    struct stat st;
    // Renaming needs write permission on the parent folder only, so the target's own permission
    // has to be asked for. A target that does not exist yet passes, and only EACCES counts as
    // read-only; other errors are left to the steps below.
    if (::stat(native.constData(), &st) == 0 && ::faccessat(AT_FDCWD, native.constData(), W_OK, AT_EACCESS) != 0 &&
        errno == EACCES) {
        setError(error, QStringLiteral("%1 is read-only").arg(path));
        return false;
    }
    // Each early return from here on lets tmp delete its folder, with the old package still in
    // place.
    QTemporaryDir tmp(parent + u'/' + TemporaryPackagePrefix(target.fileName()) + QStringLiteral("XXXXXX"));
    if (!tmp.isValid()) {
        setError(error, QStringLiteral("cannot make a folder beside %1: %2").arg(path, tmp.errorString()));
        return false;
    }
    RemoveStaleTemporaries(target.absoluteFilePath(), tmp.path());
    const std::vector<QString> names = attachmentNames(doc);
    RtfWriter w(doc);
    w.setAttachments(RtfWriter::Attachments::Package, names);
    if (!writeFile(tmp.filePath(kText), w.write(), error)) return false;
    for (size_t i = 0; i < doc.attachments.size(); ++i) {
        if (doc.attachments[i].data.isEmpty()) continue;   // a missing file stays missing
        if (!writeFile(tmp.filePath(names[i]), doc.attachments[i].data, error)) return false;
    }
    // QTemporaryDir makes its folder for the owner alone. It is opened to other readers before the
    // rename, so the package appears with its final permissions.
    QFile::setPermissions(tmp.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::ExeOther);
    if (!replaceWith(tmp.path(), target.absoluteFilePath(), error)) return false;
    // Only after success: until then the destructor has to clear the unfinished folder away.
    tmp.setAutoRemove(false);
    return true;
}

bool ReadDocumentFile(const QString& path, Document& out, QString* error) {
    QFileInfo info(path);
    // Any folder is taken as a package; one without a main text fails inside ReadRTFD.
    if (info.isDir()) return ReadRTFD(path, out, error);
    if (!info.isFile()) {
        setError(error, QStringLiteral("%1 does not exist").arg(path));
        return false;
    }
    QByteArray data;
    if (!ReadWholeFile(path, data, error)) return false;
    Document doc;
    if (!ReadRTF(data, doc, error)) {
        // Replaces whatever message ReadRTF set with one that names the path, whereas the error
        // from ReadWholeFile is passed on as it is.
        setError(error, QStringLiteral("%1 is not an RTF file").arg(path));
        return false;
    }
    out = std::move(doc);
    return true;
}

} // namespace rt
