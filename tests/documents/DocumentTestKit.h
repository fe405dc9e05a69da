#pragma once
// What the document tests share: the application started on a temporary bundle and
// library, with every dialog, message box and held key answered by the test.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "documents/SavePrompt.h"
#include "platform/framework/FolderItem.h"
#include "tests/support/TempDir.h"
#include "tests/support/ReportedErrors.h"
#include "tests/support/TestServices.h"

namespace fw { class Window; }
class MainWindow;

namespace doctest {

// What a file dialog was asked to show.
struct DialogSeen {
    std::string title, filter, suggestedName, initialFolder;   // initialFolder "" when none
    fw::Window* parent = nullptr;                              // nullptr: shown on its own
    std::string choices;                                       // save dialogs: the types offered as entries
};

// What the save prompt showed.
struct PromptSeen {
    int icon = 0;
    std::string message, explanation, action, alternate;
    bool cancelVisible = false, alternateVisible = false, actionDefault = false;
    fw::Window* parent = nullptr;
};

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs before the application starts (settings and library files to be found at start).
    virtual void BeforeStart() {}
    // Starts the application again, as after quitting: settings written, globals back to
    // their initial values, the settings read again.
    void Restart();

    // The started application's implicit document window.
    MainWindow& Window() const;
    // <root>/DataBase/Books0<book>, created.
    std::string Book(int book = 0) const;

    vmtest::TestServices services;   // first, so that it goes last

    // Answers, used in order. A save or open answer "" cancels the dialog.
    std::deque<std::string> saveAnswers, openAnswers;
    std::deque<SavePrompt::Answer> promptAnswers;
    std::set<int> keysHeld;   // virtual key codes

    // What was shown.
    std::vector<DialogSeen> saveDialogs, openDialogs;
    std::vector<PromptSeen> prompts;
    std::vector<std::string> messages;
    vmtest::ReportedErrors errors;   // exceptions that reached the application's handler

    std::string SettingsPath() const { return config.path() + "/Velmarine/Velmarine.json"; }

    vmtest::TempDir root, config, desktop, trash, temporary, outside;
};

// The text area's text of a window, and a stand-in for typing: text in and the flag set.
std::string TextOf(const MainWindow& w);
void Edit(MainWindow& w, const std::string& text);

// Files.
std::string ReadFile(const std::string& path);
bool Exists(const std::string& path);
// An RTF document holding the text (written with the text view's own writer).
std::string RtfOf(const std::string& text);
// A minimal RTFD package at path holding the text.
void MakePackage(const std::string& path, const std::string& text);

} // namespace doctest
