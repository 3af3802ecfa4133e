// A GDI device context: a surface's (from GetDC) or a memory context.
#pragma once

#include <windows.h>

#include "platform/DeviceContext.h"

namespace tolvaren::platform::win32 {

class Win32DeviceContext final : public DeviceContext {
public:
    explicit Win32DeviceContext(HDC dc) : dc_(dc) {}
    ~Win32DeviceContext() = default;
    Win32DeviceContext(const Win32DeviceContext&) = delete;
    Win32DeviceContext& operator=(const Win32DeviceContext&) = delete;

    HDC handle() const { return dc_; }
    // Puts back what was selected when the context was made, before it is released.
    void restoreSelections();

    Font* selectFont(Font* font) override;
    Bitmap* selectBitmap(Bitmap* bitmap) override;
    int setBkMode(int mode) override;
    std::uint32_t setTextAlign(std::uint32_t align) override;
    ColorRef setTextColor(ColorRef colour) override;
    bool textOut(std::int32_t x, std::int32_t y, const char* text, int len) override;
    bool textExtent(const char* text, int len, TextSize* out) override;
    ColorRef setPixel(std::int32_t x, std::int32_t y, ColorRef colour) override;
    ColorRef getPixel(std::int32_t x, std::int32_t y) override;

private:
    HDC dc_;
    Font* font_ = nullptr;
    HGDIOBJ originalFont_ = nullptr;
    Bitmap* bitmap_ = nullptr;
    HGDIOBJ originalBitmap_ = nullptr;
};

}  // namespace tolvaren::platform::win32
