#pragma once
// A picture held by shared reference. The Qt image stays inside the framework.
#include <memory>
#include <string>

#include "platform/framework/Color.h"

namespace fw {

class Picture;
class Graphics;
using PicturePtr = std::shared_ptr<Picture>;

class Picture {
public:
    // A transparent picture of the given size, with an alpha channel.
    Picture(int width, int height);
    // Of a colour depth: 32 gives an opaque white picture without an alpha channel
    // (a mask makes parts of it transparent); other depths give Picture(width, height).
    Picture(int width, int height, int depth);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Loads a picture from the bundle's Resources folder by its file name exactly as
    // given (names may begin with a space or have no extension). nullptr when the
    // file is missing or is no picture.
    static PicturePtr FromResource(const std::string& fileName);
    // Starts decoding the bundle's PNG pictures on a thread of their own, so that the
    // window's pictures are ready when it is built; FromResource takes them from there
    // (or decodes one itself that the thread has not begun). Once, at start-up.
    static void PrefetchResources();
    static PicturePtr FromFile(const std::string& nativePath);

    int Width() const;
    int Height() const;
    bool IsNull() const;
    bool HasAlphaChannel() const { return hasAlpha_; }

    // The picture's drawing context, made on first use and kept with the picture.
    fw::Graphics& Graphics();

    // Drawing used for backdrops and masks.
    void Fill(Color c);
    void FillRoundRect(int x, int y, int w, int h, int arcW, int arcH, Color c);
    // Multiplies this picture's alpha by the mask's grey level (white = keep).
    void ApplyMask(const Picture& mask);
    Color PixelAt(int x, int y) const;

    // Defined in PictureImpl.h (framework-internal): holds the QImage `image`.
    struct Impl;
    Impl& impl() const { return *impl_; }
    explicit Picture(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<fw::Graphics> graphics_;
    bool hasAlpha_ = true;
};

} // namespace fw
