/*
 * Moves a document between the native text view and the disk. A saver takes text, RTF, a package
 * or PDF data from the view, writes it and answers with a WriteResult. An fw::IOException from a
 * write becomes a failure with path and errno, which Message turns into a sentence and Tell shows.
 * HTML takes a detour: RTF goes to a temporary file, and an external converter makes the target
 * from it. Reading replaces the view's contents and leaves it to the caller to report a failed
 * read.
 */
#include "documents/DocumentIO.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/GlobalModule.h"
#include "app/NativeTextView.h"
#include "documents/DocumentStrings.h"
#include "documents/DocumentTitle.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/Shell.h"
#include "platform/framework/KnownFolder.h"
#include "platform/framework/TextArea.h"
#include "platform/framework/TextStream.h"
#include "platform/objc/MessageSend.h"
#include "platform/objc/Ref.h"

namespace GlobalModule {

namespace {

// Writes the bytes through the text stream held in `tos` while it is open.
WriteResult WriteThroughStream(const fw::FolderItem& file, const std::string& bytes) {
    // `stream` owns the object and `tos` only borrows it, so `tos` is set back to null after
    // success and after an IOException; otherwise it would point at a destroyed stream.
    try {
        auto stream = fw::TextOutputStream::Create(file);
        tos = stream.get();
        tos->Write(bytes);
        // Closing is the step that replaces the target, so it stays inside the try: a failure here
        // is reported like a failed write.
        tos->Close();
        tos = nullptr;
        return WriteResult::Written();
    } catch (const fw::IOException& e) {
        tos = nullptr;
        return WriteResult::FailedWriting(e.what(), file.NativePath(), e.errorNumber());
    }
}

WriteResult WriteAtomically(const fw::FolderItem& file, const std::string& bytes) {
    try {
        fw::WriteFileAtomically(file, bytes);
        return WriteResult::Written();
    } catch (const fw::IOException& e) {
        return WriteResult::FailedWriting(e.what(), file.NativePath(), e.errorNumber());
    }
}

// The converter says only that it failed: the reason is found by making a file beside the
// target ourselves, or else in the system's text for a full disk in what the converter printed.
int WhyTheConverterFailed(const fw::FolderItem& target, const std::string& output) {
    struct stat st;
    // The length is tested on the target's own name, because the trial file below may bear another
    // one. Other lstat errors pass: a target that does not exist yet is normal.
    if (::lstat(target.NativePath().c_str(), &st) != 0 && errno == ENAMETOOLONG) return ENAMETOOLONG;
    try {
        fw::TextOutputStream::Create(target);   // never closed: nothing is replaced
    } catch (const fw::IOException& e) {
        return e.errorNumber();
    }
    // A folder with the target's name does not stop a file being made beside it, so it needs its
    // own test. Unlike the lstat above, stat follows a symbolic link to a folder.
    if (::stat(target.NativePath().c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return EISDIR;
    // This works only where the converter prints the same wording as strerror gives in this
    // process; the first match wins.
    for (int err : {ENOSPC, EDQUOT, EFBIG})
        if (output.find(std::strerror(err)) != std::string::npos) return err;
    // 0 means no reason was found; SaveHTML then answers Failed without an errno and the user
    // reads the general error.
    return 0;
}

// A file that is there and that this user may not write, in a folder that may be writable.
bool IsReadOnlyFile(const std::string& path) {
    struct stat st;
    // AT_EACCESS asks for the effective user, the one that writes. Only EACCES counts, so a file
    // on a read-only volume (EROFS) is not called a read-only file.
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) &&
           ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

std::string Replace(std::string text, const std::string& with) {
    // Only the first "%1" is filled, and the inserted text is not searched again, so a path that
    // itself contains "%1" stays intact.
    const size_t at = text.find("%1");
    if (at != std::string::npos) text.replace(at, 2, with);
    return text;
}

constexpr const char* kNoRtf = "the text view gave no RTF";

// Plain text has no pictures: the U+FFFC that stands for each is left out.
std::string WithoutObjectMarks(std::string text) {
    static const std::string mark = "\xEF\xBF\xBC";
    // Compacts in place, `out` never passing `in`. For "a", the mark, "b" (5 bytes), "a" stays at
    // 0, `in` jumps from 1 to 4, "b" moves to 1 and the text is cut to 2 bytes.
    size_t out = 0;
    for (size_t in = 0; in < text.size();) {
        if (text.compare(in, mark.size(), mark) == 0) { in += mark.size(); continue; }
        text[out++] = text[in++];
    }
    text.resize(out);
    return text;
}

} // namespace

std::string WriteResult::Message() const {
    switch (kind) {
    case Kind::Written: return {};
    case Kind::NoTarget: return reason;
    // An error number of 0 gives the general text even when a path is set.
    case Kind::Failed: return error ? WriteFailureMessage(path, error) : DocumentStrings::kError;
    }
    return {};
}

std::string WriteFailureMessage(const std::string& path, int error) {
    std::string why;
    switch (error) {
    // These codes do not say whether the file or its folder refused, so IsReadOnlyFile looks at
    // the file as it is now to pick the sentence.
    case EACCES:
    case EPERM:
    case EROFS: why = IsReadOnlyFile(path) ? DocumentStrings::kWhyFileReadOnly : DocumentStrings::kWhyReadOnly; break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: why = DocumentStrings::kWhyDiskFull; break;
    case ENAMETOOLONG: why = DocumentStrings::kWhyNameTooLong; break;
    case ENOENT:
    case ENOTDIR: why = DocumentStrings::kWhyNoFolder; break;
    case EISDIR:
    case ENOTEMPTY:
    case EEXIST: why = DocumentStrings::kWhyFolderInTheWay; break;
    // An errno without a sentence of its own is shown as its number: 5 fills "%1" as "5".
    default: why = Replace(DocumentStrings::kWhyOther, std::to_string(error));
    }
    return Replace(DocumentStrings::kCannotWrite, path) + "\n" + why;
}

std::string CannotOpenMessage(const std::string& path) {
    struct stat st;
    const char* why = DocumentStrings::kWhyUnknownFormat;
    // The order decides the answer. An unreadable empty file reports the missing permission, not
    // the emptiness, and a folder is settled before the size test, since its size says nothing
    // about its contents. The unknown format remains when no test explains the failure.
    if (::stat(path.c_str(), &st) != 0) why = errno == EACCES ? DocumentStrings::kWhyNoAccess : DocumentStrings::kWhyMissing;
    else if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) why = DocumentStrings::kWhyNotAFile;
    else if (::access(path.c_str(), R_OK) != 0) why = DocumentStrings::kWhyNoAccess;
    else if (S_ISDIR(st.st_mode)) why = DocumentStrings::kWhyNoPackage;
    else if (st.st_size == 0) why = DocumentStrings::kWhyEmpty;
    return Replace(DocumentStrings::kCannotOpen, path) + "\n" + why;
}

bool Tell(const WriteResult& result) {
    // An empty message shows no box, yet the answer is still false: this is how SavePDFG without a
    // target stays silent.
    if (const std::string message = result.Message(); !message.empty()) fw::MsgBox(message);
    return result.written();
}

objc::id TextViewOf(const fw::TextArea* area) {
    if (!area) return nullptr;
    return NativeTextView::Of(area->Handle());
}

std::string RTFValue(const fw::TextArea* area) {
    objc::id view = TextViewOf(area);
    if (!view) return {};
    // The whole text in the view's own units; its string also counts attachments.
    const std::optional<std::string> own = NativeTextView::String(view);
    // The area's own text is the fallback when the view gives no string at all; an empty string
    // from the view is used as it is.
    const std::string text = own ? *own : area->Text();
    // The range counts UTF-16 units, not bytes: "é😀" is 6 bytes of UTF-8 but 3 units, so a byte
    // count would run past the end of the text.
    const auto length = objc::NSUInteger(DocumentTitle::Utf16Length(text));
    return NativeData::Bytes(NativeTextView::RTFFromRange(view, objc::NSMakeRange(0, length)));
}

WriteResult SaveTXT(const fw::TextArea* area, const fw::FolderItemPtr& target) {
    if (!target) return WriteResult::NoTarget(DocumentStrings::kNoTextTarget);
    // Without an area an empty file is written, where SaveRTF answers Failed.
    return WriteAtomically(*target, area ? WithoutObjectMarks(area->Text()) : std::string());
}

WriteResult SaveRTF(const fw::TextArea* area, const fw::FolderItemPtr& target) {
    if (!target) return WriteResult::NoTarget(DocumentStrings::kNoTarget);
    // No RTF from the text view writes nothing rather than an empty file over the old one.
    const std::string rtf = RTFValue(area);
    if (rtf.empty()) return WriteResult::Failed(kNoRtf);
    return WriteThroughStream(*target, rtf);
}

WriteResult SaveRTFD(const fw::TextArea* area, const fw::FolderItemPtr& target) {
    if (!target) return WriteResult::NoTarget(DocumentStrings::kNoTarget);
    objc::id view = TextViewOf(area);
    // The view writes the package itself and answers only yes or no, so there is no errno to pass
    // on and a failure gives the general error. A missing view counts as a failure too.
    const bool written = view && NativeTextView::WriteRTFDToFile(view, target->NativePath(), true);
    return written ? WriteResult::Written() : WriteResult::Failed("the text view did not write the package");
}

fw::FolderItemPtr TemporaryRtfFile() {
    auto folder = fw::KnownFolder::Temporary();
    if (!folder) return nullptr;
    try {
        // The file is created here, not just named, so two exports cannot pick the same name.
        return fw::CreateUniqueFile(*folder, DocumentStrings::kTemporaryRtfStem, ".rtf");
    } catch (const fw::IOException&) {
        return nullptr;
    }
}

WriteResult SaveHTML(const fw::TextArea* area, const fw::FolderItemPtr& target) {
    if (!target) return WriteResult::NoTarget(DocumentStrings::kNoTarget);
    const std::string rtf = RTFValue(area);
    if (rtf.empty()) return WriteResult::Failed(kNoRtf);
    // Made only once there is RTF to put in it, so the early returns above leave no file behind.
    auto temp = TemporaryRtfFile();
    if (!temp) return WriteResult::Failed("no temporary file for the RTF");
    // The RTF lives only as long as this export; another export at the same time has its own.
    struct Remove {
        const fw::FolderItemPtr& item;
        // Runs on each return below. The exception is swallowed because one that leaves a
        // destructor ends the program.
        ~Remove() {
            try {
                item->Remove();
            } catch (const fw::IOException&) {
            }
        }
    } removeTemp{temp};
    if (WriteResult r = WriteThroughStream(*temp, rtf); !r.written()) return r;

    // Both paths go to the shell as single quoted words; textutil writes the target atomically.
    fw::Shell shell;
    shell.Execute("textutil -convert html " + fw::Shell::Quote(temp->NativePath()) + " -output " +
                  fw::Shell::Quote(target->NativePath()));
    if (shell.ExitCode() != 0) {
        const std::string cause = "textutil ended with " + std::to_string(shell.ExitCode());
        const int err = WhyTheConverterFailed(*target, shell.Result());
        return err ? WriteResult::FailedWriting(cause, target->NativePath(), err) : WriteResult::Failed(cause);
    }
    if (!target->Exists()) return WriteResult::Failed("textutil wrote no file");
    return WriteResult::Written();
}

WriteResult ExportTextAreaAsPDF(const fw::TextArea* area, const fw::FolderItemPtr& target) {
    objc::id view = TextViewOf(area);
    objc::Ref<> data;
    // `data` stays nil without a view, so a missing view and a view that gives no PDF end in the
    // same failure.
    if (view) data = NativeTextView::DataWithPDFInsideRect(view, NativeTextView::Bounds(view));
    if (!data) return WriteResult::Failed(DocumentStrings::kNoPdfData);
    const std::string bytes = NativeData::Bytes(data);
    if (bytes.empty()) return WriteResult::Failed(DocumentStrings::kNoPdfMemory);
    if (!target) return WriteResult::Failed(DocumentStrings::kNoTarget);
    return WriteAtomically(*target, bytes);
}

WriteResult SavePDFG(const fw::TextArea* area, const fw::FolderItemPtr& target) {
    if (!target) return WriteResult::NoTarget("");
    return ExportTextAreaAsPDF(area, target);
}

bool ReadRTFDFromFile(const fw::TextArea* area, const std::string& nativePath) {
    objc::id view = TextViewOf(area);
    if (!view || !NativeTextView::ReadRTFDFromFile(view, nativePath)) return false;
    // Once per file, whatever limits cut, so the user knows the document is not whole.
    const std::string leftOut = NativeTextView::LeftOutOfLastRead(view);
    if (!leftOut.empty()) fw::MsgBox(std::string(DocumentStrings::kLeftOut) + "\n\n" + leftOut);
    return true;
}

} // namespace GlobalModule
