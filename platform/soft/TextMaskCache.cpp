#include "platform/soft/TextMaskCache.h"

#include <cstring>

#include "platform/soft/HeldDrawing.h"
#include "platform/soft/SoftSurface.h"

namespace tolvaren::platform::soft {

TextMaskCache::TextMaskCache() {
    for (int& b : buckets_) b = -1;
}

std::uint64_t TextMaskCache::hashOf(const Font* font, bool freeType, const char* text, int length) {
    std::uint64_t h = 1469598103934665603ull ^ reinterpret_cast<std::uintptr_t>(font) ^ (freeType ? 1u : 0u);
    for (int i = 0; i < length; ++i) h = (h ^ static_cast<unsigned char>(text[i])) * 1099511628211ull;
    return h ^ (h >> 29);
}

TextMaskCache::Entry* TextMaskCache::lookUp(std::uint64_t hash, const Font* font, bool freeType,
                                            const char* text, int length) {
    for (int i = buckets_[hash % kBuckets]; i >= 0; i = entries_[i].nextInBucket) {
        Entry& e = entries_[i];
        if (e.hash == hash && e.font == font && e.freeType == freeType && e.length == length &&
            std::memcmp(e.text, text, static_cast<std::size_t>(length)) == 0)
            return &e;
    }
    return nullptr;
}

void TextMaskCache::unlink(Entry& e) {
    if (e.font == nullptr) return;
    const int self = static_cast<int>(&e - entries_);
    int* link = &buckets_[e.hash % kBuckets];
    while (*link >= 0 && *link != self) link = &entries_[*link].nextInBucket;
    if (*link == self) *link = e.nextInBucket;
    e.nextInBucket = -1;
}

TextMaskCache::Entry* TextMaskCache::find(const Font* font, bool freeType, const char* text,
                                                int length) {
    if (font == nullptr || length <= 0 || length > kMaxTextBytes) return nullptr;
    Entry* e = lookUp(hashOf(font, freeType, text, length), font, freeType, text, length);
    if (e != nullptr) e->lastUse = ++uses_;
    return e;
}

TextMaskCache::Entry* TextMaskCache::slot(const Font* font, bool freeType, const char* text,
                                          int length) {
    if (font == nullptr || length <= 0 || length > kMaxTextBytes) return nullptr;
    const std::uint64_t hash = hashOf(font, freeType, text, length);
    // The text's own entry if it has one; else an empty entry, else the least lately used that
    // no held drawing reads, else the least lately used (its held drawing runs first).
    Entry* pick = lookUp(hash, font, freeType, text, length);
    if (pick == nullptr) {
        bool pickHeld = true;
        for (Entry& c : entries_) {
            if (c.font == nullptr) {
                pick = &c;
                break;
            }
            const bool held = HeldDrawing::refers(c.heldIn);
            if (pick == nullptr || (pickHeld && !held) || (pickHeld == held && c.lastUse < pick->lastUse)) {
                pick = &c;
                pickHeld = held;
            }
        }
    }
    Entry& e = *pick;
    release(e);
    unlink(e);
    e.lastUse = ++uses_;
    e.hash = hash;
    e.font = font;
    e.stamp = ++stamps_;
    e.runLength = 0;
    e.freeType = freeType;
    e.length = length;
    std::memcpy(e.text, text, static_cast<std::size_t>(length));
    int& head = buckets_[hash % kBuckets];
    e.nextInBucket = head;
    head = static_cast<int>(&e - entries_);
    return &e;
}

void TextMaskCache::release(const Entry& e) {
    if (HeldDrawing::refers(e.heldIn)) SoftSurface::settleHeld();
}

void TextMaskCache::forget(const Font* font) {
    for (Entry& e : entries_)
        if (e.font == font) {
            release(e);
            unlink(e);
            e.font = nullptr;
            e.stamp = ++stamps_;
        }
}

}  // namespace tolvaren::platform::soft
