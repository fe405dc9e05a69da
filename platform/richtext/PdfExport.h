#pragma once
// PDF of a text view's document: one page exactly the size of the view's
// bounds, with real text (not a picture of it); a view taller than a PDF page
// is cut into pages of its width. Needs a QGuiApplication (fonts).
#include <QByteArray>
#include <QRectF>
#include <QString>

class QTextDocument;

namespace rt {

// The tallest page PDF readers take (200 inches).
inline constexpr double kMaxPdfPageHeight = 14400;

// The part of `doc`, laid out at bounds.width(), that lies inside `bounds`,
// drawn on one page of bounds.size() points (one view unit = one point); when
// taller than kMaxPdfPageHeight, on pages of at most that height, cut between
// lines where possible. Empty when bounds is empty.
QByteArray PDFOfDocument(const QTextDocument& doc, const QRectF& bounds);

// PDFOfDocument written to path atomically; false and *error on failure.
bool WritePDF(const QTextDocument& doc, const QRectF& bounds, const QString& path, QString* error = nullptr);

} // namespace rt
