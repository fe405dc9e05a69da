/*
 * Makes one more font item with fixed starting values and installs it in the menu bar, which must
 * exist by then or Make throws.
 */
#include "menus/FontName.h"

#include "platform/framework/Application.h"
#include "platform/framework/Exceptions.h"

FontName::FontName() {
    SetName("FontName");
    SetAutoEnable(true);
    SetIndex(0);
    SetText("フォント");
    SetVisible(true);
    SetShortcut("");
}

std::shared_ptr<FontName> FontName::Make() {
    auto item = std::make_shared<FontName>();
    auto* app = fw::Application::Instance();
    if (!app || !app->MenuBar) throw fw::NilObjectException();
    app->MenuBar->InstallSetMember(item);
    return item;
}
