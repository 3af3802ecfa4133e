#include "platform/soft/SoftDeviceContext.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/soft/Bitmap.h"
#include "platform/soft/PixelFormat.h"
#include "platform/soft/LibraryRelease.h"
#include "platform/soft/PixelSpans.h"
#include "platform/soft/SoftState.h"
#include "platform/soft/SoftSurface.h"
#include "platform/soft/TextMaskCache.h"

namespace tolvaren::platform::soft {

namespace {

constexpr std::uint32_t kTaHorizontalMask = 6;
constexpr std::uint32_t kTaBottom = 8;
constexpr std::uint32_t kTaBaseline = 24;

// One line mask for every context (drawing is on one thread): a context holds its last text's
// ink there while it is the owner.
struct LineMask {
    std::uint64_t words[SoftDeviceContext::kLineMaskRows][SoftDeviceContext::kLineMaskWords];
    bool inked[SoftDeviceContext::kLineMaskRows];
    SoftDeviceContext* owner;
};

LineMask& lineMask() {
    static LineMask mask{};
    return mask;
}

// Held writes of one line mask merged: each colour's writes ORed together, the line moved by
// up to two pixels either way.
constexpr int kUnionRows = SoftDeviceContext::kLineMaskRows + 4;
constexpr int kUnionWords = SoftDeviceContext::kLineMaskWords + 1;
struct UnionMask {
    std::uint64_t layer[2][kUnionRows][kUnionWords];
    bool inked[kUnionRows];
};

// Freed only at the library's unload, like SoftState: a host may release its surfaces from its
// own static destructors, and drawing held from these masks runs then.
TextMaskCache* textMasks = nullptr;

TextMaskCache& maskCache() {
    if (textMasks == nullptr) textMasks = new TextMaskCache();
    return *textMasks;
}

}  // namespace

void SoftDeviceContext::prepareTextMasks() { maskCache(); }

namespace {

UnionMask& unionMask() {
    static UnionMask mask{};
    return mask;
}

}  // namespace

void releaseTextMasks() {
    if (textMasks == nullptr) return;
    SoftSurface::settleHeld();
    // No context may keep an entry of the cache that goes.
    if (lineMask().owner != nullptr) lineMask().owner->flushPending();
    delete textMasks;
    textMasks = nullptr;
}

SoftDeviceContext::SoftDeviceContext(SoftSurface* surface) : surface_(surface) {
    SoftState::instance().registerContext(this);
}

SoftDeviceContext::SoftDeviceContext() { SoftState::instance().registerContext(this); }

SoftDeviceContext::~SoftDeviceContext() {
    // Held writes die with the surface.
    if (lineMask().owner == this) lineMask().owner = nullptr;
    SoftState::instance().unregisterContext(this);
}

void SoftDeviceContext::forget(const Font* font) {
    if (font_ == font) font_ = nullptr;
    // Its glyphs go with it; a later font at the same address must lay out anew.
    maskCache().forget(font);
    if (memoFont_ == font) {
        flushPending();
        memoEntry_ = nullptr;
        memoValid_ = false;
        maskValid_ = false;
        memoFont_ = nullptr;
    }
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
    if (surface_ != nullptr && PixelSpans::level() > 0) {
        // The runs of ink, clipped to the target.
        const std::uint16_t p = PixelFormat::colorRefTo565(colour);
        if (!g.rowBits.empty() && x >= 0 && x + 16 <= w) {
            // Whole rows of 16 columns inside the target: one masked store per row.
            const int rows = j1 - j0;
            PixelSpans::fillMasked16(surface_->row(y + j0) + x,
                                     static_cast<std::size_t>(surface_->pitchBytes() / 2),
                                     g.rowBits.data() + j0, rows, p);
            return;
        }
        for (const Glyph::Span& span : g.spans) {
            if (span.y < j0 || span.y >= j1) continue;
            const int a = std::max(span.x0, i0), b = std::min(span.x1, i1);
            std::uint16_t* row = surface_->row(y + span.y) + x;
            for (int i = a; i < b; ++i) row[i] = p;
        }
        return;
    }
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

namespace {
// A label's few bytes, compared without a call: eight at a time, the last eight ending at its end.
inline bool sameBytes(const char* a, const char* b, int n) {
    if (n < 8) {
        for (int i = 0; i < n; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    std::uint64_t u, v;
    for (int i = 0; i + 8 < n; i += 8) {
        std::memcpy(&u, a + i, 8);
        std::memcpy(&v, b + i, 8);
        if (u != v) return false;
    }
    std::memcpy(&u, a + n - 8, 8);
    std::memcpy(&v, b + n - 8, 8);
    return u == v;
}
}  // namespace

bool SoftDeviceContext::textOut(std::int32_t x, std::int32_t y, const char* text, int len) {
    SoftState& state = SoftState::existing();
    ++state.textOutCount;
    if (len < 0 || (len > 0 && text == nullptr)) return false;
    if (len == 0) return true;
    return inkText(x, y, text, len);
}

bool SoftDeviceContext::inkText(std::int32_t x, std::int32_t y, const char* text, int len) {
    SoftState& state = SoftState::instance();
    Font* font = font_ != nullptr ? font_ : state.defaultFont();
    // The outline ring writes one text nine times over: its layout and ink mask are kept.
    const bool freeType = font->usesFreeType();
    // A left-aligned text is laid out only as far as the target shows it (and a little more,
    // for the ring's copies a pixel or two to the left).
    const std::int64_t shown = static_cast<std::int64_t>(targetWidth()) - x + kReachSlack;
    const int reach = (align_ & kTaHorizontalMask) != kTaLeft || shown > kMaxReach ? Font::kWhole
                      : static_cast<int>(std::max<std::int64_t>(shown, kReachSlack));
    const bool same = memoValid_ && memoFont_ == font && memoFreeType_ == freeType &&
                      memoLength_ == len && memoReach_ >= reach && (!memoDeferred_ || memoFrame_ == state.frames) &&
                      sameBytes(memoText_, text, len);
    // Only a copy written around the run's first write (an outline ring) is a repeat: the same
    // text written elsewhere is another text.
    if (same && std::abs(x - runX_) <= kRingReach && std::abs(y - runY_) <= kRingReach) {
        ++state.textRepeatCount;
    } else {
        runX_ = x;
        runY_ = y;
    }
    if (!same) {
        flushPending();
        maskValid_ = false;
        placedValid_ = false;
        memoEntry_ = nullptr;
        memoDeferred_ = false;
        TextMaskCache::Entry* cached =
            surface_ != nullptr && PixelSpans::level() > 0 ? maskCache().find(font, freeType, text, len)
                                                           : nullptr;
        if (cached != nullptr && cached->reach < reach) cached = nullptr;
        if (cached == nullptr && freeType && surface_ != nullptr && surface_->holdsDisplayDrawing()) {
            // On the display's back buffer, which is drawn anew every frame: a text whose new
            // glyphs the frame has no allowance left for waits for a later frame.
            state.startFrameByClock();
            // A text whose glyphs are all in never waits: the allowance may be spent (or
            // overdrawn, by a font made in this frame) without this text adding to it. With
            // the allowance whole the text goes whatever it needs, so nothing is counted.
            if (state.glyphAllowance < SoftState::kGlyphsPerFrame) {
                const int unrendered = font->unrenderedGlyphs(text, len, reach);
                memoDeferred_ = unrendered > 0 && unrendered > state.glyphAllowance;
            }
        }
        if (memoDeferred_) {
            ++state.textsDeferred;
            memoWidth_ = 0;
            memoReach_ = reach;
            memoFrame_ = state.frames;
        } else if (cached != nullptr) {
            // The same ink as last time: no layout, no gathering.
            memoEntry_ = cached;
            memoStamp_ = cached->stamp;
            memoWidth_ = cached->advance;
            // The rows stay in the entry until something needs them in the line mask.
            takeLineMask();
            maskInEntry_ = true;
            maskX_ = cached->x;
            maskY_ = cached->y;
            maskWidth_ = cached->width;
            maskHeight_ = cached->height;
            maskComplete_ = true;
            maskValid_ = true;
            memoReach_ = cached->reach;
        } else {
            bool whole = true;
            memoWidth_ = font->layout(text, len, placed_, reach, &whole);
            memoReach_ = whole ? Font::kWhole : reach;
            placedValid_ = true;
        }
        memoValid_ = len <= kMemoBytes;
        if (memoValid_) {
            std::memcpy(memoText_, text, static_cast<std::size_t>(len));
            memoLength_ = len;
            memoFont_ = font;
            memoFreeType_ = freeType;
        }
    }
    if (memoDeferred_) return true;
    if (!state.pixelsDrawn) {
        // Laid out and gathered as for drawing; only the pixels are not written.
        if (surface_ != nullptr && PixelSpans::level() > 0 && (!maskValid_ || lineMask().owner != this))
            buildLineMask();
        return true;
    }
    const int width = memoWidth_;
    const int height = font->cellHeight(freeType);
    // Reference point to the box's top-left; 64-bit so that far-off positions cannot wrap.
    std::int64_t left = x;
    if ((align_ & kTaHorizontalMask) == kTaCenter)
        left -= width / 2;
    else if ((align_ & kTaHorizontalMask) == kTaRight)
        left -= width;
    std::int64_t top = y;
    if ((align_ & kTaBaseline) == kTaBaseline)
        top -= font->ascent(freeType);
    else if (align_ & kTaBottom)
        top -= height;
    const std::int64_t limit = 1 << 24;
    if (left < -limit || left > limit || top < -limit || top > limit) return true;
    if (targetWidth() <= 0 || targetHeight() <= 0) return true;
    const int bx = static_cast<int>(left), by = static_cast<int>(top);
    if (bkMode_ == kBkOpaque) {
        flushPending();
        fill(bx, by, bx + width, by + height, bkColour_);
    } else if (surface_ != nullptr && PixelSpans::level() > 0 &&
               holdLine(bx, by, PixelFormat::colorRefTo565(textColour_))) {
        return true;
    }
    flushPending();
    if (surface_ != nullptr && PixelSpans::level() > 0 && drawLine(bx, by, textColour_))
        return true;
    ensurePlaced();
    for (const Font::Placed& placed : placed_)
        drawGlyph(*placed.glyph, bx + placed.x + placed.glyph->left, by + placed.glyph->top,
                  textColour_);
    return true;
}

bool SoftDeviceContext::drawLine(int bx, int by, ColorRef colour) {
    // The ink of every narrow glyph gathered into one mask, then written row by row: glyphs
    // a few pixels apart would otherwise rewrite the same pixels many times over.
    LineMask& mask = lineMask();
    if ((!maskValid_ || mask.owner != this) && !buildLineMask()) return false;
    const std::uint16_t p = PixelFormat::colorRefTo565(colour);
    writeLineMask(static_cast<std::int64_t>(bx) + maskX_, static_cast<std::int64_t>(by) + maskY_, p);
    // Wider glyphs on their own; they share the colour, so the order does not matter.
    if (maskComplete_) return true;
    for (const Font::Placed& placed : placed_)
        if (placed.glyph->rowBits.empty())
            drawGlyph(*placed.glyph, bx + placed.x + placed.glyph->left, by + placed.glyph->top,
                      colour);
    return true;
}

void SoftDeviceContext::writeLineMask(std::int64_t x0, std::int64_t y0, std::uint16_t colour) {
    // The cache entry holds the same ink; held drawing can read it in place.
    if (TextMaskCache::Entry* e = maskCache().byStamp(memoEntry_, memoStamp_)) {
        writeRows(e->words, nullptr, static_cast<std::size_t>(e->wordsPerRow), e->inked, x0,
                  y0, maskWidth_, maskHeight_, colour, 0, e);
        return;
    }
    if (!lineMaskRows()) return;
    const LineMask& mask = lineMask();
    writeRows(mask.words[0], nullptr, kLineMaskWords, mask.inked, x0, y0, maskWidth_, maskHeight_,
              colour, 0);
}

bool SoftDeviceContext::lineMaskRows() {
    if (!maskInEntry_) return true;
    maskInEntry_ = false;
    const TextMaskCache::Entry* e = maskCache().byStamp(memoEntry_, memoStamp_);
    // The entry went to another text or with its font: lay the text out again, keeping nothing
    // (the font may be on its way out).
    if (e == nullptr) return buildLineMask(false);
    LineMask& mask = lineMask();
    const auto perRow = static_cast<std::size_t>(e->wordsPerRow);
    for (int r = 0; r < e->height; ++r) {
        std::memcpy(mask.words[r], e->words + static_cast<std::size_t>(r) * perRow,
                    perRow * sizeof(std::uint64_t));
        mask.inked[r] = e->inked[r];
    }
    return true;
}

void SoftDeviceContext::writeRows(const std::uint64_t* under, const std::uint64_t* over,
                                  std::size_t wordStride, const bool* inked, std::int64_t x0,
                                  std::int64_t y0, int width, int rows, std::uint16_t underColour,
                                  std::uint16_t overColour, TextMaskCache::Entry* keeper) {
    const int tw = targetWidth(), th = targetHeight();
    const int begin = static_cast<int>(std::max<std::int64_t>(0, -x0));
    const int end = static_cast<int>(std::min<std::int64_t>(width, tw - x0));
    // Past an unclipped end the mask is clear, so the row's pixels there may be rewritten.
    const int spare =
        end == width ? static_cast<int>(std::min<std::int64_t>(tw - x0 - end, 15)) : 0;
    // The mask rows that fall inside the target.
    const int r0 = static_cast<int>(std::max<std::int64_t>(0, -y0));
    const int r1 = static_cast<int>(std::min<std::int64_t>(rows, th - y0));
    if (begin >= end || r0 >= r1) return;
    const std::size_t skip = static_cast<std::size_t>(r0) * wordStride;
    if (HeldDrawing* held = surface_->held()) {
        if (held->text(static_cast<int>(x0 + begin), static_cast<int>(y0 + r0), under + skip,
                       over != nullptr ? over + skip : nullptr, wordStride, inked + r0, r1 - r0,
                       begin, end, underColour, overColour, spare, keeper))
            return;
    }
    std::uint16_t* first = surface_->row(static_cast<int>(y0 + r0)) + (x0 + begin);
    const auto pitch = static_cast<std::size_t>(surface_->pitchBytes() / 2);
    if (over == nullptr)
        PixelSpans::fillMaskedRows(first, pitch, under + skip, wordStride, inked + r0, r1 - r0,
                                   begin, end, underColour, spare);
    else
        PixelSpans::fillMaskedRows2(first, pitch, under + skip, over + skip, wordStride,
                                    inked + r0, r1 - r0, begin, end, underColour, overColour,
                                    spare);
}

bool SoftDeviceContext::holdLine(int bx, int by, std::uint16_t colour) {
    LineMask& mask = lineMask();
    if ((!maskValid_ || mask.owner != this) && !buildLineMask()) return false;
    if (!maskComplete_) return false;
    if (heldCount_ > 0) {
        const Held& firstHeld = held_[0];
        const bool newLayer = colour != held_[heldCount_ - 1].colour;
        if (heldCount_ == kMaxHeld || std::abs(bx - firstHeld.x) > kHeldReach ||
            std::abs(by - firstHeld.y) > kHeldReach || (newLayer && heldLayers_ == 2))
            flushPending();
        else if (newLayer)
            ++heldLayers_;
    }
    if (heldCount_ == 0) heldLayers_ = 1;
    held_[heldCount_++] = {bx, by, colour};
    return true;
}

void SoftDeviceContext::flushPending() {
    const int n = heldCount_;
    if (n == 0) return;
    heldCount_ = 0;
    heldLayers_ = 0;
    LineMask& mask = lineMask();
    if (surface_ == nullptr || mask.owner != this || !maskValid_) return;
    if (n == 1) {
        writeLineMask(static_cast<std::int64_t>(held_[0].x) + maskX_,
                      static_cast<std::int64_t>(held_[0].y) + maskY_, held_[0].colour);
        return;
    }
    int minX = held_[0].x, maxX = minX, minY = held_[0].y, maxY = minY;
    for (int k = 1; k < n; ++k) {
        minX = std::min(minX, held_[k].x);
        maxX = std::max(maxX, held_[k].x);
        minY = std::min(minY, held_[k].y);
        maxY = std::max(maxY, held_[k].y);
    }
    const int rows = maskHeight_ + (maxY - minY);
    const int width = maskWidth_ + (maxX - minX);
    const int maskWords = (maskWidth_ + 63) / 64;  // the words that can hold ink
    const int words = maskWidth_ / 64 + 3;  // and past them the clear words the writers read
    // Each write's place from the run's corner, and its layer.
    std::uint8_t places[kMaxHeld][3];
    int layer = 0;
    for (int k = 0; k < n; ++k) {
        if (k > 0 && held_[k].colour != held_[k - 1].colour) ++layer;
        places[k][0] = static_cast<std::uint8_t>(held_[k].x - minX);
        places[k][1] = static_cast<std::uint8_t>(held_[k].y - minY);
        places[k][2] = static_cast<std::uint8_t>(layer);
    }
    const std::uint16_t under = held_[0].colour, over = held_[n - 1].colour;
    const std::int64_t x0 = static_cast<std::int64_t>(minX) + maskX_;
    const std::int64_t y0 = static_cast<std::int64_t>(minY) + maskY_;
    TextMaskCache::Entry* e = maskCache().byStamp(memoEntry_, memoStamp_);
    const auto layerSize = static_cast<std::size_t>(rows) * static_cast<std::size_t>(words);
    if (e != nullptr && e->runLength == n && e->runRows == rows && e->runWordsPerRow == words &&
        std::memcmp(e->runPlaces, places, sizeof places[0] * static_cast<std::size_t>(n)) == 0) {
        // The same run of this text as before (the ring of a line drawn every frame).
        writeRows(e->runWords, e->runTwoLayers ? e->runWords + layerSize : nullptr,
                  static_cast<std::size_t>(words), e->runInked, x0, y0, width, rows, under, over, e);
        return;
    }
    if (!lineMaskRows()) return;
    UnionMask& u = unionMask();
    for (int l = 0; l < 2; ++l)
        for (int r = 0; r < rows; ++r)
            std::fill(u.layer[l][r], u.layer[l][r] + words, std::uint64_t{0});
    std::fill(u.inked, u.inked + rows, false);
    for (int k = 0; k < n; ++k) {
        const int sx = places[k][0], sy = places[k][1];
        for (int r = 0; r < maskHeight_; ++r) {
            if (!mask.inked[r]) continue;
            const std::uint64_t* from = mask.words[r];
            std::uint64_t* to = u.layer[places[k][2]][r + sy];
            u.inked[r + sy] = true;
            if (sx == 0) {
                for (int w = 0; w < maskWords; ++w) to[w] |= from[w];
            } else {
                std::uint64_t carry = 0;
                for (int w = 0; w < maskWords; ++w) {
                    to[w] |= from[w] << sx | carry;
                    carry = from[w] >> (64 - sx);
                }
                to[maskWords] |= carry;
            }
        }
    }
    if (e != nullptr && n <= TextMaskCache::Entry::kMaxRun && rows <= TextMaskCache::Entry::kMaxRunRows &&
        layerSize * 2 <= e->runRoom) {
        TextMaskCache::release(*e);
        e->runLength = n;
        std::memcpy(e->runPlaces, places, sizeof places[0] * static_cast<std::size_t>(n));
        e->runRows = rows;
        e->runWordsPerRow = words;
        e->runTwoLayers = layer > 0;
        for (int l = 0; l < 2; ++l)
            for (int r = 0; r < rows; ++r)
                std::memcpy(e->runWords + static_cast<std::size_t>(l) * layerSize +
                                static_cast<std::size_t>(r) * static_cast<std::size_t>(words),
                            u.layer[l][r], static_cast<std::size_t>(words) * sizeof(std::uint64_t));
        std::copy(u.inked, u.inked + rows, e->runInked);
        writeRows(e->runWords, layer > 0 ? e->runWords + layerSize : nullptr,
                  static_cast<std::size_t>(words), e->runInked, x0, y0, width, rows, under, over, e);
        return;
    }
    writeRows(u.layer[0][0], layer > 0 ? u.layer[1][0] : nullptr, kUnionWords, u.inked, x0, y0,
              width, rows, under, over);
}

void SoftDeviceContext::ensurePlaced() {
    if (placedValid_) return;
    placedValid_ = true;
    if (memoValid_ && memoFont_ != nullptr)
        memoFont_->layout(memoText_, memoLength_, placed_, memoReach_);
    else
        placed_.clear();
}

void SoftDeviceContext::takeLineMask() {
    LineMask& mask = lineMask();
    // Another context's held writes need the mask it is about to lose.
    if (mask.owner != nullptr && mask.owner != this) mask.owner->flushPending();
    mask.owner = this;
}

bool SoftDeviceContext::buildLineMask(bool keep) {
    ensurePlaced();
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool any = false;
    for (const Font::Placed& placed : placed_) {
        const Glyph& g = *placed.glyph;
        if (g.rowBits.empty()) continue;
        const int gx = placed.x + g.left, gy = g.top;
        if (!any) {
            minX = gx;
            maxX = gx + 16;
            minY = gy;
            maxY = gy + g.height;
            any = true;
        } else {
            minX = std::min(minX, gx);
            maxX = std::max(maxX, gx + 16);
            minY = std::min(minY, gy);
            maxY = std::max(maxY, gy + g.height);
        }
    }
    if (!any) return false;
    const int lineWidth = maxX - minX, lineHeight = maxY - minY;
    if (lineWidth > kLineMaskPixels || lineHeight > kLineMaskRows) return false;
    takeLineMask();
    maskInEntry_ = false;
    LineMask& mask = lineMask();
    maskComplete_ = true;
    for (const Font::Placed& placed : placed_) {
        const Glyph& g = *placed.glyph;
        if (g.rowBits.empty() && g.width > 0 && g.height > 0) maskComplete_ = false;
    }
    const int words = lineWidth / 64 + 2;
    for (int r = 0; r < lineHeight; ++r) {
        std::fill(mask.words[r], mask.words[r] + words, std::uint64_t{0});
        mask.inked[r] = false;
    }
    for (const Font::Placed& placed : placed_) {
        const Glyph& g = *placed.glyph;
        if (g.rowBits.empty()) continue;
        const int ox = placed.x + g.left - minX, oy = g.top - minY;
        const int w = ox >> 6, shift = ox & 63;
        for (int j = 0; j < g.height; ++j) {
            const std::uint64_t bits = g.rowBits[static_cast<std::size_t>(j)];
            if (bits == 0) continue;
            std::uint64_t* row = mask.words[oy + j];
            mask.inked[oy + j] = true;
            row[w] |= bits << shift;
            if (shift > 48) row[w + 1] |= bits >> (64 - shift);
        }
    }
    maskX_ = minX;
    maskY_ = minY;
    maskWidth_ = lineWidth;
    maskHeight_ = lineHeight;
    maskValid_ = true;
    if (keep && maskComplete_ && memoValid_) {
        if (TextMaskCache::Entry* e =
                maskCache().slot(memoFont_, memoFreeType_, memoText_, memoLength_, lineHeight, words)) {
            memoEntry_ = e;
            memoStamp_ = e->stamp;
            e->advance = memoWidth_;
            e->reach = memoReach_;
            e->x = minX;
            e->y = minY;
            e->width = lineWidth;
            for (int r = 0; r < lineHeight; ++r) {
                std::memcpy(e->words + static_cast<std::size_t>(r) * static_cast<std::size_t>(words),
                            mask.words[r], static_cast<std::size_t>(words) * sizeof(std::uint64_t));
                e->inked[r] = mask.inked[r];
            }
        }
    }
    return true;
}

bool SoftDeviceContext::textExtent(const char* text, int len, TextSize* out) {
    if (out == nullptr || len < 0 || (len > 0 && text == nullptr)) return false;
    Font* font = font_ != nullptr ? font_ : SoftState::instance().defaultFont();
    flushPending();
    memoEntry_ = nullptr;
    memoValid_ = false;
    maskValid_ = false;
    out->cx = font->layout(text, len, placed_);
    out->cy = font->cellHeight();
    return true;
}

ColorRef SoftDeviceContext::setPixel(std::int32_t x, std::int32_t y, ColorRef colour) {
    flushPending();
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
    flushPending();
    if (x < 0 || y < 0 || x >= targetWidth() || y >= targetHeight()) return kInvalidColor;
    if (surface_ != nullptr) return PixelFormat::colorRefFrom565(surface_->readRow(y)[x]);
    return bitmap_->pixel(x, y);
}

}  // namespace tolvaren::platform::soft
