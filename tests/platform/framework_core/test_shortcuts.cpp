// Shortcut texts and the keys they take.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "platform/framework/MenuBarView.h"
#include "platform/framework/MenuItem.h"
#include "platform/framework/Shortcut.h"

namespace {

// Checks how shortcut text is parsed and written out as Qt text, and which menu item a key event
// then selects. Table rows drive one parameterised test, which compares the parsed modifiers, the
// normalised key and the Qt text. The matching tests build small menu trees and pass hand-made key
// events to MatchShortcut with the root item. "Cmd" corresponds to Qt's Ctrl in both parts.
struct ParseCase { const char* text; bool ok; bool cmd, shift, option, control; const char* key; const char* qt; };

class ShortcutParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ShortcutParse, Grammar) {
    const auto& c = GetParam();
    auto s = fw::ParseShortcut(c.text);
    ASSERT_EQ(s.has_value(), c.ok) << c.text;
    // Rows that must be rejected stop here: there is no value to dereference, and their other
    // columns are fillers.
    if (!c.ok) return;
    EXPECT_EQ(s->cmd, c.cmd);
    EXPECT_EQ(s->shift, c.shift);
    EXPECT_EQ(s->option, c.option);
    EXPECT_EQ(s->control, c.control);
    EXPECT_EQ(s->key, c.key);
    EXPECT_EQ(fw::ToQtSequenceText(*s), c.qt);
}

// A separator character can also be the key: in "Cmd++" the second plus is the key, and "Cmd-3"
// separates with the minus that "Cmd+-" uses as its key. Case is normalised, so "esc" gives
// "Escape" and "t" gives "T".
INSTANTIATE_TEST_SUITE_P(Table, ShortcutParse, ::testing::Values(
    ParseCase{"Cmd+Q", true, true, false, false, false, "Q", "Ctrl+Q"},
    ParseCase{"Cmd+Shift+S", true, true, true, false, false, "S", "Ctrl+Shift+S"},
    ParseCase{"Option+esc", true, false, false, true, false, "Escape", "Alt+Escape"},
    ParseCase{"Control+K", true, false, false, false, true, "K", "Meta+K"},
    ParseCase{"Cmd++", true, true, false, false, false, "+", "Ctrl++"},
    ParseCase{"Cmd+-", true, true, false, false, false, "-", "Ctrl+-"},
    ParseCase{"Cmd+Shift+.", true, true, true, false, false, ".", "Ctrl+Shift+."},
    ParseCase{"Cmd+,", true, true, false, false, false, ",", "Ctrl+,"},
    ParseCase{"Cmd-3", true, true, false, false, false, "3", "Ctrl+3"},
    ParseCase{"Cmd+Option+F5", true, true, false, true, false, "F5", "Ctrl+Alt+F5"},
    ParseCase{"cmd+t", true, true, false, false, false, "T", "Ctrl+T"},
    ParseCase{"", false, false, false, false, false, "", ""},
    ParseCase{"Cmd+", false, false, false, false, false, "", ""},
    ParseCase{"Cmd+F99", false, false, false, false, false, "", ""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

fw::MenuItemPtr withShortcut(const std::string& name, const std::string& sc, bool enabled = true) {
    auto m = std::make_shared<fw::MenuItem>(name, name);
    m->SetShortcut(sc);
    m->SetEnabled(enabled);
    return m;
}

TEST(ShortcutMatch, ShiftedPunctuationFiresOnAUsLayout) {
    auto bar = std::make_shared<fw::MenuItem>();
    auto menu = std::make_shared<fw::MenuItem>("M", "M");
    bar->Append(menu);
    menu->Append(withShortcut("Bigger", "Cmd++"));
    menu->Append(withShortcut("Period", "Cmd+Shift+."));
    menu->Append(withShortcut("Digit", "Cmd-3"));

    // On a US layout plus is typed with Shift, so the event carries a modifier that "Cmd++" does
    // not name and must still match.
    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, "+");
    // Shift+. arrives as Key_Greater, so the match has to get from the shifted character back to
    // the "." in the shortcut.
    QKeyEvent greater(QEvent::KeyPress, Qt::Key_Greater, Qt::ControlModifier | Qt::ShiftModifier, ">");
    QKeyEvent three(QEvent::KeyPress, Qt::Key_3, Qt::ControlModifier, "3");
    QKeyEvent plainThree(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, "3");
    ASSERT_NE(fw::MatchShortcut(*bar, plus), nullptr);
    EXPECT_EQ(fw::MatchShortcut(*bar, plus)->Name(), "Bigger");
    ASSERT_NE(fw::MatchShortcut(*bar, greater), nullptr);
    EXPECT_EQ(fw::MatchShortcut(*bar, greater)->Name(), "Period");
    ASSERT_NE(fw::MatchShortcut(*bar, three), nullptr);
    EXPECT_EQ(fw::MatchShortcut(*bar, three)->Name(), "Digit");
    EXPECT_EQ(fw::MatchShortcut(*bar, plainThree), nullptr);
}

TEST(ShortcutMatch, FirstEnabledItemInMenuOrderTakesASharedShortcut) {
    auto bar = std::make_shared<fw::MenuItem>();
    auto a = std::make_shared<fw::MenuItem>("A", "A");
    auto b = std::make_shared<fw::MenuItem>("B", "B");
    bar->Append(a);
    bar->Append(b);
    auto first = withShortcut("First", "Cmd+T");
    auto second = withShortcut("Second", "Cmd+T");
    a->Append(first);
    b->Append(second);
    QKeyEvent t(QEvent::KeyPress, Qt::Key_T, Qt::ControlModifier, "t");
    EXPECT_EQ(fw::MatchShortcut(*bar, t), first.get());
    // A disabled item does not use up the key: the search goes on to the next menu.
    first->SetEnabled(false);
    EXPECT_EQ(fw::MatchShortcut(*bar, t), second.get());
    // For a letter an extra Shift counts, unlike for the plus above, so the enabled "Second" does
    // not match either.
    QKeyEvent shiftT(QEvent::KeyPress, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier, "T");
    EXPECT_EQ(fw::MatchShortcut(*bar, shiftT), nullptr);
}

} // namespace
