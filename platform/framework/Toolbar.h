#pragma once
// The window's toolbar, shown above its content. Pressing a push button raises
// Action(button); choosing an entry of a drop-down button's menu raises
// DropDownMenuAction(button, entry). Open comes with the window's controls.
#include <functional>
#include <memory>
#include <vector>

#include "platform/framework/Control.h"
#include "platform/framework/ToolbarButton.h"

namespace fw {

class Toolbar : public Control {
public:
    explicit Toolbar(Window* window);
    ~Toolbar() override;

    void Append(ToolbarButtonPtr button);
    int Count() const { return int(buttons_.size()); }
    // nullptr outside 0..Count()-1.
    ToolbarButton* Item(int i) const;
    ToolbarButton* Find(const std::string& name) const;

    // Events.
    std::function<void(ToolbarButton* button)> Action;
    std::function<void(ToolbarButton* button, MenuItem* hitItem)> DropDownMenuAction;

    struct Impl;
    // Internal: a button's look changed.
    void buttonChanged(ToolbarButton& b);
    // Internal, for tests of the toolbar's look: the Qt tool button widget of a button.
    void* buttonWidget(const ToolbarButton& b) const;

protected:
    void place() override {}

private:
    std::unique_ptr<Impl> impl_;
    std::vector<ToolbarButtonPtr> buttons_;
};

} // namespace fw
