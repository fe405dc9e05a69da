#pragma once
// The toolbar's icons, 32 pt: the ruler and sub bar, the on and off toggles, the
// colour and transparency buttons, the magnifiers, the table and the link.
#include <QImage>

namespace pictures {

enum class LensMark { Letter, Plus, Minus, ActualSize };

QImage RulerIcon();

QImage SubBarIcon();

QImage AutoIcon(bool on);

QImage SmartIcon(bool on);

QImage BackColourIcon();

QImage TransparencyIcon();

QImage MagnifierIcon(LensMark mark);

QImage TableIcon();

QImage LinkIcon();

} // namespace pictures
