// The bundle's pictures and script items.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "app/Pictures.h"
#include "app/Scripts.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ScriptRunner.h"
#include "platform/framework/TestHooks.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestServices.h"

namespace {

// Checks that pictures and script items are found by name in the bundle's resources folder. The
// fixture builds a temporary bundle, and the picture test puts files into it between calls to
// steer what a load can find. Results show in the pointers that come back and, for scripts, in a
// replaced runner that records each path with its parameters.
void writePng(const std::string& path) {
    QImage img(4, 4, QImage::Format_ARGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(QString::fromStdString(path), "PNG"));
}

class Resources : public ::testing::Test {
protected:
    vmtest::TestServices services;   // first, so that it goes last
    vmtest::TempDir bundle;
    std::string res() const { return bundle.file("Velmarine/Resources"); }
    void SetUp() override { fw::testing::MakeBundle(bundle.path()); }
};

TEST_F(Resources, FileNamesAreUsedAsGivenAndLoadsAreKeptOrRetried) {
    int count = 0;
    const Pictures::Entry* all = Pictures::All(&count);
    ASSERT_EQ(count, 44);
    int leadingSpace = 0;
    // The comparison gives 0 or 1, so the sum counts the file names that start with a space.
    for (int i = 0; i < count; ++i) leadingSpace += all[i].fileName[0] == ' ';
    EXPECT_EQ(leadingSpace, 10);

    // Only "Black.png" exists: " Black.png" is not found, every call tries again.
    writePng(res() + "/Black.png");
    EXPECT_EQ(Pictures::Black(), nullptr);
    writePng(res() + "/ Black.png");
    auto black = Pictures::Black();
    ASSERT_NE(black, nullptr);
    std::filesystem::remove(res() + "/ Black.png");
    EXPECT_EQ(Pictures::Black(), black);   // kept for the run, never read again

    // "Link" has no extension.
    EXPECT_EQ(Pictures::Link(), nullptr);
    writePng(res() + "/Link");
    EXPECT_NE(Pictures::Link(), nullptr);
    // Both files hold the same red image, so only the pointers can show that the two pictures are
    // kept apart.
    EXPECT_NE(Pictures::Link(), black);
}

TEST_F(Resources, ScriptItemsRunTheirFileWithTheParametersUnchanged) {
    std::vector<std::pair<std::string, std::vector<std::string>>> runs;
    // The recorder holds the local list by reference, so it must not be called after this test
    // body ends.
    fw::services().scriptRunner = [&](const fw::FolderItem& f, const std::vector<std::string>& p) {
        runs.emplace_back(f.NativePath(), p);
    };
    Scripts::Say({"こんにちは", "Kyoko"});
    Scripts::SaySave({"text", "Alex", "/tmp/out.aiff"});
    Scripts::StopSay({});
    Scripts::KeyBordOpen({});
    Scripts::DicRegistration({});
    Scripts::AcsessbilityOpen({});
    // Ends the test on a mismatch, because the checks below index six entries.
    ASSERT_EQ(runs.size(), 6u);
    const char* names[] = {"Say", "SaySave", "StopSay", "KeyBordOpen", "DicRegistration", "AcsessbilityOpen"};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(runs[i].first, res() + "/" + names[i] + ".scpt");
    EXPECT_EQ(runs[0].second, (std::vector<std::string>{"こんにちは", "Kyoko"}));
    EXPECT_EQ(runs[1].second.size(), 3u);
    EXPECT_TRUE(runs[2].second.empty());
}

TEST_F(Resources, AMissingScriptRaisesTheFrameworksException) {
    // Nothing in this test writes StopSay.scpt, so the call has to throw and not return quietly.
    EXPECT_THROW(Scripts::StopSay({}), fw::IOException);
}

} // namespace
