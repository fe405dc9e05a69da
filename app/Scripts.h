#pragma once
// The bundle's script items: each runs Resources/<Item>.scpt with the caller's parameters.
#include <string>
#include <vector>

namespace Scripts {

using Params = std::vector<std::string>;

void KeyBordOpen(const Params& p);
void DicRegistration(const Params& p);
void SaySave(const Params& p);      // text, voice, output path
void StopSay(const Params& p);
void Say(const Params& p);          // text, voice
void AcsessbilityOpen(const Params& p);

} // namespace Scripts
