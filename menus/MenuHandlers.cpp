/*
 * Binds application-wide menu commands to App methods by item name. One pass fetches the current
 * App, wraps its member functions in closures and stores them on that same object, so the
 * application must exist before the call. The string is the link between item and method, and
 * changing it here alone breaks that link.
 */
#include "menus/MenuHandlers.h"

#include "app/App.h"
#include "platform/framework/Exceptions.h"

void _ApplicationAddMenuHandlers() {
    App* app = App::Current();
    // Checked before the first registration, so a call made too early throws and registers
    // nothing.
    if (!app) throw fw::NilObjectException();
    using H = fw::MenuHandlerHost::Handler;
    auto plain = [app](bool (App::*m)()) -> H { return [app, m] { return (app->*m)(); }; };
    app->AddMenuHandler("About", plain(&App::_About_Action));
    app->AddMenuHandler("Help", plain(&App::_Help_Action));
    app->AddMenuHandler("FileOpen", plain(&App::_FileOpen_Action));
    app->AddMenuHandler("Prefarance", plain(&App::_Prefarance_Action));
    app->AddMenuHandler("Calculator", plain(&App::_Calculator_Action));
    app->AddMenuHandler("ColorMeter", plain(&App::_ColorMeter_Action));
    app->AddMenuHandler("iBooks", plain(&App::_iBooks_Action));
    app->AddMenuHandler("MacDictionary", plain(&App::_MacDictionary_Action));
    app->AddMenuHandler("Preview", plain(&App::_Preview_Action));
    // This method takes an int, which plain cannot wrap, so the IndexHandler is built by hand.
    app->AddMenuHandler("Voice", fw::MenuHandlerHost::IndexHandler([app](int i) { return app->_Voice_Action(i); }));
    app->AddMenuHandler("FilePageSetup", plain(&App::_FilePageSetup_Action));
    app->AddMenuHandler("FontBook", plain(&App::_FontBook_Action));
    app->AddMenuHandler("Caluculator", plain(&App::_Caluculator_Action));
    app->AddMenuHandler("OpenRecentClear", plain(&App::_OpenRecentClear_Action));
    app->AddMenuHandler("VoiceOverUtility", plain(&App::_VoiceOverUtility_Action));
    app->AddMenuHandler("Acssebility", plain(&App::_Acssebility_Action));
    app->AddMenuHandler("TemplateDelete", plain(&App::_TemplateDelete_Action));
}
