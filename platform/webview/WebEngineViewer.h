#pragma once
// The web engine's side of an HTML viewer: a QWebEngineView that reports its loads.
// The engine shows its own error page when an address cannot be reached.
#include <QPointer>
#include <string>

#include "platform/framework/HTMLViewerBackend.h"

class QWebEngineView;

namespace webview {

class WebEngineViewer : public fw::HTMLViewerBackend {
public:
    WebEngineViewer();
    ~WebEngineViewer() override;

    void* Widget() override;
    void LoadURL(const std::string& url) override;
    void LoadPage(const std::string& html, const std::string& baseURL) override;
    std::string URL() const override;

    QWebEngineView* view() const { return view_; }

private:
    QPointer<QWebEngineView> view_;
};

} // namespace webview
