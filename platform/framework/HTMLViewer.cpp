/*
 * Connects an HTML viewer control to a replaceable engine and supplies a QTextBrowser engine as
 * the default. Loads go from the viewer to its backend; the backend reports through a set of
 * callbacks, which the viewer forwards to its own public events with RaiseEvent. The constructor
 * installs the callbacks before it places the widget, and the destructor takes them away before it
 * deletes the widget.
 */
#include "platform/framework/HTMLViewer.h"

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include "platform/framework/EventRaise.h"

namespace fw {

namespace {

// A function-local static is built on first use, so a factory can be set even during static
// initialization.
HTMLViewer::BackendFactory& factory() {
    static HTMLViewer::BackendFactory f;
    return f;
}

// Without the web engine: local pages show, remote ones show their address.
class BrowserBackend : public HTMLViewerBackend {
public:
    BrowserBackend() {
        browser_ = new QTextBrowser;
        browser_->setOpenExternalLinks(false);
        browser_->setOpenLinks(true);
        QObject::connect(browser_, &QTextBrowser::sourceChanged, browser_, [this](const QUrl& u) {
            if (events().documentComplete) events().documentComplete(u.toString().toStdString());
        });
    }
    ~BrowserBackend() override {
        // A widget with a parent is left for that parent to delete. The QPointer is null if the
        // widget has already gone.
        if (browser_ && !browser_->parentWidget()) delete browser_;
    }
    void* Widget() override { return browser_.data(); }
    void LoadURL(const std::string& url) override {
        url_ = url;
        if (events().documentBegin) events().documentBegin(url);
        const QUrl u = QUrl::fromUserInput(QString::fromStdString(url));
        if (u.isLocalFile()) {
            browser_->setSource(u);
        } else {
            // Escaping keeps characters such as < and & in the address from being read as markup.
            // setHtml does not change the source, so completion is reported by hand below.
            browser_->setHtml(QStringLiteral("<p style='color:#666'>%1</p>").arg(u.toString().toHtmlEscaped()));
            if (events().documentComplete) events().documentComplete(url);
        }
    }
    void LoadPage(const std::string& html, const std::string& baseURL) override {
        url_ = baseURL;
        browser_->document()->setBaseUrl(QUrl(QString::fromStdString(baseURL)));
        browser_->setHtml(QString::fromStdString(html));
        if (events().documentComplete) events().documentComplete(baseURL);
    }
    std::string URL() const override { return url_; }

private:
    QPointer<QTextBrowser> browser_;
    std::string url_;
};

} // namespace

void HTMLViewer::SetBackendFactory(BackendFactory f) { factory() = std::move(f); }

HTMLViewer::HTMLViewer(Window* window) : Control(window) {
    // The factory receives a viewer still under construction, whose backend is not yet set. If it
    // returns null, the text browser steps in.
    if (factory()) backend_ = factory()(*this);
    if (!backend_) backend_ = std::make_unique<BrowserBackend>();
    HTMLViewerBackendEvents e;
    e.documentBegin = [this](const std::string& url) { RaiseEvent(*this, DocumentBegin, url); };
    e.documentComplete = [this](const std::string& url) { RaiseEvent(*this, DocumentComplete, url); };
    e.titleChanged = [this](const std::string& t) { RaiseEvent(*this, TitleChanged, t); };
    e.engineFailed = [this](const std::string& why) { RaiseEvent(*this, EngineFailed, why); };
    backend_->SetEvents(std::move(e));
    setWidget(backend_->Widget());
}

HTMLViewer::~HTMLViewer() {
    // The QPointer turns null if clearing the callbacks destroys the widget, and the delete then
    // does nothing. The backend goes last, so the widget never outlives it here.
    QPointer<QWidget> w = static_cast<QWidget*>(NativeWidget());
    backend_->SetEvents({});
    delete w.data();
    backend_.reset();
}

void HTMLViewer::LoadURL(const std::string& url) {
    // Recorded before the load starts, so a DocumentBegin handler already finds the address in the
    // list.
    requests_.push_back(url);
    backend_->LoadURL(url);
}

void HTMLViewer::LoadPage(const std::string& html, const std::string& baseURL) { backend_->LoadPage(html, baseURL); }

std::string HTMLViewer::URL() const { return backend_->URL(); }

} // namespace fw
