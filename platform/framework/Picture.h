#pragma once
// A picture held by shared reference. The Qt image stays inside the framework.
#include <memory>
#include <string>

#include "platform/framework/Color.h"

namespace fw {

class Picture;
using PicturePtr = std::shared_ptr<Picture>;

class Picture {
public:
    // A transparent picture of the given size, with an alpha channel.
    Picture(int width, int height);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Loads a picture from the bundle's Resources folder by its file name exactly as
    // given (names may begin with a space or have no extension). nullptr when the
    // file is missing or is no picture.
    static PicturePtr FromResource(const std::string& fileName);
    static PicturePtr FromFile(const std::string& nativePath);

    int Width() const;
    int Height() const;
    bool IsNull() const;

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
};

} // namespace fw
