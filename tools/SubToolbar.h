#pragma once
// The document window's toolbar: nine buttons, made by the constructor and kept in
// the properties ToolItem0 .. ToolItem8 (released with the toolbar).
#include "platform/framework/Toolbar.h"

class SubToolbar : public fw::Toolbar {
public:
    explicit SubToolbar(fw::Window* window);

    fw::ToolbarButtonPtr ToolItem0, ToolItem1, ToolItem2, ToolItem3, ToolItem4, ToolItem5, ToolItem6, ToolItem7,
        ToolItem8;
};
