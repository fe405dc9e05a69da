#pragma once
// Moving a document between a window's text view and a file.
//
// Each writer makes a complete new file and renames it over the old one, so a
// failure leaves the old file whole. A writer shows nothing: it answers what it did,
// and the command that called it tells the user once (Tell).
#include <string>
#include <utility>

#include "platform/framework/FolderItem.h"
#include "platform/objc/Types.h"

namespace fw { class TextArea; }

namespace GlobalModule {

// What a writer did.
struct WriteResult {
    enum class Kind { Written, NoTarget, Failed };
    Kind kind = Kind::Written;
    // Why nothing was written. For an absent target it is what the user reads ("" reads nothing);
    // a failure's cause is for the log and the caller.
    std::string reason;
    // A failure the file system reported (errno) for the file at `path`: the user reads which file
    // and why. 0: the user reads the general error.
    int error = 0;
    std::string path;

    bool written() const { return kind == Kind::Written; }
    // The one message for the user: "" for a written file.
    std::string Message() const;
    static WriteResult Written() { return {}; }
    static WriteResult NoTarget(std::string message) { return {Kind::NoTarget, std::move(message)}; }
    static WriteResult Failed(std::string cause) { return {Kind::Failed, std::move(cause)}; }
    static WriteResult FailedWriting(std::string cause, std::string path, int error) {
        return {Kind::Failed, std::move(cause), error, std::move(path)};
    }
};

// What the user reads when the file at path could not be written for errno `error`: the file, then why.
std::string WriteFailureMessage(const std::string& path, int error);
// The message for a file that File > Open or a drop could not read: which file, and why.
std::string CannotOpenMessage(const std::string& path);

// Shows the result's message, if it has one; true when the file was written.
bool Tell(const WriteResult& result);

// The text view behind the text area (documentView of its scroll view); nil without one.
objc::id TextViewOf(const fw::TextArea* area);

// The RTF of the whole text as the text view writes it; "" when it gives none.
std::string RTFValue(const fw::TextArea* area);

WriteResult SaveTXT(const fw::TextArea* area, const fw::FolderItemPtr& target);    // UTF-8, no byte-order mark
WriteResult SaveRTF(const fw::TextArea* area, const fw::FolderItemPtr& target);
WriteResult SaveRTFD(const fw::TextArea* area, const fw::FolderItemPtr& target);
// RTF into a temp-XXXXXX.rtf of its own in the private temporary folder, then
// `textutil -convert html` to the target; the temporary file is removed after.
WriteResult SaveHTML(const fw::TextArea* area, const fw::FolderItemPtr& target);
// The text view's PDF of its whole bounds.
WriteResult ExportTextAreaAsPDF(const fw::TextArea* area, const fw::FolderItemPtr& target);
// ExportTextAreaAsPDF; without a target nothing at all, not even a message.
WriteResult SavePDFG(const fw::TextArea* area, const fw::FolderItemPtr& target);

// Replaces the text view's contents with the file (an RTFD package or RTF); the
// text view's answer. On false the text stays as it was. When limits left part of the file
// out, one message box says what.
bool ReadRTFDFromFile(const fw::TextArea* area, const std::string& nativePath);

// A new empty temporary RTF file for one HTML export; nullptr when none can be made.
fw::FolderItemPtr TemporaryRtfFile();

} // namespace GlobalModule
