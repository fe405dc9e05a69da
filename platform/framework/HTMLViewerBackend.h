#pragma once
// What an HTML viewer needs of the engine behind it. The framework's own is a
// plain Qt text browser (local pages only); the web engine's is installed by its
// layer through HTMLViewer::SetBackendFactory.
#include <functional>
#include <string>

namespace fw {

struct HTMLViewerBackendEvents {
    std::function<void(const std::string& url)> documentBegin;
    std::function<void(const std::string& url)> documentComplete;
    std::function<void(const std::string& title)> titleChanged;
    std::function<void(const std::string& why)> engineFailed;
};

class HTMLViewerBackend {
public:
    virtual ~HTMLViewerBackend() = default;
    void SetEvents(HTMLViewerBackendEvents e) { events_ = std::move(e); }

    // The widget (a QWidget*) that the viewer places in its frame; the viewer owns it from then on.
    virtual void* Widget() = 0;
    virtual void LoadURL(const std::string& url) = 0;
    virtual void LoadPage(const std::string& html, const std::string& baseURL) = 0;
    virtual std::string URL() const = 0;

protected:
    const HTMLViewerBackendEvents& events() const { return events_; }

private:
    HTMLViewerBackendEvents events_;
};

} // namespace fw
