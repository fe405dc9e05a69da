#pragma once
// An HTML viewer. It carries menu handlers of its own (the edit commands while it
// has the focus), registered with AddMenuHandler like a window's.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Control.h"
#include "platform/framework/HTMLViewerBackend.h"
#include "platform/framework/MenuItem.h"

namespace fw {

class HTMLViewer : public Control, public MenuHandlerHost {
public:
    using BackendFactory = std::function<std::unique_ptr<HTMLViewerBackend>(HTMLViewer& viewer)>;
    // Every viewer made from now on gets its engine from the factory; nullptr restores the default.
    static void SetBackendFactory(BackendFactory factory);

    explicit HTMLViewer(Window* window);
    ~HTMLViewer() override;

    HTMLViewerBackend& Backend() const { return *backend_; }

    void LoadURL(const std::string& url);
    void LoadPage(const std::string& html, const std::string& baseURL = "");
    std::string URL() const;
    // Every address asked for with LoadURL, in order.
    const std::vector<std::string>& LoadRequests() const { return requests_; }

    // Events.
    std::function<void(const std::string& url)> DocumentBegin;
    std::function<void(const std::string& url)> DocumentComplete;
    std::function<void(const std::string& title)> TitleChanged;
    // The engine behind the viewer stopped (its page process ended abnormally); the page is gone.
    std::function<void(const std::string& why)> EngineFailed;

private:
    std::unique_ptr<HTMLViewerBackend> backend_;
    std::vector<std::string> requests_;
};

} // namespace fw
