/*
 * Looks a control word up by its exact name in one hash map, filled from the four keyword tables
 * on the first call and kept from then on.
 */
#include "platform/richtext/RtfKeywords.h"

#include <unordered_map>

namespace rt::rtf {

const RtfKeyword* findRtfKeyword(std::string_view name) {
    static const std::unordered_map<std::string_view, const RtfKeyword*> map = [] {
        std::unordered_map<std::string_view, const RtfKeyword*> m;
        // The map holds views and pointers into the tables, so their storage must outlive it.
        // emplace keeps the first entry of a name, so an earlier table here wins over a later one.
        for (auto table : {RtfToggleWords::table(), RtfValueWords::table(), RtfSymbolWords::table(),
                           RtfDestinationWords::table()})
            for (const RtfKeyword& k : table) m.emplace(k.name, &k);
        return m;
    }();
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

} // namespace rt::rtf
