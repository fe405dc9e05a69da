// Loads the web engine's module from the bundle the first time a viewer wants it.
#include "platform/webview/WebEngine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QOpenGLContext>

#include <climits>
#include <dlfcn.h>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/framework/HTMLViewer.h"
#include "platform/framework/Services.h"

// Qt's own setter of the context every OpenGL context shares with (exported, not in a public header).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace webview {

namespace {

// <bundle>/lib/libvm_webengine.so beside the program's own <bundle>/bin.
std::string modulePath() {
    if (const std::string& module = fw::services().webEngineModule; !module.empty()) return module;
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    std::string exe(buf, size_t(n));
    const size_t bin = exe.rfind("/bin/");
    if (bin == std::string::npos) return {};
    return exe.substr(0, bin) + "/lib/libvm_webengine.so";
}

// The engine draws with OpenGL contexts shared with one global context. The program
// does not make it at start (that loads the GL driver before the first window), so it
// is made here, before the engine is loaded.
void makeShareContext() {
    if (QOpenGLContext::globalShareContext()) return;
    auto* context = new QOpenGLContext(qApp);
    context->create();
    qt_gl_set_global_share_context(context);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// The engine's helper program; without it the engine ends the whole process at its start.
bool helperInstalled() {
    const QByteArray set = qgetenv("QTWEBENGINEPROCESS_PATH");
    const QString path = set.isEmpty() ? QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) +
                                             QStringLiteral("/QtWebEngineProcess")
                                       : QString::fromLocal8Bit(set);
    const QFileInfo helper(path);
    return helper.isFile() && helper.isExecutable();
}

std::string& loadProblem() {
    static std::string problem;
    return problem;
}

} // namespace

std::string EngineProblem() {
    if (!helperInstalled())
        return "ウェブエンジンの補助プログラム QtWebEngineProcess が見つかりません（libqt6webenginecore6-bin をインストールしてください）。";
    const std::string path = modulePath();
    if (path.empty() || ::access(path.c_str(), R_OK) != 0)
        return "ウェブエンジンのモジュール（" + (path.empty() ? std::string("libvm_webengine.so") : path) + "）が見つかりません。";
    return loadProblem();
}

bool UseWebEngine() {
    static const bool installed = [] {
        if (!EngineProblem().empty()) return false;
        // The engine's sandbox refuses to run as root and then ends the process: as root it runs without.
        if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        makeShareContext();
        void* module = ::dlopen(modulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {   // the framework's own viewer stays
            const char* why = ::dlerror();
            loadProblem() = "ウェブエンジンを読み込めません: " + std::string(why ? why : "");
            return false;
        }
        using Make = fw::HTMLViewerBackend* (*)();
        auto make = reinterpret_cast<Make>(::dlsym(module, "vm_webengine_make"));
        if (!make) {
            loadProblem() = "ウェブエンジンのモジュールが壊れています。";
            return false;
        }
        fw::HTMLViewer::SetBackendFactory(
            [make](fw::HTMLViewer&) -> std::unique_ptr<fw::HTMLViewerBackend> { return std::unique_ptr<fw::HTMLViewerBackend>(make()); });
        return true;
    }();
    return installed;
}

} // namespace webview
