// Control words that set a value (\fs24) or a state that takes none (\ql, \pard).
#include "platform/richtext/RtfBuilder.h"
#include "platform/richtext/RtfKeywords.h"
#include "platform/richtext/FontFaces.h"

#include <algorithm>

namespace rt::rtf {

namespace {

using B = RtfBuilder;
using W = RtfWord;

// The range is symmetric because indents and line spacing may be negative: 40000 becomes 32767 and
// -40000 becomes -32767.
int clampTwips(int v) { return std::clamp(v, -32767, 32767); }

} // namespace

// Handlers shared by several words take what differs from arg, and some look at w.dest because the
// same word means different things in different groups. They capture nothing from here; what they
// change lives in the builder, so the static table can serve every reader.
std::span<const RtfKeyword> RtfValueWords::table() {
    // arg: the code page
    auto codePage = [](B& b, const W&, int arg) { b.setDocumentCodePage(arg); };
    // arg is an index into names, so the pictFormat entries below must stay within 0..5. \dibitmap
    // and \wbitmap share the last one.
    auto pictFormat = [](B& b, const W&, int arg) {
        static const char* const names[] = {"png", "jpeg", "wmf", "emf", "pict", "dib"};
        b.pict_.format = QString::fromLatin1(names[arg]);
    };
    // arg: NumberFormat of an old-style list
    auto pnFormat = [](B& b, const W& w, int arg) {
        // para.pn is -1 outside a numbering definition, and as a size_t it would index far past
        // the vector, so the sign is tested first.
        if (w.dest == Dest::PnText && b.st_.para.pn >= 0) b.lists_.pnDefs[size_t(b.st_.para.pn)].format = NumberFormat(arg);
    };
    // arg: Align
    auto align = [](B& b, const W&, int arg) { b.st_.para.align = Align(arg); };
    // The kind is kept in the paragraph state because \tqr, \tqc and \tqdec stand before the \tx
    // they describe.
    auto tabKind = [](B& b, const W&, int arg) { b.st_.para.nextTabKind = TabStop::Kind(arg); };
    // \cb, \highlight and \chcbpat all write the one background field, so the last of them wins.
    auto background = [](B& b, const W& w, int) { b.st_.cf.bg = b.colour(w.param); b.formatDirty_ = true; };
    auto leftIndent = [](B& b, const W& w, int) {
        // Inside a list level the indent belongs to the level and the paragraph state is left
        // alone.
        if (w.dest == Dest::ListLevel) b.lists_.level.level.indent = w.param;
        else b.st_.para.leftIndent = clampTwips(w.param);
    };
    auto rightIndent = [](B& b, const W& w, int) { b.st_.para.rightIndent = clampTwips(w.param); };
    // raised (arg 1) or lowered (arg -1) by half points, at the text's own size; after
    // LibreOffice's {\*\updnprop} mark, super- or subscript
    auto raise = [](B& b, const W& w, int arg) {
        // Without a parameter the shift is 6 half points, that is 3 points. Negative values become
        // 0, so the direction comes from arg alone: \dn4 stores -4.
        const int by = std::clamp(w.hasParam ? w.param : 6, 0, 3276);
        if (b.updnprop_) {
            b.st_.cf.script = by == 0 ? Script::Normal : arg > 0 ? Script::Super : Script::Sub;
            b.updnprop_ = false;
        } else {
            b.st_.cf.baselineShift = by * arg;
        }
        b.formatDirty_ = true;
    };
    // arg: BorderTarget of the \brdr… words that follow
    auto borderSide = [](B& b, const W&, int arg) {
        // The target is set before border() is asked for it. The named border then starts empty,
        // so a side described twice keeps nothing from the first time.
        b.borderTarget_ = BorderTarget(arg);
        if (Border* x = b.border()) *x = Border();
        // border() hands out a single border, so for \box the other three sides are cleared here.
        if (b.borderTarget_ == BorderTarget::ParaBox)
            b.st_.para.borderBottom = b.st_.para.borderLeft = b.st_.para.borderRight = Border();
    };
    // what a \brdr… word says goes to the border it follows (all four for \box)
    static constexpr auto onBorder = [](B& b, auto&& change) {
        // A \brdr… word with no border to go to changes nothing.
        if (b.borderTarget_ == BorderTarget::ParaBox) {
            for (Border* x : {&b.st_.para.borderTop, &b.st_.para.borderBottom, &b.st_.para.borderLeft, &b.st_.para.borderRight})
                change(*x);
        } else if (Border* x = b.border()) {
            change(*x);
        }
    };
    // arg: Border::Style
    auto borderStyle = [](B& b, const W&, int arg) {
        onBorder(b, [&](Border& x) {
            x.style = Border::Style(arg);
            // A style without a width would have no thickness, so it gets 10. A \brdrw read before
            // the style is kept, and one read after it replaces the 10.
            if (x.style != Border::None && x.width == 0) x.width = 10;
        });
    };
    // The numbers carry two facts: up to 2 is horizontal, above is vertical, and odd is the first
    // cell. So 3 sets vMerge to First and 2 sets hMerge to Continued.
    auto cellMerge = [](B& b, const W&, int arg) {
        // arg: 1 \clmgf, 2 \clmrg, 3 \clvmgf, 4 \clvmrg
        (arg <= 2 ? b.cellDef_.hMerge : b.cellDef_.vMerge) = arg % 2 ? TableCell::First : TableCell::Continued;
    };
    auto language = [](B& b, const W& w, int arg) {
        // arg 1: \langfe, the language of East Asian text; \lang counts only when it is one
        const int cs = CjkCharsetOfLanguage(w.param);
        // A \lang outside East Asia leaves an earlier langCharset in place, while \langfe always
        // overwrites it, even with 0.
        if (cs == 0 && arg == 0) return;
        b.st_.cf.langCharset = cs;
        b.formatDirty_ = true;
    };
    // \loch and \hich end the double-byte part, so an \af after them is ignored until the next
    // \dbch.
    auto single = [](B& b, const W&, int) { b.st_.dbch = false; };
    auto colour = [](B& b, const W& w, int arg) {
        if (w.dest != Dest::ColorTable) return;
        int& c = arg == 0 ? b.red_ : arg == 1 ? b.green_ : b.blue_;
        c = std::clamp(w.param, 0, 255);
        // Records that a component was named at all, which the values cannot show when black is
        // written as three zeros.
        b.colourSet_ = true;
    };
    static const RtfKeyword words[] = {
        // document
        {"ansi", codePage, 1252}, {"mac", codePage, 10000}, {"pc", codePage, 437}, {"pca", codePage, 850},
        {"ansicpg", [](B& b, const W& w, int) { if (w.hasParam && w.param > 0) b.setDocumentCodePage(w.param); }},
        {"deff",
         [](B& b, const W& w, int) {
             if (!w.hasParam) return;
             b.deff_ = w.param;
             // \deff supplies the font number only while none is chosen, so it does not undo an
             // earlier \f. Just the number is stored, as the font table normally comes later.
             if (b.st_.rtfFont < 0) b.st_.rtfFont = w.param;
         }},
        {"uc", [](B& b, const W& w, int) { b.st_.uc = std::clamp(w.param, 0, 16); }},

        // fonts and colours
        {"f",
         [](B& b, const W& w, int) {
             if (w.dest == Dest::FontTable) {
                 // Entries need not have braces of their own, so the \f of the next font also
                 // closes the one before it. An entry whose name is blank is not finished here.
                 if (b.fontNum_ >= 0 && !b.fontName_.trimmed().isEmpty()) b.finishFontEntry();
                 b.fontNum_ = w.param;
                 b.fontEntry_ = FontDef();
                 b.fontName_.clear();
                 // Back to the document's code page, or this font's name would be decoded with the
                 // charset of the font before it.
                 b.st_.cp = b.docCp_;
             } else if (w.dest == Dest::ListLevel) {
                 // finishLevel uses this number to look up whether a symbol font draws the bullet.
                 b.lists_.level.font = w.param;
             } else if (w.dest == Dest::Text || w.dest == Dest::Title || w.dest == Dest::FieldInst ||
                        w.dest == Dest::NeXTGraphic) {
                 b.setFont(w.param);
                 b.formatDirty_ = true;
             }
         }},
        {"fcharset",
         [](B& b, const W& w, int) {
             if (w.dest != Dest::FontTable) return;
             // the font's own name is written in its charset
             b.fontEntry_.charset = w.param;
             const int cp = CodePage::numberForCharset(w.param);
             // A charset without a code page of its own falls back to the document's.
             b.st_.cp = cp > 0 ? &CodePage::forNumber(cp) : b.docCp_;
         }},
        {"cpg", [](B& b, const W& w, int) { if (w.dest == Dest::FontTable) b.fontEntry_.cpg = w.param; }},
        {"af",
         [](B& b, const W& w, int) {
             // \af counts only after \dbch, so the one that follows \loch or \hich does not change
             // the font of double-byte text. A number not in the font table gives -1, the run's
             // own font.
             if (!b.st_.dbch || w.dest != Dest::Text) return;
             auto it = b.fonts_.find(w.param);
             b.st_.dbchFont = it != b.fonts_.end() ? it->second.docFont : -1;
         }},
        {"loch", single}, {"hich", single},
        {"dbch", [](B& b, const W&, int) { b.st_.dbch = true; }},
        {"red", colour, 0}, {"green", colour, 1}, {"blue", colour, 2},

        // pictures
        {"pngblip", pictFormat, 0}, {"jpegblip", pictFormat, 1}, {"wmetafile", pictFormat, 2},
        {"emfblip", pictFormat, 3}, {"macpict", pictFormat, 4}, {"dibitmap", pictFormat, 5}, {"wbitmap", pictFormat, 5},
        {"picw", [](B& b, const W& w, int) { b.pict_.picw = w.param; }},
        {"pich", [](B& b, const W& w, int) { b.pict_.pich = w.param; }},
        {"picwgoal", [](B& b, const W& w, int) { b.pict_.goalw = w.param; }},
        {"pichgoal", [](B& b, const W& w, int) { b.pict_.goalh = w.param; }},
        {"picscalex", [](B& b, const W& w, int) { b.pict_.scalex = w.param; }},
        {"picscaley", [](B& b, const W& w, int) { b.pict_.scaley = w.param; }},
        {"bin",
         [](B& b, const W& w, int) {
             // raw bytes; never more than the input holds
             const QByteArrayView bytes = b.tok_.takeBytes(w.param);
             // The bytes are taken from the input in any group, so braces and backslashes among
             // them are not read as RTF. Only a picture keeps them.
             if (w.dest == Dest::Pict) b.pict_.data.append(bytes.data(), bytes.size());
         }},
        {"width", [](B& b, const W& w, int) { if (w.dest == Dest::NeXTGraphic) b.nextWidth_ = w.param; }},
        {"height", [](B& b, const W& w, int) { if (w.dest == Dest::NeXTGraphic) b.nextHeight_ = w.param; }},

        // characters
        {"plain",
         [](B& b, const W&, int) {
             CharFormat def;
             // The link survives \plain because it is not a matter of character looks; everything
             // else in cf returns to its default.
             def.link = b.st_.cf.link;
             b.st_.cf = def;
             b.st_.dbch = false;
             b.st_.dbchFont = -1;
             // Called after cf has been replaced, so that the default font is applied on top of
             // the fresh format.
             b.setFont(b.deff_);
             b.formatDirty_ = true;
         }},
        {"up", raise, 1}, {"dn", raise, -1},
        {"updnprop", [](B& b, const W&, int) { b.updnprop_ = true; }, 0, RtfKeyword::ReadWhenStarred},
        {"ulc", [](B& b, const W& w, int) { b.st_.cf.underlineColour = b.colour(w.param); b.formatDirty_ = true; }},
        {"strikec", [](B& b, const W& w, int) { b.st_.cf.strikeColour = b.colour(w.param); b.formatDirty_ = true; }},
        {"strokewidth",
         [](B& b, const W& w, int) {
             b.st_.cf.strokeWidth = std::clamp(w.param, -1000, 1000);
             // Any width but 0 means outlined text, negative ones included; \strokewidth0 switches
             // the outline off.
             b.st_.cf.outline = w.param != 0;
             b.formatDirty_ = true;
         }},
        {"expndtw", [](B& b, const W& w, int) { b.st_.cf.spacing = std::clamp(w.param, -2000, 2000); b.formatDirty_ = true; }},
        {"expnd", [](B& b, const W& w, int) { b.st_.cf.spacing = std::clamp(w.param, -400, 400) * 5; b.formatDirty_ = true; }},
        {"lang", language, 0}, {"langfe", language, 1},
        // paragraph shading and borders
        {"cbpat", [](B& b, const W& w, int) { b.st_.para.shading = std::max(0, w.param); }},
        {"cfpat", [](B& b, const W& w, int) { b.st_.para.shadingFg = std::max(0, w.param); }},
        {"shading", [](B& b, const W& w, int) { b.st_.para.shadingPct = std::clamp(w.param, 0, 10000); }},
        {"brdrt", borderSide, int(BorderTarget::ParaTop)}, {"brdrb", borderSide, int(BorderTarget::ParaBottom)},
        {"brdrl", borderSide, int(BorderTarget::ParaLeft)}, {"brdrr", borderSide, int(BorderTarget::ParaRight)},
        {"box", borderSide, int(BorderTarget::ParaBox)},
        {"clbrdrt", borderSide, int(BorderTarget::CellTop)}, {"clbrdrl", borderSide, int(BorderTarget::CellLeft)},
        {"clbrdrb", borderSide, int(BorderTarget::CellBottom)}, {"clbrdrr", borderSide, int(BorderTarget::CellRight)},
        {"brdrs", borderStyle, int(Border::Single)}, {"brdrsh", borderStyle, int(Border::Single)},
        {"brdrdb", borderStyle, int(Border::Double)}, {"brdrdot", borderStyle, int(Border::Dotted)},
        {"brdrdash", borderStyle, int(Border::Dashed)}, {"brdrth", borderStyle, int(Border::Thick)},
        {"brdrnone", borderStyle, int(Border::None)},
        {"brdrw", [](B& b, const W& w, int) { onBorder(b, [&](Border& x) { x.width = std::clamp(w.param, 0, 255); }); }},
        {"brdrcf", [](B& b, const W& w, int) { onBorder(b, [&](Border& x) { x.colour = b.colour(w.param); }); }},
        // cell definitions, before their \cellx
        {"clvertalt", [](B& b, const W&, int) { b.cellDef_.valign = TableCell::Top; }},
        {"clvertalc", [](B& b, const W&, int) { b.cellDef_.valign = TableCell::Center; }},
        {"clvertalb", [](B& b, const W&, int) { b.cellDef_.valign = TableCell::Bottom; }},
        {"clcbpat", [](B& b, const W& w, int) { b.cellDef_.shading = b.colour(w.param); }},
        {"clmgf", cellMerge, 1}, {"clmrg", cellMerge, 2}, {"clvmgf", cellMerge, 3}, {"clvmrg", cellMerge, 4},
        {"fs",
         [](B& b, const W& w, int) {
             // The parameter is in half points: \fs24 is 12 points, and the cap of 3276 gives
             // 1638. A missing, zero or negative size is stored as 0.
             b.st_.cf.size = w.hasParam && w.param > 0 ? std::min(w.param, 3276) / 2.0f : 0;
             b.formatDirty_ = true;
         }},
        {"cf", [](B& b, const W& w, int) { b.st_.cf.fg = b.colour(w.param); b.formatDirty_ = true; }},
        {"cb", background}, {"highlight", background}, {"chcbpat", background},

        // paragraphs
        {"pard", [](B& b, const W&, int) { b.st_.para = ParaState(); }},
        // a page break before the paragraph, as LibreOffice writes one: the break at its start
        {"pagebb", [](B& b, const W& w, int) { if (w.on() != 0 && b.b_.atParagraphStart()) b.pageBreak(); }},
        {"ql", align, int(Align::Left)}, {"qr", align, int(Align::Right)}, {"qc", align, int(Align::Center)},
        {"qj", align, int(Align::Justify)}, {"qd", align, int(Align::Justify)},
        {"sl", [](B& b, const W& w, int) { b.st_.para.lineSpacing = clampTwips(w.param); }},
        {"slmult", [](B& b, const W& w, int) { b.st_.para.lineMultiple = w.param != 0; }},
        {"sa", [](B& b, const W& w, int) { b.st_.para.spaceAfter = std::clamp(w.param, 0, 32767); }},
        {"sb", [](B& b, const W& w, int) { b.st_.para.spaceBefore = std::clamp(w.param, 0, 32767); }},
        {"li", leftIndent}, {"lin", leftIndent}, {"ri", rightIndent}, {"rin", rightIndent},
        {"fi", [](B& b, const W& w, int) { if (w.dest != Dest::ListLevel) b.st_.para.firstIndent = clampTwips(w.param); }},
        {"tx", [](B& b, const W& w, int) { if (w.dest == Dest::Text) b.addTab(std::clamp(w.param, 0, 32767 * 4)); }},
        {"tqr", tabKind, TabStop::Right}, {"tqc", tabKind, TabStop::Center}, {"tqdec", tabKind, TabStop::Decimal},

        // lists
        {"ls",
         [](B& b, const W& w, int) {
             // In the override table \ls names the entry being defined; elsewhere it puts the
             // paragraph on that list.
             if (w.dest == Dest::ListOverride) b.lists_.overrideLs = w.param;
             else b.st_.para.ls = w.param;
         }},
        {"ilvl", [](B& b, const W& w, int) { b.st_.para.ilvl = w.param; }},
        {"listid",
         [](B& b, const W& w, int) {
             // In a \list group this is the id being defined, in an override the id it refers to.
             // listFor later joins the two by this number.
             if (w.dest == Dest::List) b.lists_.listId = w.param;
             else if (w.dest == Dest::ListOverride) b.lists_.overrideId = w.param;
         }},
        {"levelnfc", [](B& b, const W& w, int) { if (w.dest == Dest::ListLevel) b.lists_.level.nfc = w.param; }},
        {"levelstartat",
         [](B& b, const W& w, int) {
             // For a list level this is the start that all its users share. Inside an override it
             // goes to lfoStart, which notes it for the current level of that override alone.
             if (w.dest == Dest::ListLevel) b.lists_.level.level.start = w.param;
             else if (w.dest == Dest::LfoLevel) b.lists_.lfoStart(w.param);
         }},
        {"listoverridecount",
         [](B& b, const W& w, int) { if (w.dest == Dest::ListOverride && w.param > 0) b.lists_.overrideOwn = true; }},
        {"pnlvlblt", pnFormat, int(NumberFormat::Bullet)},
        {"pndec", pnFormat, int(NumberFormat::Decimal)}, {"pnucltr", pnFormat, int(NumberFormat::UpperAlpha)},
        {"pnlcltr", pnFormat, int(NumberFormat::LowerAlpha)}, {"pnucrm", pnFormat, int(NumberFormat::UpperRoman)},
        {"pnlcrm", pnFormat, int(NumberFormat::LowerRoman)},
        {"pnlvlcont",
         [](B& b, const W& w, int) { if (w.dest == Dest::PnText && b.st_.para.pn >= 0) b.lists_.pnDefs[size_t(b.st_.para.pn)].cont = true; }},
        {"pnf", [](B& b, const W& w, int) { if (w.dest == Dest::PnText) b.setFont(w.param); }},
        {"pnlvl",
         [](B& b, const W& w, int) { if (w.dest == Dest::PnText && b.st_.para.pn >= 0) b.lists_.pnDefs[size_t(b.st_.para.pn)].level = w.param; }},
        {"pnstart",
         [](B& b, const W& w, int) { if (w.dest == Dest::PnText && b.st_.para.pn >= 0) b.lists_.pnDefs[size_t(b.st_.para.pn)].start = w.param; }},

        // tables
        {"itap",
         [](B& b, const W& w, int) {
             // \itap0 takes the paragraph out of tables, and any other value puts it in one even
             // without \intbl. Depths are held to 0..64.
             b.st_.para.itap = std::clamp(w.param, 0, 64);
             b.st_.para.inTable = w.param != 0;
         }},
        {"trowd",
         [](B& b, const W&, int) {
             // Outside a table the row is taken to be at depth 1, and \intbl with \itap0 counts as
             // depth 1 too, so the index depth - 1 stays valid.
             const int depth = b.st_.para.inTable ? std::max(1, b.st_.para.itap) : 1;
             // With two tables open, \itap2 reaches open_[1]. When no table is open at that depth
             // yet, the definitions wait in pendingCellx_.
             if (int(b.open_.size()) >= depth) b.open_[size_t(depth) - 1].cellx.clear();
             else b.pendingCellx_.clear();
             // Cell words read before \trowd must not colour or merge the first cell of the new
             // row.
             b.cellDef_ = TableCell();
             b.borderTarget_ = BorderTarget::None;
         }},
        {"cellx",
         [](B& b, const W& w, int) {
             // The depth has to be worked out exactly as for \trowd, or the edges would go to
             // another list than the one it cleared.
             const int depth = b.st_.para.inTable ? std::max(1, b.st_.para.itap) : 1;
             // edges beyond any page are kept at a size that sums without overflow
             const int x = std::clamp(w.param, 0, 1 << 22);
             std::vector<TableCell>& cellx = int(b.open_.size()) >= depth ? b.open_[size_t(depth) - 1].cellx : b.pendingCellx_;
             // The cell words before \cellx have filled cellDef_; the right edge completes it.
             b.cellDef_.right = x;
             // Cells past 1024 are dropped, which bounds the memory of a row, but cellDef_ is
             // still reset below so their settings do not carry over.
             if (cellx.size() < 1024) cellx.push_back(b.cellDef_);
             b.cellDef_ = TableCell();
             // A \brdr… word after \cellx has no target until a border word names one, so it
             // cannot change the cell definition that follows.
             b.borderTarget_ = BorderTarget::None;
         }},
    };
    return words;
}

} // namespace rt::rtf
