#pragma once
// A drawing context: a picture's, or the one a paint event hands its handler.
// Coordinates are in points from the top left corner; the drawing colour fills
// and strokes.
#include <memory>
#include <string>

#include "platform/framework/Color.h"

namespace fw {

class Picture;

class Graphics {
public:
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    int Width() const;
    int Height() const;

    Color DrawingColor() const { return color_; }
    void SetDrawingColor(Color c) { color_ = c; }
    double PenSize() const { return penSize_; }
    void SetPenSize(double v) { penSize_ = v; }

    // Text drawing font ("System" for the system font) and size in points.
    std::string TextFont = "System";
    double TextSize = 0;
    bool Bold = false, Italic = false, Underline = false;

    void FillRect(double x, double y, double w, double h);
    void DrawRect(double x, double y, double w, double h);
    // The arcs are the corner ellipse's width and height.
    void FillRoundRect(double x, double y, double w, double h, double arcWidth, double arcHeight);
    void DrawRoundRect(double x, double y, double w, double h, double arcWidth, double arcHeight);
    void FillOval(double x, double y, double w, double h);
    void DrawOval(double x, double y, double w, double h);
    void DrawLine(double x1, double y1, double x2, double y2);
    // Clears to full transparency.
    void ClearRect(double x, double y, double w, double h);
    // At the picture's own size, or scaled into the given size.
    void DrawPicture(const Picture& p, double x, double y);
    void DrawPicture(const Picture& p, double x, double y, double w, double h);
    // y is the baseline.
    void DrawText(const std::string& text, double x, double y);
    double TextWidth(const std::string& text) const;
    double TextHeight() const;
    double TextAscent() const;

    // Inside the framework: GraphicsImpl.h makes contexts over a painter or an image.
    struct Impl;
    explicit Graphics(std::unique_ptr<Impl> impl);
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
    Color color_{};
    double penSize_ = 1;
};

} // namespace fw
