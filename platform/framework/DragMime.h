#pragma once
// Inside the framework only: drag items to and from Qt's mime data.
#include <QMimeData>
#include <memory>

#include "platform/framework/DragItem.h"

namespace fw {

DragItem DragItemFromMime(const QMimeData& mime);
bool MimeHasFiles(const QMimeData& mime);
// Fills mime data with the drag item's files and text.
void FillMime(QMimeData& mime, const DragItem& item);

} // namespace fw
