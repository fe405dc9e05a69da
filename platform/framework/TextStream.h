#pragma once
#include <memory>
#include <string>

#include "platform/framework/FolderItem.h"

namespace rt { class AtomicWriter; }

namespace fw {

class TextInputStream {
public:
    // Throws fw::IOException when the file cannot be opened.
    static std::unique_ptr<TextInputStream> Open(const FolderItem& file);
    std::string ReadAll();
    void Close() {}

private:
    std::string data_;
};

// Writes to a temporary file beside the target and renames it over the target on
// Close(), so a failure never leaves a half-written file (rt::AtomicWriter does the
// work). Destroying the stream without Close() discards what was written.
class TextOutputStream {
public:
    // mode: the permission bits of the finished file (0 keeps the default umask).
    static std::unique_ptr<TextOutputStream> Create(const FolderItem& file, int mode = 0);
    ~TextOutputStream();
    void Write(const std::string& text);
    void WriteLine(const std::string& text) { Write(text + "\n"); }
    // Throws fw::IOException when the data cannot be written or the rename fails.
    void Close();

private:
    TextOutputStream() = default;
    std::unique_ptr<rt::AtomicWriter> writer_;   // null once closed
    std::string target_;
};

// Whole-file helpers on the same rules.
std::string ReadFileBytes(const FolderItem& file);                       // throws IOException
// A plain-text file's text as UTF-8, decoded as the document reader decodes one (a BOM,
// UTF-8, Shift_JIS, EUC-JP, ISO-2022-JP); bytes that are none of these come back as they
// are. Throws IOException.
std::string ReadTextFile(const FolderItem& file);
void WriteFileAtomically(const FolderItem& file, const std::string& bytes, int mode = 0);  // throws IOException
// A new empty file of mode 0600 named <stem>-XXXXXX<extension> in the folder, unique
// to this call. Throws IOException.
FolderItemPtr CreateUniqueFile(const FolderItem& folder, const std::string& stem, const std::string& extension);

} // namespace fw
