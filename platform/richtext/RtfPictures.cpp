/*
 * Makes attachments sized in points, from the bytes gathered in a PictState or from those a loader
 * finds by file name. A size given in twips comes first; the image's pixel size is the fallback.
 */
#include "platform/richtext/RtfPictures.h"

#include "platform/richtext/ImageInfo.h"

#include <cmath>

namespace rt::rtf {

bool PictAttachment(PictState& p, Attachment& a) {
    if (p.data.isEmpty()) return false;
    a = Attachment();
    a.data = std::move(p.data);
    a.format = p.format.isEmpty() ? ImageFormatOf(a.data) : p.format;
    // A scale of zero or less counts as 100 percent, so it cannot make the picture vanish.
    const double sx = p.scalex > 0 ? p.scalex / 100.0 : 1.0;
    const double sy = p.scaley > 0 ? p.scaley / 100.0 : 1.0;
    // A goal width of 1440 at 50 percent is 720 twips, stored as 36 points.
    if (p.goalw > 0 && p.goalh > 0) {
        // in whole twips, as the size is written back
        a.width = std::round(p.goalw * sx) / 20.0;
        a.height = std::round(p.goalh * sy) / 20.0;
    } else {
        QSize px = ImagePixelSize(a.data);
        if (px.isValid() && !px.isEmpty()) {
            // A pixel counts as 1/96 inch, which is 0.75 point: 96 pixels give 72 points.
            a.width = px.width() * 0.75 * sx;
            a.height = px.height() * 0.75 * sy;
        }
    }
    return true;
}

Attachment NeXTGraphicAttachment(const QString& name, int width, int height, const RtfReader::AttachmentLoader& loader) {
    Attachment a;
    a.fileName = name;
    bool found = false;
    if (loader && !name.isEmpty()) a.data = loader(name, found);
    if (!found) a.data.clear();
    a.format = ImageFormatOf(a.data);
    a.width = width / 20.0;
    a.height = height / 20.0;
    if ((a.width <= 0 || a.height <= 0) && a.isImage()) {
        QSize px = ImagePixelSize(a.data);
        if (px.isValid()) { a.width = px.width(); a.height = px.height(); }
    }
    return a;
}

} // namespace rt::rtf
