#include "platform/framework/Application.h"
#include "platform/framework/FontSubstitutes.h"
#include "platform/framework/Picture.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <iostream>

#include "platform/framework/Control.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/FocusHome.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/Services.h"
#include "platform/framework/Window.h"

namespace fw {

namespace {

Application* gInstance = nullptr;

bool gDeliveringEditKey = false;

// The five standard edit commands work on the focused text control without a handler.
// A control without the slot (a text view drawn on a graphics view) gets the command's key.
bool runStandardEditCommand(const std::string& name) {
    struct Row { const char* item; const char* slot; QKeySequence::StandardKey key; };
    static const Row table[] = {
        {"EditCut", "cut", QKeySequence::Cut},       {"EditCopy", "copy", QKeySequence::Copy},
        {"EditPaste", "paste", QKeySequence::Paste}, {"EditClear", "clear", QKeySequence::Delete},
        {"EditSelectAll", "selectAll", QKeySequence::SelectAll}};
    for (const Row& row : table) {
        if (name != row.item) continue;
        QWidget* focus = FocusHome::Application();
        if (!focus) return false;
        // A key sent below that comes back as this command again is not sent twice.
        if (gDeliveringEditKey) return false;
        // A menu bar that took the keyboard gives it back to the control the command is for.
        if (focus != QApplication::focusWidget()) focus->setFocus(Qt::OtherFocusReason);
        // Clear deletes the selection, not the whole text; every other command uses the slot when
        // the control has one (asked first: invoking a missing one only logs a warning).
        const QByteArray signature = QByteArray(row.slot) + "()";
        if (name != "EditClear" && focus->metaObject()->indexOfMethod(signature) >= 0 &&
            QMetaObject::invokeMethod(focus, row.slot))
            return true;
        if (name == "EditClear") {
            // Without a selection there is nothing to clear: the key alone would delete the next character.
            QInputMethodQueryEvent query(Qt::ImCurrentSelection);
            QApplication::sendEvent(focus, &query);
            if (query.value(Qt::ImCurrentSelection).toString().isEmpty()) return true;
        }
        const QList<QKeySequence> keys = QKeySequence::keyBindings(row.key);
        if (keys.isEmpty()) return false;
        const QKeyCombination combo = keys.first()[0];
        gDeliveringEditKey = true;
        QKeyEvent press(QEvent::KeyPress, combo.key(), combo.keyboardModifiers());
        QKeyEvent release(QEvent::KeyRelease, combo.key(), combo.keyboardModifiers());
        QApplication::sendEvent(focus, &press);
        QApplication::sendEvent(focus, &release);
        gDeliveringEditKey = false;
        return true;
    }
    return false;
}

} // namespace

bool IsDeliveringStandardEditKey() { return gDeliveringEditKey; }

Application::Application() = default;

Application::~Application() {
    if (gInstance == this) gInstance = nullptr;
}

Application* Application::Instance() { return gInstance; }

void Application::Register() { gInstance = this; }

int Application::Run() {
    InitRuntime();
    QTimer::singleShot(0, [this] { Guard([this] { Event_Open(); }); });
    return QApplication::exec();
}

void Application::Quit() {
    if (quitting_ || closed_) return;
    quitting_ = true;
    bool vetoed = false;
    Guard([&] { vetoed = Event_CancelClose(); });
    if (!vetoed) {
        for (Window* w : Windows()) {
            bool keep = false;
            Guard([&] { keep = w->Event_CancelClose(); });
            if (keep) { vetoed = true; break; }
        }
    }
    if (vetoed) {
        quitting_ = false;
        return;
    }
    // The windows' close events come before the application's.
    for (Window* w : Windows()) Guard([&] { w->handleClosed(); });
    closed_ = true;
    Guard([this] { Event_Close(); });
    quitting_ = false;
    QTimer::singleShot(0, [] { QApplication::exit(0); });
}

std::vector<Window*> Application::Windows() const {
    std::vector<Window*> open;
    for (Window* w : windows_)
        if (!w->isClosing()) open.push_back(w);
    return open;
}

Window* Application::WindowAt(int i) const {
    auto open = Windows();
    if (i < 0 || i >= int(open.size())) return nullptr;
    return open[size_t(i)];
}

Window* Application::FrontWindowOfType(int type) const {
    for (Window* w : Windows())
        if (w->Visible() && w->Type == type) return w;
    return nullptr;
}

Window* Application::FrontWindow() const {
    for (Window* w : Windows())
        if (w->Visible()) return w;
    return nullptr;
}

void Application::windowCreated(Window* w) { windows_.insert(windows_.begin(), w); }

void Application::windowDestroyed(Window* w) { std::erase(windows_, w); }

void Application::windowActivated(Window* w) {
    auto it = std::find(windows_.begin(), windows_.end(), w);
    if (it == windows_.end() || it == windows_.begin()) return;
    windows_.erase(it);
    windows_.insert(windows_.begin(), w);
}

void Application::RunEnablePass(Window* window) {
    if (!MenuBar) return;
    Window* front = FrontWindowOfType(0);
    MenuBar->ForEach([&](MenuItem& it) {
        if (&it == MenuBar.get()) return;
        if (it.AutoEnable()) {
            it.SetEnabled(true);
        } else {
            bool withDoc = front && std::find(EnabledWithDocumentWindow.begin(), EnabledWithDocumentWindow.end(),
                                              it.Name()) != EnabledWithDocumentWindow.end();
            it.SetEnabled(withDoc);
        }
        it.EnableMenu();
    });
    if (window) {
        if (Control* focus = window->FocusControl()) focus->RaiseEnableMenuItems();
        window->Event_EnableMenuItems();
    }
    Event_EnableMenuItems();
}

bool Application::DispatchMenuItem(MenuItem& item, Window* window, bool* handledOut) {
    bool handled = true;
    bool result = false;
    if (item.HasOwnAction()) {
        // The window's handler of that name prepares the window (which find interface, say);
        // the item's own action then answers.
        if (window) {
            bool prepared = false;
            window->RunMenuHandler(item, &prepared);
        }
        result = item.Action();
    } else {
        // A handler that exists answers, whatever its result: nothing is dispatched twice.
        handled = false;
        // A focused control with handlers of its own (the HTML viewer's edit commands) comes first.
        if (window)
            if (auto* host = dynamic_cast<MenuHandlerHost*>(window->FocusControl())) result = host->RunMenuHandler(item, &handled);
        if (window && !handled) result = window->RunMenuHandler(item, &handled);
        if (!handled) result = RunMenuHandler(item, &handled);
        if (!handled) handled = result = runStandardEditCommand(item.Name());
    }
    if (handledOut) *handledOut = handled;
    return result;
}

void Application::HandleException(std::exception_ptr e) {
    // The user reads what went wrong; the exception's kind goes to the log only.
    std::string message, kind;
    try {
        std::rethrow_exception(e);
    } catch (const RuntimeException& ex) {
        kind = ex.kind();
        message = std::string("予期しないエラーが発生しました。\n") + ex.what();
    } catch (const std::exception& ex) {
        message = std::string("予期しないエラーが発生しました。\n") + ex.what();
    } catch (...) {
        message = "予期しないエラーが発生しました。";
    }
    std::cerr << "velmarine: " << (kind.empty() ? "" : kind + ": ") << message << std::endl;
    if (auto& report = services().exceptionReporter) {
        report(message);
        return;
    }
    MsgBox(message);
}

void Guard(const std::function<void()>& f) {
    try {
        f();
    } catch (...) {
        if (auto* app = Application::Instance()) {
            app->HandleException(std::current_exception());
        } else {
            try {
                throw;
            } catch (const std::exception& ex) {
                std::cerr << "velmarine: " << ex.what() << std::endl;
            } catch (...) {
                std::cerr << "velmarine: unknown error" << std::endl;
            }
        }
    }
}

void EnableHighResolution() {
    // Qt 6 scales for high-DPI screens by default; keep fractional factors exact.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

void InitRuntime() {
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "velmarine";
    static char* argv[] = {name, nullptr};
    // No shared OpenGL context: making one at start loads the GL driver (on a plain X
    // server a whole software renderer) before the first window. The web engine, loaded
    // only with the first HTML viewer, draws without sharing.
    new QApplication(argc, argv);
    QApplication::setApplicationName("Velmarine");
    QApplication::setQuitOnLastWindowClosed(false);
    // while the fonts are read and the first window is built
    Picture::PrefetchResources();
    InstallFontSubstitutes();
    LoadQtTranslations();
}

bool LoadQtTranslations() {
    // The program speaks Japanese whatever the locale, and so do Qt's own dialogs.
    static bool loaded = [] {
        auto* translator = new QTranslator(qApp);
        if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qt"), QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete translator;
            return false;
        }
        QCoreApplication::installTranslator(translator);
        return true;
    }();
    return loaded;
}

} // namespace fw
