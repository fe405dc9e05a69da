#pragma once
// Inside the framework only: fonts, colours, alignments and icons of controls.
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <string>

#include "platform/framework/Color.h"
#include "platform/framework/FontProperties.h"
#include "platform/framework/Picture.h"
#include "platform/framework/QtColor.h"

class QWidget;

namespace fw {

// Layouts are given in points drawn one point to one pixel, so sizes are pixel sizes.
inline constexpr int kSystemFontSize = 13;

QFont ControlFont(const std::string& name, double size, bool bold = false, bool italic = false, bool underline = false);
QFont ControlFont(const FontProperties& p);
// Text alignment codes: 0 default (left), 1 left, 2 centre, 3 right.
Qt::Alignment TextAlignmentFlags(int code);
QImage ImageOf(const PicturePtr& p);
QIcon IconOf(const PicturePtr& p);
// Applies the font and, when one is set, the text colour to a widget.
void ApplyFont(QWidget* w, const FontProperties& p);

} // namespace fw
