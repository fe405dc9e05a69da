#include "platform/framework/TextStream.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/framework/Exceptions.h"

namespace fw {

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path, int err) {
    throw IOException(what + " \"" + path + "\": " + std::strerror(err), err);
}

std::string readAll(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail("Cannot open", path, errno);
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        fail("Cannot read", path, EISDIR);
    }
    std::string data;
    if (st.st_size > 0) data.reserve(size_t(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) { data.append(buf, size_t(n)); continue; }
        if (n == 0) break;
        if (errno == EINTR) continue;
        int err = errno;
        ::close(fd);
        fail("Cannot read", path, err);
    }
    ::close(fd);
    return data;
}

// The file a link points at is the one to replace, so the link itself survives.
std::string resolvedTarget(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char real[PATH_MAX];
        if (::realpath(path.c_str(), real)) return real;
    }
    return path;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A write cut short by a crash leaves its ".NAME.XXXXXX" beside the target; the next
// write of the same target removes such files (ours only: regular, owned by this user).
void removeStaleTemporaries(const std::string& folder, const std::string& name, const std::string& keep) {
    DIR* d = ::opendir(folder.c_str());
    if (!d) return;
    const std::string prefix = "." + name + ".";
    const uid_t me = ::geteuid();
    while (dirent* e = ::readdir(d)) {
        const std::string entry = e->d_name;
        if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0) continue;
        bool random = true;
        for (size_t i = prefix.size(); i < entry.size(); ++i)
            random = random && std::isalnum(static_cast<unsigned char>(entry[i]));
        const std::string path = folder + "/" + entry;
        if (!random || path == keep) continue;
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == me) ::unlink(path.c_str());
    }
    ::closedir(d);
}

mode_t currentUmask() {
    mode_t m = ::umask(0);
    ::umask(m);
    return m;
}

} // namespace

std::unique_ptr<TextInputStream> TextInputStream::Open(const FolderItem& file) {
    std::unique_ptr<TextInputStream> s(new TextInputStream);
    s->data_ = readAll(file.NativePath());
    return s;
}

std::string TextInputStream::ReadAll() {
    std::string rest = std::move(data_);
    data_.clear();
    return rest;
}

std::unique_ptr<TextOutputStream> TextOutputStream::Create(const FolderItem& file, int mode) {
    std::unique_ptr<TextOutputStream> s(new TextOutputStream);
    s->target_ = resolvedTarget(file.NativePath());
    std::string folder = folderOf(s->target_);
    std::string name = s->target_.substr(s->target_.rfind('/') + 1);
    std::string temp = folder + "/." + name + ".XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) fail("Cannot create", s->target_, errno);
    s->fd_ = fd;
    s->temp_ = temp;
    removeStaleTemporaries(folder, name, temp);
    if (mode != 0) {
        s->mode_ = mode;
    } else {
        // Replacing a file keeps its permissions; a new file gets the usual ones.
        struct stat st;
        if (::stat(s->target_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) s->mode_ = int(st.st_mode & 07777);
        else s->mode_ = int(0666 & ~currentUmask());
    }
    return s;
}

TextOutputStream::~TextOutputStream() {
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temp_.c_str());
    }
}

void TextOutputStream::Write(const std::string& text) {
    if (fd_ < 0) throw IOException("The stream for \"" + target_ + "\" is closed", EBADF);
    if (failed_) return;
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd_, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            failed_ = true;
            errno_ = errno;
            return;
        }
        p += n;
        left -= size_t(n);
    }
}

void TextOutputStream::Close() {
    if (fd_ < 0) return;
    int fd = fd_;
    fd_ = -1;
    int err = failed_ ? errno_ : 0;
    if (!err && ::fchmod(fd, mode_t(mode_)) != 0) err = errno;
    if (!err && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && ::rename(temp_.c_str(), target_.c_str()) != 0) err = errno;
    if (err) {
        ::unlink(temp_.c_str());
        fail("Cannot write", target_, err);
    }
    // Make the rename itself durable.
    int dir = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

std::string ReadFileBytes(const FolderItem& file) { return readAll(file.NativePath()); }

FolderItemPtr CreateUniqueFile(const FolderItem& folder, const std::string& stem, const std::string& extension) {
    std::string path = folder.NativePath() + "/" + stem + "-XXXXXX" + extension;
    const int fd = ::mkostemps(path.data(), int(extension.size()), O_CLOEXEC);
    if (fd < 0) fail("Cannot create", path, errno);
    ::close(fd);
    return std::make_shared<FolderItem>(path);
}

void WriteFileAtomically(const FolderItem& file, const std::string& bytes, int mode) {
    auto s = TextOutputStream::Create(file, mode);
    s->Write(bytes);
    s->Close();
}

} // namespace fw
