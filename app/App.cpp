#include "app/App.h"

#include "app/GlobalModule.h"
#include "app/MenuAccessors.h"
#include "app/Preferences.h"
#include "app/Voices.h"
#include "documents/RecentFiles.h"
#include "menus/FontName.h"
#include "platform/framework/Fonts.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/KnownFolder.h"
#include "platform/framework/Window.h"
#include "window/MainWindow.h"
#include "app/Bridge.h"

App::App() {
    // Items with automatic enabling off that no enable handler enables: Save As, the
    // plain-text export and View > zoom in are usable whenever a document window is in front.
    EnabledWithDocumentWindow = {"FileSaveAs", "FileText", "DisplayZoom"};
}

App* App::Current() { return dynamic_cast<App*>(fw::Application::Instance()); }

void App::Event_Open() {
    LoadPreferences();
    GlobalModule::FileOpenRecentMenu();

    // The font menu: the designer's item takes font 0, one new member for each further font.
    const int n = fw::FontCount();
    if (n > 0) {
        if (auto first = Items::FontName(0)) first->SetText(fw::FontName(0));
        for (int i = 1; i < n; ++i) FontName::Make()->SetText(fw::FontName(i));
    }

    GlobalModule::KeyScript(1);

    // The first book of the library; nothing is tested or created.
    auto root = fw::ApplicationFolder();
    GlobalModule::initialFolderItem = root->Child("DataBase")->Child("Books00");
    GlobalModule::filepath = fw::ApplicationFolder()->Child("DataBase")->Child("Books00")->NativePath();

    fw::Implicit<MainWindow>()->Show();
}

void App::Event_Close() { SavePreferences(); }

bool App::Event_CancelClose() { return false; }

void App::LoadPreferences() {
    const std::string message = Preferences::Load();
    if (!message.empty()) fw::MsgBox(message);
}

void App::SavePreferences() {
    const std::string error = Preferences::Save();
    if (!error.empty()) fw::MsgBox(error);
}

void App::Event_EnableMenuItems() {
    for (int i = 0; i < Voices::kCount; ++i)
        if (auto v = Items::Voice(i)) v->SetChecked(false);
    const int chosen = Voices::IndexOf(GlobalModule::selectVoice);
    if (chosen >= 0)
        if (auto v = Items::Voice(chosen)) v->SetChecked(true);
    if (auto recent = Items::FileOpenRecent(); recent && recent->Count() > 2)
        if (auto clear = Items::OpenRecentClear()) clear->SetEnabled(true);
}

bool App::_Voice_Action(int index) {
    GlobalModule::selectVoice = Voices::NameAt(index);
    for (int i = 0; i < Voices::kCount; ++i)
        if (auto v = Items::Voice(i)) v->SetChecked(false);
    if (index >= 0 && index < Voices::kCount)
        if (auto v = Items::Voice(index)) v->SetChecked(true);
    return true;
}

bool App::Event_HandleAppleEvent(const std::string&, const std::string&) { return false; }
void App::Event_NewDocument() {}
void App::Event_OpenDocument(const std::string&) {}
void App::Event_Activate() {}
void App::Event_Deactivate() {}
