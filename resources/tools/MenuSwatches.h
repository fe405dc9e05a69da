#pragma once
// The menus' pictures, 16 pt: text colour swatches, background colour tiles, the
// transparent tile, the colour wheel, the highlighted letter and the clipboard.
#include <QColor>
#include <QImage>

namespace pictures {

// Text colour: a round swatch of exactly that colour, ringed so that light
// colours stand out on a light menu.
QImage TextSwatch(QColor c);

// Background colour: a square tile like a sheet of paper in that colour.
QImage BackTile(QColor c);

QImage TransparentTile();

// "その他": a colour wheel of the same size as the text swatches.
QImage ColourWheel();

// "スタイル背景色": a letter on a highlighter stroke.
QImage HighlightedA();

QImage ClipboardIcon();

} // namespace pictures
