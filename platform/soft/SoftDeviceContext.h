// A device context of the soft back end: a surface's (RGB565) or a memory context holding a
// bitmap (24-bit). Drawing is clipped to the target.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/DeviceContext.h"
#include "platform/soft/Font.h"
#include "platform/soft/TextMaskCache.h"

namespace tolvaren::platform::soft {

class SoftSurface;

class SoftDeviceContext final : public DeviceContext {
public:
    explicit SoftDeviceContext(SoftSurface* surface);  // the surface's context
    SoftDeviceContext();                               // a memory context
    ~SoftDeviceContext();
    SoftDeviceContext(const SoftDeviceContext&) = delete;
    SoftDeviceContext& operator=(const SoftDeviceContext&) = delete;
    // Makes the cache of text masks now (a font being made), not at the first text drawn.
    static void prepareTextMasks();

    Font* selectFont(Font* font) override;
    Bitmap* selectBitmap(Bitmap* bitmap) override;
    int setBkMode(int mode) override;
    std::uint32_t setTextAlign(std::uint32_t align) override;
    ColorRef setTextColor(ColorRef colour) override;
    bool textOut(std::int32_t x, std::int32_t y, const char* text, int len) override;
    bool textExtent(const char* text, int len, TextSize* out) override;
    ColorRef setPixel(std::int32_t x, std::int32_t y, ColorRef colour) override;
    ColorRef getPixel(std::int32_t x, std::int32_t y) override;

    // The largest text line drawn through one ink mask; wider or taller ones go glyph by glyph.
    static constexpr int kLineMaskPixels = 1024;
    static constexpr int kLineMaskRows = 64;
    static constexpr int kLineMaskWords = kLineMaskPixels / 64 + 2;

    // GDI's defaults, as a freshly fetched context has them.
    void resetState() {
        if (holdsText()) flushPending();
        font_ = nullptr;
        bkMode_ = kBkOpaque;
        align_ = kTaLeft;
        textColour_ = 0x000000;
        bkColour_ = 0xFFFFFF;
    }
    bool isMemory() const { return surface_ == nullptr; }
    // A font or bitmap being deleted is deselected first.
    void forget(const Font* font);
    void forget(const Bitmap* bitmap);
    // Writes the texts held back. A text written again a pixel or two from where it was just
    // written (an outline ring, then the text over it) is held, and the run goes out in one
    // pass when anything else is drawn or read, the context is released or the surface used.
    void flushPending();
    // Whether any text is held back.
    bool holdsText() const { return heldCount_ > 0; }

private:
    // textOut's drawing, apart from its checks so that a call that draws nothing stays cheap.
    [[gnu::noinline, gnu::visibility("hidden")]] bool inkText(std::int32_t x, std::int32_t y, const char* text, int len);
    int targetWidth() const;
    int targetHeight() const;
    void fill(int x0, int y0, int x1, int y1, ColorRef colour);
    void drawGlyph(const Glyph& g, int x, int y, ColorRef colour);
    // The placed glyphs at (bx, by) through one ink mask; false when they do not fit it.
    bool drawLine(int bx, int by, ColorRef colour);
    // keep: the ink goes to the mask cache too.
    bool buildLineMask(bool keep = true);
    // placed_ laid out for the memo's text (a text whose mask came from the cache has none yet).
    void ensurePlaced();
    void takeLineMask();
    // Holds the present line at (bx, by); false when it cannot be held.
    bool holdLine(int bx, int by, std::uint16_t colour);
    // Mask rows (over may be null) at the target's (x0, y0), clipped to the target.
    // The line mask's ink at (x0, y0), from its cache entry when it has one.
    void writeLineMask(std::int64_t x0, std::int64_t y0, std::uint16_t colour);
    void writeRows(const std::uint64_t* under, const std::uint64_t* over, std::size_t wordStride,
                   const bool* inked, std::int64_t x0, std::int64_t y0, int width, int rows,
                   std::uint16_t underColour, std::uint16_t overColour,
                   TextMaskCache::Entry* keeper = nullptr);

    SoftSurface* surface_ = nullptr;
    Bitmap* bitmap_ = nullptr;
    Font* font_ = nullptr;
    int bkMode_ = kBkOpaque;
    std::uint32_t align_ = kTaLeft;
    ColorRef textColour_ = 0x000000;
    ColorRef bkColour_ = 0xFFFFFF;
    std::vector<Font::Placed> placed_;
    // The last text laid out, and whether the shared line mask holds its ink.
    static constexpr int kMemoBytes = 260;
    // How far an outline ring's copies lie from its first write.
    static constexpr std::int64_t kRingReach = 4;
    char memoText_[kMemoBytes] = {};
    int memoLength_ = 0;
    int memoWidth_ = 0;
    // How far right of its start the memo's layout went (Font::kWhole: to its end), and
    // whether the text waits for its glyphs.
    int memoReach_ = 0;
    bool memoDeferred_ = false;
    std::uint64_t memoFrame_ = 0;  // the frame it waits in
    // Beyond the target's right edge, the width a left-aligned text is laid out for: the ring
    // copies to its left need a few pixels more.
    static constexpr int kReachSlack = 32;
    static constexpr std::int64_t kMaxReach = std::int64_t{1} << 24;
    Font* memoFont_ = nullptr;
    bool placedValid_ = false;
    // The memo's entry in the mask cache, while it holds this text.
    TextMaskCache::Entry* memoEntry_ = nullptr;
    std::uint64_t memoStamp_ = 0;
    bool memoFreeType_ = false;
    bool memoValid_ = false;
    // Where the run of writes of one text began, for the repeat count.
    std::int64_t runX_ = 0;
    std::int64_t runY_ = 0;
    bool maskValid_ = false;
    int maskX_ = 0, maskY_ = 0, maskWidth_ = 0, maskHeight_ = 0;
    bool maskComplete_ = false;  // every glyph's ink lies in the line mask
    bool maskInEntry_ = false;   // the line mask's rows are still only in the memo's cache entry
    // Puts them in the line mask; false when the text has no mask after all.
    bool lineMaskRows();
    // Writes of the line mask held back, oldest first: at most two colours in turn.
    struct Held {
        int x, y;
        std::uint16_t colour;
    };
    static constexpr int kMaxHeld = 16;
    static constexpr int kHeldReach = TextMaskCache::kRunReach;  // pixels from the first held write
    Held held_[kMaxHeld] = {};
    int heldCount_ = 0;
    int heldLayers_ = 0;
};

}  // namespace tolvaren::platform::soft
