#include "app/Pictures.h"

namespace Pictures {

namespace {

// Each item keeps its own picture once a load has yielded one; a failed load is tried again next time.
fw::PicturePtr cached(fw::PicturePtr& pic, const char* fileName) {
    if (!pic) pic = fw::Picture::FromResource(fileName);
    return pic;
}

} // namespace

fw::PicturePtr Ruller() {
    static fw::PicturePtr pic;
    return cached(pic, "Ruller.png");
}

fw::PicturePtr RoolerSize() {
    static fw::PicturePtr pic;
    return cached(pic, "RoolerSize.png");
}

fw::PicturePtr Black() {
    static fw::PicturePtr pic;
    return cached(pic, " Black.png");
}

fw::PicturePtr Blue() {
    static fw::PicturePtr pic;
    return cached(pic, " Blue.png");
}

fw::PicturePtr Cyan() {
    static fw::PicturePtr pic;
    return cached(pic, " Cyan.png");
}

fw::PicturePtr Green() {
    static fw::PicturePtr pic;
    return cached(pic, " Green.png");
}

fw::PicturePtr LightGray() {
    static fw::PicturePtr pic;
    return cached(pic, " LightGray.png");
}

fw::PicturePtr Magenta() {
    static fw::PicturePtr pic;
    return cached(pic, " Magenta.png");
}

fw::PicturePtr Purple() {
    static fw::PicturePtr pic;
    return cached(pic, " Purple.png");
}

fw::PicturePtr Red() {
    static fw::PicturePtr pic;
    return cached(pic, " Red.png");
}

fw::PicturePtr Yellow() {
    static fw::PicturePtr pic;
    return cached(pic, " Yellow.png");
}

fw::PicturePtr Brown() {
    static fw::PicturePtr pic;
    return cached(pic, "Brown.png");
}

fw::PicturePtr lightblue() {
    static fw::PicturePtr pic;
    return cached(pic, "lightblue.png");
}

fw::PicturePtr Orange() {
    static fw::PicturePtr pic;
    return cached(pic, "Orange.png");
}

fw::PicturePtr Other() {
    static fw::PicturePtr pic;
    return cached(pic, "Other.png");
}

fw::PicturePtr Back() {
    static fw::PicturePtr pic;
    return cached(pic, "Back.png");
}

fw::PicturePtr SubBar() {
    static fw::PicturePtr pic;
    return cached(pic, "SubBar.png");
}

fw::PicturePtr RoolerSize2() {
    static fw::PicturePtr pic;
    return cached(pic, "RoolerSize2.png");
}

fw::PicturePtr Smert() {
    static fw::PicturePtr pic;
    return cached(pic, "Smert.png");
}

fw::PicturePtr Auto() {
    static fw::PicturePtr pic;
    return cached(pic, "Auto.png");
}

fw::PicturePtr TextBackColor() {
    static fw::PicturePtr pic;
    return cached(pic, "TextBackColor.png");
}

fw::PicturePtr BlackB() {
    static fw::PicturePtr pic;
    return cached(pic, "BlackB.png");
}

fw::PicturePtr BlueB() {
    static fw::PicturePtr pic;
    return cached(pic, "BlueB.png");
}

fw::PicturePtr YellowB() {
    static fw::PicturePtr pic;
    return cached(pic, "YellowB.png");
}

fw::PicturePtr WhiteB() {
    static fw::PicturePtr pic;
    return cached(pic, "WhiteB.png");
}

fw::PicturePtr RedB() {
    static fw::PicturePtr pic;
    return cached(pic, "RedB.png");
}

fw::PicturePtr TranspearentB() {
    static fw::PicturePtr pic;
    return cached(pic, "TranspearentB.png");
}

fw::PicturePtr GreenB() {
    static fw::PicturePtr pic;
    return cached(pic, "GreenB.png");
}

fw::PicturePtr Gray() {
    static fw::PicturePtr pic;
    return cached(pic, " Gray.png");
}

fw::PicturePtr GrayB() {
    static fw::PicturePtr pic;
    return cached(pic, "GrayB.png");
}

fw::PicturePtr LightGrayB() {
    static fw::PicturePtr pic;
    return cached(pic, "LightGrayB.png");
}

fw::PicturePtr Futter() {
    static fw::PicturePtr pic;
    return cached(pic, "Futter.png");
}

fw::PicturePtr Zoom() {
    static fw::PicturePtr pic;
    return cached(pic, "Zoom.png");
}

fw::PicturePtr ZoomOut() {
    static fw::PicturePtr pic;
    return cached(pic, "ZoomOut.png");
}

fw::PicturePtr ZoomN() {
    static fw::PicturePtr pic;
    return cached(pic, "ZoomN.png");
}

fw::PicturePtr ZoomIn() {
    static fw::PicturePtr pic;
    return cached(pic, "ZoomIn.png");
}

fw::PicturePtr LeftSide() {
    static fw::PicturePtr pic;
    return cached(pic, "LeftSide.png");
}

fw::PicturePtr Auto2() {
    static fw::PicturePtr pic;
    return cached(pic, "Auto2.png");
}

fw::PicturePtr Smert2() {
    static fw::PicturePtr pic;
    return cached(pic, "Smert2.png");
}

fw::PicturePtr Table() {
    static fw::PicturePtr pic;
    return cached(pic, "Table.png");
}

fw::PicturePtr Edge() {
    static fw::PicturePtr pic;
    return cached(pic, "Edge.png");
}

fw::PicturePtr TranspearentIcon() {
    static fw::PicturePtr pic;
    return cached(pic, "TranspearentIcon.png");
}

fw::PicturePtr Clip() {
    static fw::PicturePtr pic;
    return cached(pic, "Clip.png");
}

fw::PicturePtr Link() {
    static fw::PicturePtr pic;
    return cached(pic, "Link");
}

const Entry* All(int* count) {
    static const Entry entries[] = {
        {"Ruller", "Ruller.png", Ruller},
        {"RoolerSize", "RoolerSize.png", RoolerSize},
        {"Black", " Black.png", Black},
        {"Blue", " Blue.png", Blue},
        {"Cyan", " Cyan.png", Cyan},
        {"Green", " Green.png", Green},
        {"LightGray", " LightGray.png", LightGray},
        {"Magenta", " Magenta.png", Magenta},
        {"Purple", " Purple.png", Purple},
        {"Red", " Red.png", Red},
        {"Yellow", " Yellow.png", Yellow},
        {"Brown", "Brown.png", Brown},
        {"lightblue", "lightblue.png", lightblue},
        {"Orange", "Orange.png", Orange},
        {"Other", "Other.png", Other},
        {"Back", "Back.png", Back},
        {"SubBar", "SubBar.png", SubBar},
        {"RoolerSize2", "RoolerSize2.png", RoolerSize2},
        {"Smert", "Smert.png", Smert},
        {"Auto", "Auto.png", Auto},
        {"TextBackColor", "TextBackColor.png", TextBackColor},
        {"BlackB", "BlackB.png", BlackB},
        {"BlueB", "BlueB.png", BlueB},
        {"YellowB", "YellowB.png", YellowB},
        {"WhiteB", "WhiteB.png", WhiteB},
        {"RedB", "RedB.png", RedB},
        {"TranspearentB", "TranspearentB.png", TranspearentB},
        {"GreenB", "GreenB.png", GreenB},
        {"Gray", " Gray.png", Gray},
        {"GrayB", "GrayB.png", GrayB},
        {"LightGrayB", "LightGrayB.png", LightGrayB},
        {"Futter", "Futter.png", Futter},
        {"Zoom", "Zoom.png", Zoom},
        {"ZoomOut", "ZoomOut.png", ZoomOut},
        {"ZoomN", "ZoomN.png", ZoomN},
        {"ZoomIn", "ZoomIn.png", ZoomIn},
        {"LeftSide", "LeftSide.png", LeftSide},
        {"Auto2", "Auto2.png", Auto2},
        {"Smert2", "Smert2.png", Smert2},
        {"Table", "Table.png", Table},
        {"Edge", "Edge.png", Edge},
        {"TranspearentIcon", "TranspearentIcon.png", TranspearentIcon},
        {"Clip", "Clip.png", Clip},
        {"Link", "Link", Link},
    };
    if (count) *count = int(sizeof(entries) / sizeof(entries[0]));
    return entries;
}

} // namespace Pictures
