// The settings file: its exact form, round trips, the older joined-string form and bad files.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "app/GlobalModule.h"
#include "app/Preferences.h"
#include "platform/framework/JSONItem.h"
#include "platform/framework/TestHooks.h"
#include "platform/objc/TextEncoding.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestServices.h"

namespace {

// Runs each test against a temporary application data folder. The settings are static members of
// GlobalModule, shared by the whole process, so they are reset before and after each test. Most
// tests follow one path: set members, Save(), look at the file's text, reset, Load(), then look at
// the members again. Tests of reading alone write the file themselves or hand the text to
// LoadFromText().
class Settings : public ::testing::Test {
protected:
    vmtest::TestServices services;   // first, so that it goes last
    vmtest::TempDir dir;
    void SetUp() override {
        GlobalModule::ResetToInitialValues();
        fw::testing::SetApplicationDataFolder(dir.path());
    }
    void TearDown() override { GlobalModule::ResetToInitialValues(); }
    // Reads the disk on every call, so text fetched before a save can be compared with text
    // fetched after it.
    std::string fileText() { return dir.read("Velmarine/Velmarine.json"); }
};

// Compares the whole text, so a new setting, a changed default, another order or a single added
// space makes it fail.
TEST_F(Settings, DefaultsAreWrittenInMemberOrderAndCompactForm) {
    EXPECT_EQ(Preferences::Save(), "");
    EXPECT_EQ(fileText(),
              "{\"OpenNewWindowFlag\":true,\"FindFlag\":false,\"sysFontName\":\"ヒラギノ明朝 ProN\","
              "\"sysFontSize\":14,\"selectVoice\":\"kyoko\",\"sysPaperType\":\"A4 縦\",\"sysWindowWidth\":909,"
              "\"zoomValue\":1.0,\"sysFontColor\":\"&h00000000\",\"printerSetupStr\":\"\","
              "\"RecentOpenFile\":[],\"RecentOpenTitle\":[],\"ClipBordTexts\":[],"
              "\"bookTitles\":[\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"]}");
    struct stat st {};
    ASSERT_EQ(stat(dir.file("Velmarine/Velmarine.json").c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions. Only the owner may read or
    // write the file, which can hold copied text and the paths of opened files.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// One case: set changes the members, expectedFragment must occur in the saved text, and check
// looks at the members after loading. A fragment may stop in the middle of a value, as the one for
// the printer bytes does.
struct RoundTrip {
    const char* name;
    std::function<void()> set;
    const char* expectedFragment;
    std::function<bool()> check;
};

TEST_F(Settings, RoundTripTable) {
    // The fragments pin down the written form: a whole zoom keeps its ".0", slashes are escaped,
    // Japanese is not, and a colour is "&h00" followed by red, green and blue, so (0x12, 0xAB,
    // 0xFF) becomes &h0012ABFF.
    const std::vector<RoundTrip> cases = {
        {"zoom 1.5", [] { GlobalModule::zoomValue = 1.5; }, "\"zoomValue\":1.5,", [] { return GlobalModule::zoomValue == 1.5; }},
        {"zoom 1.0", [] { GlobalModule::zoomValue = 1.0; }, "\"zoomValue\":1.0,", [] { return GlobalModule::zoomValue == 1.0; }},
        {"paths with slashes", [] { GlobalModule::RecentOpenFile = {"/home/a/b.rtf"}; GlobalModule::RecentOpenTitle = {"b"}; },
         "\"RecentOpenFile\":[\"\\/home\\/a\\/b.rtf\"]", [] { return GlobalModule::RecentOpenFile == std::vector<std::string>{"/home/a/b.rtf"}; }},
        {"entries holding commas", [] { GlobalModule::ClipBordTexts = {"a,b", "", "c"}; }, "\"ClipBordTexts\":[\"a,b\",\"\",\"c\"]",
         [] { return GlobalModule::ClipBordTexts == std::vector<std::string>{"a,b", "", "c"}; }},
        {"Japanese unescaped", [] { GlobalModule::sysFontName = "ヒラギノ角ゴ"; }, "\"sysFontName\":\"ヒラギノ角ゴ\"",
         [] { return GlobalModule::sysFontName == "ヒラギノ角ゴ"; }},
        {"colour", [] { GlobalModule::sysFontColor = fw::Color::RGB(0x12, 0xAB, 0xFF); }, "\"sysFontColor\":\"&h0012ABFF\"",
         [] { return GlobalModule::sysFontColor == fw::Color::RGB(0x12, 0xAB, 0xFF); }},
        {"printer bytes", [] { GlobalModule::printerSetupStr = std::string(100, '\x01'); }, "\"printerSetupStr\":\"AQEB",
         [] { return GlobalModule::printerSetupStr == std::string(100, '\x01'); }},
        {"book titles", [] { GlobalModule::bookTitles = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}; },
         "\"bookTitles\":[\"A\",\"B\",\"C\",\"D\",\"E\",\"F\",\"G\",\"H\",\"I\",\"J\"]",
         [] { return GlobalModule::bookTitles[9] == "J" && GlobalModule::bookTitles.size() == 10; }},
        {"flags and voice", [] { GlobalModule::FindFlag = true; GlobalModule::OpenNewWindowFlag = false; GlobalModule::selectVoice = "Tomas"; },
         "\"OpenNewWindowFlag\":false,\"FindFlag\":true", [] { return GlobalModule::FindFlag && !GlobalModule::OpenNewWindowFlag && GlobalModule::selectVoice == "Tomas"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalModule::ResetToInitialValues();
        c.set();
        ASSERT_EQ(Preferences::Save(), "");
        EXPECT_NE(fileText().find(c.expectedFragment), std::string::npos) << fileText();
        // Wipes what set() stored, so that a changed value seen by check() must have come from the
        // file.
        GlobalModule::ResetToInitialValues();
        Preferences::Load();
        EXPECT_TRUE(c.check());
    }
}

TEST_F(Settings, FontSizeIsWrittenButNeverRead) {
    GlobalModule::sysFontSize = 20;
    ASSERT_EQ(Preferences::Save(), "");
    EXPECT_NE(fileText().find("\"sysFontSize\":20"), std::string::npos);
    // Three different sizes tell the outcomes apart: 20 is in the file, 33 in memory, and the
    // result is 14. So Load() neither takes the size from the file nor leaves the current one, but
    // goes back to the default.
    GlobalModule::sysFontSize = 33;
    Preferences::Load();
    EXPECT_EQ(GlobalModule::sysFontSize, 14);
}

// Lists may also come as one string joined by commas. An empty part is kept, so "A,B,,D" has "" as
// its third title, while a wholly empty string gives an empty list and not a list of one empty
// entry. Members may come in any order, and a zoom written as the integer 2 is accepted.
TEST_F(Settings, OlderJoinedStringFormAndOtherMemberOrder) {
    Preferences::LoadFromText(
        "{\"bookTitles\":\"A,B,,D,E,F,G,H,I,J\",\"zoomValue\":2,\"RecentOpenTitle\":\"x,y,z\","
        "\"RecentOpenFile\":\"\\/p\\/x.rtf,\\/p\\/y.rtf\",\"ClipBordTexts\":\"\",\"selectVoice\":\"Tom\"}");
    EXPECT_EQ(GlobalModule::bookTitles, (std::vector<std::string>{"A", "B", "", "D", "E", "F", "G", "H", "I", "J"}));
    EXPECT_EQ(GlobalModule::zoomValue, 2.0);
    // Unequal recent lists are cut to the shorter one.
    EXPECT_EQ(GlobalModule::RecentOpenFile, (std::vector<std::string>{"/p/x.rtf", "/p/y.rtf"}));
    // Two paths but three titles were given, so "z" is dropped and path and title still match by
    // index.
    EXPECT_EQ(GlobalModule::RecentOpenTitle, (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(GlobalModule::ClipBordTexts.empty());
    EXPECT_EQ(GlobalModule::selectVoice, "Tom");
}

TEST_F(Settings, BadFilesKeepWhatCanBeKept) {
    // The truncated text sets FindFlag before it breaks off, yet false is expected: nothing is
    // taken from text that does not parse. In the wrong-types text the JSON is sound, and each
    // unusable value falls back to its own default.
    const std::vector<std::pair<const char*, std::string>> bad = {
        {"empty", ""},
        {"truncated", "{\"FindFlag\":true,\"sysFontName\":\"abc"},
        {"not an object", "[1,2,3]"},
        {"garbage", "\x01\x02 not json"},
        {"wrong types", "{\"FindFlag\":\"yes\",\"zoomValue\":\"big\",\"sysWindowWidth\":[1],\"sysFontName\":5,"
                        "\"sysFontColor\":\"blue\",\"bookTitles\":[1,2],\"RecentOpenFile\":{}}"},
    };
    for (auto& [name, text] : bad) {
        SCOPED_TRACE(name);
        GlobalModule::ResetToInitialValues();
        dir.write("Velmarine/Velmarine.json", text);
        Preferences::Load();
        EXPECT_FALSE(GlobalModule::FindFlag);
        EXPECT_EQ(GlobalModule::zoomValue, 1.0);
        EXPECT_EQ(GlobalModule::sysWindowWidth, 909);
        EXPECT_EQ(GlobalModule::sysFontName, "ヒラギノ明朝 ProN");
        EXPECT_EQ(GlobalModule::sysFontColor, fw::Color::RGB(0, 0, 0));
        EXPECT_EQ(GlobalModule::bookTitles.size(), 10u);
    }
    // Book titles: more or fewer than ten come back as exactly ten.
    Preferences::LoadFromText("{\"bookTitles\":[\"a\",\"b\"]}");
    // Two titles are filled up to ten and keep their places, so "b" stays at index 1.
    EXPECT_EQ(GlobalModule::bookTitles.size(), 10u);
    EXPECT_EQ(GlobalModule::bookTitles[1], "b");
    Preferences::LoadFromText("{\"bookTitles\":\"0,1,2,3,4,5,6,7,8,9,10,11\"}");
    EXPECT_EQ(GlobalModule::bookTitles.size(), 10u);
    // Of the twelve titles "0" to "11" the first ten stay; "10" and "11" are dropped.
    EXPECT_EQ(GlobalModule::bookTitles[9], "9");
}

// A file that is no settings is kept beside the new one when quitting writes it; what
// the file may hold is bounded; what is written is always valid UTF-8 JSON.
TEST_F(Settings, FilesThatAreNoSettingsAreKeptAsBad) {
    const struct {
        const char* name;
        std::string text;
        bool kept;       // the old bytes end up in Velmarine.json.bad
        bool told;       // Load returns a message for the user
    } cases[] = {
        {"malformed", "{\"FindFlag\":true,", true, false},
        {"not an object", "[1,2]", true, false},
        {"not UTF-8", "{\"sysFontName\":\"a\xff\xfe b\",\"FindFlag\":true}", true, false},
        {"over 4 MB", "{\"sysFontName\":\"" + std::string(4 * 1024 * 1024, 'x') + "\"}", true, true},
        {"good", "{\"FindFlag\":true}", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalModule::ResetToInitialValues();
        // The cases share one folder, so a .bad file from the case before must go first, or the
        // good file would seem to have been kept as bad too. Removing a file that is not there is
        // no error.
        std::filesystem::remove(dir.file("Velmarine/Velmarine.json.bad"));
        dir.write("Velmarine/Velmarine.json", c.text);
        const std::string message = Preferences::Load();
        // Only the file over the size limit gives a message; the other bad files are set aside
        // silently.
        EXPECT_EQ(!message.empty(), c.told) << message;
        if (c.told) EXPECT_EQ(GlobalModule::sysFontName, "ヒラギノ明朝 ProN");
        ASSERT_EQ(Preferences::Save(), "");
        EXPECT_EQ(dir.exists("Velmarine/Velmarine.json.bad"), c.kept);
        // The copy must match byte for byte, including bytes that are not valid UTF-8.
        if (c.kept) EXPECT_EQ(dir.read("Velmarine/Velmarine.json.bad"), c.text);
        const std::string written = fileText();
        EXPECT_TRUE(objc::unicode::IsValidUTF8(written));
        // True is expected where the text ends in "FindFlag":true}, which holds for the good file
        // and for the one that is not UTF-8. So the latter still yields its flag although it is
        // kept as bad. The malformed text has a comma in place of the brace and gives false.
        EXPECT_EQ(fw::JSONItem::Parse(written).Find("FindFlag")->AsBoolean(), c.text.find("\"FindFlag\":true}") != std::string::npos);
        // The next save keeps the .bad file as it is.
        if (c.kept) {
            ASSERT_EQ(Preferences::Save(), "");
            EXPECT_EQ(dir.read("Velmarine/Velmarine.json.bad"), c.text);
        }
    }
    // Names from the file system that are no UTF-8 are written as valid UTF-8.
    GlobalModule::RecentOpenFile = {"/tmp/a\xe9.rtf"};
    // 0xE9 opens a three-byte sequence in UTF-8, and no continuation bytes follow it here. The
    // test asks only that the output is valid, not what stands in for the byte.
    GlobalModule::RecentOpenTitle = {"a\xe9"};
    ASSERT_EQ(Preferences::Save(), "");
    EXPECT_TRUE(objc::unicode::IsValidUTF8(fileText()));
}

// A value outside its range is replaced by the default, not moved to the nearest limit: width 1282
// is accepted, but 1283 gives 909. The zoom is compared without tolerance, so 0.30000000000000004
// must come through parsing exactly.
TEST_F(Settings, ValuesOutOfRangeTakeTheirDefaultsAndListsAreCut) {
    // The width is a long long because one case, 99999999999, does not fit in 32 bits.
    const struct { const char* json; double zoom; long long width; } values[] = {
        {"{\"zoomValue\":2.5,\"sysWindowWidth\":1282}", 2.5, 1282},
        {"{\"zoomValue\":0.30000000000000004,\"sysWindowWidth\":786}", 0.30000000000000004, 786},
        {"{\"zoomValue\":0.0,\"sysWindowWidth\":0}", 1.0, 909},
        {"{\"zoomValue\":-3.0,\"sysWindowWidth\":-5}", 1.0, 909},
        {"{\"zoomValue\":1e300,\"sysWindowWidth\":99999999999}", 1.0, 909},
        {"{\"zoomValue\":2.7,\"sysWindowWidth\":1283}", 1.0, 909},
    };
    for (const auto& v : values) {
        SCOPED_TRACE(v.json);
        GlobalModule::ResetToInitialValues();
        Preferences::LoadFromText(v.json);
        EXPECT_EQ(GlobalModule::zoomValue, v.zoom);
        EXPECT_EQ(GlobalModule::sysWindowWidth, v.width);
    }
    // Builds a JSON list whose entries are their own indexes: many(3) gives ["0","1","2"]. Finding
    // "0" at the front after loading therefore shows that the cut takes entries from the end.
    auto many = [](int n) {
        std::string a = "[";
        for (int i = 0; i < n; ++i) a += (i ? ",\"" : "\"") + std::to_string(i) + "\"";
        return a + "]";
    };
    GlobalModule::ResetToInitialValues();
    Preferences::LoadFromText("{\"RecentOpenFile\":" + many(500) + ",\"RecentOpenTitle\":" + many(500) +
                              ",\"ClipBordTexts\":" + many(300) + ",\"bookTitles\":" + many(50) + "}");
    EXPECT_EQ(GlobalModule::RecentOpenFile.size(), 20u);
    EXPECT_EQ(GlobalModule::RecentOpenTitle.size(), 20u);
    EXPECT_EQ(GlobalModule::RecentOpenFile.front(), "0");
    EXPECT_EQ(GlobalModule::ClipBordTexts.size(), 10u);
    EXPECT_EQ(GlobalModule::bookTitles.size(), 10u);
}

// Starting with no settings at all must leave the defaults in place, and loading must not create
// the folder as a side effect.
TEST_F(Settings, MissingFolderIsNoErrorAndCreatesNothing) {
    Preferences::Load();
    EXPECT_FALSE(dir.exists("Velmarine"));
    EXPECT_EQ(GlobalModule::selectVoice, "kyoko");
}

TEST_F(Settings, AFailedSaveIsReportedAndKeepsTheOldFile) {
    ASSERT_EQ(Preferences::Save(), "");
    const std::string before = fileText();
    // A folder where the file should be makes the rename fail.
    fw::testing::SetApplicationDataFolder(dir.file("blocked"));
    // A plain file now has the name that the settings folder needs, so nothing can be written
    // beneath it.
    dir.write("blocked/Velmarine", "a file, not a folder");
    GlobalModule::zoomValue = 2.5;
    EXPECT_NE(Preferences::Save(), "");
    // fileText() still reads the first folder, not the blocked one, so this shows that the earlier
    // file was left alone.
    EXPECT_EQ(fileText(), before);
}

// Whatever was copied, the file written is one the next start reads: the history keeps whole
// entries, newest first, within its budget; one over it stays for the session only.
TEST_F(Settings, TheClipboardHistoryNeverPushesTheFileOverTheReadLimit) {
    const size_t MB = 1024 * 1024;
    struct Case {
        const char* name;
        std::vector<std::string> history;
        std::vector<size_t> stored;   // the indexes of the entries that reach the file
    };
    // What counts is the size as written. One MB of control characters becomes about 6 MB and is
    // left out, while 600000 Japanese characters stay at 1.8 MB and go in. Five entries of 400 KB,
    // 2000 KB together, fit and a sixth does not. An entry that is too large is skipped without
    // ending the search, so in the last case 1536 KB goes in, 1024 KB more does not, and "c" still
    // does.
    const std::vector<Case> cases = {
        {"one 5 MB copy among small ones", {"new", std::string(5 * MB, 'x'), "old"}, {0, 2}},
        {"ten of 400 KB: the newest that fit", std::vector<std::string>(10, std::string(400 * 1024, 'y')), {0, 1, 2, 3, 4}},
        {"control characters six bytes each when written", {std::string(MB, '\x01'), "kept"}, {1}},
        {"Japanese, three bytes a character, unescaped", {[] {
             std::string s;
             for (int i = 0; i < 600000; ++i) s += "日";
             return s;
         }(), "日本語"}, {0, 1}},
        {"a later smaller entry still fits", {std::string(1536 * 1024, 'a'), std::string(1024 * 1024, 'b'), "c"}, {0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalModule::ResetToInitialValues();
        GlobalModule::ClipBordTexts = c.history;
        // The other settings get values of their own, so that losing them to a large history would
        // show.
        GlobalModule::bookTitles = {"本", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
        GlobalModule::RecentOpenFile = {"/home/a/memo.rtf"};
        GlobalModule::RecentOpenTitle = {"memo"};
        GlobalModule::selectVoice = "Otoya";
        GlobalModule::zoomValue = 1.5;
        ASSERT_EQ(Preferences::Save(), "");
        // Save() leaves out entries only in the file; the list in memory must not be shortened.
        EXPECT_EQ(GlobalModule::ClipBordTexts, c.history) << "the session keeps every entry";
        EXPECT_LT(std::filesystem::file_size(dir.file("Velmarine/Velmarine.json")), 4u * MB);

        GlobalModule::ResetToInitialValues();
        EXPECT_EQ(Preferences::Load(), "");
        // Must stop the test on a mismatch, since the loop below indexes the loaded list by the
        // expected count.
        ASSERT_EQ(GlobalModule::ClipBordTexts.size(), c.stored.size());
        // The stored indexes map loaded entries back to the history: with {0, 2}, loaded entry 1
        // is compared with history entry 2.
        for (size_t i = 0; i < c.stored.size(); ++i)
            EXPECT_TRUE(GlobalModule::ClipBordTexts[i] == c.history[c.stored[i]]) << "entry " << i << " is not whole";
        EXPECT_EQ(GlobalModule::bookTitles[0], "本");
        EXPECT_EQ(GlobalModule::RecentOpenTitle, std::vector<std::string>{"memo"});
        EXPECT_EQ(GlobalModule::selectVoice, "Otoya");
        EXPECT_EQ(GlobalModule::zoomValue, 1.5);
        // No .bad file means that the saved file was accepted when it was read back.
        EXPECT_FALSE(dir.exists("Velmarine/Velmarine.json.bad"));
    }
}

TEST_F(Settings, SettingsTooLargeEvenWithoutTheHistoryKeepTheOldFile) {
    ASSERT_EQ(Preferences::Save(), "");
    const std::string before = fileText();
    // Ten titles of 500 KB are 5000 KB, over the 4096 KB limit. Titles are not dropped to make
    // room as history entries are, so the save is refused with a message.
    GlobalModule::bookTitles = std::vector<std::string>(10, std::string(500 * 1024, 't'));
    EXPECT_NE(Preferences::Save(), "");
    EXPECT_EQ(fileText(), before);
}

} // namespace
