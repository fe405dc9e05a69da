#pragma once
// Writing files so that a failure never leaves a half-written file behind.
#include <QByteArrayView>
#include <QString>
#include <cstddef>
#include <string>

namespace rt {

// The program's own temporaries beside a target NAME: ".NAME.~velmarine-save-XXXXXX" files and
// ".NAME.~velmarine-package-XXXXXX" package folders (and their ".old"). A form no user file plausibly
// has, so that clearing what a killed save left never touches a user's ".NAME.backup" or ".NAME.draft1".
inline constexpr const char* kTemporaryFileMark = ".~velmarine-save-";
inline constexpr const char* kTemporaryPackageMark = ".~velmarine-package-";
// The start of such names for a target called fileName (the six random characters follow).
QString TemporaryFilePrefix(const QString& fileName);
QString TemporaryPackagePrefix(const QString& fileName);

// One atomic replace of a file, written in pieces: the data goes to a new temporary file
// beside the target, and Commit() makes it durable and renames it over the target, so a
// failure never leaves a half-written file. Destroying the writer without Commit() discards
// what was written. A file whose permissions keep this user from writing it is not replaced
// (EACCES), as no other save would. Every atomic write of the program goes through it.
class AtomicWriter {
public:
    // nativePath: the target in the file system's bytes; a link is followed, so the link stays.
    // mode: the permission bits of the finished file; 0 keeps those of the file it replaces,
    // or gives a new one the umask's.
    explicit AtomicWriter(const std::string& nativePath, int mode = 0);
    ~AtomicWriter();
    AtomicWriter(const AtomicWriter&) = delete;
    AtomicWriter& operator=(const AtomicWriter&) = delete;

    // False when no file could be made beside the target (Error() says why).
    bool IsOpen() const { return fd_ >= 0; }
    // A failed write is kept and reported by Commit().
    void Write(const char* data, std::size_t size);
    // Finishes the file and renames it over the target; false on any failure, nothing replaced.
    bool Commit();
    int Error() const { return errno_; }
    const std::string& Target() const { return target_; }

private:
    std::string target_, temp_;
    int fd_ = -1;
    int mode_ = 0;
    int errno_ = 0;
};

// Writes data to a new file beside path and renames it over path; on any
// failure the old file (if any) is left as it was. *error gets the reason.
bool WriteFileAtomically(const QString& path, QByteArrayView data, QString* error = nullptr);

// Removes what writes of `target` cut short by a crash left beside it: the temporaries above,
// of this user only, never `keep`; any other name is left alone.
void RemoveStaleTemporaries(const QString& target, const QString& keep = {});

// Reads a whole file; false (and *error) when it cannot be read.
bool ReadWholeFile(const QString& path, QByteArray& out, QString* error = nullptr);

} // namespace rt
