#pragma once
// Shows the shared menu model in one window's Qt menu bar and keeps it in step.
// Internal to the framework.
#include <QObject>
#include <QPointer>
#include <map>

#include "platform/framework/MenuItem.h"

class QAction;
class QMenu;
class QMenuBar;
class QKeyEvent;

namespace fw {

class Window;

class MenuBarView : public QObject {
public:
    MenuBarView(Window& window, QMenuBar* bar, MenuItemPtr model);
    ~MenuBarView() override;

    // Brings enabled and checked states of the shown actions up to date with the model.
    void syncStates();
    QAction* actionFor(const MenuItem* item) const;

private:
    void rebuildTop();
    void fillMenu(QMenu* menu, MenuItem& model);
    QAction* makeAction(QMenu* parentMenu, MenuItem& item);
    void updateAction(QAction* a, MenuItem& item);
    void onModelChanged(MenuItem& item, bool structure);
    void scheduleRebuild(MenuItem* menuItem);

    Window& window_;
    QPointer<QMenuBar> bar_;
    MenuItemPtr model_;
    int observer_ = 0;
    std::map<const MenuItem*, QPointer<QAction>> actions_;
    std::map<const MenuItem*, QPointer<QMenu>> menus_;
    std::map<MenuItem*, bool> pendingRebuild_;
    bool rebuildQueued_ = false;
};

// Key press matching against the menu model: the first enabled item in menu
// order whose shortcut fits the key takes it.
MenuItem* MatchShortcut(MenuItem& root, const QKeyEvent& event);

} // namespace fw
