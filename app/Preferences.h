#pragma once
// The settings file Velmarine/Velmarine.json in the user's application-data folder.
#include <string>

#include "platform/framework/FolderItem.h"

namespace Preferences {

// The file the settings live in (it may not exist).
fw::FolderItemPtr SettingsFile();

// Reads the file into the GlobalModule variables. A missing, unreadable or
// malformed file, a missing member or a member of the wrong type keeps the
// variable's current value; a width or zoom out of range takes its default, and
// lists are cut to what the program keeps. sysFontSize is never read: every start
// sets 14. A file that is no settings (malformed, not UTF-8, over 4 MB) is kept as
// Velmarine.json.bad by the next Save. Returns the message to show, else "".
std::string Load();
// Applies already-read JSON text (the part of Load after reading the file).
void LoadFromText(const std::string& text);

// The compact JSON text of the fourteen settings, in the writer's member order;
// always valid UTF-8.
std::string ToText();
// Writes the file atomically with mode 0600, creating the folder when missing.
// Returns an empty string on success, else the message to show.
std::string Save();

} // namespace Preferences
