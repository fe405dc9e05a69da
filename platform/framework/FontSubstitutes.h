#pragma once
// Fonts that documents name but this system lacks (the Japanese faces of the
// documents' home platform, the classic PostScript Latin names) are drawn with an
// installed face of the same kind. The name itself is never changed: documents
// and the files written from them keep the name they had.
#include <QStringList>

namespace fw {

// Registers the stand-ins with Qt's font matching; needs the GUI application.
// Running it again does nothing.
void InstallFontSubstitutes();

// The installed families, one entry a family: a family that several foundries
// provide ("C059 [urw]", "C059 [UKWN]") is listed once, by its plain name.
QStringList FontFamilies();

} // namespace fw
