#pragma once
// The lists of an RTF file: the list table and its overrides (\ls, \ilvl) and
// the old paragraph numbering (\pn), made into Document lists.
#include "platform/richtext/RtfReadState.h"

#include <QHash>
#include <map>
#include <unordered_map>

namespace rt::rtf {

class RtfListTables {
public:
    struct PnDef {
        NumberFormat format = NumberFormat::Bullet;
        QString before, after;
        int start = 1;
        int level = 0;          // \pnlvlN, 0 = body level
        bool cont = false;      // \pnlvlcont: no number of its own
        bool operator==(const PnDef&) const = default;
    };

    // Definitions being read; the keyword handlers fill them.
    std::vector<LevelDef> levels;   // of the \list being read
    LevelDef level;                 // the \listlevel being read
    QString levelText;
    int listId = 0;
    int overrideLs = -1, overrideId = 0;
    bool overrideOwn = false;       // the override restarts or changes levels
    std::vector<PnDef> pnDefs;
    QString pnText;

    bool lfoStartAt = false;        // the \lfolevel being read restarts its level
    void startOverride() { overrideLs = -1; overrideId = 0; overrideOwn = false; lfoLevel_ = -1; overrideStarts_.clear(); }
    // Each \lfolevel stands for the next level of the list.
    void startLfoLevel() { ++lfoLevel_; lfoStartAt = false; }
    void lfoStart(int start);
    void finishLevel(const std::map<int, FontDef>& fonts);
    void finishList();
    void finishOverride();
    // The text of a \pntxtb (before) or \pntxta group of definition pn.
    void finishPnText(int pn, bool before);
    // The definition a finished \pn group stands for: the same one written
    // before every paragraph is kept once.
    int keepPn(int pn);

    // A state saved inside a numbering group can still name a definition that was
    // dropped as a repeat when the group ended: such an index names none.
    bool hasPn(const ParaState& p) const { return p.pn >= 0 && p.pn < int(pnDefs.size()); }
    // Sets f.list and f.listLevel for a paragraph with state p.
    void applyTo(const ParaState& p, ParagraphFormat& f, DocumentBuilder& b);

private:
    int listFor(const ParaState& p, DocumentBuilder& b);

    std::map<int, std::vector<LevelDef>> defs_;       // \listid -> levels (at most 9)
    struct Override {
        int listId = 0;
        bool own = false;
        std::vector<std::pair<int, int>> starts;   // level, the number it starts at
    };
    int lfoLevel_ = -1;
    std::vector<std::pair<int, int>> overrideStarts_;
    std::map<int, Override> overrides_;               // \ls -> its list
    // Paragraphs of one list share one Document::lists entry: by \listid, or by
    // \ls for an override of its own.
    std::map<int, int> listIdToDoc_, lsToDoc_;
    int defaultList_ = -1;
    std::unordered_map<QString, int> pnIndex_;
    int lastPn_ = -1, lastPnList_ = -1;
};

} // namespace rt::rtf
