#pragma once
// Plain text of the document model.
#include "platform/richtext/Document.h"

namespace rt {

// The visible text: paragraphs and line breaks as '\n', attachments and hidden
// text left out.
QString ToPlainText(const Document& doc);

} // namespace rt
