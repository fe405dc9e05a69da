#include "platform/webview/WebEngineViewer.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <unistd.h>

#include "platform/framework/HTMLViewer.h"
#include "platform/webview/WebEngine.h"

namespace webview {

WebEngineViewer::WebEngineViewer() : view_(new QWebEngineView) {
    QObject::connect(view_, &QWebEngineView::loadStarted, view_, [this] {
        if (events().documentBegin) events().documentBegin(URL());
    });
    // A failed load finishes too, on the engine's error page.
    QObject::connect(view_, &QWebEngineView::loadFinished, view_, [this](bool) {
        if (events().documentComplete) events().documentComplete(URL());
    });
    QObject::connect(view_, &QWebEngineView::titleChanged, view_, [this](const QString& title) {
        if (events().titleChanged) events().titleChanged(title.toStdString());
    });
    QObject::connect(view_->page(), &QWebEnginePage::renderProcessTerminated, view_,
                     [this](QWebEnginePage::RenderProcessTerminationStatus status, int code) {
                         if (status == QWebEnginePage::NormalTerminationStatus || !events().engineFailed) return;
                         events().engineFailed("ページを表示するプロセスが終了しました（終了コード " +
                                               std::to_string(code) + "）。");
                     });
}

WebEngineViewer::~WebEngineViewer() {
    // The viewer deletes the widget once it is placed; before that it is still ours.
    if (view_ && !view_->parentWidget()) delete view_.data();
}

void* WebEngineViewer::Widget() { return view_.data(); }

void WebEngineViewer::LoadURL(const std::string& url) {
    if (view_) view_->load(QUrl::fromUserInput(QString::fromStdString(url)));
}

void WebEngineViewer::LoadPage(const std::string& html, const std::string& baseURL) {
    if (view_) view_->setHtml(QString::fromStdString(html), QUrl(QString::fromStdString(baseURL)));
}

std::string WebEngineViewer::URL() const { return view_ ? view_->url().toString().toStdString() : std::string(); }

namespace {

// The engine's helper program; without it the engine ends the whole process at its start.
bool helperInstalled() {
    const QByteArray set = qgetenv("QTWEBENGINEPROCESS_PATH");
    const QString path = set.isEmpty() ? QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) +
                                             QStringLiteral("/QtWebEngineProcess")
                                       : QString::fromLocal8Bit(set);
    const QFileInfo helper(path);
    return helper.isFile() && helper.isExecutable();
}

} // namespace

std::string EngineProblem() {
    if (!helperInstalled())
        return "ウェブエンジンの補助プログラム QtWebEngineProcess が見つかりません（libqt6webenginecore6-bin をインストールしてください）。";
    return {};
}

bool UseWebEngine() {
    static const bool installed = [] {
        if (!EngineProblem().empty()) return false;
        // The engine's sandbox refuses to run as root and then ends the process: as root it runs without.
        if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        fw::HTMLViewer::SetBackendFactory(
            [](fw::HTMLViewer&) -> std::unique_ptr<fw::HTMLViewerBackend> { return std::make_unique<WebEngineViewer>(); });
        return true;
    }();
    return installed;
}

} // namespace webview
