#pragma once
// A menu item that works as a native menu command: it sends its action along the
// responder chain and enables itself only when something in that chain takes it.
#include "platform/framework/MenuItem.h"
#include "platform/objc/Types.h"

class SubMenuItem : public fw::MenuItem {
public:
    using fw::MenuItem::MenuItem;

    // The native action chosen by the item's name, compared without regard to case:
    // "EditFind" performFindPanelAction:, "FilePrint" print:, "FilePageSetup" runPageLayout:.
    objc::SEL ActionSelector();
    // Sends the action with tag 1 and the native item as sender; true when a responder took it.
    bool Event_Action();
    // Points the native item at the responder chain and enables the item by its target's validation.
    void Event_EnableMenu();

    bool HasOwnAction() const override { return true; }
    bool Action() override { return Event_Action(); }
    void EnableMenu() override { Event_EnableMenu(); }
};
