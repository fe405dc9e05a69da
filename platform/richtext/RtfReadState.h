#pragma once
// What the RTF reader keeps while it reads: the state of one group and the
// pieces (fonts, pictures, list levels, tables) being put together.
#include "platform/richtext/Document.h"

#include <cstdint>
#include <vector>

namespace rt {
class CodePage;
}

namespace rt::rtf {

// Where the text of a group goes.
enum class Dest : uint8_t {
    Text,         // document text
    Skip,         // ignored with all its children
    FontTable,
    ColorTable,
    Info,
    Title,
    ListTable,
    List,
    ListLevel,
    LevelText,
    ListOverride,
    LfoLevel,     // one level of an override: \listoverridestartat\levelstartatN
    FieldInst,
    Pict,
    NeXTGraphic,
    PnText,       // old list properties \pn: reads \pntxtb / \pntxta
    PnTxtB,
    PnTxtA,
    Shape,        // \shpinst: the properties of a drawing shape
    ShapeName,    // \sn: the name of one property
    ShapePicture, // \sv of the pib property: the shape's picture
};

// Paragraph state as it lives in the group stack: plain data, tabs by index.
struct ParaState {
    Align align = Align::Natural;
    int lineSpacing = 0;
    bool lineMultiple = false;
    int spaceBefore = 0, spaceAfter = 0, leftIndent = 0, rightIndent = 0, firstIndent = 0;
    int tabs = -1;              // index into the builder's tab nodes: the last stop of the set
    TabStop::Kind nextTabKind = TabStop::Left;
    int ls = -1;                // RTF list override number, -1 = none
    int ilvl = 0;
    bool inTable = false;
    int itap = 1;
    int pn = -1;                // index into the old-style list definitions
    int shading = 0;            // \cbpat: colour table index of the background
    int shadingPct = 0;         // \shading: hundredths of a percent of \cfpat over it
    int shadingFg = 0;          // \cfpat
    Border borderTop, borderBottom, borderLeft, borderRight;
};

// What the \brdr… words that follow a border word describe.
enum class BorderTarget : uint8_t {
    None, ParaTop, ParaBottom, ParaLeft, ParaRight, ParaBox, CellTop, CellLeft, CellBottom, CellRight,
};

struct State {
    Dest dest = Dest::Text;
    CharFormat cf;
    ParaState para;
    int rtfFont = -1;
    const CodePage* cp = nullptr;
    bool symbol = false;        // font with \fcharset2: bytes map to U+F0xx
    uint8_t symbolMap = 0;      // the font draws U+F0xx as: 0 unknown, 1 Symbol, 2 Wingdings
    uint8_t upr = 0;            // 1 in a \upr group, 2 in a group directly inside one
    bool dbch = false;          // \dbch: \af names the font of double-byte text
    int dbchFont = -1;          // Document::fonts index for CJK characters, -1 = the run's font
    int uc = 1;
    bool dropText = false;      // text after an attachment's inner group (the marker)
    int field = -1;             // index into the builder's open fields
    bool altPicture = false;    // a \shppict or \nonshppict group
};

struct FontDef {
    int charset = -1;
    int cpg = 0;
    int docFont = -1;
    uint8_t symbolMap = 0;
    bool noFace = false;        // our own entry for text in no font
};

struct PictState {
    QByteArray data;
    QString format;
    int picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
    int nibble = -1;
};

struct LevelDef {
    ListLevel level;
    int nfc = 23;
    int font = -1;              // RTF font of the marker
};

// Tab sets share their beginnings: each set is its last stop and the set before it.
struct TabNode {
    int parent;                 // -1 for the first stop
    int count;                  // stops in the set up to this one
    TabStop stop;
};

struct OpenTable {
    Table table;
    TableRow row;
    int cellStart = -1;         // paragraph that starts the open cell, -1 = none yet
    std::vector<TableCell> cellx;   // the row's cell definitions: \cellx and the cell words before it
};

} // namespace rt::rtf
