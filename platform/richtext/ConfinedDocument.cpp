#include "platform/richtext/ConfinedDocument.h"

#include "platform/richtext/ImageInfo.h"
#include "platform/richtext/InsideFolder.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace rt {

namespace {

// Larger pictures are not decoded (the toolkit's own limit is about as large).
constexpr qint64 kMaxPixels = qint64(8192) * 8192;

// The picture's own bytes when the model keeps that format, else PNG made of the decoded
// picture; empty when the bytes do not decode as a picture.
QByteArray asPicture(const QByteArray& bytes) {
    const QString format = ImageFormatOf(bytes);
    const QSize size = ImagePixelSize(bytes);
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPixels) return {};
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    QImageReader reader(&in);
    if (reader.canRead()) {
        const QSize declared = reader.size();
        if (declared.isValid() && qint64(declared.width()) * declared.height() > kMaxPixels) return {};
    }
    const QImage image = reader.read();
    if (image.isNull()) return {};
    if (format == QLatin1String("png") || format == QLatin1String("jpeg") || format == QLatin1String("gif") ||
        format == QLatin1String("bmp"))
        return bytes;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return out.data();
}

QImage refusedPicture() {
    static const QImage picture = [] {
        QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
        img.fill(QColor(235, 235, 235));
        QPainter p(&img);
        p.setPen(QColor(150, 150, 150));
        p.drawRect(0, 0, 15, 15);
        p.end();
        img.setText(QString::fromLatin1(kRefusedPictureKey), QStringLiteral("1"));
        return img;
    }();
    return picture;
}

} // namespace

ConfinedDocument::ConfinedDocument(const QString& folder, QObject* parent) : QTextDocument(parent), folder_(folder) {
    // What this loader refuses is not asked of any other.
    setResourceProvider([](const QUrl&) { return QVariant(); });
}

QVariant ConfinedDocument::loadResource(int type, const QUrl& name) {
    if (type != QTextDocument::ImageResource) return {};
    auto it = loaded_.constFind(name);
    if (it != loaded_.constEnd()) return *it;
    QVariant result = picture(name);
    if (!result.isValid()) result = refusedPicture();
    loaded_.insert(name, result);
    return result;
}

// The bytes a data: URL holds ("data:image/png;base64,...."); empty when it holds none.
static QByteArray dataUrlBytes(const QUrl& name) {
    const QByteArray url = name.toEncoded();
    const qsizetype comma = url.indexOf(',');
    if (comma < 0) return {};
    const QByteArray header = url.left(comma).toLower();
    const QByteArray payload = QByteArray::fromPercentEncoding(url.mid(comma + 1));
    return header.endsWith(";base64") ? QByteArray::fromBase64(payload) : payload;
}

QVariant ConfinedDocument::picture(const QUrl& name) {
    // A picture the text carries itself reads nothing.
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
        if (name.toEncoded().size() > kMaxAttachmentBytes) return {};
        const QByteArray picture = asPicture(dataUrlBytes(name));
        return picture.isEmpty() ? QVariant() : QVariant(picture);
    }
    // A picture of the known document, by the name the program gave it there.
    if (known_ && name.scheme().startsWith(QLatin1String("rt-"))) {
        const QVariant own = known_->resource(QTextDocument::ImageResource, name);
        return own.typeId() == QMetaType::QByteArray ? own : QVariant();
    }
    // Else a relative name only: no scheme (file, http ...), no host, no absolute path.
    if (folder_.isEmpty() || !name.isRelative() || !name.host().isEmpty()) return {};
    const QString path = name.path(QUrl::FullyDecoded);
    if (path.isEmpty() || path.startsWith(u'/')) return {};
    // Names that differ only by a query or by "./" are one file, read and kept once.
    const QString key = QDir::cleanPath(path);
    auto known = byPath_.constFind(key);
    if (known != byPath_.constEnd()) return *known;
    const QVariant result = pictureFile(key);
    byPath_.insert(key, result);
    return result;
}

QVariant ConfinedDocument::pictureFile(const QString& path) {
    QByteArray bytes;
    const InsideRead r = ReadFileBelow(folder_, path, bytes);
    if (r == InsideRead::TooLarge) {
        leftOut_ << QStringLiteral("%1 MB を超える画像「%2」は読み込みませんでした。").arg(kMaxAttachmentBytes >> 20).arg(path);
        return {};
    }
    if (r != InsideRead::Read) return {};
    const QByteArray picture = asPicture(bytes);
    if (picture.isEmpty()) return {};
    return picture;
}

} // namespace rt
