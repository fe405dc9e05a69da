#pragma once
// What the menu tests share: an application object and a document window whose
// command handlers record their calls instead of acting, on the real menu bar.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "window/MainWindow.h"
#include "tests/support/ReportedErrors.h"
#include "tests/support/TestServices.h"

namespace menutest {

struct Call {
    std::string handler;   // "MainWindow._FileSave_Action", "App._Voice_Action"
    const void* on;        // the object whose handler ran
    int argument;          // the index for an index handler, -1 for a plain one
    bool operator==(const Call&) const = default;
};
std::vector<Call>& Calls();

// The result each handler is designed to give: True but for the print, page-setup and
// VoiceOver Utility handlers.
bool DesignedResult(const std::string& handler);

class RecordingApp : public App {
public:
#define VM_RECORD_APP(N) bool _##N##_Action() override { return record("App._" #N "_Action", -1); }
    VM_RECORD_APP(About) VM_RECORD_APP(Help) VM_RECORD_APP(FileOpen) VM_RECORD_APP(Prefarance)
    VM_RECORD_APP(Calculator) VM_RECORD_APP(ColorMeter) VM_RECORD_APP(iBooks) VM_RECORD_APP(MacDictionary)
    VM_RECORD_APP(Preview) VM_RECORD_APP(FilePageSetup) VM_RECORD_APP(FontBook) VM_RECORD_APP(Caluculator)
    VM_RECORD_APP(OpenRecentClear) VM_RECORD_APP(VoiceOverUtility) VM_RECORD_APP(Acssebility)
    VM_RECORD_APP(TemplateDelete)
#undef VM_RECORD_APP
    // The voice handler only sets a global and check marks: it runs for real.
    bool _Voice_Action(int index) override {
        record("App._Voice_Action", index);
        return App::_Voice_Action(index);
    }

private:
    bool record(const std::string& handler, int argument);
};

class RecordingWindow : public MainWindow {
public:
#define VM_RECORD_PLAIN(N) bool _##N##_Action() override { return record("MainWindow._" #N "_Action", -1); }
#define VM_RECORD_INDEX(N) bool _##N##_Action(int i) override { return record("MainWindow._" #N "_Action", i); }
    VM_RECORD_PLAIN(EditFind) VM_RECORD_PLAIN(FileSave) VM_RECORD_PLAIN(FileSaveAs) VM_RECORD_PLAIN(FilePdf)
    VM_RECORD_PLAIN(EditRedo) VM_RECORD_PLAIN(EditUndo) VM_RECORD_PLAIN(TextLink) VM_RECORD_PLAIN(TextTable)
    VM_RECORD_PLAIN(TextList) VM_RECORD_PLAIN(TextSpace) VM_RECORD_INDEX(WindowToDock) VM_RECORD_INDEX(WindowLS)
    VM_RECORD_PLAIN(Orientation) VM_RECORD_INDEX(TextSize) VM_RECORD_INDEX(FontName) VM_RECORD_INDEX(TextStyle)
    VM_RECORD_INDEX(TextColor) VM_RECORD_PLAIN(FileText) VM_RECORD_PLAIN(FileHTML) VM_RECORD_PLAIN(EditYank)
    VM_RECORD_PLAIN(TextDictRegist) VM_RECORD_PLAIN(GoogleTranslate) VM_RECORD_PLAIN(FileClose)
    VM_RECORD_PLAIN(SpeachOff) VM_RECORD_PLAIN(FilePropatie) VM_RECORD_PLAIN(SpeachCrip) VM_RECORD_PLAIN(FilePrint)
    VM_RECORD_PLAIN(Speachfile) VM_RECORD_PLAIN(SpeachOn) VM_RECORD_PLAIN(SpeachCripfile)
    VM_RECORD_PLAIN(FontPanelOpen) VM_RECORD_INDEX(DisplayZoom) VM_RECORD_INDEX(Ruler) VM_RECORD_INDEX(Style)
    VM_RECORD_PLAIN(EditPastePlain) VM_RECORD_PLAIN(WindowFullScreen) VM_RECORD_PLAIN(WindowTabBar)
    VM_RECORD_PLAIN(DisplayRooler) VM_RECORD_INDEX(BackColor) VM_RECORD_PLAIN(EditAuto) VM_RECORD_PLAIN(EditWord)
    VM_RECORD_PLAIN(KeyBordViewer) VM_RECORD_PLAIN(FileNew)
    VM_RECORD_PLAIN(HelpAbout) VM_RECORD_PLAIN(OpenRecent) VM_RECORD_PLAIN(FileDaving) VM_RECORD_PLAIN(OpenColorPanel)
    VM_RECORD_PLAIN(EditSmert)
#undef VM_RECORD_PLAIN
#undef VM_RECORD_INDEX

private:
    bool record(const std::string& handler, int argument);
};

// A fresh menu bar on a registered recording application, with the build's bundle (for the
// pictures). Windows opened here are closed at the end.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    RecordingWindow* OpenWindow();
    // The item of that path of names from the bar ("EditMenu/EditFind"), nullptr when none.
    fw::MenuItemPtr At(const std::string& path) const;
    const fw::MenuItemPtr& bar_() const { return bar; }
    vmtest::TestServices services;   // first, so that it goes last
    std::unique_ptr<RecordingApp> app;
    fw::MenuItemPtr bar;
    vmtest::ReportedErrors errors;
};

} // namespace menutest
