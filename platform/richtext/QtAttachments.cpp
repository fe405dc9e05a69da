#include "platform/richtext/QtAttachments.h"
#include "platform/richtext/ConfinedDocument.h"
#include "platform/richtext/ImageInfo.h"
#include "platform/richtext/QtFormats.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace rt {

namespace {

constexpr double kPxPerPt = 96.0 / 72.0;

// One small picture for every attachment that shows none, drawn at each one's size:
// whatever size a file claims, a placeholder costs the same few bytes.
QImage placeholder() {
    constexpr int side = 48;
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(235, 235, 235));
    QPainter p(&img);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.drawRect(0, 0, side - 1, side - 1);
    p.drawLine(0, 0, side - 1, side - 1);
    p.drawLine(0, side - 1, side - 1, 0);
    return img;
}

// The largest side a picture is shown at, in pixels: sizes near the integer limit would
// overflow the layout's fixed-point arithmetic.
constexpr double kMaxShownPx = 4000;
// The height all pictures of a document are shown at together, in pixels: the layout's
// positions are fixed-point numbers that overflow near 33 million.
constexpr double kShownHeightBudgetPx = 4000000;

} // namespace

QTextImageFormat ToQtAttachment(const Attachment& att, int index, const QTextCharFormat& around, QTextDocument& out,
                                bool& placeholderAdded, double& shownHeight) {
    const Attachment* a = &att;
    const QString name = QStringLiteral("rt-attachment:%1").arg(index);
    QTextImageFormat img;
    img.merge(around);
    img.setName(name);
    double w = a->width, h = a->height;
    const QSize px = a->isImage() ? ImagePixelSize(a->data) : QSize();
    if (px.width() > 0 && px.height() > 0) {
        // the encoded bytes: Qt decodes them when the picture is first drawn
        out.addResource(QTextDocument::ImageResource, QUrl(name), a->data);
        if (w <= 0 || h <= 0) { w = px.width() / kPxPerPt; h = px.height() / kPxPerPt; }
    } else {
        if (!std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0) { w = 48; h = 48; }
        static const QString shared = QStringLiteral("rt-placeholder");
        if (!placeholderAdded) out.addResource(QTextDocument::ImageResource, QUrl(shared), placeholder());
        placeholderAdded = true;
        img.setName(shared);
    }
    if (std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0) {
        double wPx = w * kPxPerPt, hPx = h * kPxPerPt;
        // Past the budget of height, pictures are shown small, whatever their size.
        const double side = shownHeight + std::min(hPx, kMaxShownPx) > kShownHeightBudgetPx ? 48 : kMaxShownPx;
        const double over = std::max(wPx, hPx) / side;
        if (over > 1) {
            wPx = std::max(1.0, wPx / over), hPx = std::max(1.0, hPx / over);
            // the file's own size is what is saved, unless the picture is resized
            img.setProperty(ShownWidthPx, wPx);
            img.setProperty(ShownHeightPx, hPx);
        }
        shownHeight += hPx;
        img.setWidth(wPx);
        img.setHeight(hPx);
    }
    img.setProperty(AttachmentData, a->data);
    img.setProperty(AttachmentFormat, a->format);
    img.setProperty(AttachmentName, a->fileName);
    img.setProperty(AttachmentWidthPt, a->width);
    img.setProperty(AttachmentHeightPt, a->height);
    return img;
}

Attachment FromQtAttachment(const QTextImageFormat& q, const QTextDocument& doc) {
    Attachment a;
    if (q.hasProperty(AttachmentData) || q.hasProperty(AttachmentName)) {
        a.data = q.property(AttachmentData).toByteArray();
        a.format = q.stringProperty(AttachmentFormat);
        a.fileName = q.stringProperty(AttachmentName);
        a.width = q.doubleProperty(AttachmentWidthPt);
        a.height = q.doubleProperty(AttachmentHeightPt);
        const bool asShown = q.hasProperty(ShownWidthPx) && q.width() == q.doubleProperty(ShownWidthPx) &&
                             q.height() == q.doubleProperty(ShownHeightPx);
        if (!asShown && q.hasProperty(QTextFormat::ImageWidth)) a.width = q.width() / kPxPerPt;
        if (!asShown && q.hasProperty(QTextFormat::ImageHeight)) a.height = q.height() / kPxPerPt;
        return a;
    }
    // A picture put in by other means: take the resource and write it as PNG.
    const QVariant res = doc.resource(QTextDocument::ImageResource, QUrl(q.name()));
    QImage img;
    if (res.typeId() == QMetaType::QByteArray) {
        a.data = res.toByteArray();
        a.format = ImageFormatOf(a.data);
    } else if (res.canConvert<QImage>()) {
        img = res.value<QImage>();
        if (!img.text(QString::fromLatin1(kRefusedPictureKey)).isEmpty()) img = QImage();   // nothing was read
    }
    if (!img.isNull() && a.data.isEmpty()) {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        a.data = buf.data();
        a.format = QStringLiteral("png");
    }
    QSize px = !img.isNull() ? img.size() : ImagePixelSize(a.data);
    if (!px.isValid()) px = QSize(0, 0);
    a.width = q.width() > 0 ? q.width() / kPxPerPt : px.width() / kPxPerPt;
    a.height = q.height() > 0 ? q.height() / kPxPerPt : px.height() / kPxPerPt;
    return a;
}

} // namespace rt
