/*
 * Shows one of several page widgets under a centred tab bar. PanelWidget holds the bar and the
 * pages, and a tab and its page share one index. A change of the current tab runs showPage and
 * then raises Change. Child controls find their page through hostWidgetFor, and changes of size,
 * font or caption lay the parts out again.
 */
#include "platform/framework/TabPanel.h"

#include <QPainter>
#include <QPointer>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QWidget>
#include <vector>

#include "platform/framework/ControlStyle.h"
#include "platform/framework/EventRaise.h"
#include "platform/framework/Exceptions.h"

namespace fw {

namespace {

// The frame under the tabs; pages cover the whole panel, so that the layout's
// window coordinates of the controls on them hold; the tab bar stays on top.
class PanelWidget : public QWidget {
public:
    QTabBar* bar = nullptr;
    std::vector<QWidget*> pages;

    void layoutParts() {
        if (!bar) return;
        const QSize hint = bar->sizeHint();
        // A bar wider than the panel is cut to the panel's width. Otherwise it is centred: a bar
        // of 200 in a panel of 500 starts at 150.
        const int w = std::min(hint.width(), width());
        bar->setGeometry((width() - w) / 2, 0, w, hint.height());
        for (QWidget* p : pages) p->setGeometry(rect());
        // A new page is stacked above its older siblings and would cover the tabs without this.
        bar->raise();
    }

protected:
    void resizeEvent(QResizeEvent*) override { layoutParts(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QStyleOptionTabWidgetFrame opt;
        opt.initFrom(this);
        // The frame begins at half the bar's height, so its top edge runs behind the middle of the
        // tabs.
        const int top = bar ? bar->sizeHint().height() / 2 : 0;
        opt.rect = rect().adjusted(0, top, 0, 0);
        opt.shape = QTabBar::RoundedNorth;
        opt.tabBarSize = bar ? bar->sizeHint() : QSize();
        opt.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &opt, &p, this);
    }
};

} // namespace

struct TabPanel::Impl {
    // Becomes null when Qt deletes the widget first, for example along with its parent widget.
    QPointer<PanelWidget> w;
};

TabPanel::TabPanel(Window* window) : Control(window), impl_(std::make_unique<Impl>()) {
    auto* w = new PanelWidget;
    w->bar = new QTabBar(w);
    w->bar->setDrawBase(false);
    w->bar->setExpanding(false);
    w->bar->setFocusPolicy(Qt::TabFocus);
    // The page is switched before Change is raised, so a handler already finds the new page
    // visible.
    QObject::connect(w->bar, &QTabBar::currentChanged, w, [this](int page) {
        showPage(page);
        RaiseChangeEvent(*this, Change);
    });
    impl_->w = w;
    setWidget(w);
    fontChanged();
}

TabPanel::~TabPanel() { delete impl_->w; }

void* TabPanel::FocusWidget() const { return impl_->w ? impl_->w->bar : nullptr; }

void TabPanel::AppendPanel(const std::string& caption) {
    PanelWidget* w = impl_->w;
    if (!w) return;
    auto* page = new QWidget(w);
    page->setGeometry(w->rect());
    w->pages.push_back(page);
    {
        // QTabBar makes its first tab current as it is added and signals that; blocked here, so
        // that building the panel raises no Change.
        QSignalBlocker quiet(w->bar);
        w->bar->addTab(QString::fromStdString(caption));
    }
    // Done by hand because the signal was blocked; it also hides the new page when another one is
    // current.
    showPage(w->bar->currentIndex());
    w->layoutParts();
    // Controls that named this page before it existed move onto it.
    for (Control* c : ChildControls())
        if (c->PanelIndex() == int(w->pages.size()) - 1) c->rehost();
}

int TabPanel::PanelCount() const { return impl_->w ? int(impl_->w->pages.size()) : 0; }

// Once the widget is gone PanelCount is 0 and every index throws, so the callers use impl_->w
// afterwards without a test of their own.
void TabPanel::checkPage(int page) const {
    if (page < 0 || page >= PanelCount())
        throw OutOfBoundsException("Page " + std::to_string(page) + " is outside the tab panel's " +
                                   std::to_string(PanelCount()) + " pages");
}

std::string TabPanel::Caption(int page) const {
    checkPage(page);
    return impl_->w->bar->tabText(page).toStdString();
}

void TabPanel::SetCaption(int page, const std::string& caption) {
    checkPage(page);
    impl_->w->bar->setTabText(page, QString::fromStdString(caption));
    impl_->w->layoutParts();
}

int TabPanel::Value() const { return impl_->w ? impl_->w->bar->currentIndex() : -1; }

void TabPanel::SetValue(int page) {
    checkPage(page);
    // Choosing the page already shown emits no signal, so Change is not raised.
    impl_->w->bar->setCurrentIndex(page);
}

void TabPanel::showPage(int page) {
    if (!impl_->w) return;
    auto& pages = impl_->w->pages;
    for (size_t i = 0; i < pages.size(); ++i) pages[i]->setVisible(int(i) == page);
}

void* TabPanel::hostWidgetFor(const Control& child) const {
    PanelWidget* w = impl_->w;
    if (!w) return nullptr;
    const int page = child.PanelIndex();
    if (page >= 0 && page < int(w->pages.size())) return w->pages[size_t(page)];
    // The page does not exist yet, so the control stands on the panel itself until AppendPanel
    // rehosts it.
    return w;
}

void TabPanel::place() {
    Control::place();
    if (impl_ && impl_->w) impl_->w->layoutParts();
}

void TabPanel::fontChanged() {
    ApplyFont(impl_->w, *this);
    if (impl_->w) {
        // The font can change the size of the tabs, so the layout follows it.
        impl_->w->bar->setFont(impl_->w->font());
        impl_->w->layoutParts();
    }
}

} // namespace fw
