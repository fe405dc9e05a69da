/*
 * Runs file and folder operations against a real temporary folder and checks the results on disk
 * and the error numbers of failed calls. One group covers paths, children, moving, renaming and
 * the trash; another covers how the known folders follow test overrides and environment variables.
 * Overrides, environment variables and the working folder belong to the whole process, so tests
 * that depend on the environment first drop the overrides with ResetFolders() or set variables
 * through objects that restore them at the end of their scope.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/framework/Exceptions.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/KnownFolder.h"
#include "platform/framework/TestHooks.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestServices.h"

using fw::FolderItem;

namespace {

class FolderItemTest : public ::testing::Test {
protected:
    // Only names a path below the temporary folder; nothing has to exist there.
    FolderItem at(const std::string& name) const { return FolderItem(tmp.file(name)); }
    vmtest::TestServices services;   // first, so that it goes last
    vmtest::TempDir tmp;
};

// Turns a failure into a number that can be compared: the error number of an IOException, or 0
// when the call returns normally. Other exceptions pass through and fail the test.
int errnoOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const fw::IOException& e) {
        return e.errorNumber();
    }
    return 0;
}

TEST_F(FolderItemTest, PathPartsAndParents) {
    // The closing slash is dropped, otherwise the name would come out empty and the parent would
    // be the item itself.
    FolderItem f(tmp.file("a/b.rtf/"));
    EXPECT_EQ(f.NativePath(), tmp.file("a/b.rtf"));
    EXPECT_EQ(f.Name(), "b.rtf");
    EXPECT_EQ(f.Parent()->NativePath(), tmp.file("a"));
    EXPECT_EQ(FolderItem("/").Parent(), nullptr);
    EXPECT_EQ(FolderItem("/x").Parent()->NativePath(), "/");
    EXPECT_EQ(FolderItem::FromPath(""), nullptr);
    EXPECT_FALSE(f.Exists());
    // A missing item has length 0 and raises nothing.
    EXPECT_EQ(f.Length(), 0);
}

TEST_F(FolderItemTest, ChildPrefersTheExactNameThenAnyCase) {
    // Two folders whose names differ only in case, so this test needs a file system that tells
    // them apart.
    tmp.write("Memo.RTFD/TXT.rtf", "x");
    tmp.write("memo.rtfd/TXT.rtf", "y");
    tmp.write("ÄRGER.txt", "z");
    FolderItem dir(tmp.path());

    EXPECT_EQ(dir.Child("memo.rtfd")->Name(), "memo.rtfd") << "exact match first";
    EXPECT_EQ(dir.Child("Memo.RTFD")->Name(), "Memo.RTFD");
    // No name matches exactly, so both folders are candidates; "M" sorts before "m" by byte value,
    // which puts "Memo.RTFD" first.
    EXPECT_EQ(dir.Child("MEMO.rtfd")->Name(), "Memo.RTFD") << "first of the sorted case-insensitive matches";
    EXPECT_EQ(dir.Child("ärger.TXT")->Name(), "ÄRGER.txt") << "non-ASCII letters fold too";
    EXPECT_TRUE(dir.Child("memo.rtfd")->IsFolder());

    // A name that is not found still gives an item, spelled as asked, so that a caller can create
    // it. Null is kept for names that are refused.
    auto missing = dir.Child("New.rtf");
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->Exists());
    EXPECT_EQ(missing->NativePath(), tmp.file("New.rtf"));
}

TEST_F(FolderItemTest, ChildRefusesNamesThatLeaveTheFolder) {
    FolderItem dir(tmp.path());
    for (const char* name : {"", ".", "..", "a/b", "../x"}) EXPECT_EQ(dir.Child(name), nullptr) << name;
}

TEST_F(FolderItemTest, ChildrenAreSortedAndLengthCountsBytes) {
    tmp.write("b.txt", "12345");
    tmp.write("a.txt", "");
    tmp.write("c/d", "");
    auto kids = FolderItem(tmp.path()).Children();
    // Only direct children count: "c" is listed, the file "d" inside it is not.
    ASSERT_EQ(kids.size(), 3u);
    EXPECT_EQ(kids[0]->Name(), "a.txt");
    EXPECT_EQ(kids[2]->Name(), "c");
    EXPECT_EQ(kids[1]->Length(), 5);
    // A folder reports 0, whatever it holds.
    EXPECT_EQ(kids[2]->Length(), 0);
}

TEST_F(FolderItemTest, CreateAndRemove) {
    FolderItem deep = at("x/y/z");
    // Creates the missing parents x and x/y as well.
    deep.CreateAsFolder();
    deep.CreateAsFolder();   // existing is fine
    EXPECT_TRUE(deep.IsFolder());
    tmp.write("x/y/z/file", "1");
    // Removes the folder with everything below it, including the file just written.
    at("x").Remove();
    EXPECT_FALSE(at("x").Exists());
    EXPECT_EQ(errnoOf([&] { at("x").Remove(); }), ENOENT);
    tmp.write("plain", "1");
    // A plain file stands in the way. Only some error is required, not a particular number.
    EXPECT_NE(errnoOf([&] { at("plain").CreateAsFolder(); }), 0);
}

TEST_F(FolderItemTest, MoveIntoNeverReplaces) {
    tmp.write("src/Book.rtfd/TXT.rtf", "moving");
    tmp.write("dst/Book.rtfd/TXT.rtf", "already there");
    tmp.write("src/note.txt", "note");
    tmp.write("dst/note.txt", "old note");

    // Both kinds are tried because a plain POSIX rename treats them differently: it silently
    // replaces an existing file but fails on a folder that is not empty. Here both have to end in
    // EEXIST with the two sides untouched.
    EXPECT_EQ(errnoOf([&] { at("src/Book.rtfd").MoveInto(at("dst")); }), EEXIST);
    EXPECT_EQ(errnoOf([&] { at("src/note.txt").MoveInto(at("dst")); }), EEXIST);
    EXPECT_EQ(tmp.read("dst/Book.rtfd/TXT.rtf"), "already there");
    EXPECT_EQ(tmp.read("dst/note.txt"), "old note");
    EXPECT_EQ(tmp.read("src/Book.rtfd/TXT.rtf"), "moving");

    at("other").CreateAsFolder();
    // The result names the new place; the item keeps its own name inside the target folder.
    auto moved = at("src/Book.rtfd").MoveInto(at("other"));
    EXPECT_EQ(moved->NativePath(), tmp.file("other/Book.rtfd"));
    EXPECT_EQ(tmp.read("other/Book.rtfd/TXT.rtf"), "moving");
    EXPECT_FALSE(tmp.exists("src/Book.rtfd"));

    EXPECT_EQ(errnoOf([&] { at("src/none").MoveInto(at("other")); }), ENOENT);
    // A missing source is ENOENT, but a target that is not an existing folder is ENOTDIR, so the
    // two can be told apart.
    EXPECT_EQ(errnoOf([&] { at("src/note.txt").MoveInto(at("missing")); }), ENOTDIR);
}

TEST_F(FolderItemTest, RenameNeverReplacesAndRefusesPaths) {
    tmp.write("a.txt", "a");
    tmp.write("b.txt", "b");
    EXPECT_EQ(errnoOf([&] { at("a.txt").RenameTo("b.txt"); }), EEXIST);
    EXPECT_EQ(tmp.read("b.txt"), "b");
    // A new name must be a single path part; one with a slash would turn the rename into a move.
    EXPECT_EQ(errnoOf([&] { at("a.txt").RenameTo("../x"); }), EINVAL);
    EXPECT_EQ(errnoOf([&] { at("a.txt").RenameTo(""); }), EINVAL);

    // A change of case only is an ordinary rename and must not be taken for a clash with the item
    // itself.
    auto renamed = at("a.txt").RenameTo("A.txt");
    EXPECT_EQ(renamed->Name(), "A.txt");
    EXPECT_EQ(tmp.read("A.txt"), "a");
    EXPECT_FALSE(tmp.exists("a.txt"));
}

TEST_F(FolderItemTest, MoveToTrashUsesFreeNames) {
    // The override names the "files" folder; the records go to "info" beside it.
    fw::testing::SetTrashFolder(tmp.file("Trash/files"));
    tmp.write("Trash/files/memo.txt", "trashed before");
    // "memo.txt" is already taken in the trash, so this one becomes "memo 2.txt" and the next
    // "memo 3.txt": the number goes before the extension and counts up to the first free name.
    tmp.write("memo.txt", "first");
    at("memo.txt").MoveToTrash();
    tmp.write("memo.txt", "second");
    at("memo.txt").MoveToTrash();
    tmp.write("Book.rtfd/TXT.rtf", "package");
    at("Book.rtfd").MoveToTrash();

    EXPECT_EQ(tmp.read("Trash/files/memo.txt"), "trashed before");
    EXPECT_EQ(tmp.read("Trash/files/memo 2.txt"), "first");
    EXPECT_EQ(tmp.read("Trash/files/memo 3.txt"), "second");
    EXPECT_EQ(tmp.read("Trash/files/Book.rtfd/TXT.rtf"), "package");
    // Each item trashed here has its record, which says where it came from.
    EXPECT_FALSE(tmp.exists("Trash/info/memo.txt.trashinfo"));
    const std::string record = tmp.read("Trash/info/memo 2.txt.trashinfo");
    // rfind with start position 0 can match only at the beginning, so this is a prefix test. The
    // deletion date after the prefix varies from run to run and is left out.
    EXPECT_EQ(record.rfind("[Trash Info]\nPath=" + tmp.file("memo.txt") + "\nDeletionDate=", 0), 0u) << record;
    EXPECT_TRUE(tmp.exists("Trash/info/memo 3.txt.trashinfo"));
    EXPECT_TRUE(tmp.exists("Trash/info/Book.rtfd.trashinfo"));
    EXPECT_FALSE(tmp.exists("memo.txt"));
    EXPECT_EQ(errnoOf([&] { at("memo.txt").MoveToTrash(); }), ENOENT);
}

TEST_F(FolderItemTest, BundlePlaces) {
    const std::string root = tmp.file("root");
    // Makes the program appear to run from inside this folder; the three places below are derived
    // from it.
    fw::testing::MakeBundle(root);
    EXPECT_EQ(fw::ExecutableFile()->NativePath(), root + "/Velmarine/bin/velmarine");
    EXPECT_EQ(fw::ApplicationFolder()->NativePath(), root);
    EXPECT_EQ(fw::KnownFolder::Resources()->NativePath(), root + "/Velmarine/Resources");
    EXPECT_TRUE(fw::KnownFolder::Resources()->IsFolder());

    fw::testing::SetApplicationDataFolder(tmp.file("config"));
    EXPECT_EQ(fw::KnownFolder::ApplicationData()->NativePath(), tmp.file("config"));
    fw::testing::ResetFolders();
    EXPECT_NE(fw::ExecutableFile()->NativePath(), root + "/Velmarine/bin/velmarine");
    // Without the override the real path of the running program is used, so this check depends on
    // the name of the test executable.
    EXPECT_EQ(fw::ExecutableFile()->Name(), "test_framework_services");
}

// Sets an environment variable for the life of the object and then puts the former state back. The
// name is kept as a pointer, not copied, so it must outlive the object; the callers pass literals.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv, which may invalidate the pointer from getenv. The
        // comma keeps both assignments under the condition. had_ tells a variable that was empty
        // from one that was not set, so the destructor knows whether to restore or to unset.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvironmentVariable() {
        if (had_) ::setenv(name_, old_.c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST_F(FolderItemTest, ApplicationDataFollowsXdgConfigHome) {
    {
        EnvironmentVariable config("XDG_CONFIG_HOME", tmp.file("cfg"));
        EXPECT_EQ(fw::KnownFolder::ApplicationData()->NativePath(), tmp.file("cfg"));
    }
    // An empty value counts as not set, so the folder below HOME is used.
    EnvironmentVariable config("XDG_CONFIG_HOME", "");
    EnvironmentVariable home("HOME", tmp.file("home"));
    EXPECT_EQ(fw::KnownFolder::ApplicationData()->NativePath(), tmp.file("home/.config"));
    EXPECT_EQ(fw::KnownFolder::Trash()->NativePath(), tmp.file("home/.local/share/Trash/files"));
    EXPECT_FALSE(tmp.exists("home")) << "asking for a place creates nothing";
}

// Uses lstat, so a symbolic link is reported as a link and not as its target. A path that cannot
// be read gives 0, which matches no expected mode.
mode_t modeOf(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// Changes the working folder for the life of the object.
class WorkingFolder {
public:
    // The old folder is stored before the change; a path that cannot be entered throws from the
    // constructor, and then there is nothing to undo.
    explicit WorkingFolder(const std::string& path) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~WorkingFolder() { std::filesystem::current_path(old_); }

private:
    std::filesystem::path old_;
};

TEST_F(FolderItemTest, TheHomeTrashIsMadeWhenMissingAndNothingGoesToTheWorkingFolder) {
    // Drops any trash override, so that HOME and XDG_DATA_HOME decide.
    fw::testing::ResetFolders();
    // Writing a file creates its folder. It also makes "work" hold exactly one entry, which the
    // last check of this test counts.
    tmp.write("work/.keep", "");
    tmp.write("home/.keep", "");
    WorkingFolder work(tmp.file("work"));
    EnvironmentVariable data("XDG_DATA_HOME", "");
    {
        EnvironmentVariable home("HOME", tmp.file("home"));
        tmp.write("My notes.rtfd/TXT.rtf", "package");
        at("My notes.rtfd").MoveToTrash();
        EXPECT_EQ(tmp.read("home/.local/share/Trash/files/My notes.rtfd/TXT.rtf"), "package");
        // The path in the record is percent-encoded, so the space becomes "%20", while the
        // record's own file name keeps the space.
        EXPECT_NE(tmp.read("home/.local/share/Trash/info/My notes.rtfd.trashinfo").find("Path=" + tmp.file("My%20notes.rtfd")),
                  std::string::npos);
        EXPECT_EQ(modeOf(tmp.file("home/.local/share/Trash")) & 0777, 0700u);
    }
    {
        // A home under a file: no Trash can be made, so the item stays where it is.
        tmp.write("plainfile", "");
        EnvironmentVariable home("HOME", tmp.file("plainfile/home"));
        tmp.write("kept.txt", "kept");
        // Creating folders below a plain file fails with ENOTDIR. The error has to reach the
        // caller before the item is touched.
        EXPECT_EQ(errnoOf([&] { at("kept.txt").MoveToTrash(); }), ENOTDIR);
        EXPECT_EQ(tmp.read("kept.txt"), "kept");
    }
    // An item or trash folder put at a relative path would land here and raise the count above 1.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.file("work")), {}), 1);
}


// A package on another volume than the home Trash goes to that volume's own Trash.
TEST_F(FolderItemTest, AnotherVolumesItemGoesToThatVolumesTrash) {
    // Equal device numbers mean that both paths lie on one volume, and then there is nothing to
    // test.
    struct stat here {}, shm {};
    if (::stat(tmp.path().c_str(), &here) != 0 || ::stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev)
        GTEST_SKIP() << "no second volume at /dev/shm";
    // mkdtemp writes the generated name into this array, so it cannot be a literal.
    char pattern[] = "/dev/shm/vm-trash-XXXXXX";
    if (!::mkdtemp(pattern)) GTEST_SKIP() << "/dev/shm cannot be written";
    const std::string folder = pattern;
    // Takes over the unique part of the folder's name, for example "vm-trash-Ab12Cd.rtfd", so the
    // item meets no namesake in a trash that may hold other things and keeps its name there.
    const std::string name = folder.substr(folder.rfind('/') + 1) + ".rtfd";
    // The volume's trash is named after the effective user id: user 1000 gets
    // "/dev/shm/.Trash-1000".
    const std::string trash = "/dev/shm/.Trash-" + std::to_string(::geteuid());
    // Noted before the move, so the clean-up deletes the whole trash only when this test brought
    // it into being.
    const bool hadTrash = std::filesystem::exists(trash);
    std::filesystem::create_directories(folder + "/" + name);
    fw::testing::ResetFolders();
    EnvironmentVariable data("XDG_DATA_HOME", "");
    // Puts the home trash on the volume of the temporary folder, away from the item.
    EnvironmentVariable home("HOME", tmp.file("home"));

    fw::FolderItem(folder + "/" + name).MoveToTrash();
    EXPECT_TRUE(std::filesystem::is_directory(trash + "/files/" + name));
    EXPECT_TRUE(std::filesystem::exists(trash + "/info/" + name + ".trashinfo"));
    EXPECT_EQ(modeOf(trash) & 0777, 0700u);
    EXPECT_FALSE(std::filesystem::exists(folder + "/" + name));

    std::filesystem::remove_all(trash + "/files/" + name);
    std::filesystem::remove(trash + "/info/" + name + ".trashinfo");
    if (!hadTrash) std::filesystem::remove_all(trash);
    std::filesystem::remove_all(folder);
}

TEST_F(FolderItemTest, TemporaryIsPrivate) {
    ::mkdir(tmp.file("run").c_str(), 0755);
    EnvironmentVariable runtime("XDG_RUNTIME_DIR", tmp.file("run"));
    auto t = fw::KnownFolder::Temporary();
    EXPECT_EQ(t->NativePath(), tmp.file("run/velmarine"));
    // The mask 07777 takes in the set-id and sticky bits too, so the mode must be exactly 0700.
    EXPECT_EQ(modeOf(t->NativePath()) & 07777, 0700u);

    // A loosened folder of ours is tightened again.
    ::chmod(t->NativePath().c_str(), 0777);
    // Called for its effect only: the mode is checked at each request, not just when the folder is
    // created.
    fw::KnownFolder::Temporary();
    EXPECT_EQ(modeOf(t->NativePath()) & 07777, 0700u);
}

TEST_F(FolderItemTest, TemporaryRefusesALinkPlantedInItsPlace) {
    ::mkdir(tmp.file("run").c_str(), 0700);
    ::mkdir(tmp.file("elsewhere").c_str(), 0777);
    ::chmod(tmp.file("elsewhere").c_str(), 0777);
    // The link sits at the very path where the private folder would be made and leads to a folder
    // open to everybody.
    ASSERT_EQ(::symlink(tmp.file("elsewhere").c_str(), tmp.file("run/velmarine").c_str()), 0);
    ::mkdir(tmp.file("tmp").c_str(), 01777);
    EnvironmentVariable runtime("XDG_RUNTIME_DIR", tmp.file("run"));
    EnvironmentVariable tmpdir("TMPDIR", tmp.file("tmp"));

    auto t = fw::KnownFolder::Temporary();
    // The runtime folder is given up for TMPDIR, where the name carries the user id because such a
    // folder is shared between users.
    EXPECT_EQ(t->NativePath(), tmp.file("tmp/velmarine-" + std::to_string(::geteuid())));
    EXPECT_TRUE(S_ISDIR(modeOf(t->NativePath())));
    EXPECT_EQ(modeOf(t->NativePath()) & 07777, 0700u);
    // chmod follows links, so tightening the planted path would have changed this folder to 0700.
    EXPECT_EQ(modeOf(tmp.file("elsewhere")) & 07777, 0777u) << "the link's target is left alone";
}

TEST_F(FolderItemTest, TemporaryOverrideIsMadePrivateToo) {
    fw::testing::SetTemporaryFolder(tmp.file("t"));
    auto t = fw::KnownFolder::Temporary();
    EXPECT_EQ(t->NativePath(), tmp.file("t"));
    EXPECT_EQ(modeOf(tmp.file("t")) & 07777, 0700u);
}

TEST_F(FolderItemTest, LaunchReportsWhatCannotStart) {
    // A file that does not exist gives false, not an exception.
    EXPECT_FALSE(at("nothing.txt").Launch());

    // An .app folder runs its own "run" program.
    tmp.write("Tool.app/run", "#!/bin/sh\necho started > \"$(dirname \"$0\")/out\"\n");
    ::chmod(tmp.file("Tool.app/run").c_str(), 0755);
    ASSERT_TRUE(at("Tool.app").Launch());
    // The program runs on its own, so its output file is awaited for up to 200 steps of 10 ms,
    // about two seconds.
    for (int i = 0; i < 200 && !tmp.exists("Tool.app/out"); ++i) ::usleep(10000);
    EXPECT_EQ(tmp.read("Tool.app/out"), "started\n");
}

} // namespace
