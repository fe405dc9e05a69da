#pragma once
// Inside the framework only: drag items to and from Qt's mime data.
#include <QMimeData>
#include <functional>
#include <memory>

class QDropEvent;

#include "platform/framework/DragItem.h"

namespace fw {

DragItem DragItemFromMime(const QMimeData& mime);
bool MimeHasFiles(const QMimeData& mime);
// Fills mime data with the drag item's files and text.
void FillMime(QMimeData& mime, const DragItem& item);
// A text editor's answer to a drag (enter, move or drop): files it does not take pass on to the
// window, files it takes are accepted and never become text. True when answered here; anything
// else is the editor's own to handle.
bool AnswerFileDrag(QDropEvent& e, const std::function<bool()>& takesFiles);

} // namespace fw
