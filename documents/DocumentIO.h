#pragma once
// Moving a document between a window's text view and a file.
//
// Each writer makes a complete new file and renames it over the old one, so a
// failure leaves the old file whole. A writer that fails tells the user once,
// itself, and answers false; the commands that call it show nothing more.
#include <string>

#include "platform/framework/FolderItem.h"
#include "platform/objc/Types.h"

namespace fw { class TextArea; }

namespace GlobalModule {

// The text view behind the text area (documentView of its scroll view); nil without one.
objc::id TextViewOf(const fw::TextArea* area);

// The RTF of the whole text as the text view writes it; "" when it gives none.
std::string RTFValue(const fw::TextArea* area);

bool SaveTXT(const fw::TextArea* area, const fw::FolderItemPtr& target);    // UTF-8, no byte-order mark
bool SaveRTF(const fw::TextArea* area, const fw::FolderItemPtr& target);
bool SaveRTFD(const fw::TextArea* area, const fw::FolderItemPtr& target);
// RTF into a temp-XXXXXX.rtf of its own in the private temporary folder, then
// `textutil -convert html` to the target; the temporary file is removed after.
bool SaveHTML(const fw::TextArea* area, const fw::FolderItemPtr& target);
// The text view's PDF of its whole bounds; "" on success, else why it failed. Shows nothing.
std::string ExportTextAreaAsPDF(const fw::TextArea* area, const fw::FolderItemPtr& target);
// ExportTextAreaAsPDF, telling the user when it fails; nothing at all without a target.
bool SavePDFG(const fw::TextArea* area, const fw::FolderItemPtr& target);

// Replaces the text view's contents with the file (an RTFD package or RTF); the
// text view's answer. On false the text stays as it was.
bool ReadRTFDFromFile(const fw::TextArea* area, const std::string& nativePath);

// A new empty temporary RTF file for one HTML export; nullptr when none can be made.
fw::FolderItemPtr TemporaryRtfFile();

} // namespace GlobalModule
