#include "platform/framework/TextCase.h"

#include <QString>

namespace fw {

namespace {

// Qt folds one character to one; upper-casing first expands the characters whose full
// folding is several (ß to SS, the ligatures), which folding then lowers.
QString folded(const std::string& s) { return QString::fromStdString(s).toUpper().toCaseFolded(); }

} // namespace

bool SameIgnoringCase(const std::string& a, const std::string& b) { return folded(a) == folded(b); }

} // namespace fw
