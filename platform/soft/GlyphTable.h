// A font's cache of rendered glyphs, indexed by code through pages of 256 entries: a look-up
// is two array reads, and a glyph, once stored, stays at its address while the table lives.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/soft/Glyph.h"

namespace tolvaren::platform::soft {

class GlyphTable {
public:
    // Codes from 0 to kMaxCode (every Unicode code point, every two-byte GBK code).
    static constexpr std::uint32_t kMaxCode = 0x10FFFF;

    const Glyph* find(std::uint32_t code) const {
        const std::size_t page = key(code) >> 8;
        if (page >= pages_.size() || !pages_[page]) return nullptr;
        return (*pages_[page])[key(code) & 0xFFu];
    }
    // Stores the glyph of a code that find does not hold. Codes past kMaxCode share the entry
    // of U+FFFD, so that no code can grow the table twice.
    const Glyph& insert(std::uint32_t code, Glyph glyph);
    std::size_t size() const { return glyphs_.size(); }

private:
    static std::uint32_t key(std::uint32_t code) { return code > kMaxCode ? 0xFFFDu : code; }
    using Page = std::array<const Glyph*, 256>;
    std::vector<std::unique_ptr<Page>> pages_;
    std::deque<Glyph> glyphs_;
};

}  // namespace tolvaren::platform::soft
