/*
 * Stores a glyph with its spans built, then enters its address in a page made on first use; the
 * deque keeps that address fixed as later glyphs are added.
 */
#include "platform/soft/GlyphTable.h"

#include <utility>

namespace tolvaren::platform::soft {

const Glyph& GlyphTable::insert(std::uint32_t code, Glyph glyph) {
    glyph.buildSpans();
    glyphs_.push_back(std::move(glyph));
    const Glyph& stored = glyphs_.back();
    code = key(code);
    const std::size_t page = code >> 8;
    if (page >= pages_.size()) pages_.resize(page + 1);
    if (!pages_[page]) {
        pages_[page] = std::make_unique<Page>();
        pages_[page]->fill(nullptr);
    }
    (*pages_[page])[code & 0xFFu] = &stored;
    return stored;
}

}  // namespace tolvaren::platform::soft
