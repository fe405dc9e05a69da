#pragma once
// HTML from the document model: a complete UTF-8 page with one CSS class per
// attribute set, lists as <ul>/<ol>, tables as <table>, pictures inline.
#include "platform/richtext/Document.h"

#include <QByteArray>

namespace rt {

// The whole document as an HTML page, UTF-8.
QByteArray ToHTML(const Document& doc);

} // namespace rt
