/*
 * Collects a frame's sprites, texts, boxes and host-drawn items in a fixed array, then draws them
 * onto the back buffer in ascending key order. nextEntry() stamps each entry with a key made of
 * the current depth and its index, so lower depths are drawn first and, within one depth, earlier
 * entries lie beneath later ones. Text goes through a device context borrowed for each entry, the
 * rest through DisplayOps or the host's events. A lost surface ends the frame's drawing and has
 * the images loaded again. Each flush leaves the list empty and the depth at 0, so depth has to be
 * set anew for every frame.
 */
#include "toolkit/Renderer.h"

#include <algorithm>
#include <utility>
#include <cstdio>
#include <new>

#include "platform/DeviceContext.h"
#include "platform/DirectDraw.h"
#include "platform/Gdi.h"
#include "platform/Surface.h"
#include "toolkit/DisplayOps.h"
#include "toolkit/DisplaySurface.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/RendererEvents.h"

namespace tolvaren {

namespace {

// The face name comes from the message texts, cut to fit the description. A width of 0 leaves GDI
// to choose one that suits the height.
platform::Font* makeFont(int height, int width) {
    platform::FontDescription desc;
    desc.height = height;
    desc.width = width;
    desc.weight = platform::kFwNormal;
    desc.charset = platform::kDefaultCharset;
    desc.pitchAndFamily = platform::kVariablePitch;
    copyTextBounded(desc.faceName, sizeof desc.faceName, messageText(Renderer::kFontFaceText));
    return platform::createFont(desc);
}

// The outline ring, in drawing order.
constexpr int kRing[8][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {-1, 0}, {0, -1}, {0, 1}, {1, 0}};

// n in decimal, with a minus sign when negative.
void decimalText(char (&text)[16], std::int32_t n) {
    // Digits come out lowest first and are copied back in reverse: -120 yields 0, 2, 1 and then
    // "-120". The longest result, -2147483648, takes 11 characters and the terminator, which fits
    // the caller's 16 bytes.
    char digits[12];
    int count = 0;
    // Negating as unsigned keeps the lowest value right: -2147483648 has the magnitude 2147483648,
    // which a signed negation could not hold.
    std::uint32_t magnitude = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    // The test stands at the end so that 0 still gives one digit.
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    int i = 0;
    if (n < 0) text[i++] = '-';
    while (count > 0) text[i++] = digits[--count];
    text[i] = '\0';
}

// Adds modulo 2^32. A coordinate near the limit wraps round, where a plain signed addition would
// be undefined.
std::int32_t wrapAdd(std::int32_t a, std::int64_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

// Allocation failure does not throw. It leaves entries_ null, which the queueing methods, entry(),
// capacity() and flushDrawList() test before they touch the arrays.
Renderer::Renderer(RendererEvents* events) : events_(events) {
    font10_ = makeFont(10, 0);
    font11_ = makeFont(11, 0);
    font12_ = makeFont(12, 6);
    font18_ = makeFont(18, 9);
    entries_.reset(new (std::nothrow) DrawEntry[kCapacity]);
    sortKeys_.reset(new (std::nothrow) std::uint32_t[kCapacity]);
    sortSpare_.reset(new (std::nothrow) std::uint32_t[kCapacity]);
    // The key arrays are not tested on their own later, so losing either one gives up the entries
    // too and turns the whole list off.
    if (!sortKeys_ || !sortSpare_) entries_.reset();
}

Renderer::~Renderer() {
    platform::Font* fonts[] = {font18_, font12_, font11_, font10_};
    for (platform::Font* f : fonts) {
        if (f != nullptr) platform::deleteFont(f);
    }
    images_.releaseImages();
}

platform::Font* Renderer::fontFor(std::int32_t fontHeight) const {
    switch (fontHeight) {
        case 10: return font10_;
        case 11: return font11_;
        case 18: return font18_;
        default: return font12_;
    }
}

const DrawEntry* Renderer::entry(int index) const {
    if (!entries_ || index < 0 || index >= used_) return nullptr;
    return &entries_[index];
}

// The depth has to fit the 16 high bits of a key. Summing in 64 bits keeps a large amount from
// overflowing before the test: at 65534, raising by 1 reaches the limit and changes nothing.
void Renderer::raiseDepth(std::int32_t amount) {
    const std::int64_t result = static_cast<std::int64_t>(drawDepth_) + amount;
    if (result >= kDepthLimit) return;
    drawDepth_ = static_cast<std::int32_t>(result);
}

// Lowering 3 by 2 gives 1, while lowering 3 by 3 leaves it at 3.
void Renderer::lowerDepth(std::int32_t amount) {
    const std::int64_t result = static_cast<std::int64_t>(drawDepth_) - amount;
    if (result < 1) return;
    drawDepth_ = static_cast<std::int32_t>(result);
}

// Hands out the next slot, or null when the list is full or was never allocated. Slots are reused
// from frame to frame and drawEntry() tells the kinds apart by which fields are set, so a value
// left from an earlier frame would turn a box into a sprite or a text.
inline DrawEntry* Renderer::nextEntry() {
    if (!entries_ || used_ >= kCapacity) return nullptr;
    DrawEntry* e = &entries_[used_];
    e->x = 0;
    e->y = 0;
    e->sourceRect = platform::Rect{};
    e->hostDrawn = 0;
    e->outlined = 0;
    e->chatPanel = 0;
    e->surface = nullptr;
    e->text[0] = '\0';
    e->fontHeight = 0;
    e->align = 0;
    e->colour = 0;
    e->mainColour = 0;
    e->length = 0;
    e->alpha = 0;
    // Depth 3 at index 7 gives 0x00030007. The index stays below kCapacity, 5120, and so never
    // spills into the depth half.
    e->key = static_cast<std::uint32_t>(drawDepth_) << 16 | static_cast<std::uint32_t>(used_);
    sortKeys_[used_] = e->key;
    ++used_;
    return e;
}

// Clips the source rectangle to the surface and then against the screen while queueing, so a
// sprite wholly out of view takes no slot.
void Renderer::addSprite(std::int32_t x, std::int32_t y, const DisplaySurface* surface,
                         const platform::Rect* sourceRect) {
    // Tested up front because the result of nextEntry() below is used without a null check.
    if (!entries_ || used_ >= kCapacity) return;
    if (surface == nullptr || surface->empty()) return;
    platform::Rect r{0, 0, surface->width(), surface->height()};
    if (sourceRect != nullptr) {
        r = *sourceRect;
        r.left = std::max(r.left, 0);
        r.top = std::max(r.top, 0);
        r.right = std::min(r.right, surface->width());
        r.bottom = std::min(r.bottom, surface->height());
    }
    // An empty or inverted rectangle (a left past the surface, a bar from a negative value)
    // has nothing to draw.
    if (r.right <= r.left || r.bottom <= r.top) return;
    const std::int64_t width = static_cast<std::int64_t>(r.right) - r.left;
    const std::int64_t height = static_cast<std::int64_t>(r.bottom) - r.top;
    // Positions are widened so that adding a width to an x near the 32-bit limit cannot overflow.
    std::int64_t px = x;
    std::int64_t py = y;
    if (px + width <= 0 || px >= kScreenWidth || py + height <= 0 || py >= kScreenHeight) return;
    // What hangs over the left edge is cut from the source: at x -10 a left of 0 becomes 10 and
    // the sprite is placed at 0, so its visible pixels stay where they were.
    if (px < 0) {
        r.left = static_cast<std::int32_t>(r.left - px);
        px = 0;
    } else if (px > kScreenWidth - width) {
        // A sprite 100 wide at x 750 keeps the 50 columns that fit: right becomes left + 800 -
        // 750.
        r.right = static_cast<std::int32_t>(r.left + kScreenWidth - px);
    }
    if (py < 0) {
        r.top = static_cast<std::int32_t>(r.top - py);
        py = 0;
    } else if (py > kScreenHeight - height) {
        r.bottom = static_cast<std::int32_t>(r.top + kScreenHeight - py);
    }
    DrawEntry* e = nextEntry();
    e->x = static_cast<std::int32_t>(px);
    e->y = static_cast<std::int32_t>(py);
    e->sourceRect = r;
    e->surface = surface;
}

// The one way text enters the list. The text is copied into the entry, so the caller's buffer may
// be reused at once.
void Renderer::queueText(std::int32_t x, std::int32_t y, const char* text, std::int32_t fontHeight,
                         platform::ColorRef colour, platform::ColorRef mainColour, bool outlined,
                         std::uint32_t align) {
    // An entry with neither text nor surface is drawn as a box, so empty text must not be queued.
    if (text == nullptr || text[0] == '\0') return;
    DrawEntry* e = nextEntry();
    if (e == nullptr) return;
    e->x = x;
    e->y = y;
    e->length = static_cast<std::int32_t>(copyTextBounded(e->text, sizeof e->text, text));
    e->fontHeight = fontHeight;
    // For outlined text this is the outline's colour, and mainColour is the one laid over it.
    e->colour = colour;
    e->mainColour = mainColour;
    e->outlined = outlined ? 1 : 0;
    e->align = align;
}

void Renderer::addText(std::int32_t x, std::int32_t y, const char* text, std::int32_t fontHeight,
                       platform::ColorRef colour, std::uint32_t align) {
    queueText(x, y, text, fontHeight, colour, 0, false, align);
}

// Callers give the main colour first, queueText() takes the outline's first: the two change places
// here.
void Renderer::addOutlinedText(std::int32_t x, std::int32_t y, const char* text,
                               std::int32_t fontHeight, platform::ColorRef mainColour,
                               platform::ColorRef outlineColour, std::uint32_t align) {
    queueText(x, y, text, fontHeight, outlineColour, mainColour, true, align);
}

void Renderer::addNumber(std::int32_t x, std::int32_t y, std::int32_t n, std::int32_t fontHeight,
                         platform::ColorRef colour, std::uint32_t align) {
    char text[16];
    decimalText(text, n);
    queueText(x, y, text, fontHeight, colour, 0, false, align);
}

void Renderer::addOutlinedNumber(std::int32_t x, std::int32_t y, std::int32_t n,
                                 std::int32_t fontHeight, platform::ColorRef mainColour,
                                 platform::ColorRef outlineColour, std::uint32_t align) {
    char text[16];
    decimalText(text, n);
    queueText(x, y, text, fontHeight, outlineColour, mainColour, true, align);
}

// Line i stands at y + i * lineStep: with y 100 and a step of 14 the third is at 128. A line that
// comes out empty is not queued but still takes up its step.
void Renderer::addOutlinedLines(std::int32_t x, std::int32_t y, const char* text,
                                std::int32_t fontHeight, platform::ColorRef mainColour,
                                platform::ColorRef outlineColour, std::uint32_t align,
                                std::int32_t lineCount, std::int32_t lineStep) {
    char lines[kMaxOutlinedLines][kTextLineBytes];
    const int n = splitLines(text, lines, kMaxOutlinedLines);
    // A negative lineCount draws nothing, and one above the number of lines found draws just
    // those.
    const int count = std::min(n, std::max(lineCount, 0));
    for (int i = 0; i < count; ++i) {
        queueText(x, wrapAdd(y, static_cast<std::int64_t>(i) * lineStep), lines[i], fontHeight,
                  outlineColour, mainColour, true, align);
    }
}

void Renderer::addOutlinedTextLines(std::int32_t x, std::int32_t y, const char* text,
                                    std::int32_t fontHeight, platform::ColorRef mainColour,
                                    platform::ColorRef outlineColour, std::uint32_t align,
                                    std::int32_t lineStep) {
    addOutlinedLines(x, y, text, fontHeight, mainColour, outlineColour, align, kMaxOutlinedLines,
                     lineStep);
}

// Sets neither surface, text nor flag, which is how drawEntry() knows a box.
void Renderer::addBox(std::int32_t x, std::int32_t y, const platform::Rect* rect,
                      platform::ColorRef colour, std::uint32_t alpha) {
    if (rect == nullptr) return;
    DrawEntry* e = nextEntry();
    if (e == nullptr) return;
    e->x = x;
    e->y = y;
    e->sourceRect = *rect;
    e->colour = colour;
    // Only the low byte counts: 0x1FF is taken as 0xFF.
    e->alpha = alpha & 0xFF;
}

void Renderer::addHostDrawn(std::int32_t x, std::int32_t y, std::int32_t flag) {
    DrawEntry* e = nextEntry();
    if (e == nullptr) return;
    e->x = x;
    e->y = y;
    e->hostDrawn = flag;
    e->align = 0;
}

// A host-drawn entry has no text to align, so align carries its kind to drawEntry().
void Renderer::addHostDrawnKind(std::int32_t x, std::int32_t y, std::int32_t kind) {
    DrawEntry* e = nextEntry();
    if (e == nullptr) return;
    e->x = x;
    e->y = y;
    e->hostDrawn = 1;
    e->align = static_cast<std::uint32_t>(kind);
}

// Stores the place alone; the image is looked up in the bank when the entry is drawn.
void Renderer::addChatPanel(std::int32_t x, std::int32_t y) {
    DrawEntry* e = nextEntry();
    if (e == nullptr) return;
    e->x = x;
    e->y = y;
    e->chatPanel = 1;
}

// Without a device nothing is drawn, yet the list is emptied all the same, so entries do not pile
// up over frames.
void Renderer::flushDrawList(const platform::DisplayDevice* device) {
    if (used_ == 0 || !entries_) {
        used_ = 0;
        drawDepth_ = 0;
        return;
    }
    bool lost = false;
    if (device != nullptr) lost = drawInOrder(device);
    // Runs after the loop has stopped, since it releases images that queued entries may point to.
    // The interrupted frame is not drawn again.
    if (lost) recoverLostDevice(device);
    used_ = 0;
    drawDepth_ = 0;
}

// Inlined into the list's loop: it runs once per entry.
[[gnu::always_inline]] inline platform::HResult Renderer::drawEntry(
    const platform::DisplayDevice* device, const DrawEntry& e) {
    // The order of these tests decides what an entry is: host-drawn, sprite, chat panel, text, and
    // a box when none of them applies. A host-drawn entry reports success whatever the host did.
    if (e.hostDrawn != 0) {
        if ((e.align == 0 || e.align == 1) && events_ != nullptr) {
            events_->drawHostEntry(static_cast<int>(e.align), e.x, e.y);
        }
        return platform::kOk;
    }
    if (e.surface != nullptr) {
        // addSprite() refused empty surfaces, but this one may have been emptied since it was
        // queued.
        if (e.surface->empty()) return platform::kOk;
        return DisplayOps::bltSurface(device, e.x, e.y, e.surface, &e.sourceRect);
    }
    if (e.chatPanel != 0) {
        const DisplaySurface* panel = images_.imageSlot(ImageBank::kChatPanelSlot);
        if (panel->empty()) return platform::kOk;
        return DisplayOps::bltFast(device, e.x, e.y, panel->surface(), nullptr,
                                   panel->keyed() ? 1 : 0);
    }
    if (e.text[0] != '\0') return drawText(device, e);
    // The box's size travels in right and bottom. The colour is split from its lowest byte up:
    // 0x0000FF gives 255, 0, 0.
    DisplayOps::fillBoxAlpha(device, e.x, e.y, e.sourceRect.right, e.sourceRect.bottom,
                             static_cast<std::uint8_t>(e.colour & 0xFF),
                             static_cast<std::uint8_t>((e.colour >> 8) & 0xFF),
                             static_cast<std::uint8_t>((e.colour >> 16) & 0xFF),
                             static_cast<std::uint8_t>(e.alpha & 0xFF));
    return platform::kOk;
}

// Stops at the first kSurfaceLost. Any other failure costs just the entry it came from.
bool Renderer::drawInOrder(const platform::DisplayDevice* device) {
    // Entries queued one after another at one depth are in order already, and keys are unique
    // and consecutive within such a run: ordering the runs by their first keys orders the list
    // as sorting every key would. Each run is its first key above the end of its entries.
    std::uint32_t* keys = sortKeys_.get();
    // Depths 5, 5, 2 make two runs: the first with key 0x00050000 and end 2, the second with key
    // 0x00020002 and end 3. Sorted, the second comes first, so entry 2 is drawn before entries 0
    // and 1.
    std::uint64_t runs[kMaxRuns];
    int runCount = 0;
    // The count may go one past kMaxRuns without a store, which is how too many runs are
    // recognised below.
    for (int i = 0; i < used_ && runCount <= kMaxRuns; ++i) {
        if (i > 0 && keys[i] >> 16 == keys[i - 1] >> 16) continue;
        if (runCount > 0) runs[runCount - 1] |= static_cast<std::uint64_t>(i);
        if (runCount < kMaxRuns) runs[runCount] = static_cast<std::uint64_t>(keys[i]) << 16;
        ++runCount;
    }
    if (runCount > kMaxRuns) {
        // The low half of a key is its entry's index and the keys stand in index order, so
        // a stable sort by the high half (the depth) orders them as sorting the whole keys
        // would: two passes of a byte each.
        std::uint32_t* spare = sortSpare_.get();
        for (int shift = 16; shift < 32; shift += 8) {
            int start[257] = {};
            // Counts go one place up, so the running sum turns start[b] into the first output
            // position of byte b. For bytes 2, 1, 2 the positions are 1, 0, 2, and equal bytes
            // keep their order.
            for (int i = 0; i < used_; ++i) ++start[((keys[i] >> shift) & 0xFFu) + 1];
            for (int b = 0; b < 256; ++b) start[b + 1] += start[b];
            for (int i = 0; i < used_; ++i) spare[start[(keys[i] >> shift) & 0xFFu]++] = keys[i];
            // Each pass reads what the last one wrote. The low depth byte goes first, and the
            // stable second pass keeps its order among equal high bytes.
            std::swap(keys, spare);
        }
        for (int i = 0; i < used_; ++i) {
            if (drawEntry(device, entries_[keys[i] & 0xFFFFu]) == platform::kSurfaceLost) return true;
        }
        return false;
    }
    // The last run has no successor to close it. There is at least one run, since flushDrawList()
    // returns early on an empty list.
    runs[runCount - 1] |= static_cast<std::uint64_t>(used_);
    std::sort(runs, runs + runCount);
    for (int r = 0; r < runCount; ++r) {
        // Bits 16 to 31 are the low half of the run's first key, which is an entry index; the 16
        // bits below hold the index after its last entry.
        const int first = static_cast<int>((runs[r] >> 16) & 0xFFFFu);
        const int end = static_cast<int>(runs[r] & 0xFFFFu);
        for (int i = first; i < end; ++i) {
            // The entries were written long before: fetch the next ones while this one draws.
            if (i + 2 < end) __builtin_prefetch(&entries_[i + 2]);
            if (drawEntry(device, entries_[i]) == platform::kSurfaceLost) return true;
        }
    }
    return false;
}

platform::HResult Renderer::drawText(const platform::DisplayDevice* device, const DrawEntry& e) {
    if (device->backBuffer == nullptr) return platform::kPointer;
    platform::DeviceContext* dc = nullptr;
    const platform::HResult r = device->backBuffer->getDC(&dc);
    // A lost surface can show here as well; the code goes back to drawInOrder(), which then stops.
    if (r != platform::kOk) return r;
    if (dc == nullptr) return platform::kFail;
    // The earlier font is put back before the context is released, so none of the renderer's fonts
    // stays selected in it.
    platform::Font* previous = dc->selectFont(fontFor(e.fontHeight));
    dc->setBkMode(platform::kBkTransparent);
    dc->setTextAlign(e.align);
    dc->setTextColor(e.colour);
    if (e.outlined != 0) {
        // The text is drawn eight times in the outline's colour, each one pixel off, and the main
        // colour goes on last to cover the middle.
        for (const auto& d : kRing) {
            dc->textOut(wrapAdd(e.x, d[0]), wrapAdd(e.y, d[1]), e.text, e.length);
        }
        dc->setTextColor(e.mainColour);
    }
    dc->textOut(e.x, e.y, e.text, e.length);
    dc->selectFont(previous);
    // DirectDraw keeps a surface locked while its context is out, so it must be given back before
    // the next entry is blitted.
    device->backBuffer->releaseDC(dc);
    return platform::kOk;
}

// Surfaces are restored before the images are loaded again, and the owner is told only after both.
// The chat panel is cleared last, once the owner's call has returned.
void Renderer::recoverLostDevice(const platform::DisplayDevice* device) {
    if (device->directDraw != nullptr) device->directDraw->restoreAllSurfaces();
    images_.releaseImages();
    images_.loadImages(device);
    if (events_ != nullptr) events_->imagesReloaded();
    images_.clearChatPanel();
}

}  // namespace tolvaren
