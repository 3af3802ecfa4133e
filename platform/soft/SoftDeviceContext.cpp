#include "platform/soft/SoftDeviceContext.h"

#include <algorithm>

#include "platform/soft/Bitmap.h"
#include "platform/soft/PixelFormat.h"
#include "platform/soft/SoftState.h"
#include "platform/soft/SoftSurface.h"

namespace tolvaren::platform::soft {

namespace {

constexpr std::uint32_t kTaHorizontalMask = 6;
constexpr std::uint32_t kTaBottom = 8;
constexpr std::uint32_t kTaBaseline = 24;

}  // namespace

SoftDeviceContext::SoftDeviceContext(SoftSurface* surface) : surface_(surface) {
    SoftState::instance().registerContext(this);
}

SoftDeviceContext::SoftDeviceContext() { SoftState::instance().registerContext(this); }

SoftDeviceContext::~SoftDeviceContext() { SoftState::instance().unregisterContext(this); }

void SoftDeviceContext::resetState() {
    font_ = nullptr;
    bkMode_ = kBkOpaque;
    align_ = kTaLeft;
    textColour_ = 0x000000;
    bkColour_ = 0xFFFFFF;
}

void SoftDeviceContext::forget(const Font* font) {
    if (font_ == font) font_ = nullptr;
}

void SoftDeviceContext::forget(const Bitmap* bitmap) {
    if (bitmap_ == bitmap) bitmap_ = nullptr;
}

Font* SoftDeviceContext::selectFont(Font* font) {
    Font* previous = font_;
    font_ = font;
    return previous;
}

Bitmap* SoftDeviceContext::selectBitmap(Bitmap* bitmap) {
    if (!isMemory()) return nullptr;
    Bitmap* previous = bitmap_;
    bitmap_ = bitmap;
    return previous;
}

int SoftDeviceContext::setBkMode(int mode) {
    if (mode != kBkTransparent && mode != kBkOpaque) return 0;
    const int previous = bkMode_;
    bkMode_ = mode;
    return previous;
}

std::uint32_t SoftDeviceContext::setTextAlign(std::uint32_t align) {
    const std::uint32_t previous = align_;
    align_ = align;
    return previous;
}

ColorRef SoftDeviceContext::setTextColor(ColorRef colour) {
    const ColorRef previous = textColour_;
    textColour_ = colour & 0x00FFFFFFu;
    return previous;
}

int SoftDeviceContext::targetWidth() const {
    if (surface_ != nullptr) return surface_->width();
    return bitmap_ != nullptr ? bitmap_->width() : 0;
}

int SoftDeviceContext::targetHeight() const {
    if (surface_ != nullptr) return surface_->height();
    return bitmap_ != nullptr ? bitmap_->height() : 0;
}

void SoftDeviceContext::fill(int x0, int y0, int x1, int y1, ColorRef colour) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, targetWidth());
    y1 = std::min(y1, targetHeight());
    if (x0 >= x1 || y0 >= y1) return;
    if (surface_ != nullptr) {
        const std::uint16_t p = PixelFormat::colorRefTo565(colour);
        for (int y = y0; y < y1; ++y) std::fill(surface_->row(y) + x0, surface_->row(y) + x1, p);
    } else {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) bitmap_->setPixel(x, y, colour);
    }
}

void SoftDeviceContext::drawGlyph(const Glyph& g, int x, int y, ColorRef colour) {
    if (g.width <= 0 || g.height <= 0) return;
    const int w = targetWidth(), h = targetHeight();
    const int i0 = std::max(0, -x), j0 = std::max(0, -y);
    const int i1 = std::min(g.width, w - x), j1 = std::min(g.height, h - y);
    if (i0 >= i1 || j0 >= j1) return;
    const std::uint16_t p = PixelFormat::colorRefTo565(colour);
    for (int j = j0; j < j1; ++j) {
        const std::uint8_t* m = g.mask.data() + static_cast<std::size_t>(j) * g.width;
        if (surface_ != nullptr) {
            std::uint16_t* row = surface_->row(y + j) + x;
            for (int i = i0; i < i1; ++i)
                if (m[i]) row[i] = p;
        } else {
            for (int i = i0; i < i1; ++i)
                if (m[i]) bitmap_->setPixel(x + i, y + j, colour);
        }
    }
}

bool SoftDeviceContext::textOut(std::int32_t x, std::int32_t y, const char* text, int len) {
    SoftState& state = SoftState::instance();
    ++state.textOutCount;
    if (len < 0 || (len > 0 && text == nullptr)) return false;
    if (len == 0) return true;
    Font* font = font_ != nullptr ? font_ : state.defaultFont();
    const int width = font->layout(text, len, placed_);
    const int height = font->cellHeight();
    // Reference point to the box's top-left; 64-bit so that far-off positions cannot wrap.
    std::int64_t left = x;
    if ((align_ & kTaHorizontalMask) == kTaCenter)
        left -= width / 2;
    else if ((align_ & kTaHorizontalMask) == kTaRight)
        left -= width;
    std::int64_t top = y;
    if ((align_ & kTaBaseline) == kTaBaseline)
        top -= font->ascent();
    else if (align_ & kTaBottom)
        top -= height;
    const std::int64_t limit = 1 << 24;
    if (left < -limit || left > limit || top < -limit || top > limit) return true;
    if (targetWidth() <= 0 || targetHeight() <= 0) return true;
    const int bx = static_cast<int>(left), by = static_cast<int>(top);
    if (bkMode_ == kBkOpaque) fill(bx, by, bx + width, by + height, bkColour_);
    for (const Font::Placed& placed : placed_)
        drawGlyph(*placed.glyph, bx + placed.x + placed.glyph->left, by + placed.glyph->top,
                  textColour_);
    return true;
}

bool SoftDeviceContext::textExtent(const char* text, int len, TextSize* out) {
    if (out == nullptr || len < 0 || (len > 0 && text == nullptr)) return false;
    Font* font = font_ != nullptr ? font_ : SoftState::instance().defaultFont();
    out->cx = font->layout(text, len, placed_);
    out->cy = font->cellHeight();
    return true;
}

ColorRef SoftDeviceContext::setPixel(std::int32_t x, std::int32_t y, ColorRef colour) {
    if (x < 0 || y < 0 || x >= targetWidth() || y >= targetHeight()) return kInvalidColor;
    const ColorRef c = colour & 0x00FFFFFFu;
    if (surface_ != nullptr) {
        const std::uint16_t p = PixelFormat::colorRefTo565(c);
        surface_->row(y)[x] = p;
        return PixelFormat::colorRefFrom565(p);
    }
    bitmap_->setPixel(x, y, c);
    return c;
}

ColorRef SoftDeviceContext::getPixel(std::int32_t x, std::int32_t y) {
    if (x < 0 || y < 0 || x >= targetWidth() || y >= targetHeight()) return kInvalidColor;
    if (surface_ != nullptr) return PixelFormat::colorRefFrom565(surface_->row(y)[x]);
    return bitmap_->pixel(x, y);
}

}  // namespace tolvaren::platform::soft
