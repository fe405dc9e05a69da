#pragma once
// The base of every control: name, index within a set, frame in window
// coordinates, edge locks, visibility, the parent control and the open event.
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fw {

class Window;

class Control : public std::enable_shared_from_this<Control> {
public:
    static constexpr int kNoIndex = INT_MIN;

    virtual ~Control();

    const std::string& Name() const { return name_; }
    void SetName(const std::string& n) { name_ = n; }
    int Index() const { return index_; }
    void SetIndex(int i) { index_ = i; }
    Window* window() const { return window_; }

    // Frame in window coordinates (also inside parent controls).
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Moving a control moves the controls inside it with it.
    void SetLeft(int v);
    void SetTop(int v);
    void SetWidth(int v) { width_ = v; place(); }
    void SetHeight(int v) { height_ = v; place(); }
    void SetFrame(int l, int t, int w, int h) { left_ = l; top_ = t; width_ = w; height_ = h; place(); }
    bool LockLeft = true, LockTop = true, LockRight = false, LockBottom = false;

    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);

    Control* Parent() const { return parent_; }
    const std::vector<Control*>& ChildControls() const { return children_; }
    void SetParent(Control* p);
    // The page of a tab panel parent on which the control stands (0 otherwise).
    int PanelIndex() const { return panelIndex_; }
    void SetPanelIndex(int i);

    const std::string& Tooltip() const { return tooltip_; }
    void SetTooltip(const std::string& text);
    // Keyboard focus.
    virtual void SetFocus();
    bool HasFocus() const;

    // The open event: runs once when all the window's controls exist.
    std::function<void()> Open;
    void RaiseOpen() { if (Open) Open(); }
    // The control's menu-enabling event; the enable pass raises it on the control with the focus.
    virtual void RaiseEnableMenuItems() {}

    // The native widget (a QWidget*), for the framework and AppKit layers only.
    void* NativeWidget() const { return widget_; }
    // The widget that takes the keyboard focus for the control (a QWidget*).
    virtual void* FocusWidget() const { return widget_; }

    // Called by the window when its size changes, with the size change.
    void ParentResized(int dw, int dh);
    // Internal: puts the widget on its parent's host again (a tab panel's page appeared).
    void rehost();

protected:
    explicit Control(Window* window);
    void setWidget(void* qwidget);
    virtual void place();
    // The widget (a QWidget*) on which a child control's widget stands; a tab
    // panel answers with the page of the child's PanelIndex.
    virtual void* hostWidgetFor(const Control& child) const { return widget_; }

private:
    Window* window_;
    Control* parent_ = nullptr;
    std::vector<Control*> children_;
    void* widget_ = nullptr;
    std::string name_, tooltip_;
    int index_ = kNoIndex;
    int panelIndex_ = 0;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true, enabled_ = true;
};

using ControlPtr = std::shared_ptr<Control>;

} // namespace fw
