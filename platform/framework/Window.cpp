/*
 * Puts the framework's windows on screen through Qt. Each Window is paired with a main window
 * widget, and the two point at each other. Qt events enter through the widget, pass inside Guard
 * to the Window's handle functions or straight to its Event_ methods, and Window calls go back out
 * to the widget. Either half may be deleted first: the one that goes clears the pointers between
 * them and deletes the other. Most members test the widget pointer, since a Window can briefly
 * outlive its widget. Construct has to follow the constructor, because its steps are virtual.
 */
#include "platform/framework/Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QEventLoop>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QToolBar>
#include <QUrl>
#include <QWindow>
#include <cstdio>
#include <ctime>
#include <map>

#include "platform/framework/Application.h"
#include "platform/framework/FocusHome.h"
#include "platform/framework/KeyTracker.h"
#include "platform/framework/MenuBarView.h"
#include "platform/framework/PictureImpl.h"
#include "platform/framework/WindowPlacement.h"

namespace fw {

namespace {

// Maps a class key to its implicit window without owning it. A null value means the same as a
// missing key: no instance at present.
std::map<std::string, Window*>& implicitRegistry() {
    static std::map<std::string, Window*> r;
    return r;
}

// For the start-up benchmark: once the first window's first paint has reached the
// screen, the monotonic time and the resident memory go to the file named by
// VELMARINE_FIRST_PAINT_REPORT. Nothing happens without the variable.
void reportFirstPaint() {
    static bool reported = false;
    if (reported) return;
    // Set before the variable is read, so later paints cost one test and the environment is looked
    // at once.
    reported = true;
    const QByteArray path = qgetenv("VELMARINE_FIRST_PAINT_REPORT");
    if (path.isEmpty()) return;
    // queued, so it runs once this paint has been flushed to the window
    QMetaObject::invokeMethod(
        qApp,
        [path] {
            // The clock is read before the status file, so the time spent reading that file is not
            // counted.
            timespec now {};
            ::clock_gettime(CLOCK_MONOTONIC, &now);
            long rssKb = 0;
            if (FILE* status = std::fopen("/proc/self/status", "r")) {
                char line[256];
                // The blank in the pattern matches any run of spaces or tabs, so a line with 51234
                // after the label gives 51234. Without such a line, or without the file, the
                // report says 0.
                while (std::fgets(line, sizeof line, status))
                    if (std::sscanf(line, "VmRSS: %ld kB", &rssKb) == 1) break;
                std::fclose(status);
            }
            if (FILE* out = std::fopen(path.constData(), "w")) {
                // The cast widens the seconds before the multiplication: 12 s and 5 ns are written
                // as 12000000005.
                std::fprintf(out, "%lld %ld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec, rssKb);
                std::fclose(out);
            }
        },
        Qt::QueuedConnection);
}

// Content area: draws the backdrop and routes presses on the background to the window.
class ContentWidget : public QWidget {
public:
    // With tracking off, Qt sends move events while a button is held, so mouseMoveEvent need not
    // test the buttons.
    explicit ContentWidget(Window& w) : owner(w) { setMouseTracking(false); }
    Window& owner;
    // True from a press that Event_MouseDown took until its release; drag and up events are passed
    // on under this flag alone.
    bool dragging = false;
    bool moving = false;     // the window follows the pointer itself
    QPoint grabOffset;       // pointer position relative to the window's frame

protected:
    void paintEvent(QPaintEvent*) override {
        // Runs before the backdrop is read, so a picture set in Event_Paint is the one drawn
        // below. The picture keeps its own Width and Height from the top left corner and is not
        // stretched to the window.
        owner.handlePaint();
        if (auto& p = owner.Backdrop(); p && !p->IsNull()) {
            QPainter painter(this);
            painter.drawImage(QRect(0, 0, p->Width(), p->Height()), p->impl().image);
        }
        reportFirstPaint();
    }
    void mousePressEvent(QMouseEvent* e) override {
        bool take = false;
        Guard([&] { take = owner.Event_MouseDown(int(e->position().x()), int(e->position().y())); });
        // Records the handler's own answer, before a window move can set take below. A press that
        // moves the window therefore raises no drag or up event.
        dragging = take;
        if (!take && e->button() == Qt::LeftButton && owner.MovableByBackground()) {
            // The window manager moves the window; nothing else sees the press. Without one
            // (or one that cannot), the window follows the pointer until the button is released.
            QWindow* handle = window()->windowHandle();
            if (!(handle && handle->startSystemMove())) {
                moving = true;
                // With the pointer at (500, 300) and the frame at (420, 250) the offset is (80,
                // 50); moving the pointer to (510, 300) then puts the frame at (430, 250). Global
                // positions are used because local ones shift as the window moves.
                grabOffset = e->globalPosition().toPoint() - window()->pos();
            }
            take = true;
        }
        // An ignored press goes on to the parent widget, as Qt does with unhandled mouse events.
        e->setAccepted(take);
    }
    // Qt reports the second press of a double click as an event of its own; treated as a press, it
    // pairs with the release that follows.
    void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (moving) {
            window()->move(e->globalPosition().toPoint() - grabOffset);
            return;
        }
        if (dragging) Guard([&] { owner.Event_MouseDrag(int(e->position().x()), int(e->position().y())); });
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (moving) {
            moving = false;
            return;
        }
        if (!dragging) return;
        // Cleared before the handler runs, so a handler that opens a nested event loop does not
        // leave a drag in progress.
        dragging = false;
        Guard([&] { owner.Event_MouseUp(int(e->position().x()), int(e->position().y())); });
    }
};

// Menu shortcuts: the enable pass runs, then the first enabled item in menu order takes the key.
class ShortcutFilter : public QObject {
protected:
    // Installed on the application object, so it sees a key before the widget does; returning true
    // keeps the key from the widget. Open menus are let through to work their own keys.
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() != QEvent::KeyPress || IsDeliveringStandardEditKey()) return false;
        auto* widget = qobject_cast<QWidget*>(obj);
        if (!widget || qobject_cast<QMenu*>(widget)) return false;
        auto* ke = static_cast<QKeyEvent*>(ev);
        // Shift is left out of the mask, so typing a or Shift+A counts as text and passes on.
        // Ctrl+S qualifies by its modifier, F5 and Escape by the special test.
        const auto mods = ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const bool special = ke->key() == Qt::Key_Escape || (ke->key() >= Qt::Key_F1 && ke->key() <= Qt::Key_F24);
        if (!mods && !special) return false;
        Window* w = Window::fromWidget(widget->window());
        auto* app = Application::Instance();
        if (!w || !app || !w->MenuBar()) return false;
        bool handled = false;
        Guard([&] {
            app->RunEnablePass(w);
            if (MenuItem* item = MatchShortcut(*w->MenuBar(), *ke)) {
                // Holds the item through the dispatch, since a handler may replace the menu bar
                // that owns it.
                auto keep = item->shared_from_this();
                app->DispatchMenuItem(*item, w, &handled);
            }
        });
        return handled;
    }
};

} // namespace

// The Qt half of a window. A null owner means the framework half is going or gone, so the event
// handlers that use it check it first.
class WindowWidget : public QMainWindow {
public:
    explicit WindowWidget(Window* w) : owner(w) {
        // Closing merely hides the widget; handleClosed arranges the deletion.
        setAttribute(Qt::WA_DeleteOnClose, false);
        content = new ContentWidget(*w);
        setCentralWidget(content);
    }
    ~WindowWidget() override {
        // Reached by deleteLater, or when a parent widget deletes its attached sheet. The owner is
        // cleared and widgetGone called first, so the Window destructor finds no widget to delete
        // a second time.
        if (owner) {
            Window* w = owner;
            owner = nullptr;
            w->widgetGone();
            delete w;
        }
    }
    Window* owner;
    ContentWidget* content;
    // Points at a loop on the stack of ShowModal or ShowModalWithin. QPointer turns null when that
    // loop is destroyed, so a later hide has nothing to quit.
    QPointer<QEventLoop> modalLoop;
    MenuBarView* menuView = nullptr;
    QSize lastContent;

protected:
    void closeEvent(QCloseEvent* e) override {
        if (!owner) return;
        bool mayClose = true;
        Guard([&] { mayClose = owner->handleCloseRequest(); });
        if (!mayClose) {
            e->ignore();
            return;
        }
        e->accept();
        Guard([&] { owner->handleClosed(); });
    }
    void hideEvent(QHideEvent* e) override {
        QMainWindow::hideEvent(e);
        // Closing hides the widget too, so this one place ends a modal call for both a close and a
        // hide.
        if (modalLoop) modalLoop->quit();
    }
    void changeEvent(QEvent* e) override {
        QMainWindow::changeEvent(e);
        if (!owner || e->type() != QEvent::ActivationChange) return;
        if (isActiveWindow()) {
            if (auto* app = Application::Instance()) app->windowActivated(owner);
            Guard([&] { owner->Event_Activate(); });
        } else {
            Guard([&] { owner->Event_Deactivate(); });
        }
    }
    void resizeEvent(QResizeEvent* e) override {
        QMainWindow::resizeEvent(e);
        if (!owner) return;
        QSize now = content->size();
        // The first resize has no earlier size and just records one. After that, going from 640 by
        // 480 to 700 by 460 reports 60 and -20.
        if (lastContent.isValid()) {
            int dw = now.width() - lastContent.width(), dh = now.height() - lastContent.height();
            if (dw || dh) Guard([&] { owner->handleResized(dw, dh); });
        }
        lastContent = now;
    }
    void dragEnterEvent(QDragEnterEvent* e) override {
        if (e->mimeData()->hasUrls()) e->acceptProposedAction();
    }
    void dropEvent(QDropEvent* e) override {
        std::vector<std::string> files;
        // Dragging in accepts any URL, but only local files are delivered; a drop of nothing but
        // web links is left unaccepted.
        for (const QUrl& u : e->mimeData()->urls())
            if (u.isLocalFile()) files.push_back(u.toLocalFile().toStdString());
        if (files.empty() || !owner) return;
        e->acceptProposedAction();
        // The action is passed as Qt's own DropAction number, 1 for a copy.
        Guard([&] { owner->Event_DropObject(files, int(e->dropAction())); });
    }
};

// closing is set when the close events begin or the destructor starts, closed once Event_Close has
// returned. Between the two the window still counts as visible, yet isClosing is already true.
struct Window::Impl {
    bool painting = false;
    WindowWidget* widget = nullptr;
    std::string title;
    bool closing = false;
    bool closed = false;
    int minW = 0, minH = 0;
    bool movable = false;
    bool fixedSize = false;
    bool handleMade = false;
    bool placed = false;     // given a place, by its code or by its first showing
    NativeHandle handle;
};

namespace {
Window::HandleFactory& handleFactory() {
    static Window::HandleFactory f;
    return f;
}
void forgetImplicit(const Window* w) {
    // Entries are set to null, not erased, and the whole map is scanned because a window may stand
    // under more than one key.
    for (auto& [k, v] : implicitRegistry())
        if (v == w) v = nullptr;
}
} // namespace

Window::Window() : impl_(std::make_unique<Impl>()) {
    // Qt needs its application object before any widget is made, and the filter below is installed
    // on qApp, so this comes first.
    InitRuntime();
    // The static makes one filter for the whole process, created with the first window and shared
    // by later ones.
    static ShortcutFilter* filter = [] {
        auto* f = new ShortcutFilter;
        qApp->installEventFilter(f);
        return f;
    }();
    (void)filter;
    KeyTracker::Install();
    FocusHome::Install();
    impl_->widget = new WindowWidget(this);
    impl_->widget->resize(640, 480);
    if (auto* app = Application::Instance()) app->windowCreated(this);
}

Window::~Window() {
    // No control event reaches a window that is going away.
    impl_->closing = true;
    // A window that was closed has already been reported from handleClosed, so windowDestroyed
    // must bear a second call for the same window.
    if (auto* app = Application::Instance()) app->windowDestroyed(this);
    forgetImplicit(this);
    // The controls are released while the content widget still stands. That also holds when the
    // widget's destructor led here, as Qt deletes child widgets after that destructor's body.
    controls_.clear();
    if (impl_->widget) {
        WindowWidget* w = impl_->widget;
        impl_->widget = nullptr;
        // Cleared so that the widget's destructor does not delete this Window again.
        w->owner = nullptr;
        delete w;
    }
}

void Window::widgetGone() { impl_->widget = nullptr; }

// Expects the top-level widget; for a control or the content area the cast fails and the result is
// nullptr, so callers pass the result of window().
Window* Window::fromWidget(QWidget* w) {
    auto* ww = dynamic_cast<WindowWidget*>(w);
    return ww ? ww->owner : nullptr;
}

void Window::Construct() {
    if (constructed_) return;
    // Set before the steps, so a nested call made by one of them returns at once.
    constructed_ = true;
    // The order matters: Layout sets the type, buttons and size that ApplyFrameProperties reads,
    // and the controls must exist and have had their own open events before Event_Open uses them.
    Layout();
    ApplyFrameProperties();
    CreateControls();
    AddMenuHandlers();
    for (auto& c : controls_) c->RaiseOpen();
    Event_Open();
    if (ShownWhenMade) Show();
}

QWidget* Window::widget() const { return impl_->widget; }
QWidget* Window::contentWidget() const { return impl_->widget ? impl_->widget->content : nullptr; }

std::string Window::Title() const { return impl_->title; }
void Window::SetTitle(const std::string& t) {
    impl_->title = t;
    if (impl_->widget) impl_->widget->setWindowTitle(QString::fromStdString(t));
}

// Everything above and below the content: the menu bar and the toolbars. A window's
// Height is its content's, as the layouts give it.
static int chromeHeight(QMainWindow* w) {
    // Size hints are used because real heights are not settled before the first showing. For the
    // same reason the loop tests isHidden, which is false for a toolbar whose window is merely not
    // shown yet. With a menu bar of 22 and a top toolbar of 40 the result is 62, so SetHeight(400)
    // makes the widget 462 high and Height returns 400.
    int h = w->menuWidget() ? w->menuWidget()->sizeHint().height() : 0;
    for (QToolBar* tb : w->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        const Qt::ToolBarArea area = w->toolBarArea(tb);
        if (!tb->isHidden() && (area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea))
            h += tb->sizeHint().height();
    }
    return h;
}

int Window::Left() const { return impl_->widget ? impl_->widget->geometry().x() : 0; }
int Window::Top() const { return impl_->widget ? impl_->widget->geometry().y() : 0; }
int Window::Width() const { return impl_->widget ? impl_->widget->width() : 0; }
int Window::Height() const {
    if (!impl_->widget) return 0;
    return impl_->widget->height() - chromeHeight(impl_->widget);
}
// Left and Top are the content's position; move() places the frame, so move by the difference.
void Window::SetLeft(int v) {
    impl_->placed = true;
    // With the frame at 100 and the content at 104, SetLeft(300) adds 196: the frame goes to 296
    // and the content to 300.
    if (QWidget* w = impl_->widget) w->move(w->pos() + QPoint(v - w->geometry().x(), 0));
}
void Window::SetTop(int v) {
    impl_->placed = true;
    if (QWidget* w = impl_->widget) w->move(w->pos() + QPoint(0, v - w->geometry().y()));
}
void Window::SetWidth(int v) {
    if (!impl_->widget) return;
    impl_->widget->resize(v, impl_->widget->height());
    // A window told its own width lays itself out again.
    impl_->widget->content->updateGeometry();
}
void Window::SetHeight(int v) {
    if (!impl_->widget) return;
    impl_->widget->resize(impl_->widget->width(), v + chromeHeight(impl_->widget));
}
void Window::SetMinimumSize(int w, int h) {
    impl_->minW = w;
    impl_->minH = h;
    // The limit is put on the content, so the menu bar and toolbars come on top of it.
    if (impl_->widget) impl_->widget->content->setMinimumSize(w, h);
}
void Window::SetMaximumSize(int w, int h) {
    if (impl_->widget) impl_->widget->content->setMaximumSize(std::min(w, QWIDGETSIZE_MAX), std::min(h, QWIDGETSIZE_MAX));
}
int Window::MinimumWidth() const { return impl_->minW; }
int Window::MinimumHeight() const { return impl_->minH; }

bool Window::Visible() const { return impl_->widget && impl_->widget->isVisible() && !impl_->closed; }
bool Window::FullScreen() const { return impl_->widget && impl_->widget->isFullScreen(); }
void Window::SetFullScreen(bool v) {
    if (!impl_->widget) return;
    if (v) impl_->widget->showFullScreen();
    else impl_->widget->showNormal();
}
bool Window::IsMinimized() const { return impl_->widget && impl_->widget->isMinimized(); }

void Window::ApplyFrameProperties() {
    QWidget* w = impl_->widget;
    if (!w) return;
    Qt::WindowFlags kind;
    if (w->parentWidget()) {
        kind = w->windowType();   // attached as a sheet: stays so
    } else {
        switch (Type) {
        case 0: kind = Qt::Window; break;
        case 3:
        case 7: kind = Qt::Tool; break;   // floating panels
        default: kind = Qt::Dialog; break;
        }
    }
    // CustomizeWindowHint switches off Qt's default title-bar set, so just the parts named here
    // appear.
    Qt::WindowFlags f = kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (HasCloseButton) f |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    if (HasMinimizeButton) f |= Qt::WindowMinimizeButtonHint;
    if (HasMaximizeButton && Resizeable) f |= Qt::WindowMaximizeButtonHint;
    // setWindowFlags hides a visible window, so it is skipped when nothing changed, and the window
    // is shown again afterwards.
    if (w->windowFlags() != f) {
        const bool shown = w->isVisible();
        w->setWindowFlags(f);
        if (shown) w->show();
    }
    if (!Resizeable) {
        // Pins the size the window has now, so the wanted size must be set before this call.
        // fixedSize remembers the pin, and the branch below lifts limits this method set itself.
        w->setFixedSize(w->size());
        impl_->fixedSize = true;
    } else if (impl_->fixedSize) {
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        impl_->fixedSize = false;
    }
}

void Window::SetMovableByBackground(bool v) { impl_->movable = v; }
bool Window::MovableByBackground() const { return impl_->movable; }

void Window::SetHandleFactory(HandleFactory factory) { handleFactory() = std::move(factory); }

objc::id Window::Handle() const {
    if (!impl_->handleMade && handleFactory()) {
        // Marked before the factory runs, so a factory that asks for the handle again gets nil
        // instead of recursing. While no factory is installed the mark stays clear and a later
        // call tries again.
        impl_->handleMade = true;
        impl_->handle = handleFactory()(const_cast<Window&>(*this));
    }
    return impl_->handle.object;
}

namespace {
// The offscreen platform used by the tests cannot raise windows.
bool canRaise() { return QGuiApplication::platformName() != "offscreen"; }
}

// Dialogs and panels that nothing placed appear on the front document window, and a
// sheet on its parent every time, instead of where the screen begins.
void Window::placeForShowing(Window* sheetParent) {
    QWidget* w = impl_->widget;
    // Document windows are left to the window system, and a window already on screen is not moved.
    if (!w || w->isVisible() || Type == 0) return;
    if (sheetParent && sheetParent->widget()) {
        impl_->placed = true;
        CentreOn(w, sheetParent->widget());
        return;
    }
    if (impl_->placed) return;
    impl_->placed = true;
    CentreOn(w, PlacementAnchor());
}

void Window::Show() {
    if (!impl_->widget) return;
    placeForShowing(nullptr);
    impl_->widget->show();
    if (canRaise()) impl_->widget->raise();
    impl_->widget->activateWindow();
}

void Window::ShowModal() {
    if (!impl_->widget) return;
    // Set before showing, because Qt does not apply a new modality to a window that is already
    // visible.
    impl_->widget->setWindowModality(Qt::ApplicationModal);
    Show();
    QEventLoop loop;
    impl_->widget->modalLoop = &loop;
    // A handler may have hidden the window during Show. The hide then came before the loop was
    // registered, and nothing would be left to end exec.
    if (impl_->widget->isVisible()) loop.exec();
}

void Window::ShowModalWithin(Window* parent) {
    if (!impl_->widget) return;
    if (parent && parent->widget()) {
        // Makes the widget a child of the parent's widget, which then owns it in Qt's terms. Qt
        // hides a widget on setParent, so placing and showing follow.
        impl_->widget->setParent(parent->widget(), Qt::Sheet | Qt::Dialog);
        impl_->widget->setWindowModality(Qt::WindowModal);
        // Also marks the window as placed, so the placing step inside Show does not move it off
        // the parent.
        placeForShowing(parent);
    } else {
        impl_->widget->setWindowModality(Qt::ApplicationModal);
    }
    Show();
    QEventLoop loop;
    impl_->widget->modalLoop = &loop;
    if (impl_->widget->isVisible()) loop.exec();
}

void Window::Hide() { if (impl_->widget) impl_->widget->hide(); }
void Window::Close() { if (impl_->widget) impl_->widget->close(); }
void Window::Minimize() { if (impl_->widget) impl_->widget->showMinimized(); }
void Window::Maximize() { if (impl_->widget) impl_->widget->showMaximized(); }
void Window::Restore() { if (impl_->widget) impl_->widget->showNormal(); }
void Window::Activate() {
    if (!impl_->widget) return;
    if (canRaise()) impl_->widget->raise();
    impl_->widget->activateWindow();
}
bool Window::IsActive() const { return impl_->widget && impl_->widget->isActiveWindow(); }

void Window::SetBackdrop(PicturePtr p) {
    backdrop_ = std::move(p);
    // The paint under way draws it; asking for another would paint without end.
    if (!impl_->painting) Invalidate();
}

void Window::handlePaint() {
    impl_->painting = true;
    Guard([&] { Event_Paint(); });
    impl_->painting = false;
}
void Window::Invalidate() { if (impl_->widget) impl_->widget->content->update(); }

void Window::SetMenuBar(MenuItemPtr bar) {
    menuBar_ = std::move(bar);
    if (!impl_->widget) return;
    if (!menuBar_) {
        impl_->widget->setMenuBar(nullptr);
        impl_->widget->menuView = nullptr;
        return;
    }
    auto* qbar = new QMenuBar(impl_->widget);
    // Keeps the bar inside the window, where chromeHeight can count it, instead of in a menu bar
    // shared by the desktop.
    qbar->setNativeMenuBar(false);
    impl_->widget->setMenuBar(qbar);
    impl_->widget->menuView = new MenuBarView(*this, qbar, menuBar_);
}

MenuBarView* Window::menuView() const { return impl_->widget ? impl_->widget->menuView : nullptr; }

void Window::RegisterControl(ControlPtr c) {
    // Null is dropped here, which lets the loops over controls_ use each entry without a test.
    if (c) controls_.push_back(std::move(c));
}

Control* Window::FindControl(const std::string& name) const {
    for (auto& c : controls_)
        if (c->Name() == name) return c.get();
    return nullptr;
}

Control* Window::FindControl(const std::string& name, int index) const {
    for (auto& c : controls_)
        if (c->Name() == name && c->Index() == index) return c.get();
    return nullptr;
}

Control* Window::FocusControl() const {
    QWidget* f = FocusHome::Application();
    if (!f) return nullptr;
    // The innermost control whose widget holds the focus.
    Control* best = nullptr;
    for (auto& c : controls_) {
        auto* w = static_cast<QWidget*>(c->NativeWidget());
        if (w && (w == f || w->isAncestorOf(f))) {
            // For a field inside a group box both contain the focus. Whichever was registered
            // first, the field wins: it replaces the box as its descendant, and the box cannot
            // replace it.
            if (!best || static_cast<QWidget*>(best->NativeWidget())->isAncestorOf(w)) best = c.get();
        }
    }
    return best;
}

void Window::SetFocusOrder(const std::vector<Control*>& order) {
    QWidget* previous = nullptr;
    for (Control* c : order) {
        auto* w = c ? static_cast<QWidget*>(c->FocusWidget()) : nullptr;
        // A skipped entry does not break the chain: A, null, B still links A to B.
        if (!w) continue;
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

bool Window::IsEventImplemented(const std::string& name) const {
    for (auto& n : ImplementedEvents())
        if (n == name) return true;
    return false;
}

void Window::AcceptFileDrop(bool accept) { if (impl_->widget) impl_->widget->setAcceptDrops(accept); }

bool Window::isClosing() const { return impl_->closing || impl_->closed; }

bool Window::handleCloseRequest() {
    if (impl_->closed) return true;
    if (impl_->closing) return true;
    // During the application's quit the windows have already been asked.
    if (auto* app = Application::Instance(); app && app->IsQuitting()) return true;
    // The event answers true to refuse, so the result is turned round.
    return !Event_CancelClose();
}

void Window::handleClosed() {
    if (impl_->closed || impl_->closing) return;
    // Set before Event_Close, so a Close called from that handler neither asks again nor raises
    // the event twice.
    impl_->closing = true;
    Event_Close();
    impl_->closed = true;
    // A closed window is no longer its class's implicit instance, even before it is deleted.
    forgetImplicit(this);
    if (auto* app = Application::Instance()) app->windowDestroyed(this);
    if (impl_->widget) {
        impl_->widget->hide();
        // Deferred because this runs inside the widget's own closeEvent. When the widget goes, its
        // destructor deletes this Window as well.
        impl_->widget->deleteLater();
    }
}

void Window::handleResized(int dw, int dh) {
    for (auto& c : controls_)
        if (!c->Parent()) c->ParentResized(dw, dh);
    Event_Resized();
}

Window* FindImplicitWindow(const std::string& className) {
    auto& r = implicitRegistry();
    // Uses find, so asking for an unknown class adds no entry.
    auto it = r.find(className);
    return it == r.end() ? nullptr : it->second;
}

void SetImplicitWindow(const std::string& className, Window* w) { implicitRegistry()[className] = w; }

} // namespace fw
