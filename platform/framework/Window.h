#pragma once
// A window of the framework: implicit instances by class, construction in the
// designed order, controls registered by name (and index), menu handlers,
// window events, backdrop and the menu bar shown from the shared model.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/framework/Control.h"
#include "platform/framework/MenuItem.h"
#include "platform/framework/Picture.h"
#include "platform/objc/Types.h"

class QWidget;

namespace fw { class MenuBarView; }

namespace fw {

class Window : public MenuHandlerHost {
public:
    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Runs the construction steps: Layout, CreateControls, AddMenuHandlers, the
    // controls' open events, then Event_Open. Called once by the makers below.
    void Construct();
    bool IsConstructed() const { return constructed_; }

    // Designer settings.
    std::string Title() const;
    void SetTitle(const std::string& t);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int v);
    void SetTop(int v);
    void SetWidth(int v);
    void SetHeight(int v);
    void SetMinimumSize(int w, int h);
    void SetMaximumSize(int w, int h);
    int MinimumWidth() const;
    int MinimumHeight() const;
    int Type = 0;                 // 0 document, 1 movable modal, 2 modal, 3 floating, 8 sheet ...
    bool HasCloseButton = true, HasMaximizeButton = true, HasMinimizeButton = true,
         HasFullScreenButton = false, Resizeable = true, HasBackgroundColor = false, LiveResize = true;
    // Shown at the end of construction, whoever made the window.
    bool ShownWhenMade = false;
    bool Visible() const;
    bool FullScreen() const;
    void SetFullScreen(bool v);
    bool IsMinimized() const;
    // Puts Type, the title-bar buttons and Resizeable into effect; construction does it
    // after Layout, and whoever changes them later calls it again.
    void ApplyFrameProperties();
    // A press on the content area's background that no handler takes drags the window.
    void SetMovableByBackground(bool v);
    bool MovableByBackground() const;

    // The native window (an NSWindow), made on first use by the factory the AppKit layer
    // installs; nil without one. The window keeps what the factory hands back until it goes.
    struct NativeHandle {
        objc::id object = nullptr;
        std::shared_ptr<void> keeper;
    };
    using HandleFactory = std::function<NativeHandle(Window& window)>;
    static void SetHandleFactory(HandleFactory factory);
    objc::id Handle() const;

    void Show();
    void ShowModal();                    // returns when the window has closed or is hidden
    void ShowModalWithin(Window* parent);  // a sheet on the parent; returns when closed or hidden
    void Hide();
    void Close();                        // asks Event_CancelClose, then closes
    void Minimize();
    void Maximize();
    void Restore();
    void Activate();
    bool IsActive() const;

    // Backdrop picture drawn behind the controls.
    void SetBackdrop(PicturePtr p);
    const PicturePtr& Backdrop() const { return backdrop_; }
    void Invalidate();

    // Menu bar: the shared model, shown in this window.
    void SetMenuBar(MenuItemPtr bar);
    const MenuItemPtr& MenuBar() const { return menuBar_; }

    // Controls.
    void RegisterControl(ControlPtr c);
    Control* FindControl(const std::string& name) const;
    Control* FindControl(const std::string& name, int index) const;
    template <class T> T* Find(const std::string& name) const { return dynamic_cast<T*>(FindControl(name)); }
    template <class T> T* Find(const std::string& name, int index) const { return dynamic_cast<T*>(FindControl(name, index)); }
    const std::vector<ControlPtr>& Controls() const { return controls_; }
    // The control that holds the keyboard focus, nullptr when none does.
    Control* FocusControl() const;
    // Tab moves the focus through these controls in this order (those that cannot take
    // the focus, or stand on a page not shown, are passed over); Shift+Tab goes back.
    void SetFocusOrder(const std::vector<Control*>& order);

    // Events.
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    virtual bool Event_CancelClose() { return false; }
    virtual void Event_EnableMenuItems() {}
    virtual void Event_Activate() {}
    virtual void Event_Deactivate() {}
    virtual bool Event_MouseDown(int x, int y) { return false; }
    virtual void Event_MouseDrag(int x, int y) {}
    virtual void Event_MouseUp(int x, int y) {}
    virtual void Event_Resizing() {}
    virtual void Event_Resized() {}
    virtual void Event_Paint() {}
    virtual void Event_ScaleFactorChanged() {}
    virtual void Event_DropObject(const std::vector<std::string>& files, int action) {}
    // The names of the events this class implements.
    virtual std::vector<std::string> ImplementedEvents() const { return {}; }
    bool IsEventImplemented(const std::string& name) const;

    // Accept dropped files.
    void AcceptFileDrop(bool accept = true);

    // The Qt widget of the window, for the framework and AppKit layers only.
    QWidget* widget() const;
    // The content widget on which controls stand.
    QWidget* contentWidget() const;

    // Internal: raised by the Qt side.
    bool handleCloseRequest();   // true when the window may close
    void handleClosed();         // the close events; the window then goes away
    void handleResized(int dw, int dh);
    void handlePaint();          // Event_Paint; a backdrop it sets is drawn by this paint
    bool isClosing() const;
    void widgetGone();
    static Window* fromWidget(QWidget* w);
    class MenuBarView* menuView() const;

protected:
    virtual void Layout() {}
    virtual void CreateControls() {}
    virtual void AddMenuHandlers() {}

private:
    void placeForShowing(Window* sheetParent);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<ControlPtr> controls_;
    MenuItemPtr menuBar_;
    PicturePtr backdrop_;
    bool constructed_ = false;
};

// Implicit instances, one per class: made and constructed on first use.
Window* FindImplicitWindow(const std::string& className);
void SetImplicitWindow(const std::string& className, Window* w);

template <class W>
W* Implicit() {
    const std::string key = typeid(W).name();
    if (auto* w = dynamic_cast<W*>(FindImplicitWindow(key))) return w;
    auto* w = new W();   // owned by the Qt side: deleted when it closes
    SetImplicitWindow(key, w);
    try {
        w->Construct();
    } catch (...) {
        SetImplicitWindow(key, nullptr);
        throw;
    }
    return w;
}

// A further instance, constructed the same way.
template <class W>
W* NewWindow() {
    auto* w = new W();
    w->Construct();
    return w;
}

} // namespace fw
