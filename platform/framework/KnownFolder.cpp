/*
 * Finds the folders the program works with and hands them out as FolderItems. A path set in
 * services().folders comes first; otherwise the place is worked out from environment variables, Qt
 * or the location of the running program. Resources and ApplicationFolder both climb up from
 * ExecutableFile, so overriding the executable moves them too. The temporary folder is the one
 * place here that is created, and the one whose failure throws; the others can give null when no
 * path is found.
 */
#include "platform/framework/KnownFolder.h"

#include <QStandardPaths>
#include <QString>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/framework/Exceptions.h"
#include "platform/framework/Services.h"

namespace fw {

namespace {


std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// HOME wins over the user database, and the root folder is the last resort, so the result is never
// an empty string.
std::string homeFolder() {
    std::string home = env("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

// An XDG base folder: the variable when it holds an absolute path, else the default under home.
std::string xdgFolder(const char* variable, const char* fallbackUnderHome) {
    std::string v = env(variable);
    if (!v.empty() && v[0] == '/') return v;
    return homeFolder() + "/" + fallbackUnderHome;
}

// A folder only we can enter: created with mode 0700, and refused when it is a
// link, is not a folder or belongs to someone else (anyone may make names in /tmp).
bool makePrivateFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st;
    // lstat looks at the name itself; stat would follow a link and report on its target.
    if (::lstat(path.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
    // A folder of ours that already existed with other rights, say 0755, is narrowed to 0700 here.
    if ((st.st_mode & 07777) != 0700 && ::chmod(path.c_str(), 0700) != 0) return false;
    return true;
}

bool isOwnFolder(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

// Tries three places in turn: the runtime folder if it is ours, then a name with the user id under
// TMPDIR or /tmp, then a random name. Returns an empty string when none can be had.
std::string defaultTemporary() {
    std::string runtime = env("XDG_RUNTIME_DIR");
    if (!runtime.empty() && runtime[0] == '/' && isOwnFolder(runtime)) {
        std::string p = runtime + "/velmarine";
        if (makePrivateFolder(p)) return p;
    }
    std::string tmp = env("TMPDIR");
    if (tmp.empty() || tmp[0] != '/') tmp = "/tmp";
    std::string p = tmp + "/velmarine-" + std::to_string(::geteuid());
    if (makePrivateFolder(p)) return p;

    // The usual name is taken by someone else: a fresh folder of our own for this run.
    static std::string fresh;
    // The random folder is remembered, so later calls in this run get the same one; it is made
    // again just when it has gone or is no longer ours.
    if (fresh.empty() || !isOwnFolder(fresh)) {
        // mkdtemp writes the final name over the X's, so it needs a buffer it can change.
        std::string pattern = p + "-XXXXXX";
        if (char* made = ::mkdtemp(pattern.data())) fresh = made;
        else fresh.clear();
    }
    return fresh;
}

FolderItemPtr folder(const std::string& path) { return path.empty() ? nullptr : FolderItem::FromPath(path); }

} // namespace

FolderItemPtr KnownFolder::ApplicationData() {
    const std::string& o = services().folders.applicationData;
    return folder(o.empty() ? xdgFolder("XDG_CONFIG_HOME", ".config") : o);
}

FolderItemPtr KnownFolder::Desktop() {
    const std::string& o = services().folders.desktop;
    if (!o.empty()) return folder(o);
    QString desk = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return folder(desk.isEmpty() ? homeFolder() + "/Desktop" : desk.toStdString());
}

FolderItemPtr KnownFolder::Trash() {
    const std::string& o = services().folders.trash;
    // An override is the complete path; "/Trash/files" is added to the default alone.
    return folder(o.empty() ? xdgFolder("XDG_DATA_HOME", ".local/share") + "/Trash/files" : o);
}

FolderItemPtr KnownFolder::Temporary() {
    const std::string& o = services().folders.temporary;
    std::string path;
    // An override has to pass the same ownership check, and when it fails no other place is tried.
    if (!o.empty()) path = makePrivateFolder(o) ? o : std::string();
    else path = defaultTemporary();
    if (path.empty()) throw IOException("Cannot make a private temporary folder", EACCES);
    return folder(path);
}

// Goes up two levels: for /opt/a/b/bin/prog this is /opt/a/b/Resources, while ApplicationFolder
// goes one further to /opt/a.
FolderItemPtr KnownFolder::Resources() {
    auto exe = ExecutableFile();
    auto bin = exe ? exe->Parent() : nullptr;
    auto bundle = bin ? bin->Parent() : nullptr;
    return bundle ? bundle->Child("Resources") : nullptr;
}

FolderItemPtr ApplicationFolder() {
    auto exe = ExecutableFile();
    auto bin = exe ? exe->Parent() : nullptr;
    auto bundle = bin ? bin->Parent() : nullptr;
    return bundle ? bundle->Parent() : nullptr;
}

FolderItemPtr ExecutableFile() {
    const std::string& o = services().folders.executable;
    if (!o.empty()) return folder(o);
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return nullptr;
    // readlink adds no terminating zero, so the string is built from the returned length.
    return folder(std::string(buf, size_t(n)));
}

} // namespace fw
