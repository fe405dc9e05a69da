#pragma once
// Pixel sizes and formats of picture files, read from their headers, so that
// reading a document needs no image decoder.
#include <QByteArray>
#include <QSize>
#include <QString>

namespace rt {

// "png", "jpeg", "gif", "bmp", "tiff", "pdf" or "" by the file's first bytes.
QString ImageFormatOf(const QByteArray& data);
// The size in pixels from the header, or an invalid size.
QSize ImagePixelSize(const QByteArray& data);

} // namespace rt
