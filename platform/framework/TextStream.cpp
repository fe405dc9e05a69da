/*
 * Reads whole files into memory and writes files through an atomic writer, turning system errors
 * into IOException. Input streams and the read helpers share one read loop; output goes to the
 * writer and reaches the target only when Close commits it.
 */
#include "platform/framework/TextStream.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/framework/Exceptions.h"
#include "platform/richtext/AtomicFile.h"
#include "platform/richtext/TextFileReader.h"

namespace fw {

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path, int err) {
    throw IOException(what + " \"" + path + "\": " + std::strerror(err), err);
}

std::string readAll(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail("Cannot open", path, errno);
    struct stat st;
    // Opening a directory for reading succeeds, so it is caught here and reported as EISDIR.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        fail("Cannot read", path, EISDIR);
    }
    std::string data;
    if (st.st_size > 0) data.reserve(size_t(st.st_size));
    char buf[65536];
    // The end is where read returns 0, not the size from fstat, so a file that grows meanwhile is
    // still read to its end.
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) { data.append(buf, size_t(n)); continue; }
        if (n == 0) break;
        if (errno == EINTR) continue;
        // Saved first because close may overwrite errno.
        int err = errno;
        ::close(fd);
        fail("Cannot read", path, err);
    }
    ::close(fd);
    return data;
}

} // namespace

std::unique_ptr<TextInputStream> TextInputStream::Open(const FolderItem& file) {
    std::unique_ptr<TextInputStream> s(new TextInputStream);
    s->data_ = readAll(file.NativePath());
    return s;
}

std::string TextInputStream::ReadAll() {
    std::string rest = std::move(data_);
    // A moved-from string has unspecified content; clearing it makes a second ReadAll return an
    // empty string.
    data_.clear();
    return rest;
}

std::unique_ptr<TextOutputStream> TextOutputStream::Create(const FolderItem& file, int mode) {
    std::unique_ptr<TextOutputStream> s(new TextOutputStream);
    s->writer_ = std::make_unique<rt::AtomicWriter>(file.NativePath(), mode);
    // Kept apart from the writer because Write still names the target after Close has let the
    // writer go.
    s->target_ = s->writer_->Target();
    if (!s->writer_->IsOpen()) fail("Cannot create", s->target_, s->writer_->Error());
    return s;
}

// The writer discards an unfinished file.
TextOutputStream::~TextOutputStream() = default;

void TextOutputStream::Write(const std::string& text) {
    if (!writer_) throw IOException("The stream for \"" + target_ + "\" is closed", EBADF);
    writer_->Write(text.data(), text.size());
}

void TextOutputStream::Close() {
    if (!writer_) return;
    // Taking the writer out first leaves the stream closed even if the commit fails: a second
    // Close returns quietly and Write throws EBADF.
    const std::unique_ptr<rt::AtomicWriter> writer = std::move(writer_);
    if (!writer->Commit()) fail("Cannot write", writer->Target(), writer->Error());
}

std::string ReadFileBytes(const FolderItem& file) { return readAll(file.NativePath()); }

std::string ReadTextFile(const FolderItem& file) {
    std::string bytes = readAll(file.NativePath());
    QString text;
    if (!rt::DecodePlainText(QByteArray::fromStdString(bytes), text)) return bytes;
    return text.toStdString();
}

FolderItemPtr CreateUniqueFile(const FolderItem& folder, const std::string& stem, const std::string& extension) {
    std::string path = folder.NativePath() + "/" + stem + "-XXXXXX" + extension;
    // Replaces the six X in path itself and creates the file in the same step, so the name is
    // already taken on return. The suffix length keeps the extension intact: 4 for ".txt".
    const int fd = ::mkostemps(path.data(), int(extension.size()), O_CLOEXEC);
    if (fd < 0) fail("Cannot create", path, errno);
    ::close(fd);
    return std::make_shared<FolderItem>(path);
}

// If Write or Close throws, the stream is destroyed on the way out and its unfinished file is
// discarded.
void WriteFileAtomically(const FolderItem& file, const std::string& bytes, int mode) {
    auto s = TextOutputStream::Create(file, mode);
    s->Write(bytes);
    s->Close();
}

} // namespace fw
