#pragma once
// Ruby (furigana) as Word and LibreOffice write it: an EQ field whose instruction
// holds the reading and the base text, \o\al(\s\up 10(かんじ),漢字), and whose result
// is empty. The base text is kept in the body; the instruction goes with it.
#include <QString>

namespace rt {

// The base text of a ruby instruction, unescaped; false when inst is no ruby field.
bool RubyBase(const QString& inst, QString* base);

// inst with its base text replaced by `base` (escaped as the field wants); empty
// when inst is no ruby field.
QString RubyWithBase(const QString& inst, const QString& base);

} // namespace rt
