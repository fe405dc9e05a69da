#include <gtest/gtest.h>

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMimeData>

#include <ctime>
#include <string>
#include <vector>

#include "platform/framework/Clipboard.h"
#include "platform/framework/Fonts.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/Ticks.h"

namespace {

TEST(Ticks, CountSixtiethsOfTheSystemClockSinceBoot) {
    timespec boot{};
    ::clock_gettime(CLOCK_BOOTTIME, &boot);
    const int64_t t = fw::Ticks();
    EXPECT_NEAR(double(t), double(boot.tv_sec) * 60 + double(boot.tv_nsec) * 60 / 1e9, 2.0);
    EXPECT_LE(t, fw::Ticks());

    fw::SetTickSourceForTesting([] { return int64_t(42); });
    EXPECT_EQ(fw::Ticks(), 42);
    fw::SetTickSourceForTesting(nullptr);
    EXPECT_GE(fw::Ticks(), t);
}

TEST(Fonts, ListTheFontDatabaseFamiliesInOrder) {
    std::vector<std::string> families;
    for (const QString& f : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(f)) families.push_back(f.toStdString());
    EXPECT_EQ(fw::InstalledFonts(), families);
    EXPECT_EQ(fw::FontCount(), int(families.size()));

    fw::SetInstalledFontsForTesting({"Osaka", "Noto Serif CJK JP"});
    EXPECT_EQ(fw::FontCount(), 2);
    EXPECT_EQ(fw::FontName(1), "Noto Serif CJK JP");
    EXPECT_EQ(fw::FontName(2), "");
    EXPECT_EQ(fw::FontName(-1), "");
    fw::SetInstalledFontsForTesting({});
    EXPECT_EQ(fw::InstalledFonts(), families);
}

TEST(Clipboard, TextAndTheSecretMark) {
    fw::Clipboard cb;
    cb.SetText("コピー");
    EXPECT_TRUE(cb.TextAvailable());
    EXPECT_EQ(cb.Text(), "コピー");
    EXPECT_FALSE(cb.IsSecret());

    auto* data = new QMimeData;
    data->setText("hunter2");
    data->setData("x-kde-passwordManagerHint", "secret");
    QGuiApplication::clipboard()->setMimeData(data);
    EXPECT_TRUE(cb.IsSecret());
    EXPECT_EQ(cb.Text(), "hunter2");

    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(cb.TextAvailable());
    EXPECT_FALSE(cb.IsSecret());
}

TEST(MsgBox, GoesToTheHandlerOrToStandardErrorWithoutAScreen) {
    std::vector<std::string> shown;
    fw::SetMsgBoxHandlerForTesting([&](const std::string& t) { shown.push_back(t); });
    fw::MsgBox("保存できませんでした");
    EXPECT_EQ(shown, std::vector<std::string>{"保存できませんでした"});
    fw::SetMsgBoxHandlerForTesting(nullptr);

    ::testing::internal::CaptureStderr();
    fw::MsgBox("offscreen text");   // must not block
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "offscreen text\n");
}

} // namespace
