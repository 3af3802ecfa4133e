// A GDI device context: a surface's, or a memory context holding a bitmap.
#pragma once

#include "platform/PlatformTypes.h"

namespace tolvaren::platform {

class Font;
class Bitmap;

// Background modes.
constexpr int kBkTransparent = 1;
constexpr int kBkOpaque = 2;

// Text alignment (TA_*): the module uses 0 left, 2 right, 6 centre, y at the top.
constexpr std::uint32_t kTaLeft = 0;
constexpr std::uint32_t kTaRight = 2;
constexpr std::uint32_t kTaCenter = 6;

struct TextSize {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
};

class DeviceContext {
public:
    // Returns the previously selected font (null for the default).
    virtual Font* selectFont(Font* font) = 0;
    // Returns the previously selected bitmap; memory contexts only.
    virtual Bitmap* selectBitmap(Bitmap* bitmap) = 0;
    virtual int setBkMode(int mode) = 0;
    virtual std::uint32_t setTextAlign(std::uint32_t align) = 0;
    virtual ColorRef setTextColor(ColorRef colour) = 0;
    // Text is GBK bytes; len bytes are drawn. Clipped to the context's surface or bitmap.
    virtual bool textOut(std::int32_t x, std::int32_t y, const char* text, int len) = 0;
    virtual bool textExtent(const char* text, int len, TextSize* out) = 0;
    // Returns the colour actually set, or kInvalidColor outside the surface. On a 16-bit surface
    // a colour is stored as RGB565 and read back with each channel's high bits repeated in its
    // low bits (0xFF stays 0xFF, 0x00 stays 0x00).
    virtual ColorRef setPixel(std::int32_t x, std::int32_t y, ColorRef colour) = 0;
    virtual ColorRef getPixel(std::int32_t x, std::int32_t y) = 0;

protected:
    ~DeviceContext() = default;
};

}  // namespace tolvaren::platform
