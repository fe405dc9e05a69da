/*
 * Interns selector names in one mutex-guarded table. Lookup and insertion happen under the same
 * lock, so two threads registering a new name at once get the same record.
 */
#include "platform/objc/SelectorRecord.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace objc {

namespace {

struct SelectorTable {
    std::mutex mutex;
    // Keys view the records' own names, which never move.
    std::unordered_map<std::string_view, std::unique_ptr<SelectorRecord>> byName;
};

SelectorTable& table() {
    static SelectorTable* t = new SelectorTable;   // never destroyed: selectors outlive static teardown
    return *t;
}

} // namespace

SEL sel_registerName(const char* name) {
    if (!name || !*name) return nullptr;
    std::string_view key(name);
    auto& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.byName.find(key);
    if (it != t.byName.end()) return it->second.get();
    auto record = std::make_unique<SelectorRecord>();
    record->name = std::string(key);
    // For example "setObject:forKey:" takes 2 arguments and "count" takes 0.
    record->argumentCount = int(std::count(key.begin(), key.end(), ':'));
    SEL result = record.get();
    // The key must view the record's name, not the caller's buffer, which may go away. std::move
    // only casts here, so record->name is readable whichever argument is evaluated first.
    t.byName.emplace(std::string_view(record->name), std::move(record));
    return result;
}

SEL sel_getUid(const char* name) { return sel_registerName(name); }
SEL sel(const char* name) { return sel_registerName(name); }

const char* sel_getName(SEL s) { return s ? s->name.c_str() : "<null selector>"; }

bool sel_isEqual(SEL a, SEL b) { return a == b; }

} // namespace objc
