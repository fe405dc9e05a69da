/*
 * Builds the dialogs' filter strings by passing fixed lists of file types through Join.
 */
#include "documents/DocumentFilters.h"

#include "app/FileTypes1.h"

namespace DocumentFilters {

std::string Join(std::initializer_list<fw::FileTypePtr> types) {
    std::string filter;
    for (const auto& t : types) {
        if (!t) continue;
        // The separator goes in only once something precedes it, so skipped null types leave no
        // stray ";" and an empty list gives "".
        if (!filter.empty()) filter += ';';
        filter += t->ToText();
    }
    return filter;
}

std::string SaveDocument() {
    using namespace FileTypes1;
    return Join({RTFD(), Rtf(), TEXT(), HTML(), XML(), PDF()});
}

std::string Text() { return Join({FileTypes1::TEXT()}); }

std::string Pdf() { return Join({FileTypes1::PDF()}); }

std::string OpenAsText() {
    using namespace FileTypes1;
    return Join({TEXT(), HTML(), XML(), JSON()});
}

} // namespace DocumentFilters
