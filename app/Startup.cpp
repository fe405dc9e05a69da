#include "app/Startup.h"

#include "app/App.h"
#include "app/FileTypes1.h"
#include "menus/MainMenuBar.h"
#include "menus/MenuHandlers.h"
#include "platform/appkit/Install.h"
#include "platform/framework/Application.h"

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
    fw::EnableHighResolution();
    fw::InitRuntime();
    // Text areas are text views in scroll views, windows have their native side.
    appkit::Install();
    int code = 1;
    fw::Guard([&] {
        _EarlyStartup();
        _LateStartup();
        code = App::Current()->Run();
    });
    return code;
}
