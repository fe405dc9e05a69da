// The paragraphs and tables the RTF builder makes: a paragraph's format with its tab
// stops, borders and list, the ends of paragraphs, cells and rows, and the tables they
// open and close.
#include "platform/richtext/RtfBuilder.h"

#include <algorithm>
#include <cmath>

namespace rt::rtf {

void RtfBuilder::addTab(int pos) {
    const int parent = st_.para.tabs;
    const int count = parent >= 0 ? tabNodes_[size_t(parent)].count + 1 : 1;
    if (count > 256) return;
    const TabStop stop{pos, st_.para.nextTabKind};
    st_.para.nextTabKind = TabStop::Left;
    // The same tab row is written before most paragraphs: it is stored once.
    const uint64_t key = (uint64_t(uint32_t(parent + 1)) << 32) | (uint64_t(uint32_t(pos)) << 2) | stop.kind;
    auto [it, inserted] = tabNodeIndex_.try_emplace(key, int(tabNodes_.size()));
    if (inserted) tabNodes_.push_back({parent, count, stop});
    st_.para.tabs = it->second;
}

const TabRow& RtfBuilder::tabSet(int node) {
    if (node != cachedTabNode_) {
        cachedTabNode_ = node;
        std::vector<TabStop> row;
        for (int k = node; k >= 0; k = tabNodes_[size_t(k)].parent) row.push_back(tabNodes_[size_t(k)].stop);
        std::reverse(row.begin(), row.end());
        cachedTabs_ = TabRow(std::move(row));
    }
    return cachedTabs_;
}

ParagraphFormat RtfBuilder::paragraphFormat(const ParaState& p) {
    ParagraphFormat f;
    f.align = p.align;
    f.lineSpacing = p.lineSpacing;
    f.lineMultiple = p.lineMultiple && p.lineSpacing > 0;
    f.spaceBefore = p.spaceBefore;
    f.spaceAfter = p.spaceAfter;
    f.leftIndent = p.leftIndent;
    f.rightIndent = p.rightIndent;
    f.firstIndent = p.firstIndent;
    if (p.tabs >= 0) f.tabs = tabSet(p.tabs);
    f.shading = colour(p.shading);
    if (p.shadingPct > 0) {
        // a share of the pattern colour (black unless given) over the background (white unless given)
        const QRgb fg = p.shadingFg > 0 && qAlpha(colour(p.shadingFg)) ? colour(p.shadingFg) : qRgb(0, 0, 0);
        const QRgb bg = qAlpha(f.shading) ? f.shading : qRgb(255, 255, 255);
        const double a = std::min(10000, p.shadingPct) / 10000.0;
        auto mix = [&](int x, int y) { return int(std::lround(x * a + y * (1 - a))); };
        f.shading = qRgb(mix(qRed(fg), qRed(bg)), mix(qGreen(fg), qGreen(bg)), mix(qBlue(fg), qBlue(bg)));
    }
    f.borderTop = p.borderTop;
    f.borderBottom = p.borderBottom;
    f.borderLeft = p.borderLeft;
    f.borderRight = p.borderRight;
    lists_.applyTo(p, f, b_);
    f.tableDepth = p.inTable ? std::clamp(p.itap, 1, 64) : 0;
    return f;
}

Border* RtfBuilder::border() {
    switch (borderTarget_) {
    case BorderTarget::ParaTop: case BorderTarget::ParaBox: return &st_.para.borderTop;
    case BorderTarget::ParaBottom: return &st_.para.borderBottom;
    case BorderTarget::ParaLeft: return &st_.para.borderLeft;
    case BorderTarget::ParaRight: return &st_.para.borderRight;
    case BorderTarget::CellTop: return &cellDef_.borderTop;
    case BorderTarget::CellLeft: return &cellDef_.borderLeft;
    case BorderTarget::CellBottom: return &cellDef_.borderBottom;
    case BorderTarget::CellRight: return &cellDef_.borderRight;
    case BorderTarget::None: break;
    }
    return nullptr;
}

void RtfBuilder::closeTablesDeeperThan(int depth) {
    while (int(open_.size()) > depth) {
        OpenTable& t = open_.back();
        if (t.cellStart >= 0) {
            // A cell without \cell: end it where the text of the table ends.
            int end = b_.paragraphCount();
            if (end > t.cellStart) t.row.cells.push_back({t.cellStart, end - t.cellStart, 0});
        }
        if (!t.row.cells.empty()) t.table.rows.push_back(std::move(t.row));
        if (!t.table.rows.empty()) tables_.push_back(std::move(t.table));
        open_.pop_back();
    }
}

void RtfBuilder::endParagraph(int cellKind) {
    flushPending();
    if (st_.dest != Dest::Text || st_.dropText) return;
    spaceAfterMark_ = false;
    ParaState& p = st_.para;
    // \cell and \nestcell put the paragraph into a table even without \intbl.
    if (cellKind == 1 && !p.inTable) { p.inTable = true; p.itap = 1; }
    if (cellKind == 2 && (!p.inTable || p.itap < 2)) { p.inTable = true; p.itap = std::max(p.itap, 2); }
    int depth = p.inTable ? std::clamp(p.itap, 1, 64) : 0;
    // A paragraph opens at most two tables at once (a cell that starts with a
    // table); deeper ones open with the paragraphs that follow. Without this,
    // a few bytes could make dozens of tables.
    depth = std::min(depth, int(open_.size()) + 2);
    closeTablesDeeperThan(depth);
    while (int(open_.size()) < depth) {
        open_.emplace_back();
        open_.back().table.depth = int(open_.size());
        open_.back().cellx = pendingCellx_;
        pendingCellx_.clear();
    }
    int para = b_.paragraphCount();
    for (OpenTable& t : open_)
        if (t.cellStart < 0) t.cellStart = para;
    if (formatDirty_) syncFormat();
    ParagraphFormat f = paragraphFormat(p);
    f.tableDepth = depth;
    b_.endParagraph(f);
    if (cellKind != 0 && depth > 0) {
        OpenTable& t = open_[size_t(depth) - 1];
        t.row.cells.push_back({t.cellStart, para + 1 - t.cellStart, 0});
        t.cellStart = -1;
    }
}

void RtfBuilder::endRow(bool nested) {
    flushPending();
    if (st_.dest != Dest::Text) return;
    int depth = nested ? std::max(2, st_.para.itap) : 1;
    if (!nested && int(open_.size()) > 1) closeTablesDeeperThan(1);
    if (int(open_.size()) < depth) return;
    closeTablesDeeperThan(depth);
    OpenTable& t = open_[size_t(depth) - 1];
    if (t.cellStart >= 0) {
        int end = b_.paragraphCount();
        if (end > t.cellStart) t.row.cells.push_back({t.cellStart, end - t.cellStart, 0});
        t.cellStart = -1;
    }
    for (size_t i = 0; i < t.row.cells.size() && i < t.cellx.size(); ++i) {
        TableCell& c = t.row.cells[i];
        TableCell def = t.cellx[i];
        def.firstParagraph = c.firstParagraph;
        def.paragraphCount = c.paragraphCount;
        c = def;
    }
    if (!t.row.cells.empty()) t.table.rows.push_back(std::move(t.row));
    t.row = TableRow();
}

} // namespace rt::rtf
