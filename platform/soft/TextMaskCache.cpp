#include "platform/soft/TextMaskCache.h"

#include <cstring>

#include "platform/soft/HeldDrawing.h"
#include "platform/soft/SoftSurface.h"

namespace tolvaren::platform::soft {

std::size_t TextMaskCache::index(const Font* font, bool freeType, const char* text, int length) {
    std::uint64_t h = 1469598103934665603ull ^ reinterpret_cast<std::uintptr_t>(font) ^ (freeType ? 1u : 0u);
    for (int i = 0; i < length; ++i) h = (h ^ static_cast<unsigned char>(text[i])) * 1099511628211ull;
    return static_cast<std::size_t>(h ^ (h >> 29)) % kEntries;
}

TextMaskCache::Entry* TextMaskCache::find(const Font* font, bool freeType, const char* text,
                                                int length) {
    if (font == nullptr || length <= 0 || length > kMaxTextBytes) return nullptr;
    Entry& e = entries_[index(font, freeType, text, length)];
    if (e.font != font || e.freeType != freeType || e.length != length ||
        std::memcmp(e.text, text, static_cast<std::size_t>(length)) != 0)
        return nullptr;
    return &e;
}

TextMaskCache::Entry* TextMaskCache::slot(const Font* font, bool freeType, const char* text,
                                          int length) {
    if (font == nullptr || length <= 0 || length > kMaxTextBytes) return nullptr;
    Entry& e = entries_[index(font, freeType, text, length)];
    release(e);
    e.font = font;
    e.stamp = ++stamps_;
    e.runLength = 0;
    e.freeType = freeType;
    e.length = length;
    std::memcpy(e.text, text, static_cast<std::size_t>(length));
    return &e;
}

void TextMaskCache::release(const Entry& e) {
    if (HeldDrawing::refers(e.heldIn)) SoftSurface::settleHeld();
}

void TextMaskCache::forget(const Font* font) {
    for (Entry& e : entries_)
        if (e.font == font) {
            release(e);
            e.font = nullptr;
            e.stamp = ++stamps_;
        }
}

}  // namespace tolvaren::platform::soft
