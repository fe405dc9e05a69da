/*
 * Finds book folders under DataBase beside the application and moves items into a folder without
 * replacing what is there. MoveInto turns its checks and a failed file operation into one
 * MoveResult, and ReportMove turns that result into at most one message, so callers pass the first
 * straight to the second.
 */
#include "documents/DocumentLibrary.h"

#include <cerrno>

#include "documents/DocumentStrings.h"
#include "documents/DocumentTitle.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/KnownFolder.h"

namespace DocumentLibrary {

std::string BookFolderName(int book) { return "Books0" + std::to_string(book); }

fw::FolderItemPtr BookFolder(const std::string& folderName) {
    return fw::ApplicationFolder()->Child("DataBase")->Child(folderName);
}

bool IsStoredDocument(const std::string& name) { return DocumentTitle::EndsWith(name, ".RTFD"); }

MoveResult MoveInto(const fw::FolderItem& item, const fw::FolderItemPtr& folder) {
    if (!item.Exists()) return MoveResult::Missing;
    if (!folder || !folder->IsFolder()) return MoveResult::Failed;
    // A same-named item in another case counts as a clash too: it is the one Child() finds.
    auto existing = folder->Child(item.Name());
    // Must come before the existence check: an item already in this folder is its own namesake and
    // would otherwise count as a clash.
    if (*existing == item) return MoveResult::Moved;   // already there
    if (existing->Exists()) return MoveResult::Clash;
    try {
        item.MoveInto(*folder);
        return MoveResult::Moved;
    } catch (const fw::IOException& e) {
        // Covers a namesake that the check above did not see, such as one created in between.
        return e.errorNumber() == EEXIST ? MoveResult::Clash : MoveResult::Failed;
    }
}

void ReportMove(MoveResult result) {
    if (result == MoveResult::Clash) fw::MsgBox(DocumentStrings::kMoveClash);
    else if (result == MoveResult::Failed) fw::MsgBox(DocumentStrings::kError);
}

} // namespace DocumentLibrary
