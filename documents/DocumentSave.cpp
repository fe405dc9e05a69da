// Save, Save As and the plain-text and PDF exports.
#include "documents/DocumentSave.h"

#include <algorithm>
#include <cctype>

#include "app/GlobalModule.h"
#include "documents/DocumentFilters.h"
#include "documents/DocumentIO.h"
#include "documents/DocumentStrings.h"
#include "documents/DocumentTitle.h"
#include "documents/RecentFiles.h"
#include "platform/framework/Application.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/FileType.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/SaveAsDialog.h"
#include "platform/framework/TextArea.h"
#include "window/MainWindow.h"

namespace DocumentSave {

namespace {

bool EqualNoCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many bytes of `b` as `a` has. The
    // casts matter for UTF-8 titles: tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

fw::FolderItemPtr ShowSheet(fw::SaveAsDialog& dialog, fw::Window* parent) {
    // Without a parent the dialog stands alone instead of hanging on a window as a sheet.
    return parent ? dialog.ShowModalWithin(parent) : dialog.ShowModal();
}

GlobalModule::WriteResult Write(Writer writer, const fw::TextArea* area, const fw::FolderItemPtr& file) {
    switch (writer) {
    case Writer::RTF: return GlobalModule::SaveRTF(area, file);
    case Writer::TXT: return GlobalModule::SaveTXT(area, file);
    case Writer::PDF: return GlobalModule::SavePDFG(area, file);
    case Writer::RTFD: return GlobalModule::SaveRTFD(area, file);
    case Writer::HTML: return GlobalModule::SaveHTML(area, file);
    // Save turns None away before it gets here; the failure after the switch covers it for other
    // callers.
    case Writer::None: break;
    }
    return GlobalModule::WriteResult::Failed("no writer");
}

// The filter's types that a writer takes, in the filter's order.
std::string WritableTypes(const std::string& filter) {
    std::string kept;
    size_t from = 0;
    // With "A;B", `from` 0 finds `to` 1, `from` 2 finds none and takes the size, 3, and `from` 4
    // ends the loop.
    while (from <= filter.size()) {
        size_t to = filter.find(';', from);
        if (to == std::string::npos) to = filter.size();
        const std::string name = filter.substr(from, to - from);
        const std::vector<std::string> endings = fw::ExtensionsOfFilter(name);
        // A type's first extension alone decides, through the same WriterFor that Save applies to
        // the chosen name, so the sheet's choices and the accepted endings agree. A new writer
        // must be added there to show up here.
        if (!endings.empty() && WriterFor("." + endings.front()) != Writer::None) kept += (kept.empty() ? "" : ";") + name;
        from = to + 1;
    }
    return kept;
}

} // namespace

Writer WriterFor(const std::string& fileName) {
    using DocumentTitle::EndsWith;
    // The tests exclude one another, so their order is free: "a.rtfd" does not end in ".rtf". The
    // last ending counts, so "notes.rtf.txt" is text, and ".htm" has no writer.
    if (EndsWith(fileName, ".rtf")) return Writer::RTF;
    if (EndsWith(fileName, ".txt")) return Writer::TXT;
    if (EndsWith(fileName, ".pdf")) return Writer::PDF;
    if (EndsWith(fileName, ".rtfd")) return Writer::RTFD;
    if (EndsWith(fileName, ".html")) return Writer::HTML;
    return Writer::None;
}

std::string SuggestedName(const std::string& windowTitle) {
    return EqualNoCase(windowTitle, DocumentStrings::kDesignerTitle) ? DocumentStrings::kUntitled : windowTitle;
}

Outcome Save(MainWindow& window) {
    fw::TextArea& area = fw::Deref(window.MainTextArea());
    // The parent only carries the sheet and may be another window than `window`, whose text is
    // saved. Without an application object it is null and the dialog stands alone.
    fw::Window* parent = fw::Application::Instance() ? fw::Application::Instance()->FrontWindowOfType(0) : nullptr;

    fw::SaveAsDialog dialog;
    dialog.Filter = DocumentFilters::SaveDocument();
    dialog.Choices = WritableTypes(dialog.Filter);
    dialog.SuggestedFileName = SuggestedName(window.Title());
    dialog.InitialFolder = GlobalModule::initialFolderItem;
    // An empty document is turned away before the sheet appears, without a message. SaveFile then
    // answers false, as for a cancelled sheet.
    if (area.Text().empty()) return Outcome::EmptyText;

    auto file = ShowSheet(dialog, parent);
    if (!file) return Outcome::Cancelled;

    // The name the user settled on chooses the format; the suggested name plays no part.
    const Writer writer = WriterFor(file->Name());
    if (writer == Writer::None) {
        fw::MsgBox(DocumentStrings::kUnknownEnding);
        return Outcome::NoWriter;
    }
    // Tell shows the failure, so callers that get Failed need not show another message.
    if (!GlobalModule::Tell(Write(writer, &area, file))) return Outcome::Failed;
    GlobalModule::FileOpenRecentAdd(file->NativePath(), DocumentTitle::Of(file->Name()));
    return Outcome::Written;
}

} // namespace DocumentSave

// True once the document is on disk: the close question clears the modified flag only then.
bool MainWindow::SaveFile() { return DocumentSave::Save(*this) == DocumentSave::Outcome::Written; }

void MainWindow::SaveText() {
    fw::SaveAsDialog dialog;
    dialog.Filter = DocumentFilters::Text();
    dialog.SuggestedFileName = Title();
    auto file = dialog.ShowModalWithin(this);
    if (!file) return;
    // Writes plain text whatever ending the name has. This is an export: the file does not enter
    // the recent files.
    GlobalModule::Tell(GlobalModule::SaveTXT(&fw::Deref(MainTextArea()), file));
}

std::string MainWindow::SavePDF() {
    fw::SaveAsDialog dialog;
    dialog.Filter = DocumentFilters::Pdf();
    dialog.SuggestedFileName = Title();
    auto file = dialog.ShowModalWithin(this);
    if (!file) return {};
    const GlobalModule::WriteResult result = GlobalModule::ExportTextAreaAsPDF(&fw::Deref(MainTextArea()), file);
    GlobalModule::Tell(result);
    // A cancelled dialog and a written file both give "". A failure gives its technical cause,
    // while Tell has already shown the user a message.
    return result.written() ? std::string() : result.reason;
}

bool MainWindow::_FileSave_Action() {
    // Save shows the sheet each time, just as Save As does; the answer matters to other callers,
    // not to the menu.
    SaveFile();
    return true;
}

bool MainWindow::_FileSaveAs_Action() {
    SaveFile();
    return true;
}

bool MainWindow::_FileText_Action() {
    SaveText();
    return true;
}

bool MainWindow::_FilePdf_Action() {
    // The returned cause can be dropped, since SavePDF has told the user already.
    SavePDF();
    return true;
}
