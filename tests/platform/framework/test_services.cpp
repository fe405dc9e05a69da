/*
 * Checks the framework's links to the desktop and the system: the tick clock, the font list and
 * its substitutes, the clipboard and the message box. The tick and font tests first compare the
 * real result with the system's or Qt's own answer, then set a replacement in the shared
 * fw::services() object and expect that instead. A vmtest::TestServices object made before such
 * changes puts the services back when it goes out of scope, so they do not leak into later tests.
 * The last test checks this for one harness inside another.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRegularExpression>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "platform/framework/Clipboard.h"
#include "platform/framework/FontSubstitutes.h"
#include "platform/framework/Fonts.h"
#include "platform/framework/MenuItem.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/KnownFolder.h"
#include "platform/framework/TestHooks.h"
#include "platform/framework/Ticks.h"
#include "tests/support/TestServices.h"

namespace {

TEST(Ticks, CountSixtiethsOfTheSystemClockSinceBoot) {
    timespec boot{};
    ::clock_gettime(CLOCK_BOOTTIME, &boot);
    const int64_t t = fw::Ticks();
    // A tick is a sixtieth of a second, so 2.5 seconds after boot the count is 150. The tolerance
    // of two ticks covers rounding and the time that passes between the two readings.
    EXPECT_NEAR(double(t), double(boot.tv_sec) * 60 + double(boot.tv_nsec) * 60 / 1e9, 2.0);
    EXPECT_LE(t, fw::Ticks());

    vmtest::TestServices services;
    fw::services().clock = [] { return int64_t(42); };
    EXPECT_EQ(fw::Ticks(), 42);
    // An empty clock function means the real clock again, which cannot be behind the first reading
    // t.
    fw::services().clock = nullptr;
    EXPECT_GE(fw::Ticks(), t);
}

TEST(Fonts, ListEachInstalledFamilyOnceInOrder) {
    // What the font database knows, with foundries folded: "C059 [urw]" and "C059 [UKWN]" are one "C059".
    std::vector<std::string> families;
    for (QString f : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(f)) continue;
        f.remove(QRegularExpression("\\s*\\[[^\\]]*\\]$"));
        // The search through the vector drops repeated names but keeps the order in which Qt first
        // gave them; the comparison below is sensitive to that order.
        if (std::find(families.begin(), families.end(), f.toStdString()) == families.end()) families.push_back(f.toStdString());
    }
    EXPECT_EQ(fw::InstalledFonts(), families);
    EXPECT_EQ(fw::FontCount(), int(families.size()));
    for (const std::string& f : fw::InstalledFonts()) EXPECT_EQ(f.find('['), std::string::npos) << f;

    vmtest::TestServices services;
    fw::services().fonts = {"Osaka", "Noto Serif CJK JP"};
    EXPECT_EQ(fw::FontCount(), 2);
    EXPECT_EQ(fw::FontName(1), "Noto Serif CJK JP");
    // With two fonts the valid indexes are 0 and 1; outside them the name is empty and nothing is
    // raised.
    EXPECT_EQ(fw::FontName(2), "");
    EXPECT_EQ(fw::FontName(-1), "");
    // An empty replacement list means no replacement, not a system without fonts, so the installed
    // families come back.
    fw::services().fonts = {};
    EXPECT_EQ(fw::InstalledFonts(), families);
}

// The names documents carry are drawn with an installed face of their kind; the
// name itself stays what it was.
TEST(Fonts, DocumentNamesAreDrawnWithFacesOfTheirKind) {
    // The substitutes have to be in place before QFontInfo resolves the fonts in the loop below.
    fw::InstallFontSubstitutes();
    const struct {
        const char* name;
        std::vector<const char*> faces;   // the first one installed is drawn
    } cases[] = {
        {"ヒラギノ明朝 ProN", {"Noto Serif CJK JP"}},
        {"HiraMinProN-W3", {"Noto Serif CJK JP"}},
        {"HiraMinProN-W6", {"Noto Serif CJK JP"}},
        {"ヒラギノ角ゴ ProN", {"Noto Sans CJK JP"}},
        {"HiraKakuProN-W6", {"Noto Sans CJK JP"}},
        {"Osaka", {"Noto Sans CJK JP"}},
        {"Times", {"Liberation Serif", "DejaVu Serif"}},
        {"Times-Roman", {"Liberation Serif", "DejaVu Serif"}},
        {"Helvetica", {"Liberation Sans", "DejaVu Sans"}},
        {"Courier", {"Liberation Mono", "DejaVu Sans Mono"}},
    };
    for (const auto& c : cases) {
        QString expected;
        for (const char* f : c.faces)
            if (expected.isEmpty() && QFontDatabase::families().contains(QString::fromUtf8(f))) expected = QString::fromUtf8(f);
        if (expected.isEmpty()) {
            // ADD_FAILURE lets the loop go on, so one missing face does not hide the results for
            // the other names.
            ADD_FAILURE() << "no face of the kind installed for " << c.name;
            continue;
        }
        QFont font;
        font.setFamilies({QString::fromUtf8(c.name)});
        // QFontInfo tells the family that is really drawn, while families() on the font gives the
        // name that was asked for. The test needs both to show that only the drawing changes.
        EXPECT_EQ(QFontInfo(font).family().toStdString(), expected.toStdString()) << c.name;
        EXPECT_EQ(font.families().value(0).toStdString(), c.name);
    }
}

TEST(Clipboard, TextAndTheSecretMark) {
    fw::Clipboard cb;
    cb.SetText("コピー");
    EXPECT_TRUE(cb.TextAvailable());
    EXPECT_EQ(cb.Text(), "コピー");
    EXPECT_FALSE(cb.IsSecret());

    // The clipboard takes ownership in setMimeData, so the object is not deleted here.
    auto* data = new QMimeData;
    data->setText("hunter2");
    data->setData("x-kde-passwordManagerHint", "secret");
    QGuiApplication::clipboard()->setMimeData(data);
    // The mark only labels the content: Text() still returns it, and the caller has to ask
    // IsSecret() before using it.
    EXPECT_TRUE(cb.IsSecret());
    EXPECT_EQ(cb.Text(), "hunter2");

    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(cb.TextAvailable());
    EXPECT_FALSE(cb.IsSecret());
}

TEST(MsgBox, GoesToTheHandlerOrToStandardErrorWithoutAScreen) {
    vmtest::TestServices services;
    std::vector<std::string> shown;
    fw::services().msgBox = [&](const std::string& t) { shown.push_back(t); };
    fw::MsgBox("保存できませんでした");
    EXPECT_EQ(shown, std::vector<std::string>{"保存できませんでした"});
    // Without a handler the text goes to standard error, which is captured from before the call.
    fw::services().msgBox = nullptr;

    ::testing::internal::CaptureStderr();
    fw::MsgBox("offscreen text");   // must not block
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "offscreen text\n");
}

// A harness inside another puts back what the outer one had set, whatever the inner test changed.
TEST(TestServices, PutEveryServiceBackAsTheyWere) {
    vmtest::TestServices outer;
    fw::services().fonts = {"Outer"};
    fw::services().clock = [] { return int64_t(7); };
    fw::testing::SetDesktopFolder("/outer/Desktop");
    {
        // Made after the outer values are set, so the values to be put back at the closing brace
        // are those and not the defaults.
        vmtest::TestServices inner;
        fw::services().fonts = {"Inner"};
        fw::services().clock = nullptr;
        fw::testing::SetDesktopFolder("/inner/Desktop");
        fw::services().msgBox = [](const std::string&) {};
        fw::services().mainMenuBar = std::make_shared<fw::MenuItem>();
        EXPECT_EQ(fw::InstalledFonts(), std::vector<std::string>{"Inner"});
    }
    EXPECT_EQ(fw::InstalledFonts(), std::vector<std::string>{"Outer"});
    EXPECT_EQ(fw::Ticks(), 7);
    EXPECT_EQ(fw::KnownFolder::Desktop()->NativePath(), "/outer/Desktop");
    // The outer part set neither of these two, so what the inner part put there must be gone.
    EXPECT_FALSE(fw::services().msgBox);
    EXPECT_FALSE(fw::services().mainMenuBar);
}

} // namespace
