#pragma once
// The settings file Velmarine/Velmarine.json in the user's application-data folder.
#include <string>

#include "platform/framework/FolderItem.h"

namespace Preferences {

// The file the settings live in (it may not exist).
fw::FolderItemPtr SettingsFile();

// Reads the file into the GlobalModule variables. A missing, unreadable or
// malformed file, a missing member or a member of the wrong type keeps the
// variable's current value. sysFontSize is never read: every start sets 14.
void Load();
// Applies already-read JSON text (the part of Load after reading the file).
void LoadFromText(const std::string& text);

// The compact JSON text of the fourteen settings, in the writer's member order.
std::string ToText();
// Writes the file atomically with mode 0600, creating the folder when missing.
// Returns an empty string on success, else the message to show.
std::string Save();

} // namespace Preferences
