#pragma once
// The bundle's pictures, each read from Resources by its file name on first use and kept.
#include "platform/framework/Picture.h"

namespace Pictures {

fw::PicturePtr Ruller();
fw::PicturePtr RoolerSize();
fw::PicturePtr Black();
fw::PicturePtr Blue();
fw::PicturePtr Cyan();
fw::PicturePtr Green();
fw::PicturePtr LightGray();
fw::PicturePtr Magenta();
fw::PicturePtr Purple();
fw::PicturePtr Red();
fw::PicturePtr Yellow();
fw::PicturePtr Brown();
fw::PicturePtr lightblue();
fw::PicturePtr Orange();
fw::PicturePtr Other();
fw::PicturePtr Back();
fw::PicturePtr SubBar();
fw::PicturePtr RoolerSize2();
fw::PicturePtr Smert();
fw::PicturePtr Auto();
fw::PicturePtr TextBackColor();
fw::PicturePtr BlackB();
fw::PicturePtr BlueB();
fw::PicturePtr YellowB();
fw::PicturePtr WhiteB();
fw::PicturePtr RedB();
fw::PicturePtr TranspearentB();
fw::PicturePtr GreenB();
fw::PicturePtr Gray();
fw::PicturePtr GrayB();
fw::PicturePtr LightGrayB();
fw::PicturePtr Futter();
fw::PicturePtr Zoom();
fw::PicturePtr ZoomOut();
fw::PicturePtr ZoomN();
fw::PicturePtr ZoomIn();
fw::PicturePtr LeftSide();
fw::PicturePtr Auto2();
fw::PicturePtr Smert2();
fw::PicturePtr Table();
fw::PicturePtr Edge();
fw::PicturePtr TranspearentIcon();
fw::PicturePtr Clip();
fw::PicturePtr Link();

// The file name each accessor asks the loader for, in declaration order (for tests).
struct Entry { const char* item; const char* fileName; fw::PicturePtr (*accessor)(); };
const Entry* All(int* count);

} // namespace Pictures
