// Saving clears only what the program itself left beside a target: the user's own hidden
// files next to it survive every writer, and a temporary left by a killed save goes.
#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/Preferences.h"
#include "platform/richtext/AtomicFile.h"
#include "tests/documents/DocumentTestKit.h"
#include "window/MainWindow.h"

namespace {

namespace fs = std::filesystem;

struct WriterCase {
    const char* label;
    const char* name;   // the target's file name; "" for the settings file
};

class NeighbourFiles : public doctest::DocumentTest, public ::testing::WithParamInterface<WriterCase> {
protected:
    std::string target() const {
        return *GetParam().name ? outside.file(GetParam().name) : SettingsPath();
    }
    void write() {
        if (!*GetParam().name) {
            ASSERT_EQ(Preferences::Save(), "");
            return;
        }
        saveAnswers.push_back(target());
        ASSERT_TRUE(Window()._FileSave_Action());
        ASSERT_TRUE(messages.empty()) << messages.front();
    }
};

TEST_P(NeighbourFiles, UserFilesSurviveAndOurLeftoversGo) {
    doctest::Edit(Window(), "本文");
    write();   // the target exists, and its folder
    const fs::path t = target();
    const fs::path folder = t.parent_path();
    const std::string dot = "." + t.filename().string();

    // Hidden files a user (or another program) could have made beside the target.
    const std::vector<std::string> userFiles = {dot + ".backup", dot + ".draft1", dot + ".Ab12Cd", dot + ".XXXXXX",
                                                dot + ".new-Ab12Cd", dot + ".new-Ab12Cd.old", dot + ".~velmarine-save-",
                                                dot + ".~velmarine-save-Ab12Cd.bak"};
    const std::vector<std::string> userFolders = {dot + ".new-Xy98Zw", dot + ".~velmarine-package-Xy98Zw7"};
    for (const auto& f : userFiles) {
        std::ofstream(folder / f) << "mine";
    }
    for (const auto& f : userFolders) {
        fs::create_directories(folder / f);
        std::ofstream(folder / f / "inside") << "mine";
    }
    // What killed saves left: a file, a package's new folder and the old one moved aside.
    const QString name = QString::fromStdString(t.filename().string());
    const std::vector<fs::path> ours = {
        folder / (rt::TemporaryFilePrefix(name) + "Qw3rTy").toStdString(),
        folder / (rt::TemporaryPackagePrefix(name) + "Zx81Cv").toStdString(),
        folder / (rt::TemporaryPackagePrefix(name) + "Zx81Cv.old").toStdString(),
    };
    std::ofstream(ours[0]) << "half";
    fs::create_directories(ours[1]);
    std::ofstream(ours[1] / "TXT.rtf") << "half";
    fs::create_directories(ours[2]);

    write();

    for (const auto& f : userFiles) {
        EXPECT_EQ(doctest::ReadFile((folder / f).string()), "mine") << f;
    }
    for (const auto& f : userFolders) {
        EXPECT_EQ(doctest::ReadFile((folder / f / "inside").string()), "mine") << f;
    }
    for (const auto& p : ours) EXPECT_FALSE(fs::exists(p)) << p;
    // The new file is there, and nothing else of ours beside it.
    EXPECT_TRUE(fs::exists(t));
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string n = e.path().filename().string();
        const bool user = std::find(userFiles.begin(), userFiles.end(), n) != userFiles.end() ||
                          std::find(userFolders.begin(), userFolders.end(), n) != userFolders.end();
        if (user) continue;
        EXPECT_NE(n.rfind(dot + ".~velmarine-", 0), 0u) << "left behind: " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, NeighbourFiles,
                         ::testing::Values(WriterCase{"RTF", "memo.rtf"}, WriterCase{"RTFD", "memo.rtfd"},
                                           WriterCase{"TXT", "memo.txt"}, WriterCase{"HTML", "memo.html"},
                                           WriterCase{"PDF", "memo.pdf"}, WriterCase{"settings", ""}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
