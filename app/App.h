/*
 * Ties the framework's application events to the program's own start, shutdown and menu commands.
 * On opening, preferences are loaded before the recent-files and font menus are filled and the
 * main window is shown; on closing, they are saved again. The menu handlers return whether the
 * command counts as handled, and they need no document window.
 */
#pragma once
// The application object: one per process.
#include "platform/framework/Application.h"

class App : public fw::Application {
public:
    App();
    // The registered application object (nullptr before registration).
    static App* Current();

    // Events.
    void Event_Open() override;
    void Event_Close() override;
    bool Event_CancelClose() override;
    // Unchecks each voice item before checking the one named by selectVoice, so an unknown name
    // leaves none checked.
    void Event_EnableMenuItems() override;
    bool Event_HandleAppleEvent(const std::string& eventClass, const std::string& eventID) override;
    void Event_NewDocument() override;
    void Event_OpenDocument(const std::string& nativePath) override;
    void Event_Activate() override;
    void Event_Deactivate() override;

    // Application-level menu handlers.
    virtual bool _About_Action();
    virtual bool _Help_Action();
    virtual bool _FileOpen_Action();
    virtual bool _Prefarance_Action();
    virtual bool _Calculator_Action();
    virtual bool _ColorMeter_Action();
    virtual bool _iBooks_Action();
    virtual bool _MacDictionary_Action();
    virtual bool _Preview_Action();
    virtual bool _Voice_Action(int index);
    virtual bool _FilePageSetup_Action();
    virtual bool _FontBook_Action();
    virtual bool _Caluculator_Action();
    virtual bool _OpenRecentClear_Action();
    virtual bool _VoiceOverUtility_Action();
    virtual bool _Acssebility_Action();
    virtual bool _TemplateDelete_Action();

    // Both stay silent when Preferences returns an empty string; other text is shown in a message
    // box.
    void LoadPreferences();
    void SavePreferences();
};
