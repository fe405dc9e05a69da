/*
 * Gathers list definitions from RTF and turns a paragraph's state into an index in
 * Document::lists. The keyword handlers fill the public members while a group is read; the finish
 * methods file the result under its id and reset those members for the next group. applyTo then
 * asks listFor, which makes a Document list the first time a paragraph needs it and remembers the
 * index. Old \pn numbering has no list id, so its paragraphs are joined by comparing them with the
 * list of the paragraph before.
 */
#include "platform/richtext/RtfListTables.h"

#include "platform/richtext/SymbolFonts.h"

#include <algorithm>

namespace rt::rtf {

void RtfListTables::finishLevel(const std::map<int, FontDef>& fonts) {
    LevelDef& l = level;
    switch (l.nfc) {
    case 0: l.level.format = NumberFormat::Decimal; break;
    case 1: l.level.format = NumberFormat::UpperRoman; break;
    case 2: l.level.format = NumberFormat::LowerRoman; break;
    case 3: l.level.format = NumberFormat::UpperAlpha; break;
    case 4: l.level.format = NumberFormat::LowerAlpha; break;
    case 255: l.level.format = NumberFormat::None; break;
    // A number style without a case of its own becomes a bullet, as 23 does.
    case 23: default: l.level.format = NumberFormat::Bullet; break;
    }
    // \leveltext: a length, then the text with the level numbers as units 0..8.
    QString t = levelText.isEmpty() ? QString() : levelText.mid(1);
    // The first unit is the length. For units 2, 0, '.', ';' the text is 0, '.', ';', cut to two
    // units, so the closing semicolon does not become part of the marker.
    if (!levelText.isEmpty()) t.truncate(std::max(0, int(levelText.at(0).unicode())));
    if (l.level.format == NumberFormat::Bullet) {
        QString bullet;
        // Units below 0x20 are level numbers or control characters, not something to draw. If
        // nothing else is left, the level keeps its default bullet.
        for (QChar ch : t)
            if (ch.unicode() >= 0x20) bullet.append(ch);
        if (!bullet.isEmpty()) l.level.bullet = bullet;
    } else if (l.level.format != NumberFormat::None) {
        int last = -1;
        // The suffix is what follows the last level number. With units 0, '.', 1, ')' last ends at
        // 2 and the suffix is ")"; without any level number the default suffix stays.
        for (int i = 0; i < t.size(); ++i)
            if (t.at(i).unicode() < 10) last = i;
        if (last >= 0) l.level.suffix = t.mid(last + 1);
    }
    if (l.level.format == NumberFormat::Bullet && l.font >= 0) {
        // a bullet drawn by a symbol font is the character it shows
        auto f = fonts.find(l.font);
        if (f != fonts.end() && f->second.symbolMap) {
            for (QChar& ch : l.level.bullet)
                if (char16_t m = symbolFontChar(f->second.symbolMap, ch.unicode())) ch = QChar(m);
        }
    }
    // a list has nine levels; more only cost memory
    if (levels.size() < 9) levels.push_back(l);
    // Start afresh, or a level that leaves out its format, font or start would inherit them from
    // this one.
    level = LevelDef();
    levelText.clear();
}

void RtfListTables::finishList() {
    // A group with neither an id nor levels leaves no entry; a repeated id replaces the earlier
    // list.
    if (listId != 0 || !levels.empty()) defs_[listId] = levels;
    levels.clear();
    listId = 0;
}

void RtfListTables::finishOverride() {
    if (overrideLs >= 0) overrides_[overrideLs] = Override{overrideId, overrideOwn, overrideStarts_};
    startOverride();
}

void RtfListTables::lfoStart(int start) {
    // lfoLevel_ starts at -1 and startLfoLevel raises it, so the first level is 0. lfoStartAt must
    // be set before the number arrives, or the number is ignored.
    if (lfoStartAt && lfoLevel_ >= 0 && lfoLevel_ < 9) overrideStarts_.emplace_back(lfoLevel_, start);
}

void RtfListTables::finishPnText(int pn, bool before) {
    if (pn < 0 || pn >= int(pnDefs.size())) return;
    PnDef& pd = pnDefs[size_t(pn)];
    (before ? pd.before : pd.after) = pnText;
    pnText.clear();
}

int RtfListTables::keepPn(int pn) {
    // Only the newest definition may be dropped: removing an earlier one would shift the indexes
    // that paragraphs already hold.
    if (pn >= 0 && pn == int(pnDefs.size()) - 1) {
        const PnDef& d = pnDefs.back();
        // The zero character parts the two texts, so "a" before with nothing after differs from
        // nothing before with "a" after.
        const QString key = QString::number(int(d.format)) + u',' + QString::number(d.start) + u',' +
                            QString::number(d.level) + u',' + QChar(d.cont ? u'c' : u'n') + d.before + QChar(0) + d.after;
        // If definition 3 repeats definition 1, it is popped and 1 is returned, so both paragraphs
        // name the same one.
        auto [it, inserted] = pnIndex_.try_emplace(key, pn);
        if (!inserted) {
            pnDefs.pop_back();
            pn = it->second;
        }
    }
    return pn;
}

int RtfListTables::listFor(const ParaState& p, DocumentBuilder& b) {
    if (p.ls >= 0) {
        auto ov = overrides_.find(p.ls);
        // \ls0 is a list only where the override table names it
        if (ov != overrides_.end() || p.ls > 0) {
            // Without an override entry the \ls number itself is tried as the list id.
            const int listId = ov != overrides_.end() ? ov->second.listId : p.ls;
            const bool own = ov != overrides_.end() && ov->second.own;
            // Overrides without levels of their own share a list: \ls1 and \ls2 both naming list 7
            // look up key 7. One with its own starts is kept by \ls, so its numbers do not leak
            // into the others.
            auto& known = own ? lsToDoc_ : listIdToDoc_;
            const int key = own ? p.ls : listId;
            auto it = known.find(key);
            if (it != known.end()) return it->second;
            auto def = defs_.find(listId);
            int index;
            if (def == defs_.end() || def->second.empty()) {
                // a list nobody defined: one plain bullet list for all of them
                if (defaultList_ < 0) {
                    List list;
                    list.levels.push_back(ListLevel());
                    defaultList_ = b.addList(list);
                }
                index = defaultList_;
            } else {
                List list;
                for (const LevelDef& l : def->second) list.levels.push_back(l.level);
                if (own)
                    for (auto [lv, start] : ov->second.starts)
                        if (lv < int(list.levels.size())) list.levels[size_t(lv)].start = start;
                index = b.addList(list);
            }
            // The shared default list is remembered under this key too, so the next paragraph is
            // answered by the lookup above.
            known.emplace(key, index);
            return index;
        }
    }
    if (hasPn(p)) {
        const PnDef& c = pnDefs[size_t(p.pn)];
        // \pnlvl counts from 1 and 0 is body level, so 0 and 1 both give index 0, and 3 gives 2.
        const int lv = std::clamp(c.level > 0 ? c.level - 1 : 0, 0, 8);
        ListLevel level;
        level.format = c.format;
        if (c.format == NumberFormat::Bullet) level.bullet = c.before.isEmpty() ? QStringLiteral("\u2022") : c.before;
        else { level.suffix = c.after; }
        level.start = c.start;
        if (lastPn_ >= 0 && lastPnList_ >= 0) {
            // the paragraph goes on the list of the paragraph before when its level agrees with it
            List& list = b.document().lists[size_t(lastPnList_)];
            // A deeper level extends the list in place. Going from one level to index 2 makes
            // three levels, the middle one a default, and the check below then matches.
            if (lv >= int(list.levels.size())) {
                list.levels.resize(size_t(lv) + 1);
                list.levels[size_t(lv)] = level;
            }
            // The start number is not compared, so a paragraph that differs only in \pnstart still
            // continues the list.
            const ListLevel& have = list.levels[size_t(lv)];
            if (have.format == level.format && have.bullet == level.bullet && have.suffix == level.suffix) {
                lastPn_ = p.pn;
                return lastPnList_;
            }
        }
        List list;
        list.levels.resize(size_t(lv) + 1);
        list.levels[size_t(lv)] = level;
        lastPn_ = p.pn;
        lastPnList_ = b.addList(list);
        return lastPnList_;
    }
    return -1;
}

void RtfListTables::applyTo(const ParaState& p, ParagraphFormat& f, DocumentBuilder& b) {
    // A \pnlvlcont paragraph without \ls gets no list, but it leaves lastPn_ and lastPnList_
    // alone, so the numbered paragraph after it can continue the same list.
    const bool numbered = !hasPn(p) || !pnDefs[size_t(p.pn)].cont || p.ls >= 0;
    f.list = numbered ? listFor(p, b) : -1;
    // A paragraph in no list ends the run; the next \pn paragraph begins a new list.
    if (f.list < 0 && numbered) { lastPn_ = -1; lastPnList_ = -1; }
    if (f.list >= 0) {
        // For \pn lists the level comes from the definition, as \ilvl belongs to \ls lists. Both
        // are held to 0..8.
        const bool old = f.list == lastPnList_ && p.ls < 0 && hasPn(p);
        f.listLevel = old ? std::clamp(pnDefs[size_t(p.pn)].level - 1, 0, 8) : std::clamp(p.ilvl, 0, 8);
    }
}

} // namespace rt::rtf
