/*
 * Shows toolbar buttons as actions of a QToolBar and turns their triggers into the toolbar's
 * events. Append makes a button's action and calls buttonChanged, which copies the button's state
 * to Qt; later changes to the button's look come back through the same method. Bar and actions are
 * held by QPointer, so the code tests them before use. Adding the bar or a button can change the
 * bar's height, and the window's content height is put back afterwards.
 */
#include "platform/framework/Toolbar.h"

#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

#include "platform/framework/ControlStyle.h"
#include "platform/framework/EventRaise.h"
#include "platform/framework/ToolbarButtonImpl.h"

namespace fw {

struct Toolbar::Impl {
    QPointer<QToolBar> bar;
};

Toolbar::Toolbar(Window* window) : Control(window), impl_(std::make_unique<Impl>()) {
    auto* bar = new QToolBar;
    bar->setObjectName("fw-toolbar");
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(32, 32));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    impl_->bar = bar;
    setWidget(bar);
    if (window)
        if (auto* main = qobject_cast<QMainWindow*>(window->widget())) {
            // The toolbar stands outside the content, which keeps its designed height.
            const int height = window->Height();
            main->addToolBar(Qt::TopToolBarArea, bar);
            // Shown or hidden before SetHeight, which counts only bars that are not hidden: with a
            // content height of 480 and this bar alone, 60 high, the window grows to 540.
            bar->setVisible(Visible());
            window->SetHeight(height);
        }
}

Toolbar::~Toolbar() {
    // Buttons are shared and can outlive the toolbar; without an owner their setters no longer
    // call it.
    for (auto& b : buttons_) b->owner_ = nullptr;
    delete impl_->bar;
}

namespace {

// The drop-down menu shows the entries of the button's menu item as they stand.
void fillMenu(QMenu* menu, Toolbar* toolbar, ToolbarButton* button) {
    // This also deletes the actions of the last fill, together with their connections.
    menu->clear();
    const MenuItemPtr& model = button->DropDownMenu();
    if (!model) return;
    for (int i = 0; i < model->Count(); ++i) {
        MenuItemPtr entry = model->Item(i);
        if (!entry || !entry->Visible()) continue;
        if (entry->IsSeparator()) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(IconOf(entry->Icon()), QString::fromStdString(entry->Text()));
        a->setCheckable(entry->Checked());
        a->setChecked(entry->Checked());
        a->setEnabled(entry->Enabled());
        a->setIconVisibleInMenu(true);
        // The action does not keep the entry alive; if the entry is gone by the time it is chosen,
        // no event is raised.
        std::weak_ptr<MenuItem> weak = entry;
        QObject::connect(a, &QAction::triggered, menu, [toolbar, button, weak] {
            if (auto item = weak.lock(); item && toolbar)
                RaiseEvent(*toolbar, toolbar->DropDownMenuAction, button, item.get());
        });
    }
}

} // namespace

void Toolbar::Append(ToolbarButtonPtr button) {
    if (!button || !impl_->bar) return;
    button->owner_ = this;
    ToolbarButton* b = button.get();
    const int height = window() ? window()->Height() : 0;
    // The destructor puts the height back on both ways out, the early return for a separator
    // included.
    struct KeepHeight {
        Window* w;
        int h;
        ~KeepHeight() {
            if (w) w->SetHeight(h);
        }
    } keep{window(), height};
    buttons_.push_back(std::move(button));
    if (b->Style() == ToolbarButton::kStyleSeparator) {
        b->impl().action = impl_->bar->addSeparator();
        return;
    }
    auto* action = impl_->bar->addAction(QString());
    b->impl().action = action;
    // The raw pointer holds because buttons_ keeps the button until the toolbar goes.
    QObject::connect(action, &QAction::triggered, action, [this, b] { RaiseEvent(*this, Action, b); });
    buttonChanged(*b);
}

ToolbarButton* Toolbar::Item(int i) const {
    return i >= 0 && i < int(buttons_.size()) ? buttons_[size_t(i)].get() : nullptr;
}

ToolbarButton* Toolbar::Find(const std::string& name) const {
    // With duplicate names the button appended first wins.
    for (auto& b : buttons_)
        if (b->Name() == name) return b.get();
    return nullptr;
}

void Toolbar::buttonChanged(ToolbarButton& b) {
    QAction* a = b.impl().action;
    if (!a || !impl_->bar) return;
    a->setText(QString::fromStdString(b.Caption()));
    a->setToolTip(QString::fromStdString(b.HelpTag().empty() ? b.Caption() : b.HelpTag()));
    a->setIcon(IconOf(b.Icon()));
    a->setEnabled(b.Enabled());
    // A separator's widget is no QToolButton, so its update ends here.
    auto* tb = qobject_cast<QToolButton*>(impl_->bar->widgetForAction(a));
    if (!tb) return;
    if (b.Style() != ToolbarButton::kStyleDropDown) {
        // Push buttons carry no menu, so no arrow.
        if (QMenu* old = tb->menu()) {
            tb->setMenu(nullptr);
            // Deleted later, since the style may be changed by a handler of this menu's own
            // entries.
            old->deleteLater();
        }
        tb->setPopupMode(QToolButton::DelayedPopup);
        return;
    }
    QMenu* menu = tb->menu();
    if (!menu) {
        menu = new QMenu(tb);
        ToolbarButton* button = &b;
        // The entries' check marks and captions are read again each time the menu opens.
        QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu, button] { fillMenu(menu, this, button); });
        tb->setMenu(menu);
    }
    tb->setPopupMode(QToolButton::MenuButtonPopup);
    fillMenu(menu, this, &b);
}

void* Toolbar::buttonWidget(const ToolbarButton& b) const {
    QAction* a = b.impl().action;
    return a && impl_->bar ? impl_->bar->widgetForAction(a) : nullptr;
}

} // namespace fw
