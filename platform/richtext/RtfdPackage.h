#pragma once
// RTFD packages: a folder holding TXT.rtf and the attached files, which the
// text names by {{\NeXTGraphic name \widthN \heightN}<marker>}.
#include "platform/richtext/Document.h"

namespace rt {

// Reads the package at path. An attachment whose file is missing stays in the
// text as an attachment without data (shown as a placeholder). False when path
// is no package (no folder, no TXT.rtf) or TXT.rtf is not RTF.
bool ReadRTFD(const QString& path, Document& out, QString* error = nullptr);

// Writes doc as a package at path: a complete new package is made beside it
// and then put in its place, so on failure an old package stays whole.
bool WriteRTFD(const Document& doc, const QString& path, QString* error = nullptr);

// An RTFD package folder or an RTF file; anything else is an error.
bool ReadDocumentFile(const QString& path, Document& out, QString* error = nullptr);

namespace detail {
// Test hook: called after each file of a package is written into the new
// folder; returning false makes the write fail there.
extern bool (*rtfdWriteHook)(const QString& fileName);
} // namespace detail

} // namespace rt
