// The document file types and their filter texts.
#include <gtest/gtest.h>

#include "app/FileTypes1.h"

namespace {

// Checks the fixed list of document types through static calls on FileTypes1. The first test reads
// the joined filter text without any set-up. The other two call _Initialize before they look at
// the shared list pAllFileTypes, at single types and at the texts that sums produce.
TEST(FileTypes1, AllIsTheFixedFilterText) {
    const std::string all = FileTypes1::All();
    EXPECT_EQ(all, "application/rtf;application/rtfd;text/plain;application/pdf;text/html;text/xml;text/json;Any");
    EXPECT_EQ(all.size(), 92u);
}

TEST(FileTypes1, TheBuilderMakesEightRegisteredTypesInOrder) {
    FileTypes1::_Initialize();
    ASSERT_EQ(FileTypes1::pAllFileTypes.size(), 8u);
    EXPECT_EQ(FileTypes1::pAllFileTypes.front(), FileTypes1::Rtf());
    EXPECT_EQ(FileTypes1::pAllFileTypes.back(), FileTypes1::Any());
    // Two calls must hand out the same object, not two alike.
    EXPECT_EQ(FileTypes1::Rtf(), FileTypes1::Rtf());
    for (auto& t : FileTypes1::pAllFileTypes) {
        EXPECT_TRUE(t->IsRegistered()) << t->Name();
        EXPECT_TRUE(t->Imported());
        EXPECT_EQ(t->MacCreator(), "");
    }
    EXPECT_EQ(FileTypes1::XML()->ToText(), "text/xml");
    EXPECT_EQ(FileTypes1::XML()->UTI(), "public.html");
    EXPECT_EQ(FileTypes1::JSON()->UTI(), "public.Json");
    EXPECT_EQ(FileTypes1::JSON()->ConformsTo(), "");
    EXPECT_EQ(FileTypes1::Any()->UTI(), "");
    EXPECT_EQ(FileTypes1::Any()->Extensions(), ".any");
    EXPECT_EQ(FileTypes1::Any()->MacType(), "????");
    EXPECT_EQ(FileTypes1::HTML()->MacType(), "TEXT");
    EXPECT_EQ(FileTypes1::Rtf()->MacType(), "Rtf");
}

TEST(FileTypes1, SumsJoinNamesWithASingleSemicolon) {
    FileTypes1::_Initialize();
    auto& rtf = *FileTypes1::Rtf();
    auto& rtfd = *FileTypes1::RTFD();
    auto& text = *FileTypes1::TEXT();
    EXPECT_EQ(rtf + rtfd, "application/rtf;application/rtfd");
    EXPECT_EQ((rtf + rtfd) + text, "application/rtf;application/rtfd;text/plain");
    // The text already ends in a semicolon, and the sum must not add a second; in the sum above,
    // where it is missing, one is put in.
    EXPECT_EQ(std::string("a;") + rtf, "a;application/rtf");
    EXPECT_EQ(rtf + std::string(";b"), "application/rtf;b");
}

} // namespace
