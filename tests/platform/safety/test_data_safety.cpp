// What the writers promise when things go wrong, in one table: every writer the
// program saves with, against a kill -9 in the middle of a large save, a full disk
// (a file-size limit), a read-only folder, a read-only file and file names made to fool a shell.
// Each case runs in a child process, so the fault hits a real process.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <pwd.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/framework/Exceptions.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/TextStream.h"
#include "platform/richtext/AtomicFile.h"
#include "platform/richtext/Document.h"
#include "platform/richtext/RtfdPackage.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// One writer: writes `bytes` as the file (or package) at path; false when it reports a failure.
struct Writer {
    const char* name;
    std::function<bool(const std::string& path, const std::string& bytes)> write;
    // The bytes a reader finds at path: the file, or the package's attachment.
    std::function<std::string(const std::string& path)> read;
};

std::string readFile(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

const Writer kWriters[] = {
    {"text and RTF (framework)",
     [](const std::string& path, const std::string& bytes) {
         try {
             fw::WriteFileAtomically(fw::FolderItem(path), bytes);
             return true;
         } catch (const fw::IOException&) {
             return false;
         }
     },
     readFile},
    {"PDF and converted files (rich text)",
     [](const std::string& path, const std::string& bytes) {
         return rt::WriteFileAtomically(QString::fromStdString(path), QByteArrayView(bytes.data(), qsizetype(bytes.size())));
     },
     readFile},
    {"RTFD package",
     [](const std::string& path, const std::string& bytes) {
         rt::DocumentBuilder b;
         b.append(QStringLiteral("picture: "));
         rt::Attachment a;
         a.fileName = QStringLiteral("data.bin");
         a.data = QByteArray::fromStdString(bytes);
         b.addAttachment(a);
         return rt::WriteRTFD(b.finish({}), QString::fromStdString(path));
     },
     [](const std::string& path) { return readFile(path + "/data.bin"); }},
};

// Runs `body` in a child; returns its exit status (or the signal number + 128).
int inChild(const std::function<int()>& body, const std::function<void(pid_t)>& whileRunning = {}) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    if (whileRunning) whileRunning(pid);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// What lies beside the target other than the target itself.
std::vector<std::string> leftovers(const std::string& folder, const std::string& target) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename() != target) out.push_back(e.path().filename().string());
    return out;
}

class DataSafety : public ::testing::TestWithParam<Writer> {
protected:
    vmtest::TempDir tmp;
    const std::string oldBytes = std::string(1000, 'o');
};

TEST_P(DataSafety, KillDuringALargeSaveLeavesTheOldFileWholeAndTheNextSaveCleansUp) {
    const Writer& w = GetParam();
    const std::string folder = tmp.file("docs");
    fs::create_directories(folder);
    const std::string target = folder + "/large.doc";
    ASSERT_TRUE(w.write(target, oldBytes));
    const std::string large(256 * 1024 * 1024, 'n');

    bool interrupted = false;
    for (int attempt = 0; attempt < 5 && !interrupted; ++attempt) {
        inChild([&] { return w.write(target, large) ? 0 : 1; },
                [&](pid_t pid) {
                    // as soon as the new file is on its way, the process dies
                    for (int i = 0; i < 20000; ++i) {
                        if (!leftovers(folder, "large.doc").empty()) break;
                        ::usleep(100);
                    }
                    ::kill(pid, SIGKILL);
                });
        const std::string now = w.read(target);
        // never anything in between
        ASSERT_TRUE(now == oldBytes || now == large) << now.size();
        interrupted = now == oldBytes;
        if (!interrupted) ASSERT_TRUE(w.write(target, oldBytes));
    }
    ASSERT_TRUE(interrupted) << "the save always finished before the kill";
    EXPECT_FALSE(leftovers(folder, "large.doc").empty()) << "a killed save leaves its temporary";
    ASSERT_TRUE(w.write(target, "next"));
    EXPECT_EQ(w.read(target), "next");
    EXPECT_EQ(leftovers(folder, "large.doc"), std::vector<std::string>{});
}

TEST_P(DataSafety, AFullDiskIsReportedAndLosesNothing) {
    const Writer& w = GetParam();
    const std::string target = tmp.file("full.doc");
    ASSERT_TRUE(w.write(target, oldBytes));
    const int status = inChild([&] {
        // a file-size limit stands for the full disk: write() fails with EFBIG
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return w.write(target, std::string(1024 * 1024, 'n')) ? 0 : 1;
    });
    EXPECT_EQ(status, 1) << "the failure is reported";
    EXPECT_EQ(w.read(target), oldBytes);
    EXPECT_EQ(leftovers(tmp.path(), "full.doc"), std::vector<std::string>{});
}

TEST_P(DataSafety, AReadOnlyFolderIsReportedAndLosesNothing) {
    const Writer& w = GetParam();
    const std::string folder = tmp.file("locked");
    fs::create_directories(folder);
    const std::string target = folder + "/kept.doc";
    ASSERT_TRUE(w.write(target, oldBytes));
    ::chmod(tmp.path().c_str(), 0755);
    ::chmod(folder.c_str(), 0555);
    const int status = inChild([&] {
        // root writes anywhere: the child gives up root first
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) return 3;
        }
        return w.write(target, "new") ? 0 : 1;
    });
    ::chmod(folder.c_str(), 0755);
    ASSERT_NE(status, 3) << "cannot drop root";
    EXPECT_EQ(status, 1) << "the failure is reported";
    EXPECT_EQ(w.read(target), oldBytes);
    EXPECT_EQ(leftovers(folder, "kept.doc"), std::vector<std::string>{});
}

// Gives up root for nobody (root writes anywhere); false when it cannot.
bool becomeNobody() {
    if (::geteuid() != 0) return true;
    const passwd* nobody = ::getpwnam("nobody");
    return nobody && ::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0;
}

TEST_P(DataSafety, AReadOnlyFileInAWritableFolderIsReportedAndKept) {
    // The folder would let a rename replace the file; its own mode says it is not to be changed.
    const Writer& w = GetParam();
    const std::string folder = tmp.file("mine");
    fs::create_directories(folder);
    const std::string target = folder + "/kept.doc";
    ASSERT_TRUE(w.write(target, oldBytes));
    ::chmod(tmp.path().c_str(), 0755);
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() == 0) {
        ASSERT_NE(nobody, nullptr);
        for (const auto& e : fs::recursive_directory_iterator(folder))
            ASSERT_EQ(::lchown(e.path().c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        ASSERT_EQ(::chown(folder.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    struct stat st;
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    const mode_t readOnly = S_ISDIR(st.st_mode) ? 0555 : 0444;
    ASSERT_EQ(::chmod(target.c_str(), readOnly), 0);
    const int status = inChild([&] {
        if (!becomeNobody()) return 3;
        return w.write(target, "new") ? 0 : 1;
    });
    ::chmod(target.c_str(), 0755);
    ASSERT_NE(status, 3) << "cannot drop root";
    EXPECT_EQ(status, 1) << "the failure is reported";
    EXPECT_EQ(w.read(target), oldBytes);
    EXPECT_EQ(leftovers(folder, "kept.doc"), std::vector<std::string>{});
    // A file the user may write is still replaced in the same folder.
    const std::string other = folder + "/other.doc";
    EXPECT_EQ(inChild([&] {
                  if (!becomeNobody()) return 3;
                  return w.write(other, "old") && w.write(other, "new") && w.read(other) == "new" ? 0 : 1;
              }),
              0);
}

TEST_P(DataSafety, FileNamesThatWouldFoolAShellAreJustNames) {
    const Writer& w = GetParam();
    const char* names[] = {"it's \"quoted\".doc", "$(touch pwned).doc", "a;touch pwned;b.doc", "`touch pwned`.doc",
                           "line\nbreak.doc", "-n.doc", "*.doc"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string target = tmp.file(name);
        ASSERT_TRUE(w.write(target, name));
        EXPECT_EQ(w.read(target), name);
        ASSERT_TRUE(w.write(target, std::string(name) + " again"));
        EXPECT_EQ(w.read(target), std::string(name) + " again");
    }
    EXPECT_FALSE(fs::exists(tmp.file("pwned")));
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
    EXPECT_EQ(leftovers(tmp.path(), "").size(), std::size(names));
}

INSTANTIATE_TEST_SUITE_P(Writers, DataSafety, ::testing::ValuesIn(kWriters), [](const auto& info) {
    std::string n;
    for (char c : std::string(info.param.name))
        if (std::isalnum(static_cast<unsigned char>(c))) n += c;
    return n;
});

} // namespace
