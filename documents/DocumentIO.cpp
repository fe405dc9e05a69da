#include "documents/DocumentIO.h"

#include <optional>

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
    try {
        auto stream = fw::TextOutputStream::Create(file);
        tos = stream.get();
        tos->Write(bytes);
        tos->Close();
        tos = nullptr;
        return WriteResult::Written();
    } catch (const fw::IOException& e) {
        tos = nullptr;
        return WriteResult::Failed(e.what());
    }
}

constexpr const char* kNoRtf = "the text view gave no RTF";

} // namespace

std::string WriteResult::Message() const {
    switch (kind) {
    case Kind::Written: return {};
    case Kind::NoTarget: return reason;
    case Kind::Failed: return DocumentStrings::kError;
    }
    return {};
}

bool Tell(const WriteResult& result) {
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
    const std::string text = own ? *own : area->Text();
    const auto length = objc::NSUInteger(DocumentTitle::Utf16Length(text));
    return NativeData::Bytes(NativeTextView::RTFFromRange(view, objc::NSMakeRange(0, length)));
}

WriteResult SaveTXT(const fw::TextArea* area, const fw::FolderItemPtr& target) {
    if (!target) return WriteResult::NoTarget(DocumentStrings::kNoTextTarget);
    try {
        fw::WriteFileAtomically(*target, area ? area->Text() : std::string());
        return WriteResult::Written();
    } catch (const fw::IOException& e) {
        return WriteResult::Failed(e.what());
    }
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
    const bool written = view && NativeTextView::WriteRTFDToFile(view, target->NativePath(), true);
    return written ? WriteResult::Written() : WriteResult::Failed("the text view did not write the package");
}

fw::FolderItemPtr TemporaryRtfFile() {
    auto folder = fw::KnownFolder::Temporary();
    if (!folder) return nullptr;
    try {
        return fw::CreateUniqueFile(*folder, DocumentStrings::kTemporaryRtfStem, ".rtf");
    } catch (const fw::IOException&) {
        return nullptr;
    }
}

WriteResult SaveHTML(const fw::TextArea* area, const fw::FolderItemPtr& target) {
    if (!target) return WriteResult::NoTarget(DocumentStrings::kNoTarget);
    const std::string rtf = RTFValue(area);
    if (rtf.empty()) return WriteResult::Failed(kNoRtf);
    auto temp = TemporaryRtfFile();
    if (!temp) return WriteResult::Failed("no temporary file for the RTF");
    // The RTF lives only as long as this export; another export at the same time has its own.
    struct Remove {
        const fw::FolderItemPtr& item;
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
    if (shell.ExitCode() != 0) return WriteResult::Failed("textutil ended with " + std::to_string(shell.ExitCode()));
    if (!target->Exists()) return WriteResult::Failed("textutil wrote no file");
    return WriteResult::Written();
}

WriteResult ExportTextAreaAsPDF(const fw::TextArea* area, const fw::FolderItemPtr& target) {
    objc::id view = TextViewOf(area);
    objc::Ref<> data;
    if (view) data = NativeTextView::DataWithPDFInsideRect(view, NativeTextView::Bounds(view));
    if (!data) return WriteResult::Failed(DocumentStrings::kNoPdfData);
    const std::string bytes = NativeData::Bytes(data);
    if (bytes.empty()) return WriteResult::Failed(DocumentStrings::kNoPdfMemory);
    if (!target) return WriteResult::Failed(DocumentStrings::kNoTarget);
    try {
        fw::WriteFileAtomically(*target, bytes);
    } catch (const fw::IOException& e) {
        return WriteResult::Failed(e.what());
    }
    return WriteResult::Written();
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
