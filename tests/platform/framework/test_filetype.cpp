/*
 * Checks how file types enter and leave a registry shared by the whole process, and how their
 * names are joined into filter strings that are turned back into extensions. Converting a type to
 * text, or adding it to another type or a string, registers it under its name; changing a field or
 * destroying the type takes it out again. ExtensionsOfFilter looks names up in that registry, so a
 * filter must be read while its types are alive and registered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/framework/FileType.h"

using fw::FileType;

namespace {

// Only sets fields, so the new type is unregistered. The UTI is derived from the name:
// "text/plain" gives "UTI-text/plain".
std::unique_ptr<FileType> makeType(const std::string& name, const std::string& ext, const std::string& macType) {
    auto t = std::make_unique<FileType>();
    t->SetName(name);
    t->SetExtensions(ext);
    t->SetMacType(macType);
    t->SetMacCreator("");
    t->SetMimeType("");
    t->SetImported(true);
    t->SetConformsTo("public.data");
    t->SetUTI("UTI-" + name);
    return t;
}

TEST(FileType, ConversionToTextRegistersOnceWithTheIdentifyingFields) {
    auto xml = makeType("text/xml", ".xml", "Xml");
    xml->SetUTI("public.html");
    EXPECT_FALSE(xml->IsRegistered());
    EXPECT_EQ(fw::FindRegisteredFileType("text/xml"), nullptr);

    EXPECT_EQ(xml->ToText(), "text/xml");
    EXPECT_TRUE(xml->IsRegistered());
    // Counted after the first conversion and compared with itself, so entries from elsewhere do
    // not matter.
    const size_t count = fw::RegisteredFileTypes().size();
    EXPECT_EQ(xml->ToText(), "text/xml");
    EXPECT_EQ(fw::RegisteredFileTypes().size(), count) << "registering again adds nothing";

    const auto* entry = fw::FindRegisteredFileType("text/xml");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->extensions, ".xml");
    EXPECT_EQ(entry->macType, "Xml");
    EXPECT_EQ(entry->uti, "public.html");
    EXPECT_EQ(entry->macCreator, "");
    EXPECT_EQ(xml->ConformsTo(), "public.data");
}

TEST(FileType, SettingAFieldTakesTheTypeOutOfTheRegistry) {
    auto t = makeType("text/json", ".json", "Json");
    t->ToText();
    t->SetConformsTo("");
    EXPECT_FALSE(t->IsRegistered());
    EXPECT_EQ(fw::FindRegisteredFileType("text/json"), nullptr);
    // Set while the type is out of the registry; the next ToText() enters it with ".js", not with
    // the ".json" it had at first.
    t->SetExtensions(".js");
    t->ToText();
    EXPECT_EQ(fw::FindRegisteredFileType("text/json")->extensions, ".js") << "registered with the current values";

    t.reset();
    EXPECT_EQ(fw::FindRegisteredFileType("text/json"), nullptr) << "a destroyed type leaves the registry";
}

TEST(FileType, SumsJoinNamesAndFoldDoubledSeparatorsOnce) {
    auto rtf = makeType("application/rtf", ".rtf", "Rtf");
    auto rtfd = makeType("application/rtfd", ".rtfd", "Rtfd");
    auto text = makeType("text/plain", ".txt", "TEXT");

    // Evaluating the sum is what registers both operands, as the two checks after it show.
    EXPECT_EQ(*rtf + *rtfd, "application/rtf;application/rtfd");
    EXPECT_TRUE(rtf->IsRegistered());
    EXPECT_TRUE(rtfd->IsRegistered());
    EXPECT_EQ(*rtf + *rtfd + *text, "application/rtf;application/rtfd;text/plain");

    // The separator is added first and the pairs are then folded in one pass from left to right:
    // "a;;;" plus ";" gives four separators, which become two and not one. Pairs within the left
    // text fold as well, and an empty side still gets its separator.
    struct Case { std::string got, expected; };
    const Case cases[] = {
        {std::string("a;") + *text, "a;text/plain"},
        {*text + std::string(";b"), "text/plain;b"},
        {std::string("a;;") + *text, "a;;text/plain"},     // ";;;" becomes ";;"
        {std::string("a;;;") + *text, "a;;text/plain"},    // ";;;;" becomes ";;"
        {std::string("x;;y") + *text, "x;y;text/plain"},
        {std::string("") + *text, ";text/plain"},
        {*text + std::string(""), "text/plain;"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(FileType, FiltersGiveTheExtensionsOfRegisteredNames) {
    auto rtf = makeType("application/rtf", ".rtf", "Rtf");
    auto rtfd = makeType("application/rtfd", ".rtfd", "Rtfd");
    auto any = makeType("Any", ".any", "????");
    // Never converted or added, so its name is unknown to the registry although the object exists.
    auto unset = makeType("text/html", ".html", "TEXT");

    const std::string filter = *rtf + *rtfd;
    EXPECT_EQ(fw::ExtensionsOfFilter(filter), (std::vector<std::string>{"rtf", "rtfd"}));
    EXPECT_EQ(fw::ExtensionsOfFilter(filter + ";text/html"), (std::vector<std::string>{"rtf", "rtfd"}))
        << "a type never registered is not offered";
    // Neither the empty name between the separators nor the repeated type adds an entry.
    EXPECT_EQ(fw::ExtensionsOfFilter(filter + ";;application/rtf"), (std::vector<std::string>{"rtf", "rtfd"}));
    // ToText() registers Any within this expression, before the filter is read. The empty result
    // here means no restriction, not that nothing matches.
    EXPECT_TRUE(fw::ExtensionsOfFilter(filter + ";" + any->ToText()).empty()) << "Any admits every file";
}

TEST(FileType, CopiesCarryFieldsButNotTheRegistration) {
    auto t = makeType("application/pdf", ".pdf", "PDF");
    t->ToText();
    // Copied while the original is registered, so a copied registration would show in the next
    // check.
    FileType copy = *t;
    EXPECT_FALSE(copy.IsRegistered());
    EXPECT_EQ(copy.Extensions(), ".pdf");
    copy.SetName("other");
    EXPECT_NE(fw::FindRegisteredFileType("application/pdf"), nullptr) << "the copy's change leaves the original";
}

} // namespace
