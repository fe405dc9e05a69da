#pragma once
// The attachments an RTF file's pictures become: a \pict group's data at its shown
// size, and a NeXTGraphic (RTFD) naming a file of the package.
#include "platform/richtext/RtfReadState.h"
#include "platform/richtext/RtfReader.h"

namespace rt::rtf {

// The picture of a finished \pict group (its data is moved out); false when it had none.
bool PictAttachment(PictState& p, Attachment& out);

// The file a NeXTGraphic names, loaded from the package; width and height are twips (0 = unknown).
Attachment NeXTGraphicAttachment(const QString& name, int width, int height, const RtfReader::AttachmentLoader& loader);

} // namespace rt::rtf
