/*
 * Checks that files are replaced as a whole and read back byte for byte. An output stream's text
 * reaches the target at Close; a stream dropped before that, or a write that fails, leaves the old
 * file as it was. Several tests also count the entries of their temporary folder, because a
 * left-over temporary file would not show in the target's contents. The rest covers permissions,
 * symbolic links and the error numbers carried by fw::IOException.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

#include "platform/framework/Exceptions.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/TextStream.h"
#include "tests/support/TempDir.h"

using fw::FolderItem;

namespace {

class StreamTest : public ::testing::Test {
protected:
    FolderItem at(const std::string& name) const { return FolderItem(tmp.file(name)); }
    size_t entries() const { return FolderItem(tmp.path()).Children().size(); }
    vmtest::TempDir tmp;
};

// A failed stat gives 0, which is none of the modes expected below, so a missing file fails the
// check. The mask removes the file type from st_mode and keeps the permission bits.
mode_t permissions(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST_F(StreamTest, WritesReplaceTheFileOnlyOnClose) {
    tmp.write("doc.rtf", "old");
    auto out = fw::TextOutputStream::Create(at("doc.rtf"));
    out->Write("new ");
    out->WriteLine("text");
    EXPECT_EQ(tmp.read("doc.rtf"), "old") << "nothing shows before Close";
    out->Close();
    EXPECT_EQ(tmp.read("doc.rtf"), "new text\n");
    EXPECT_EQ(entries(), 1u) << "no temporary file is left";
    out->Close();   // a second Close does nothing
    EXPECT_THROW(out->Write("more"), fw::IOException);
}

TEST_F(StreamTest, DroppingAStreamWithoutCloseKeepsTheOldFile) {
    tmp.write("doc.rtf", "old");
    {
        auto out = fw::TextOutputStream::Create(at("doc.rtf"));
        // The stream is destroyed at the closing brace without a Close, and what it has written so
        // far must go with it.
        out->Write("half");
    }
    EXPECT_EQ(tmp.read("doc.rtf"), "old");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(StreamTest, AFailedWriteKeepsTheOldFileAndReportsTheError) {
    tmp.write("doc.rtf", "old contents");
    // A file-size limit makes the write itself fail, as a full disk would.
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing the limit also raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns EFBIG instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again afterwards. The 100000
    // bytes written below are well over 4096.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    int err = 0;
    // The error is kept in a variable, so that the limit and the signal handler are put back
    // before the checks run.
    try {
        fw::WriteFileAtomically(at("doc.rtf"), std::string(100000, 'x'));
    } catch (const fw::IOException& e) {
        err = e.errorNumber();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(err, EFBIG);
    EXPECT_EQ(tmp.read("doc.rtf"), "old contents");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(StreamTest, CreatingInAMissingFolderFails) {
    int err = 0;
    try {
        // Create itself raises the error; the caller does not have to reach Write or Close to
        // learn of it.
        fw::TextOutputStream::Create(at("missing/doc.rtf"));
    } catch (const fw::IOException& e) {
        err = e.errorNumber();
    }
    EXPECT_EQ(err, ENOENT);
    EXPECT_FALSE(tmp.exists("missing"));
}

TEST_F(StreamTest, ModeIsAppliedAndOtherwiseKept) {
    fw::WriteFileAtomically(at("settings.json"), "{}", 0600);
    EXPECT_EQ(permissions(tmp.file("settings.json")), 0600u);

    ::chmod(tmp.file("settings.json").c_str(), 0640);
    fw::WriteFileAtomically(at("settings.json"), "{\"a\":1}");
    EXPECT_EQ(permissions(tmp.file("settings.json")), 0640u) << "replacing keeps the old permissions";

    // A new file gets the usual 0666 less the umask, and 0666 without 022 is 0644. The umask
    // belongs to the whole process, so it is put back at once.
    mode_t old = ::umask(022);
    fw::WriteFileAtomically(at("fresh.txt"), "x");
    ::umask(old);
    EXPECT_EQ(permissions(tmp.file("fresh.txt")), 0644u);
}

TEST_F(StreamTest, WritingThroughALinkReplacesTheLinkedFile) {
    tmp.write("real/settings.json", "old");
    ASSERT_EQ(::symlink(tmp.file("real/settings.json").c_str(), tmp.file("link.json").c_str()), 0);
    fw::WriteFileAtomically(at("link.json"), "new");
    struct stat st;
    ASSERT_EQ(::lstat(tmp.file("link.json").c_str(), &st), 0);
    // lstat looks at the link itself where stat would follow it, so this shows that the link was
    // not replaced by a plain file.
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(tmp.read("real/settings.json"), "new");
}

TEST_F(StreamTest, ReadingGivesEveryByteAndFailsOnMissingFiles) {
    const std::string bytes = std::string("日本語\r\n\0\xff", 12) + std::string(200000, 'z');
    tmp.write("data.bin", bytes);
    EXPECT_EQ(fw::ReadFileBytes(at("data.bin")), bytes);
    auto in = fw::TextInputStream::Open(at("data.bin"));
    EXPECT_EQ(in->ReadAll(), bytes);
    EXPECT_EQ(in->ReadAll(), "") << "the stream is at its end";

    for (const char* name : {"none.txt", ""}) {
        int err = 0;
        try {
            fw::TextInputStream::Open(at(name));
        } catch (const fw::IOException& e) {
            err = e.errorNumber();
        }
        // ENOENT is the answer for a missing file and EISDIR the one for a folder.
        EXPECT_TRUE(err == ENOENT || err == EISDIR) << name << " gave " << err;
    }
}

} // namespace
