/*
 * Recognises a picture by its leading bytes and reads its pixel size straight from the header.
 * ImagePixelSize relies on ImageFormatOf to choose the layout, then checks the length before it
 * reads; formats without a case here, such as tiff, give an invalid size.
 */
#include "platform/richtext/ImageInfo.h"

namespace rt {

namespace {
uint32_t be32(const unsigned char* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t be16(const unsigned char* p) { return uint16_t(p[0] << 8 | p[1]); }
uint16_t le16(const unsigned char* p) { return uint16_t(p[1] << 8 | p[0]); }
int32_t le32(const unsigned char* p) { return int32_t(uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]); }
} // namespace

QString ImageFormatOf(const QByteArray& data) {
    if (data.startsWith("\x89PNG\r\n\x1a\n")) return QStringLiteral("png");
    if (data.startsWith("\xff\xd8\xff")) return QStringLiteral("jpeg");
    if (data.startsWith("GIF8")) return QStringLiteral("gif");
    if (data.startsWith("BM")) return QStringLiteral("bmp");
    if (data.startsWith("II*\0") || data.startsWith(QByteArray("MM\0*", 4))) return QStringLiteral("tiff");
    if (data.startsWith("%PDF")) return QStringLiteral("pdf");
    return {};
}

QSize ImagePixelSize(const QByteArray& data) {
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData());
    const qsizetype n = data.size();
    const QString fmt = ImageFormatOf(data);
    if (fmt == QLatin1String("png") && n >= 24) return QSize(int(be32(p + 16)), int(be32(p + 20)));
    if (fmt == QLatin1String("gif") && n >= 10) return QSize(le16(p + 6), le16(p + 8));
    // The height is negative in bitmaps stored top row first.
    if (fmt == QLatin1String("bmp") && n >= 26) return QSize(le32(p + 18), std::abs(le32(p + 22)));
    if (fmt == QLatin1String("jpeg")) {
        qsizetype i = 2;
        // Walks the segments after the two-byte start marker; the bound keeps reads up to i + 8
        // inside the data.
        while (i + 9 < n) {
            if (p[i] != 0xFF) { ++i; continue; }
            unsigned char m = p[i + 1];
            if (m == 0xFF) { ++i; continue; }
            if (m == 0xD8 || m == 0x01 || (m >= 0xD0 && m <= 0xD7)) { i += 2; continue; }
            uint16_t len = be16(p + i + 2);
            // Frame headers hold the height, then the width. C4, C8 and CC lie in the same range
            // but are not frame headers.
            if ((m >= 0xC0 && m <= 0xCF) && m != 0xC4 && m != 0xC8 && m != 0xCC)
                return QSize(be16(p + i + 7), be16(p + i + 5));
            // The length counts its own two bytes but not the marker's.
            i += 2 + len;
        }
    }
    return {};
}

} // namespace rt
