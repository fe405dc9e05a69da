// Draws the bundle's pictures: menu swatches, toolbar icons and window backdrops.
//   draw_pictures OUTDIR [--sheet SHEET.png]
// Icons are drawn at twice their point size (toolbar 32 pt as 64 px, menu 16 pt
// as 32 px); backdrops at the pixel size of their canvases. Stretchable backdrops
// vary only across their short side, so they look the same cut or stretched.
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "resources/tools/Backdrops.h"
#include "resources/tools/MenuSwatches.h"
#include "resources/tools/ToolbarIcons.h"

namespace {

using namespace pictures;

// One row of the table that Pictures() returns and main() walks: draw makes the image, and
// fileName says what to save it as. Nothing is painted while the table is built; main() calls each
// draw once, writes the result and keeps it, and ContactSheet() later works from those kept images
// and does not draw them again.
struct Picture {
    // UTF-8, joined to the output folder as it stands, so a leading space or a missing extension
    // ends up in the name on disk.
    const char* fileName;
    std::function<QImage()> draw;
};

// The order here is the order of writing and of the contact sheet. Names must be unique, because a
// second entry with the same name would overwrite the first one's file.
std::vector<Picture> Pictures() {
    // Returns a function that takes no arguments and holds r, g and b by value. It has to copy
    // them, since it runs in main() long after this call has ended.
    auto text = [](int r, int g, int b) { return [=] { return TextSwatch(QColor(r, g, b)); }; };
    auto back = [](int r, int g, int b) { return [=] { return BackTile(QColor(r, g, b)); }; };
    return {
        {"Ruller.png", RulerIcon},
        {"RoolerSize.png", [] { return RulerStrip(true); }},
        {" Black.png", text(0x00, 0x00, 0x00)},
        {" Blue.png", text(0x00, 0x00, 0xFF)},
        {" Cyan.png", text(0x00, 0xFF, 0xFF)},
        {" Green.png", text(0x00, 0xFF, 0x00)},
        {" LightGray.png", text(0x66, 0x66, 0x66)},
        {" Magenta.png", text(0xFF, 0x00, 0xFF)},
        {" Purple.png", text(0x80, 0x00, 0xFF)},
        {" Red.png", text(0xFF, 0x00, 0x00)},
        {" Yellow.png", text(0xFF, 0xFF, 0x00)},
        {"Brown.png", text(0x99, 0x66, 0x33)},
        {"lightblue.png", text(0x00, 0x80, 0xFF)},
        {"Orange.png", text(0xFF, 0x7F, 0x00)},
        {"Other.png", ColourWheel},
        {"Back.png", HighlightedA},
        {"SubBar.png", SubBarIcon},
        {"RoolerSize2.png", [] { return RulerStrip(false); }},
        {"Smert.png", [] { return SmartIcon(false); }},
        {"Auto.png", [] { return AutoIcon(false); }},
        {"TextBackColor.png", BackColourIcon},
        {"BlackB.png", back(0x33, 0x33, 0x33)},
        {"BlueB.png", back(0xCC, 0xFF, 0xFF)},
        {"YellowB.png", back(0xFF, 0xDD, 0xAA)},
        {"WhiteB.png", back(0xFF, 0xFF, 0xFF)},
        {"RedB.png", back(0xFF, 0xCC, 0xCC)},
        {"TranspearentB.png", TransparentTile},
        {"GreenB.png", back(0xCC, 0xFF, 0xCC)},
        {" Gray.png", text(0x33, 0x33, 0x33)},
        {"GrayB.png", back(0xE0, 0xE0, 0xE0)},
        {"LightGrayB.png", back(0xF0, 0xF0, 0xF0)},
        {"Futter.png", Footer},
        {"Zoom.png", [] { return MagnifierIcon(LensMark::Letter); }},
        // ZoomOut stands beside "文字を拡大" (enlarge), ZoomIn beside "文字を縮小".
        {"ZoomOut.png", [] { return MagnifierIcon(LensMark::Plus); }},
        {"ZoomN.png", [] { return MagnifierIcon(LensMark::ActualSize); }},
        {"ZoomIn.png", [] { return MagnifierIcon(LensMark::Minus); }},
        {"LeftSide.png", SideStrip},
        {"Auto2.png", [] { return AutoIcon(true); }},
        {"Smert2.png", [] { return SmartIcon(true); }},
        {"Table.png", TableIcon},
        {"Edge.png", Corner},
        {"TranspearentIcon.png", TransparencyIcon},
        {"Clip.png", ClipboardIcon},
        {"Link", LinkIcon},
    };
}

// Every picture on light and dark ground, at full and at display size.
QImage ContactSheet(const std::vector<std::pair<QString, QImage>>& images) {
    // Six cells of 150 px make the sheet 900 px wide.
    const int cell = 150, cols = 6;
    int icons = 0;
    // Icons are counted before anything is drawn because the height of the sheet depends on them.
    // The size test must stay the same as the one in the drawing loop, or the strips would start
    // at the wrong height.
    for (const auto& [name, img] : images) icons += (img.width() <= 64 && img.height() <= 64);
    // Rounds up, so a part-filled row gets its full height: 12 icons give 17 / 6 = 2 rows, 13 give
    // 18 / 6 = 3.
    int rows = (icons + cols - 1) / cols;
    const int stripsTop = rows * cell + 10;
    // Leaves room for six strips of 40 px and a 20 px margin. The sheet does not grow, so more
    // large pictures need a larger number here.
    QImage sheet(cols * cell, stripsTop + 6 * 40 + 20, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0xFA, 0xFA, 0xFB));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont f = p.font();
    f.setPixelSize(11);
    p.setFont(f);
    int i = 0, strip = 0;
    for (const auto& [name, img] : images) {
        if (img.width() <= 64 && img.height() <= 64) {
            // Cells fill from left to right, then down: icon 7 goes to column 1, row 1, at (150,
            // 150).
            int x = (i % cols) * cell, y = (i / cols) * cell;
            p.fillRect(QRect(x + 4, y + 4, cell - 8, 76), Qt::white);
            p.drawImage(QPoint(x + 10, y + 10), img);
            // Display size is half the pixel size, 64 px to 32 and 32 px to 16. The width serves
            // for both sides, so icons are taken to be square.
            int small = img.width() / 2;
            p.drawImage(QRect(x + 84, y + 10, small, small), img);
            // The dark band is 44 px high and holds just the half-size copy; a 64 px icon would
            // not fit.
            p.fillRect(QRect(x + 4, y + 82, cell - 8, 44), QColor(0x2A, 0x2D, 0x33));
            p.drawImage(QRect(x + 10, y + 86, small, small), img);
            p.setPen(QColor(0x33, 0x33, 0x33));
            // The quotes make a leading space in a name visible.
            p.drawText(QRect(x, y + 128, cell, 18), Qt::AlignCenter, "\"" + name + "\"");
            ++i;
        } else {
            // Strips have their own counter, so they stack below the icon grid wherever they come
            // in the list.
            int y = stripsTop + strip * 40;
            p.setPen(QColor(0x33, 0x33, 0x33));
            p.drawText(QRect(4, y, 140, 16), Qt::AlignLeft, "\"" + name + "\"");
            // wide strips cut to the sheet, tall ones laid on their side
            QImage shown = img.height() > img.width() ? img.transformed(QTransform().rotate(-90)) : img;
            // At most 300 px of the length is shown, at double size, so a strip ends no further
            // right than 150 + 600 = 750 px. Its height doubles too: more than 20 px would run
            // into the next strip's 40 px.
            QImage scaled = shown.copy(0, 0, std::min(shown.width(), 300), shown.height())
                                .scaled(std::min(shown.width(), 300) * 2, shown.height() * 2);
            p.drawImage(QPoint(150, y), scaled);
            ++strip;
        }
    }
    // Painting ends before the image is handed back, so no painter is still active on it.
    p.end();
    return sheet;
}
} // namespace

// Exit codes: 0 when everything was written, 1 when a file could not be saved, 2 when the folder
// argument is absent.
int main(int argc, char** argv) {
    // Needed before any font or text is used. It also takes Qt's own options out of argc and argv,
    // so the arguments are read after it.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: draw_pictures OUTDIR [--sheet SHEET.png]\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    QString sheetPath;
    // The option counts only directly after the folder and with a name behind it; otherwise
    // sheetPath stays empty and no sheet is made.
    if (argc >= 4 && QString::fromLatin1(argv[2]) == "--sheet") sheetPath = QString::fromLocal8Bit(argv[3]);

    std::vector<std::pair<QString, QImage>> drawn;
    for (const auto& pic : Pictures()) {
        QImage img = pic.draw().convertToFormat(QImage::Format_ARGB32);
        // The folder must already exist: saving does not create it, and the first picture would
        // then fail.
        const QString path = outDir + "/" + QString::fromUtf8(pic.fileName);
        // The format is given because "Link" has no extension to tell it.
        if (!img.save(path, "PNG")) {
            std::fprintf(stderr, "draw_pictures: cannot write %s\n", path.toLocal8Bit().constData());
            // Stops at the first failure; pictures written before it stay on disk.
            return 1;
        }
        drawn.emplace_back(QString::fromUtf8(pic.fileName), img);
    }
    // With no sheet path the first test ends the condition, and ContactSheet() is not run at all.
    if (!sheetPath.isEmpty() && !ContactSheet(drawn).save(sheetPath, "PNG")) {
        std::fprintf(stderr, "draw_pictures: cannot write %s\n", sheetPath.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
