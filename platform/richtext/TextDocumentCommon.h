#pragma once
// What loading a model into the editor's QTextDocument and collecting one back out
// of it both use: the layout's units, the document properties Qt has no field for,
// and the colour links are shown in.
#include <QColor>
#include <cmath>

namespace rt {

// Layout units are pixels at 96 per inch; the model counts points and twips.
inline constexpr double kPxPerPt = 96.0 / 72.0;
inline double twipsToPx(int twips) { return twips / 20.0 * kPxPerPt; }
inline int pxToTwips(double px) { return int(std::lround(px / kPxPerPt * 20.0)); }

// Document information Qt has no field for, kept as properties of the QTextDocument.
inline constexpr const char* kAuthor = "rtAuthor";
inline constexpr const char* kSubject = "rtSubject";
inline constexpr const char* kKeywords = "rtKeywords";

// Links with no colour or underline of their own are shown as links are.
inline const QColor kLinkColour(0, 0, 238);

} // namespace rt
