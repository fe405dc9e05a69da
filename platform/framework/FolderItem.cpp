#include "platform/framework/FolderItem.h"

#include <QFile>
#include <QProcess>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/framework/Exceptions.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/TestHooks.h"

namespace fs = std::filesystem;

namespace fw {

namespace {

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

bool entryExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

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
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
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
        if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP) return errno;
    }
    if (entryExists(to)) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// "name", "name 2", "name 3", ... keeping the extension at the end.
std::string variantName(const std::string& name, int n) {
    if (n <= 1) return name;
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return name + " " + std::to_string(n);
    return name.substr(0, dot) + " " + std::to_string(n) + name.substr(dot);
}

} // namespace

FolderItem::FolderItem(std::string nativePath) : path_(normalise(std::move(nativePath))) {}

FolderItemPtr FolderItem::FromPath(const std::string& nativePath) {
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
    return ::stat(path_.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FolderItem::IsReadable() const { return ::access(path_.c_str(), R_OK) == 0; }
bool FolderItem::IsWriteable() const { return ::access(path_.c_str(), W_OK) == 0; }

int64_t FolderItem::Length() const {
    struct stat st;
    if (::stat(path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return int64_t(st.st_size);
}

FolderItemPtr FolderItem::Parent() const {
    if (path_.empty() || path_ == "/") return nullptr;
    size_t slash = path_.rfind('/');
    if (slash == std::string::npos) return nullptr;
    return std::make_shared<FolderItem>(slash == 0 ? std::string("/") : path_.substr(0, slash));
}

FolderItemPtr FolderItem::Child(const std::string& name) const {
    if (path_.empty() || !isPlainName(name)) return nullptr;
    std::string exact = joined(path_, name);
    if (entryExists(exact)) return std::make_shared<FolderItem>(exact);

    const QString wanted = QString::fromStdString(name);
    for (const auto& child : Children()) {
        if (QString::fromStdString(child->Name()).compare(wanted, Qt::CaseInsensitive) == 0) return child;
    }
    return std::make_shared<FolderItem>(exact);
}

std::vector<FolderItemPtr> FolderItem::Children() const {
    std::vector<std::string> names;
    std::error_code ec;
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
    if (!Exists()) fail("Cannot remove", path_, ENOENT);
    std::error_code ec;
    fs::remove_all(path_, ec);
    if (ec) fail("Cannot remove", path_, ec.value());
}

void FolderItem::MoveToTrash() const {
    if (!Exists()) fail("Cannot move to the Trash", path_, ENOENT);
    auto trash = SpecialFolder::Trash();
    if (testing::OverridePath(testing::Override::Trash).empty()) {
        QString trashed;
        if (!QFile::moveToTrash(QString::fromStdString(path_), &trashed)) fail("Cannot move to the Trash", path_, EIO);
        return;
    }
    // A test's trash folder: a plain move under a free name.
    if (!trash) fail("Cannot move to the Trash", path_, ENOENT);
    trash->CreateAsFolder();
    for (int n = 1; n < 10000; ++n) {
        int err = renameNoReplace(path_, joined(trash->NativePath(), variantName(Name(), n)));
        if (err == 0) return;
        if (err != EEXIST) fail("Cannot move to the Trash", path_, err);
    }
    fail("Cannot move to the Trash", path_, EEXIST);
}

FolderItemPtr FolderItem::MoveInto(const FolderItem& folder) const {
    if (!Exists()) fail("Cannot move", path_, ENOENT);
    if (!folder.IsFolder()) fail("Cannot move into", folder.NativePath(), ENOTDIR);
    std::string target = joined(folder.NativePath(), Name());
    if (target == path_) return std::make_shared<FolderItem>(path_);
    if (int err = renameNoReplace(path_, target)) fail("Cannot move", path_, err);
    return std::make_shared<FolderItem>(target);
}

FolderItemPtr FolderItem::RenameTo(const std::string& newName) const {
    if (!isPlainName(newName)) fail("Cannot rename to \"" + newName + "\":", path_, EINVAL);
    if (!Exists()) fail("Cannot rename", path_, ENOENT);
    auto parent = Parent();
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
    return QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromStdString(path_)});
}

} // namespace fw
