/*
 * Implements file and folder references over POSIX calls and std::filesystem. An item holds just a
 * normalised path, so each query asks the disk anew and its answer may be outdated by the next
 * call. Moves, renames and trashing funnel into renameNoReplace, which returns an errno that the
 * public methods turn into an IOException through fail. The item itself keeps its path: MoveInto
 * and RenameTo hand back a new item for the new place.
 */
#include "platform/framework/FolderItem.h"

#include <QProcess>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/framework/Exceptions.h"
#include "platform/framework/KnownFolder.h"
#include "platform/framework/Services.h"

namespace fs = std::filesystem;

namespace fw {

namespace {

// Relative paths are resolved once, so a later change of the working directory doesn't shift the
// item. Normalising is purely lexical: "/a/link/../b" becomes "/a/b" even if link leads elsewhere.
// Trailing slashes go because Name and Parent cut at the last slash.
std::string normalise(std::string path) {
    if (path.empty()) return path;
    fs::path p(path);
    if (p.is_relative()) {
        std::error_code ec;
        p = fs::absolute(p, ec);
    }
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::string joined(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// lstat doesn't follow links, so a dangling link still exists here: it can be moved or removed,
// and it counts as a clash at a destination.
bool entryExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Keeps a name to one path component: a slash or ".." would point into another folder, and system
// calls would cut the path at a zero byte.
bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

[[noreturn]] void fail(const std::string& what, const std::string& path, int err) {
    throw IOException(what + " \"" + path + "\": " + std::strerror(err), err);
}

// Moves without ever replacing what is at the destination.
int renameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    // The kernel checks and moves in one step, so nothing can appear at the destination in
    // between.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These errors lead to the fallback below. Others, such as EEXIST or EXDEV, are returned as
    // the answer, and MoveToTrash and trashInto act on those two.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
#endif
    // Filesystems without the flag: a file can be linked (which fails on a clash)
    // and then unlinked; a folder can only be checked first.
    struct stat st;
    if (::lstat(from.c_str(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) {
        if (::link(from.c_str(), to.c_str()) == 0) {
            ::unlink(from.c_str());
            return 0;
        }
        // These errors suggest that hard links aren't available here, so the file takes the same
        // check and rename as a folder.
        if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP) return errno;
    }
    if (entryExists(to)) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// "name", "name 2", "name 3", ... keeping the extension at the end.
std::string variantName(const std::string& name, int n) {
    if (n <= 1) return name;
    size_t dot = name.rfind('.');
    // A leading dot doesn't start an extension: ".profile" gives ".profile 2", while "a.tar.gz"
    // gives "a.tar 2.gz".
    if (dot == std::string::npos || dot == 0) return name + " " + std::to_string(n);
    return name.substr(0, dot) + " " + std::to_string(n) + name.substr(dot);
}

// Creates the missing folders of an absolute path, each only for us (mode 0700); false with
// errno set when one cannot be made or is not a folder. Nothing relative is ever created.
bool makeOwnFolders(const std::string& path) {
    if (path.empty() || path[0] != '/') {
        errno = EINVAL;
        return false;
    }
    std::string sofar;
    // Goes from the top down: "/a/b" tries "/a", then "/a/b".
    for (const auto& part : fs::path(path).relative_path()) {
        sofar += "/" + part.string();
        if (::mkdir(sofar.c_str(), 0700) == 0) continue;
        if (errno != EEXIST) return false;
        struct stat st;
        // mkdir reports EEXIST for files too, so the type is checked. stat follows links, so a
        // link to a folder is accepted.
        if (::stat(sofar.c_str(), &st) != 0) return false;
        if (!S_ISDIR(st.st_mode)) {
            errno = ENOTDIR;
            return false;
        }
    }
    return true;
}

std::string percentEncoded(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Works byte by byte: a space becomes %20 and a UTF-8 "é" becomes %C3%A9. The unsigned type
    // keeps the table index within 0 to 15 and isalnum's argument from being negative.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string deletionDate() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// A volume's Trash of this user: made for us alone, and used only when it is a folder of
// ours and no link, since anyone may make names at the top of a shared volume.
bool isOwnTrash(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st;
    // lstat reports a link as a link, so it fails the folder test. The mask refuses any permission
    // for group or others: 0700 passes, 0755 doesn't.
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

// The highest folder above path on the same volume.
std::string volumeTop(const std::string& path) {
    struct stat st;
    fs::path at = fs::path(path).parent_path();
    if (::stat(at.c_str(), &st) != 0) return {};
    const dev_t device = st.st_dev;
    // Climbs while the parent has the same device number. With a volume mounted at /mnt/usb,
    // "/mnt/usb/a/b.txt" starts at "/mnt/usb/a" and stops at "/mnt/usb". The root is its own
    // parent, so the comparison is what ends the loop there.
    while (at.has_parent_path() && at != at.parent_path()) {
        fs::path up = at.parent_path();
        if (::stat(up.c_str(), &st) != 0 || st.st_dev != device) break;
        at = up;
    }
    return at.string();
}

// A freedesktop Trash at root: the item goes to root/files under a free name, with its
// record in root/info. 0 or the errno of what failed; on failure the item stays.
int trashInto(const std::string& root, const std::string& path, const std::string& name) {
    const std::string files = joined(root, "files"), info = joined(root, "info");
    if (!makeOwnFolders(files) || !makeOwnFolders(info)) return errno;
    const std::string record = "[Trash Info]\nPath=" + percentEncoded(path) + "\nDeletionDate=" + deletionDate() + "\n";
    // Tries "a.txt", "a 2.txt" and so on until the name is free in both folders; the bound turns
    // endless clashes into EEXIST.
    for (int n = 1; n < 10000; ++n) {
        const std::string free = variantName(name, n);
        const std::string infoPath = joined(info, free + ".trashinfo");
        // The record is made first and exclusively: it reserves the name.
        int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return errno;
        }
        const bool written = ::write(fd, record.data(), record.size()) == ssize_t(record.size());
        // Saved before close and unlink can change it. A short write may leave it 0, so EIO then
        // stands in, as 0 would mean success to the caller.
        const int writeErr = errno;
        ::close(fd);
        if (!written) {
            ::unlink(infoPath.c_str());
            return writeErr ? writeErr : EIO;
        }
        const int err = renameNoReplace(path, joined(files, free));
        if (err == 0) return 0;
        ::unlink(infoPath.c_str());
        // files can hold an item whose record is gone. Then the new record is withdrawn and the
        // next number tried; other errors end the search.
        if (err != EEXIST) return err;
    }
    return EEXIST;
}

} // namespace

FolderItem::FolderItem(std::string nativePath) : path_(normalise(std::move(nativePath))) {}

FolderItemPtr FolderItem::FromPath(const std::string& nativePath) {
    // The constructor would accept an empty path and give an item that doesn't exist; here the
    // caller gets null instead.
    if (nativePath.empty()) return nullptr;
    return std::make_shared<FolderItem>(nativePath);
}

std::string FolderItem::Name() const {
    if (path_ == "/") return "/";
    size_t slash = path_.rfind('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

bool FolderItem::Exists() const { return !path_.empty() && entryExists(path_); }

bool FolderItem::IsFolder() const {
    struct stat st;
    // stat follows links, so a link to a folder counts as a folder, though Exists looks at the
    // link itself.
    return ::stat(path_.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FolderItem::IsReadable() const { return ::access(path_.c_str(), R_OK) == 0; }
bool FolderItem::IsWriteable() const { return ::access(path_.c_str(), W_OK) == 0; }

int64_t FolderItem::Length() const {
    struct stat st;
    // A result of 0 doesn't tell an empty file from a folder or a missing item.
    if (::stat(path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return int64_t(st.st_size);
}

FolderItemPtr FolderItem::Parent() const {
    if (path_.empty() || path_ == "/") return nullptr;
    size_t slash = path_.rfind('/');
    if (slash == std::string::npos) return nullptr;
    // For "/a" the slash is at 0, and cutting there would leave an empty path instead of the root.
    return std::make_shared<FolderItem>(slash == 0 ? std::string("/") : path_.substr(0, slash));
}

FolderItemPtr FolderItem::Child(const std::string& name) const {
    if (path_.empty() || !isPlainName(name)) return nullptr;
    std::string exact = joined(path_, name);
    // The exact name goes first, as siblings may differ only in case; it also saves reading the
    // folder.
    if (entryExists(exact)) return std::make_shared<FolderItem>(exact);

    const QString wanted = QString::fromStdString(name);
    // Children are sorted by bytes, so if "README" and "ReadMe" both match "readme", "README" is
    // returned.
    for (const auto& child : Children()) {
        if (QString::fromStdString(child->Name()).compare(wanted, Qt::CaseInsensitive) == 0) return child;
    }
    return std::make_shared<FolderItem>(exact);
}

std::vector<FolderItemPtr> FolderItem::Children() const {
    std::vector<std::string> names;
    std::error_code ec;
    // Errors aren't reported: a missing or unreadable folder gives an empty list, and a failure
    // midway keeps the names read so far.
    for (fs::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::vector<FolderItemPtr> out;
    out.reserve(names.size());
    for (const auto& n : names) out.push_back(std::make_shared<FolderItem>(joined(path_, n)));
    return out;
}

void FolderItem::CreateAsFolder() const {
    std::error_code ec;
    fs::create_directories(path_, ec);
    if (ec) fail("Cannot create the folder", path_, ec.value());
    if (!IsFolder()) fail("Cannot create the folder", path_, EEXIST);
}

void FolderItem::Remove() const {
    // remove_all treats a missing path as success, so absence has to be caught here.
    if (!Exists()) fail("Cannot remove", path_, ENOENT);
    std::error_code ec;
    fs::remove_all(path_, ec);
    if (ec) fail("Cannot remove", path_, ec.value());
}

void FolderItem::MoveToTrash() const {
    if (!Exists()) fail("Cannot move to the Trash", path_, ENOENT);
    auto files = KnownFolder::Trash();
    if (!files) fail("Cannot move to the Trash", path_, ENOENT);
    // trashInto wants the folder that holds both files and info, hence the parent of the known
    // folder.
    int err = trashInto(fs::path(files->NativePath()).parent_path().string(), path_, Name());
    // The home Trash is on another volume: that volume's own Trash, as the desktop does it.
    if (err == EXDEV && services().folders.trash.empty()) {
        // A rename can't cross volumes, so the item goes to a Trash on its own. With
        // services().folders.trash set, this is skipped and EXDEV reaches the caller.
        const std::string top = volumeTop(path_);
        if (!top.empty()) {
            const std::string own = joined(top, ".Trash-" + std::to_string(::geteuid()));
            err = isOwnTrash(own) ? trashInto(own, path_, Name()) : EPERM;
        }
    }
    if (err) fail("Cannot move to the Trash", path_, err);
}

FolderItemPtr FolderItem::MoveInto(const FolderItem& folder) const {
    if (!Exists()) fail("Cannot move", path_, ENOENT);
    if (!folder.IsFolder()) fail("Cannot move into", folder.NativePath(), ENOTDIR);
    std::string target = joined(folder.NativePath(), Name());
    // The item is already there; without this return the move would report the item as clashing
    // with itself.
    if (target == path_) return std::make_shared<FolderItem>(path_);
    if (int err = renameNoReplace(path_, target)) fail("Cannot move", path_, err);
    return std::make_shared<FolderItem>(target);
}

FolderItemPtr FolderItem::RenameTo(const std::string& newName) const {
    if (!isPlainName(newName)) fail("Cannot rename to \"" + newName + "\":", path_, EINVAL);
    if (!Exists()) fail("Cannot rename", path_, ENOENT);
    auto parent = Parent();
    // The root exists but has no folder to be renamed in.
    if (!parent) fail("Cannot rename", path_, EINVAL);
    std::string target = joined(parent->NativePath(), newName);
    if (target == path_) return std::make_shared<FolderItem>(path_);
    if (int err = renameNoReplace(path_, target)) fail("Cannot rename", path_, err);
    return std::make_shared<FolderItem>(target);
}

bool FolderItem::Launch(bool /*activate*/) const {
    if (!Exists()) return false;
    const std::string name = Name();
    const bool isApp = name.size() > 4 && QString::fromStdString(name).endsWith(".app", Qt::CaseInsensitive);
    if (isApp && IsFolder()) {
        std::string run = joined(path_, "run");
        if (::access(run.c_str(), X_OK) == 0)
            return QProcess::startDetached(QString::fromStdString(run), {}, QString::fromStdString(path_));
    }
    // An ".app" folder without an executable "run" ends up here too. The result tells whether
    // xdg-open started, not whether it managed to open the item.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromStdString(path_)});
}

} // namespace fw
