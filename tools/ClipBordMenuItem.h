#pragma once
// An entry of the menu "コピー履歴": its caption is the entry's label, its tag the
// entry's whole text. Choosing it puts that text in place of the selection of the
// front window when that is a document window.
#include "platform/framework/MenuItem.h"

class ClipBordMenuItem : public fw::MenuItem {
public:
    using fw::MenuItem::MenuItem;

    bool HasOwnAction() const override { return true; }
    bool Action() override { return Event_Action(); }

    // Always true: the command counts as handled also when the front window is no document window.
    bool Event_Action();
};
