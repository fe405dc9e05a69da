#pragma once
// A tab panel: pages with captions, one shown at a time. A control whose parent is
// the panel stands on the page of its PanelIndex. Changing the page, by a click on
// a tab or by code, raises Change.
#include <functional>
#include <memory>
#include <string>

#include "platform/framework/Control.h"
#include "platform/framework/FontProperties.h"

namespace fw {

class TabPanel : public Control, public FontProperties {
public:
    explicit TabPanel(Window* window);
    ~TabPanel() override;

    void AppendPanel(const std::string& caption);
    int PanelCount() const;
    std::string Caption(int page) const;       // throws OutOfBoundsException outside the pages
    void SetCaption(int page, const std::string& caption);

    // The page shown.
    int Value() const;
    void SetValue(int page);

    // Events.
    std::function<void()> Change;

    void* FocusWidget() const override;   // the tabs

    struct Impl;

protected:
    void fontChanged() override;
    void place() override;
    void* hostWidgetFor(const Control& child) const override;

private:
    void checkPage(int page) const;
    void showPage(int page);
    std::unique_ptr<Impl> impl_;
};

} // namespace fw
