#pragma once
// PDF of a text view's document: one page exactly the size of the view's
// bounds in points, with real text (not a picture of it) at its own point size;
// a view taller than a PDF page is cut into pages of its width. Needs a
// QGuiApplication (fonts).
#include <QByteArray>
#include <QRectF>
#include <QString>

class QTextDocument;

namespace rt {

// The tallest page PDF readers take (200 inches).
inline constexpr double kMaxPdfPageHeight = 14400;

// Points per unit of the view (a logical pixel): 72 over the dots per inch that
// the text's point sizes are laid out at.
double PointsPerViewUnit();

// The part of `doc`, laid out at bounds.width(), that lies inside `bounds` (view
// units), drawn on one page of bounds.size() in points; when taller than
// kMaxPdfPageHeight points, on pages of at most that height, cut between lines
// where possible. Empty when bounds is empty.
QByteArray PDFOfDocument(const QTextDocument& doc, const QRectF& bounds);

// PDFOfDocument written to path atomically; false and *error on failure.
bool WritePDF(const QTextDocument& doc, const QRectF& bounds, const QString& path, QString* error = nullptr);

} // namespace rt
