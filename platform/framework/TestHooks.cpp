#include "platform/framework/TestHooks.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "platform/framework/Exceptions.h"

namespace fw::testing {

namespace {

std::array<std::string, 5>& overrides() {
    static std::array<std::string, 5> paths;
    return paths;
}

void set(Override which, const std::string& path) { overrides()[size_t(which)] = path; }

} // namespace

void SetExecutablePath(const std::string& nativePath) { set(Override::Executable, nativePath); }
void SetApplicationDataFolder(const std::string& nativePath) { set(Override::ApplicationData, nativePath); }
void SetDesktopFolder(const std::string& nativePath) { set(Override::Desktop, nativePath); }
void SetTrashFolder(const std::string& nativePath) { set(Override::Trash, nativePath); }
void SetTemporaryFolder(const std::string& nativePath) { set(Override::Temporary, nativePath); }

void ResetFolders() {
    for (auto& p : overrides()) p.clear();
}

void MakeBundle(const std::string& root) {
    const std::string bundle = root + "/Velmarine";
    std::error_code ec;
    for (const char* sub : {"/bin", "/Resources"}) {
        std::filesystem::create_directories(bundle + sub, ec);
        if (ec) throw IOException("Cannot make the bundle folder " + bundle + sub + ": " + ec.message(), ec.value());
    }
    SetExecutablePath(bundle + "/bin/velmarine");
}

std::string OverridePath(Override which) { return overrides()[size_t(which)]; }

} // namespace fw::testing
