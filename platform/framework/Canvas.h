#pragma once
// A canvas: draws its backdrop picture at 0,0 at the picture's own size, then
// raises Paint. Transparent canvases let what lies behind them show; opaque ones
// fill with the window colour first. Its native widget can be lent as a native
// view (the title-bar strip shows one).
#include <functional>
#include <memory>

#include "platform/framework/Control.h"
#include "platform/framework/Picture.h"

namespace fw {

class Graphics;

class Canvas : public Control {
public:
    explicit Canvas(Window* window);
    ~Canvas() override;

    const PicturePtr& Backdrop() const { return backdrop_; }
    void SetBackdrop(PicturePtr p);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);
    bool AllowFocus() const { return allowFocus_; }
    void SetAllowFocus(bool v);
    void Invalidate();

    // Events.
    std::function<void(Graphics& g)> Paint;
    std::function<bool(int x, int y)> MouseDown;   // true: drag and release come to this canvas
    std::function<void(int x, int y)> MouseDrag;
    std::function<void(int x, int y)> MouseUp;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    PicturePtr backdrop_;
    bool transparent_ = true;
    bool allowFocus_ = false;
};

} // namespace fw
