#pragma once
// PDF of a text view's document: one page exactly the size of the view's
// bounds, with real text (not a picture of it). Needs a QGuiApplication (fonts).
#include <QByteArray>
#include <QRectF>
#include <QString>

class QTextDocument;

namespace rt {

// The part of `doc`, laid out at bounds.width(), that lies inside `bounds`,
// drawn on one page of bounds.size() points (one view unit = one point).
// Empty when bounds is empty.
QByteArray PDFOfDocument(const QTextDocument& doc, const QRectF& bounds);

// PDFOfDocument written to path atomically; false and *error on failure.
bool WritePDF(const QTextDocument& doc, const QRectF& bounds, const QString& path, QString* error = nullptr);

} // namespace rt
