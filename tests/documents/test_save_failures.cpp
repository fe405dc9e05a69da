// A failed save of RTF, text, HTML or PDF tells the user in Japanese which file could not be
// written and why; the old file stays whole and the name stays out of the recent files.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <fcntl.h>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/GlobalModule.h"
#include "documents/DocumentIO.h"
#include "documents/DocumentStrings.h"
#include "tests/documents/DocumentTestKit.h"
#include "tests/support/TempDir.h"
#include "window/MainWindow.h"

namespace {

namespace fs = std::filesystem;

// A folder nobody may write into, root included: read-only by its mode for a user, immutable
// for root. False when this machine cannot make one.
class LockedFolder {
public:
    explicit LockedFolder(const std::string& path) : path_(path) {
        fs::create_directories(path);
        if (::geteuid() != 0) {
            locked_ = ::chmod(path.c_str(), 0555) == 0;
            return;
        }
        fd_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int flags = 0;
        if (fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            locked_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    ~LockedFolder() {
        if (fd_ >= 0) {
            int flags = 0;
            if (::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(fd_, FS_IOC_SETFLAGS, &flags);
            }
            ::close(fd_);
        }
        ::chmod(path_.c_str(), 0755);
    }
    bool locked() const { return locked_; }

private:
    std::string path_;
    int fd_ = -1;
    bool locked_ = false;
};

// A limit on the size of files this process and its children write: a full disk for them.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, old_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

enum class Cause { ReadOnlyFolder, DiskFull, NameTooLong, NoFolder };

struct Failure {
    const char* ending;
    Cause cause;
};

class SaveFailures : public doctest::DocumentTest, public ::testing::WithParamInterface<Failure> {
protected:
    void save(const std::string& path) {
        saveAnswers.push_back(path);
        ASSERT_TRUE(Window()._FileSave_Action());
    }
    static bool gone(const std::string& path) {
        struct stat st;
        return ::lstat(path.c_str(), &st) != 0;
    }
    static std::string told(const std::string& path, const char* why) {
        return "「" + path + "」を保存できませんでした。\n" + why;
    }
};

TEST_P(SaveFailures, SayWhichFileAndWhyAndKeepTheOldOne) {
    const std::string ending = GetParam().ending;
    // Each "<" is one byte in RTF and four in HTML: the page is much larger than the RTF it is made from.
    const std::string text(20000, '<');
    doctest::Edit(Window(), text);

    std::string target;
    const char* why = nullptr;
    std::unique_ptr<LockedFolder> locked;
    switch (GetParam().cause) {
    case Cause::ReadOnlyFolder:
        target = outside.file("locked/memo") + ending;
        fs::create_directories(outside.file("locked"));
        std::ofstream(target) << "old";
        locked = std::make_unique<LockedFolder>(outside.file("locked"));
        if (!locked->locked()) GTEST_SKIP() << "cannot make a folder read-only here";
        why = DocumentStrings::kWhyReadOnly;
        save(target);
        break;
    case Cause::DiskFull: {
        target = outside.file("memo") + ending;
        std::ofstream(target) << "old";
        why = DocumentStrings::kWhyDiskFull;
        // Room for the temporary RTF of the HTML export, not for the page itself.
        const size_t rtf = GlobalModule::RTFValue(Window().MainTextArea()).size();
        const size_t room = ending == ".html" ? 2 * rtf : 1024;
        if (ending == ".html") {
            save(outside.file("probe.html"));
            ASSERT_GT(fs::file_size(outside.file("probe.html")), room);
            fs::remove(outside.file("probe.html"));
            GlobalModule::RecentOpenFile.clear();
            GlobalModule::RecentOpenTitle.clear();
        }
        FullDisk full(room);
        save(target);
        break;
    }
    case Cause::NameTooLong:
        target = outside.file(std::string(300, 'n')) + ending;
        why = DocumentStrings::kWhyNameTooLong;
        save(target);
        break;
    case Cause::NoFolder:
        target = outside.file("no such folder/memo") + ending;
        why = DocumentStrings::kWhyNoFolder;
        save(target);
        break;
    }

    EXPECT_EQ(messages, (std::vector<std::string>{told(target, why)}));
    if (GetParam().cause == Cause::ReadOnlyFolder || GetParam().cause == Cause::DiskFull)
        EXPECT_TRUE(doctest::ReadFile(target) == "old") << "the old file was replaced";
    else
        EXPECT_TRUE(gone(target));
    EXPECT_TRUE(GlobalModule::RecentOpenFile.empty());
    EXPECT_TRUE(Window().textChangFlag);
}

std::vector<Failure> AllFailures() {
    std::vector<Failure> out;
    for (const char* ending : {".rtf", ".txt", ".html", ".pdf"})
        for (Cause c : {Cause::ReadOnlyFolder, Cause::DiskFull, Cause::NameTooLong, Cause::NoFolder})
            out.push_back({ending, c});
    return out;
}

std::string NameOf(const ::testing::TestParamInfo<Failure>& info) {
    static const char* const causes[] = {"ReadOnlyFolder", "DiskFull", "NameTooLong", "NoFolder"};
    return std::string(info.param.ending + 1) + causes[int(info.param.cause)];
}

INSTANTIATE_TEST_SUITE_P(Writers, SaveFailures, ::testing::ValuesIn(AllFailures()), NameOf);

// The user is told what to change: the file's own permissions, or the folder's.
TEST(SaveFailureMessages, AReadOnlyFileIsToldApartFromAReadOnlyFolder) {
    vmtest::TempDir tmp;
    const std::string mine = tmp.file("mine"), locked = tmp.file("locked");
    fs::create_directories(mine);
    fs::create_directories(locked);
    std::ofstream(mine + "/memo.rtf") << "old";
    std::ofstream(locked + "/memo.rtf") << "old";
    ::chmod(tmp.path().c_str(), 0755);
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    if (::geteuid() == 0)
        for (const std::string& p : {mine, mine + "/memo.rtf", locked, locked + "/memo.rtf"})
            ASSERT_EQ(::chown(p.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ::chmod((mine + "/memo.rtf").c_str(), 0444);
    ::chmod(locked.c_str(), 0555);
    struct Case {
        std::string path;
        const char* why;
    };
    const Case cases[] = {{mine + "/memo.rtf", DocumentStrings::kWhyFileReadOnly},
                          {locked + "/memo.rtf", DocumentStrings::kWhyReadOnly},
                          {locked + "/new.rtf", DocumentStrings::kWhyReadOnly}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // root may write anything: the message is made as the user who owns the files
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::geteuid() == 0 && (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)) ::_exit(3);
            const std::string told = GlobalModule::WriteFailureMessage(c.path, EACCES);
            ::_exit(told == "「" + c.path + "」を保存できませんでした。\n" + c.why ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    ::chmod(locked.c_str(), 0755);
}

// Our temporary's longer name must not cost the user a name the file system takes.
class LongNames : public doctest::DocumentTest {};

TEST_F(LongNames, ANameNearTheLimitStillSaves) {
    std::string name;
    while (name.size() + 3 + 5 <= 255) name += "長";
    for (const char* ending : {".rtf", ".html", ".rtfd"}) {
        SCOPED_TRACE(ending);
        doctest::Edit(Window(), "長い名前");
        const std::string target = outside.file(name + ending);
        ASSERT_LE(fs::path(target).filename().string().size(), 255u);
        saveAnswers.push_back(target);
        ASSERT_TRUE(Window()._FileSave_Action());
        EXPECT_TRUE(messages.empty()) << messages.front();
        EXPECT_TRUE(doctest::Exists(target));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(outside.path()), fs::directory_iterator{}), 3);
}

} // namespace
