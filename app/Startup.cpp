#include "app/Startup.h"

#include "app/App.h"
#include "app/FileTypes1.h"
#include "menus/MainMenuBar.h"
#include "menus/MenuHandlers.h"
#include "platform/appkit/Install.h"
#include "platform/framework/Application.h"
#include "platform/framework/SingleInstance.h"
#include "platform/framework/Window.h"
#include "window/MainWindow.h"

namespace {

// A later start of the program asked for it: the front document window comes up (with the
// save prompt of a quit under way on it). Once closed there is none to show: the later start
// runs when this process has ended.
bool ComeToFront() {
    auto* app = fw::Application::Instance();
    if (!app || app->HasClosed()) return false;
    fw::Window* window = app->FrontWindowOfType(0);
    if (!window) window = fw::Implicit<MainWindow>();
    if (window->IsMinimized()) window->Restore();
    window->Show();
    window->Activate();
    return true;
}

} // namespace

void _InitFileTypes() { FileTypes1::_Initialize(); }

void _NewAppInstance() {
    auto* app = new App();   // lives until the process ends
    app->Version.major = 1;
    app->Version.minor = 0;
    app->Version.bug = 0;
    app->Version.stage = 0;
    app->Version.nonRelease = 0;
    app->MenuBar = MainMenuBar::Instance();
    app->Register();
}

void _EarlyStartup() {
    _InitFileTypes();
    _NewAppInstance();
    _ApplicationAddMenuHandlers();
}

void _LateStartup() {}

int _Main() {
    // A second start for the same user hands over before it reads or writes anything.
    if (fw::SingleInstance::Claim("velmarine") == fw::SingleInstance::Outcome::HandedOver) return 0;
    fw::EnableHighResolution();
    fw::InitRuntime();
    // Text areas are text views in scroll views, windows have their native side.
    appkit::Install();
    int code = 1;
    fw::Guard([&] {
        _EarlyStartup();
        _LateStartup();
        fw::SingleInstance::OnActivate(ComeToFront);
        code = App::Current()->Run();
    });
    fw::SingleInstance::Release();
    return code;
}
