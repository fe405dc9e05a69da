#pragma once
// The one application object: events, event loop, quit sequence, window list,
// menu dispatch and the handler of unhandled exceptions.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/MenuItem.h"

namespace fw {

class Window;

struct VersionData {
    int major = 0, minor = 0, bug = 0, stage = 0, nonRelease = 0;
    std::string shortVersion, longVersion, packageInfo;
};

class Application : public MenuHandlerHost {
public:
    Application();
    virtual ~Application();

    // The registered application object, nullptr before registration.
    static Application* Instance();
    void Register();

    VersionData Version;
    std::string Name = "Velmarine";
    MenuItemPtr MenuBar;

    // Events.
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    virtual bool Event_CancelClose() { return false; }
    virtual void Event_EnableMenuItems() {}
    virtual bool Event_HandleAppleEvent(const std::string& eventClass, const std::string& eventID) { return false; }
    virtual void Event_NewDocument() {}
    virtual void Event_OpenDocument(const std::string& nativePath) {}
    virtual void Event_Activate() {}
    virtual void Event_Deactivate() {}

    // Starts the event loop: Event_Open is its first event. Returns the exit code.
    int Run();
    // The quit sequence: the application's cancel-close, then every window's cancel-close
    // (front to back; any veto stops the quit), the windows' close events, then Event_Close
    // and the end of the loop. A quit asked while one runs is ignored.
    void Quit();
    bool IsQuitting() const { return quitting_; }
    bool HasClosed() const { return closed_; }

    // Windows, front to back.
    std::vector<Window*> Windows() const;
    int WindowCount() const { return int(Windows().size()); }
    Window* WindowAt(int i) const;
    // The first visible window of the given type in front-to-back order.
    Window* FrontWindowOfType(int type) const;
    Window* FrontWindow() const;

    // Menus: the enable pass (before a menu opens and before a shortcut is acted on)
    // and the dispatch of a chosen item, for the window in which it was chosen.
    void RunEnablePass(Window* window);
    // An item with an action of its own runs it (after the window's handler of its name, if any);
    // any other item runs the window's handler, else the application's, else one of the five
    // standard edit commands on the focused widget. A handler that exists answers: a False
    // result is not passed on. `handled` tells whether anything answered.
    bool DispatchMenuItem(MenuItem& item, Window* window, bool* handled = nullptr);
    // Items with automatic enabling off that are enabled while a document window is in front.
    std::vector<std::string> EnabledWithDocumentWindow;

    // Every exception that reaches a callback boundary comes here: it is shown and the program goes on.
    void HandleException(std::exception_ptr e);

    // Internal: window bookkeeping.
    void windowCreated(Window* w);
    void windowDestroyed(Window* w);
    void windowActivated(Window* w);

private:
    bool quitting_ = false;
    bool closed_ = false;
    std::vector<Window*> windows_;
};

// True while a standard edit command is handed to the focused control as its key;
// the menu's shortcut matching lets that key through.
bool IsDeliveringStandardEditKey();

// Runs f and hands any exception to the application's handler. Every Qt callback goes through it.
void Guard(const std::function<void()>& f);

// Switches on high-resolution drawing; must come before the Qt application exists.
void EnableHighResolution();
// Makes the Qt application object (once), with Qt's Japanese texts. The program takes no arguments.
void InitRuntime();
// Qt's own dialogs and their buttons in Japanese (Qt's translations); false when they are
// not installed. Once per run; InitRuntime does it.
bool LoadQtTranslations();

} // namespace fw
