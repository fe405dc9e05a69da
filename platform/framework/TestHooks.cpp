/*
 * Points the program's folders at places a test chooses, by writing the folders entry of
 * services(). MakeBundle also creates the folders of a bundle on disk.
 */
#include "platform/framework/TestHooks.h"

#include <filesystem>
#include <system_error>

#include "platform/framework/Exceptions.h"
#include "platform/framework/Services.h"

namespace fw::testing {

void SetExecutablePath(const std::string& nativePath) { services().folders.executable = nativePath; }
void SetApplicationDataFolder(const std::string& nativePath) { services().folders.applicationData = nativePath; }
void SetDesktopFolder(const std::string& nativePath) { services().folders.desktop = nativePath; }
void SetTrashFolder(const std::string& nativePath) { services().folders.trash = nativePath; }
void SetTemporaryFolder(const std::string& nativePath) { services().folders.temporary = nativePath; }

// Clears the five paths together and leaves the other services as they are.
void ResetFolders() { services().folders = {}; }

// Sets the executable's path without creating that file. Folders that already exist are no error,
// so it can run again on the same root.
void MakeBundle(const std::string& root) {
    const std::string bundle = root + "/Velmarine";
    std::error_code ec;
    for (const char* sub : {"/bin", "/Resources"}) {
        std::filesystem::create_directories(bundle + sub, ec);
        if (ec) throw IOException("Cannot make the bundle folder " + bundle + sub + ": " + ec.message(), ec.value());
    }
    SetExecutablePath(bundle + "/bin/velmarine");
}

} // namespace fw::testing
