/*
 * Puts the chosen entry's text over the selection of the front document window, and changes
 * nothing when there is no application or no such window.
 */
#include "tools/ClipBordMenuItem.h"

#include "platform/framework/Application.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/TextArea.h"
#include "window/MainWindow.h"

bool ClipBordMenuItem::Event_Action() {
    fw::Application* app = fw::Application::Instance();
    auto* window = app ? dynamic_cast<MainWindow*>(app->FrontWindow()) : nullptr;
    if (window) fw::Deref(window->MainTextArea()).SetSelText(Tag());
    return true;
}
