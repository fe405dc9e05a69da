/*
 * Remembers one answer per spelling of a family name, so asking again uses up no more of the
 * allowance.
 */
#include "platform/richtext/ViewFamilies.h"

#include <QFont>
#include <QFontDatabase>

namespace rt {

ViewFamilies::ViewFamilies() {
    for (const QString& f : QFontDatabase::families()) installed_.insert(f.toLower());
}

bool ViewFamilies::byName(const QString& family) {
    auto it = answers_.constFind(family);
    if (it != answers_.cend()) return *it;
    const bool known = installed_.contains(family.toLower()) || !QFont::substitutes(family).isEmpty();
    // Known families short-circuit past the counter, so they never use it up.
    const bool answer = known || unknown_++ < kUnknownByName;
    answers_.insert(family, answer);
    return answer;
}

} // namespace rt
