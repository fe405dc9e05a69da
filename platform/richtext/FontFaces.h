#pragma once
// Which installed face draws a font a document names but this system lacks.
// The name itself is never changed: documents and the files written from them
// keep the name they had; only the drawing takes a stand-in.
#include <QString>
#include <QStringList>

namespace rt {

// The Windows charset of a CJK face, told by its name: 128 Japanese, 129 Korean,
// 134 Simplified Chinese, 136 Traditional Chinese; 0 for other faces.
int CjkCharsetOfName(const QString& family);

// The charset a language id (\lang, \langfe) implies for CJK text, 0 for others.
int CjkCharsetOfLanguage(int lang);

// The charset the text itself implies: 128 where it has kana, 129 where it has
// Hangul, 134 or 136 for Han text with characters only Simplified or only
// Traditional Chinese writes; 0 when the text does not tell.
int CjkCharsetOfText(QStringView text);

// The installed faces, best first, that stand in for `family` when it is missing.
// `charset` is the script of the text (the font's \fcharset or the run's language;
// 0 = unknown, then the name tells). CJK faces go by script and by kind (Mincho,
// Song and Ming faces to Noto Serif CJK, the others to Noto Sans CJK); PostScript
// names (TimesNewRomanPSMT, Helvetica-Bold) go where their plain names go.
// Empty when fontconfig's own choice is as good.
QStringList StandInFaces(const QString& family, int charset = 0);

} // namespace rt
