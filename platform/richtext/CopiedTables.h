#pragma once
// The cells of Qt's HTML of a copy as other programs read them.
#include <QString>

namespace rt {

// Each cell's vertical alignment also as a valign attribute (LibreOffice reads no CSS one, and
// takes a cell without it as centred), and each of its lines as one border-side rule with width,
// style and colour (Qt writes them as separate properties, which LibreOffice does not read).
QString TablesForOtherReaders(const QString& html);

} // namespace rt
