#pragma once
// The window's backdrops, at the pixel size of their canvases: the strip above the
// text, the footer, its corner and the side strip.
#include <QImage>

namespace pictures {

// The 7-pixel strip above the text: with the ruler shown it carries a ruler's
// fringe of ticks every 8 pixels, a longer one every 40.
QImage RulerStrip(bool withTicks);

QImage Footer();

// The bottom-right corner: the footer with a resize grip of dots.
QImage Corner();

QImage SideStrip();

} // namespace pictures
