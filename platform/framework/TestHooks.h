#pragma once
// Hooks through which tests lay out a bundle and folders in a temporary place (the
// folders of the services). The program itself never calls them.
#include <string>

namespace fw::testing {

void SetExecutablePath(const std::string& nativePath);   // <root>/Velmarine/bin/velmarine
void SetApplicationDataFolder(const std::string& nativePath);
void SetDesktopFolder(const std::string& nativePath);
void SetTrashFolder(const std::string& nativePath);
void SetTemporaryFolder(const std::string& nativePath);
void ResetFolders();

// Makes <root>/Velmarine/bin, <root>/Velmarine/Resources and points the executable there.
void MakeBundle(const std::string& root);

} // namespace fw::testing
