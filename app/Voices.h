#pragma once
// The eighteen speech voices, in the order of the item set Voice(0..17).
#include <string>

namespace Voices {

constexpr int kCount = 18;
// The voice name of a member; "Kyoko" outside 0..17.
std::string NameAt(int index);
// The member whose name equals the given one without regard to case; -1 when none.
int IndexOf(const std::string& name);
// The caption of member i ("日本語女(Kyoko)").
std::string CaptionAt(int index);

} // namespace Voices
