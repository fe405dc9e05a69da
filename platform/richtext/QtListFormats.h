#pragma once
// A list level as Qt's list format and back: the style Qt draws (numbers, disc,
// circle, square; other bullets are drawn over the text) and, as properties, what
// the model keeps besides (the list it belongs to, its bullet, start and indent).
#include "platform/richtext/Document.h"

#include <QTextListFormat>

namespace rt {

QTextListFormat ToQtListFormat(const ListLevel& l, int group, int level);
ListLevel FromQtListFormat(const QTextListFormat& q, int level);

} // namespace rt
