#pragma once
// The document library beside the application: DataBase/Books00 .. Books09,
// each holding stored documents as "<title>.RTFD" packages.
#include <string>

#include "platform/framework/FolderItem.h"

namespace DocumentLibrary {

inline constexpr int kBookCount = 10;

// "Books0" followed by the book's index.
std::string BookFolderName(int book);
// DataBase/<folderName> in the folder that holds the application, resolved afresh.
fw::FolderItemPtr BookFolder(const std::string& folderName);
// Whether a book folder's item is a stored document: its name ends in ".RTFD", in any case.
bool IsStoredDocument(const std::string& name);

enum class MoveResult { Moved, Missing, Clash, Failed };
// Moves the item into the folder under its own name; an existing item there is never replaced.
MoveResult MoveInto(const fw::FolderItem& item, const fw::FolderItemPtr& folder);
// Tells the user about a move that did not happen; nothing for Moved and Missing.
void ReportMove(MoveResult result);

} // namespace DocumentLibrary
