/*
 * Builds a window's Qt menus from the menu model and matches key presses against that same model.
 * The constructor registers an observer and fills the bar; afterwards a plain change updates one
 * action in place, while a structural one is queued for a zero timer. Two maps lead from model
 * items to their actions and menus, with guarded pointers that turn null when Qt deletes the
 * object. Opening a menu runs the application's enable pass and then copies the states; choosing
 * an entry hands the item to the application.
 */
#include "platform/framework/MenuBarView.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "platform/framework/Application.h"
#include "platform/framework/PictureImpl.h"
#include "platform/framework/Shortcut.h"
#include "platform/framework/Window.h"

namespace fw {

namespace {

QString caption(const MenuItem& item) {
    QString t = QString::fromStdString(item.Text());
    // Our captions carry no mnemonics: show "&" literally. A tab would start Qt's
    // shortcut column (a copied table row in the history hid the item's shortcut).
    t.replace("&", "&&");
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return t;
}

} // namespace

// The bar is the QObject parent and so deletes the view; the window is held by reference and must
// outlive it. The model must not be null. The observer hears only later changes, hence the first
// build here.
MenuBarView::MenuBarView(Window& window, QMenuBar* bar, MenuItemPtr model)
    : QObject(bar), window_(window), bar_(bar), model_(std::move(model)) {
    observer_ = model_->AddObserver([this](MenuItem& item, bool structure) { onModelChanged(item, structure); });
    rebuildTop();
}

MenuBarView::~MenuBarView() {
    // The model is shared and may live on; its observer captures this view and would be called
    // after the view is gone.
    if (model_) model_->RemoveObserver(observer_);
}

QAction* MenuBarView::actionFor(const MenuItem* item) const {
    auto it = actions_.find(item);
    return it == actions_.end() ? nullptr : it->second.data();
}

void MenuBarView::rebuildTop() {
    if (!bar_) return;
    // The old menus are the bar's children, not its actions': clear() would leave them.
    for (auto& [item, menu] : menus_)
        if (menu && menu->parent() == bar_) menu->deleteLater();
    bar_->clear();
    actions_.clear();
    menus_.clear();
    for (int i = 0; i < model_->Count(); ++i) {
        auto top = model_->Item(i);
        if (!top->Visible()) continue;
        auto* menu = new QMenu(caption(*top), bar_);
        menus_[top.get()] = menu;
        actions_[top.get()] = menu->menuAction();
        fillMenu(menu, *top);
        bar_->addMenu(menu);
    }
}

void MenuBarView::fillMenu(QMenu* menu, MenuItem& model) {
    // Submenus made for the old children go with them.
    for (QMenu* sub : menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) sub->deleteLater();
    menu->clear();
    // The enable pass runs before a menu opens.
    QObject::disconnect(menu, &QMenu::aboutToShow, nullptr, nullptr);
    // Refilling connects again, so without the disconnect above each refill would add one more
    // enable pass per opening. The pass goes first because syncStates copies the flags it leaves
    // behind.
    QObject::connect(menu, &QMenu::aboutToShow, this, [this] {
        Guard([this] {
            if (auto* app = Application::Instance()) app->RunEnablePass(&window_);
            syncStates();
        });
    });
    for (int i = 0; i < model.Count(); ++i) {
        auto child = model.Item(i);
        if (!child->Visible()) continue;
        if (child->IsSeparator()) {
            actions_[child.get()] = menu->addSeparator();
            continue;
        }
        makeAction(menu, *child);
    }
}

QAction* MenuBarView::makeAction(QMenu* parentMenu, MenuItem& item) {
    QAction* a = nullptr;
    if (item.Count() > 0) {
        auto* sub = new QMenu(caption(item), parentMenu);
        menus_[&item] = sub;
        fillMenu(sub, item);
        a = parentMenu->addMenu(sub);
    } else {
        a = parentMenu->addAction(caption(item));
        MenuItem* raw = &item;
        // The item may leave the model while its action still exists, as rebuilding is deferred.
        // The weak pointer detects that, and the lock keeps the item alive while its handler runs.
        std::weak_ptr<MenuItem> weak = item.weak_from_this();
        QObject::connect(a, &QAction::triggered, this, [this, weak, raw] {
            auto keep = weak.lock();
            if (!keep) return;
            Guard([&] {
                if (auto* app = Application::Instance()) app->DispatchMenuItem(*raw, &window_);
            });
            // Only handlers set check marks: undo Qt's own toggle.
            if (auto* act = actionFor(raw)) act->setChecked(raw->Checked());
        });
    }
    actions_[&item] = a;
    updateAction(a, item);
    return a;
}

void MenuBarView::updateAction(QAction* a, MenuItem& item) {
    if (!a) return;
    a->setText(caption(item));
    a->setEnabled(item.Enabled());
    // Once checked, an action stays checkable; Qt then toggles it on each click, which the
    // triggered handler in makeAction undoes.
    a->setCheckable(item.Checked() || a->isCheckable());
    a->setChecked(item.Checked());
    if (auto& pic = item.Icon(); pic && !pic->IsNull()) a->setIcon(QIcon(QPixmap::fromImage(pic->impl().image)));
    else a->setIcon(QIcon());
    if (auto s = ParseShortcut(item.Shortcut())) {
        a->setShortcut(QKeySequence(QString::fromStdString(ToQtSequenceText(*s))));
        // Shown only; the window matches keys itself so that the enable pass runs first.
        a->setShortcutContext(Qt::WidgetShortcut);
    } else {
        a->setShortcut(QKeySequence());
    }
}

void MenuBarView::syncStates() {
    for (auto& [item, act] : actions_) {
        if (!act || !item || item->IsSeparator()) continue;
        act->setEnabled(item->Enabled());
        if (item->Checked()) act->setCheckable(true);
        act->setChecked(item->Checked());
    }
}

void MenuBarView::onModelChanged(MenuItem& item, bool structure) {
    if (!structure) {
        if (item.IsSeparator()) return;
        updateAction(actionFor(&item), item);
        return;
    }
    scheduleRebuild(&item);
}

void MenuBarView::scheduleRebuild(MenuItem* menuItem) {
    // Keyed by item, so repeated changes to one item before the timer fires cost one rebuild.
    pendingRebuild_[menuItem] = true;
    if (rebuildQueued_) return;
    rebuildQueued_ = true;
    // Deferred, so a menu rebuilt while it is shown (or from its own action) is not torn down under Qt.
    QTimer::singleShot(0, this, [this] {
        // Reset before the rebuilding, so that a change made during it queues another round.
        rebuildQueued_ = false;
        auto pending = std::move(pendingRebuild_);
        pendingRebuild_.clear();
        bool top = false;
        for (auto& [m, _] : pending) {
            if (m == model_.get() || m->Parent() == model_.get()) { top = top || m == model_.get(); }
        }
        if (top) { rebuildTop(); return; }
        for (auto& [m, _] : pending) {
            auto it = menus_.find(m);
            if (it != menus_.end() && it->second) {
                fillMenu(it->second, *m);
            } else if (m->Count() > 0 || m->Parent()) {
                // An item that just got (or lost) children: rebuild its parent's menu.
                rebuildTop();
                return;
            }
        }
    });
}

namespace {

// US-layout pairs: the shifted character and its key.
char unshifted(char c) {
    // The two strings run in parallel: ">" is at index 19 here and "." at index 19 below. Letters,
    // digits and unshifted signs give 0.
    static const char* shifted = "~!@#$%^&*()_+{}|:\"<>?";
    static const char* base = "`1234567890-=[]\\;',./";
    for (int i = 0; shifted[i]; ++i)
        if (shifted[i] == c) return base[i];
    return 0;
}

// Gives the key the name that fits() compares with the shortcut's. Shift+Tab arrives as Backtab,
// and both delete keys count as one; F5 is offset 4 plus 1. Keys without a name here, such as the
// arrows, give an empty string, which fits nothing.
std::string keyName(const QKeyEvent& e) {
    const int k = e.key();
    if (k == Qt::Key_Escape) return "Escape";
    if (k == Qt::Key_Return || k == Qt::Key_Enter) return "Return";
    if (k == Qt::Key_Tab || k == Qt::Key_Backtab) return "Tab";
    if (k == Qt::Key_Backspace || k == Qt::Key_Delete) return "Delete";
    if (k == Qt::Key_Space) return "Space";
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return "F" + std::to_string(k - Qt::Key_F1 + 1);
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return std::string(1, char('A' + (k - Qt::Key_A)));
    if (k >= 0x20 && k < 0x7f) return std::string(1, char(k));
    return {};
}

bool fits(const ParsedShortcut& s, const QKeyEvent& e) {
    const auto m = e.modifiers();
    const bool ctrl = m & Qt::ControlModifier, alt = m & Qt::AltModifier, meta = m & Qt::MetaModifier,
               shift = m & Qt::ShiftModifier;
    // Cmd in a shortcut is Qt's Control modifier, option is Alt and control is Meta. All three
    // must agree exactly, so Control+Alt+S does not fit "Cmd+S".
    if (s.cmd != ctrl || s.option != alt || s.control != meta) return false;
    const std::string key = keyName(e);
    if (key.empty()) return false;
    if (key == s.key) {
        // A shifted character ("+", ">") fits with or without Shift held; otherwise Shift must agree.
        if (key.size() == 1 && unshifted(key[0])) return true;
        return shift == s.shift;
    }
    // "Cmd+Shift+." arrives as ">" with Shift on a US layout.
    if (key.size() == 1 && shift && s.shift) {
        char base = unshifted(key[0]);
        if (base && std::string(1, base) == s.key) return true;
    }
    return false;
}

// Hidden items are skipped with everything below them. A disabled item is passed over, so a later
// enabled one with the same shortcut can take the key, but a disabled parent does not shut out its
// children. A shortcut on an item with children is ignored. The pointer returned owns nothing.
MenuItem* matchIn(MenuItem& menu, const QKeyEvent& e) {
    for (int i = 0; i < menu.Count(); ++i) {
        auto c = menu.Item(i);
        if (!c->Visible()) continue;
        if (!c->Shortcut().empty() && c->Count() == 0 && c->Enabled()) {
            if (auto s = ParseShortcut(c->Shortcut()); s && fits(*s, e)) return c.get();
        }
        if (c->Count() > 0)
            if (auto* m = matchIn(*c, e)) return m;
    }
    return nullptr;
}

} // namespace

// Goes by the enabled flags as they stand, so an enable pass has to come before the call.
MenuItem* MatchShortcut(MenuItem& root, const QKeyEvent& event) { return matchIn(root, event); }

} // namespace fw
