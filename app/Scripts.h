#pragma once
// The bundle's script items: each runs Resources/<Item>.scpt with the caller's parameters.
#include <string>
#include <vector>

#include "platform/framework/FolderItem.h"

namespace Scripts {

// An item of the bundle's Resources folder, found from the running program file
// (two folders up, then Resources) on every call; raises the nil-object exception
// at the first step that yields nothing.
fw::FolderItemPtr ResourceItem(const std::string& name);

using Params = std::vector<std::string>;

void KeyBordOpen(const Params& p);
void DicRegistration(const Params& p);
void SaySave(const Params& p);      // text, voice, output path
void StopSay(const Params& p);
void Say(const Params& p);          // text, voice
void AcsessbilityOpen(const Params& p);

// Runs one of the items above; when it cannot run or fails, the user is told what went
// wrong (the script's own message) and the result is false.
bool RunTellingFailure(void (*item)(const Params&), const Params& p);

} // namespace Scripts
