#include "toolkit/TextReplace.h"

namespace tolvaren {

namespace {

// Bytes of the character at text[i]: two for a lead byte with a byte after it.
std::size_t characterBytes(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]) >= 0x80 && i + 1 < text.size() ? 2 : 1;
}

// Appends the whole characters of piece that fit; false when some did not.
bool appendBounded(std::string& out, std::string_view piece, std::size_t maxBytes) {
    std::size_t used = 0;
    while (used < piece.size()) {
        const std::size_t n = characterBytes(piece, used);
        if (out.size() + n > maxBytes) return false;
        out.append(piece.substr(used, n));
        used += n;
    }
    return true;
}

}  // namespace

std::string replaceAll(std::string_view text, std::string_view word, std::string_view replacement,
                       std::size_t maxBytes) {
    std::string out;
    out.reserve(text.size() < maxBytes ? text.size() : maxBytes);
    std::size_t i = 0;
    while (i < text.size()) {
        if (!word.empty() && text.substr(i, word.size()) == word) {
            if (!appendBounded(out, replacement, maxBytes)) break;
            i += word.size();
            continue;
        }
        const std::size_t n = characterBytes(text, i);
        if (!appendBounded(out, text.substr(i, n), maxBytes)) break;
        i += n;
    }
    return out;
}

}  // namespace tolvaren
