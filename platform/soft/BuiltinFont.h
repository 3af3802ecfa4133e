// The fixed-cell font drawn without any font file: one cell of max(1, height / 2) pixels per
// byte, two cells for a two-byte GBK character (drawn as a hollow box).
#pragma once

#include <cstdint>

#include "platform/soft/Glyph.h"

namespace tolvaren::platform::soft {

class BuiltinFont {
public:
    static int cellWidth(int cellHeight) { return cellHeight / 2 > 1 ? cellHeight / 2 : 1; }
    // code: a single byte (below 0x100) or lead << 8 | trail of a two-byte character.
    static Glyph render(std::uint32_t code, int cellHeight);
    // The byte length of the character at text[i] (1 or 2) and its code; invalid bytes give '?'.
    static int decode(const unsigned char* text, int len, int i, std::uint32_t* code);
};

}  // namespace tolvaren::platform::soft
