// The bundle as built: the pictures under their exact names, in their sizes and
// colours, the script items and the stand-in open as programs, the book folders.
#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "tests/resources/ToolRun.h"

namespace {

using vmtest::BundleResource;

enum class Kind { Menu, Toolbar, Backdrop };

struct PictureCase {
    const char* file;
    Kind kind;
    int width = 0;    // backdrops: the canvas size; 0 = at least `minimum`
    int height = 0;
    int minWidth = 0;
    int minHeight = 0;
};

const PictureCase kPictures[] = {
    {"Ruller.png", Kind::Toolbar},        {"RoolerSize.png", Kind::Backdrop, 1500, 7},
    {" Black.png", Kind::Menu},           {" Blue.png", Kind::Menu},
    {" Cyan.png", Kind::Menu},            {" Green.png", Kind::Menu},
    {" LightGray.png", Kind::Menu},       {" Magenta.png", Kind::Menu},
    {" Purple.png", Kind::Menu},          {" Red.png", Kind::Menu},
    {" Yellow.png", Kind::Menu},          {"Brown.png", Kind::Menu},
    {"lightblue.png", Kind::Menu},        {"Orange.png", Kind::Menu},
    {"Other.png", Kind::Menu},            {"Back.png", Kind::Menu},
    {"SubBar.png", Kind::Toolbar},        {"RoolerSize2.png", Kind::Backdrop, 1500, 7},
    {"Smert.png", Kind::Toolbar},         {"Auto.png", Kind::Toolbar},
    {"TextBackColor.png", Kind::Toolbar}, {"BlackB.png", Kind::Menu},
    {"BlueB.png", Kind::Menu},            {"YellowB.png", Kind::Menu},
    {"WhiteB.png", Kind::Menu},           {"RedB.png", Kind::Menu},
    {"TranspearentB.png", Kind::Menu},    {"GreenB.png", Kind::Menu},
    {" Gray.png", Kind::Menu},            {"GrayB.png", Kind::Menu},
    {"LightGrayB.png", Kind::Menu},       {"Futter.png", Kind::Backdrop, 0, 15, 1000, 0},
    {"Zoom.png", Kind::Toolbar},          {"ZoomOut.png", Kind::Toolbar},
    {"ZoomN.png", Kind::Toolbar},         {"ZoomIn.png", Kind::Toolbar},
    {"LeftSide.png", Kind::Backdrop, 15, 0, 0, 885},
    {"Auto2.png", Kind::Toolbar},         {"Smert2.png", Kind::Toolbar},
    {"Table.png", Kind::Toolbar},         {"Edge.png", Kind::Backdrop, 15, 15},
    {"TranspearentIcon.png", Kind::Toolbar},
    {"Clip.png", Kind::Menu},             {"Link", Kind::Toolbar},
};

QImage Load(const std::string& file) { return QImage(QString::fromStdString(BundleResource(file))); }

TEST(BundlePictures, EveryPictureLoadsUnderItsExactNameInItsSize) {
    ASSERT_EQ(std::size(kPictures), 44u);
    for (const auto& c : kPictures) {
        SCOPED_TRACE(std::string("\"") + c.file + "\"");
        QImage img = Load(c.file);
        ASSERT_FALSE(img.isNull());
        switch (c.kind) {
        case Kind::Menu:
            EXPECT_EQ(img.size(), QSize(32, 32));
            break;
        case Kind::Toolbar:
            EXPECT_EQ(img.size(), QSize(64, 64));
            break;
        case Kind::Backdrop:
            if (c.width) {
                EXPECT_EQ(img.width(), c.width);
            }
            if (c.height) {
                EXPECT_EQ(img.height(), c.height);
            }
            EXPECT_GE(img.width(), c.minWidth);
            EXPECT_GE(img.height(), c.minHeight);
            // a backdrop covers its canvas: no see-through pixels
            EXPECT_EQ(qAlpha(img.pixel(img.width() / 2, img.height() / 2)), 255);
            break;
        }
    }
}

TEST(BundlePictures, NamesAreExactWithNoLookAlikes) {
    // The loader asks for " Black.png" and "Link"; a trimmed or completed name
    // beside them would hide a wrong name in the program.
    for (const auto& c : kPictures) {
        std::string name = c.file;
        if (name[0] == ' ') {
            EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(BundleResource(name.substr(1))))) << name;
        }
    }
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(BundleResource("Link.png"))));
    // "Link" is a PNG though its name does not say so.
    EXPECT_EQ(vmtest::ReadFile(BundleResource("Link")).substr(1, 3), "PNG");
}

struct SwatchCase {
    const char* file;
    QRgb colour;
};

// The colours of the Format menu's text-colour and editor-background items.
const SwatchCase kSwatches[] = {
    {" Black.png", 0x000000},  {" Red.png", 0xFF0000},     {" Green.png", 0x00FF00},
    {" Blue.png", 0x0000FF},   {" Cyan.png", 0x00FFFF},    {" Magenta.png", 0xFF00FF},
    {" Yellow.png", 0xFFFF00}, {"lightblue.png", 0x0080FF}, {" Purple.png", 0x8000FF},
    {"Brown.png", 0x996633},   {"Orange.png", 0xFF7F00},   {" Gray.png", 0x333333},
    {" LightGray.png", 0x666666},
    {"WhiteB.png", 0xFFFFFF},  {"LightGrayB.png", 0xF0F0F0}, {"GrayB.png", 0xE0E0E0},
    {"YellowB.png", 0xFFDDAA}, {"GreenB.png", 0xCCFFCC},   {"BlueB.png", 0xCCFFFF},
    {"RedB.png", 0xFFCCCC},    {"BlackB.png", 0x333333},
};

TEST(BundlePictures, SwatchesShowTheirItemsColour) {
    for (const auto& c : kSwatches) {
        SCOPED_TRACE(std::string("\"") + c.file + "\"");
        QImage img = Load(c.file).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(img.isNull());
        // the centre and a point halfway to the edge: a flat swatch
        for (QPoint pt : {QPoint(16, 16), QPoint(12, 19)}) {
            QRgb px = img.pixel(pt);
            EXPECT_EQ(qAlpha(px), 255);
            EXPECT_EQ(px & 0xFFFFFF, c.colour) << std::hex << (px & 0xFFFFFF);
        }
        // and transparent outside the swatch, so it sits on any menu
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
    }
}

TEST(BundlePictures, StatesAndStepsHaveTheirOwnPictures) {
    // on/off icons that SetAuto and SetSmart swap, and the zoom list's entries
    const std::pair<const char*, const char*> pairs[] = {
        {"Auto.png", "Auto2.png"}, {"Smert.png", "Smert2.png"}, {"ZoomOut.png", "ZoomIn.png"},
        {"ZoomN.png", "ZoomIn.png"}, {"RoolerSize.png", "RoolerSize2.png"}, {"Other.png", "Back.png"},
    };
    for (const auto& [a, b] : pairs) EXPECT_NE(Load(a), Load(b)) << a << " / " << b;
}

TEST(Bundle, ScriptItemsAndOpenAreExecutablePrograms) {
    for (const char* name : {"Say.scpt", "SaySave.scpt", "StopSay.scpt", "KeyBordOpen.scpt",
                             "DicRegistration.scpt", "AcsessbilityOpen.scpt", "bin/open"}) {
        EXPECT_EQ(::access(BundleResource(name).c_str(), X_OK), 0) << name;
    }
}

TEST(Bundle, DocumentLibraryHasTenBookFolders) {
    const std::string database = std::string(VM_BUNDLE_RESOURCES) + "/../../DataBase/Books0";
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(QFileInfo(QString::fromStdString(database + std::to_string(i))).isDir()) << i;
}

} // namespace
