#include "platform/webview/WebEngineViewer.h"

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>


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

} // namespace webview

// The module's one entry: a new viewer backend, deleted by its owner.
extern "C" __attribute__((visibility("default"))) fw::HTMLViewerBackend* vm_webengine_make() {
    return new webview::WebEngineViewer();
}
