/*
 * Draws text and pixels through a GDI context and keeps track of the font and bitmap selected into
 * it. The first successful selection of each kind saves the object the context came with, and
 * selecting null puts it back. A bitmap also records the context holding it, so selectBitmap
 * updates both sides together. restoreSelections has to run while the context still exists.
 */
#include "platform/win32/Win32DeviceContext.h"

#include <string>

#include "platform/win32/Bitmap.h"
#include "platform/win32/Font.h"
#include "platform/win32/GbkText.h"

namespace tolvaren::platform::win32 {

void Win32DeviceContext::restoreSelections() {
    selectFont(nullptr);
    selectBitmap(nullptr);
}

Font* Win32DeviceContext::selectFont(Font* font) {
    Font* previous = font_;
    if (font != nullptr) {
        HGDIOBJ old = SelectObject(dc_, font->handle());
        // A failed selection changes neither the context nor the fields, and the returned pointer
        // does not reveal the failure.
        if (old == nullptr || old == HGDI_ERROR) return previous;
        // Saved only once: after selecting A and then B, old is A's handle, and saving it would
        // lose the original.
        if (originalFont_ == nullptr) originalFont_ = old;
    } else if (originalFont_ != nullptr) {
        SelectObject(dc_, originalFont_);
        // Cleared so that the next selection saves the original afresh.
        originalFont_ = nullptr;
    }
    font_ = font;
    return previous;
}

Bitmap* Win32DeviceContext::selectBitmap(Bitmap* bitmap) {
    Bitmap* previous = bitmap_;
    if (bitmap != nullptr) {
        HGDIOBJ old = SelectObject(dc_, bitmap->handle());
        if (old == nullptr || old == HGDI_ERROR) return previous;
        if (originalBitmap_ == nullptr) originalBitmap_ = old;
        bitmap->selectedInto = this;
    } else if (originalBitmap_ != nullptr) {
        SelectObject(dc_, originalBitmap_);
        originalBitmap_ = nullptr;
    }
    // Selecting the same bitmap again must not clear the link just set above.
    if (previous != nullptr && previous != bitmap) previous->selectedInto = nullptr;
    bitmap_ = bitmap;
    return previous;
}

int Win32DeviceContext::setBkMode(int mode) { return SetBkMode(dc_, mode); }

std::uint32_t Win32DeviceContext::setTextAlign(std::uint32_t align) {
    return SetTextAlign(dc_, align);
}

ColorRef Win32DeviceContext::setTextColor(ColorRef colour) { return SetTextColor(dc_, colour); }

bool Win32DeviceContext::textOut(std::int32_t x, std::int32_t y, const char* text, int len) {
    if (text == nullptr || len < 0) return false;
    const std::wstring wide = GbkText::toWide(text, len);
    // The count passed is in UTF-16 units; len counts GBK bytes and would run past the converted
    // text.
    return TextOutW(dc_, x, y, wide.c_str(), static_cast<int>(wide.size())) != 0;
}

bool Win32DeviceContext::textExtent(const char* text, int len, TextSize* out) {
    if (text == nullptr || len < 0 || out == nullptr) return false;
    const std::wstring wide = GbkText::toWide(text, len);
    SIZE size{};
    // On failure out is left untouched.
    if (!GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size)) return false;
    out->cx = size.cx;
    out->cy = size.cy;
    return true;
}

ColorRef Win32DeviceContext::setPixel(std::int32_t x, std::int32_t y, ColorRef colour) {
    return SetPixel(dc_, x, y, colour);
}

// A point outside the clipping region gives CLR_INVALID, not a colour.
ColorRef Win32DeviceContext::getPixel(std::int32_t x, std::int32_t y) { return GetPixel(dc_, x, y); }

}  // namespace tolvaren::platform::win32
