// Looking for ASCII characters in GBK text a character at a time. The second byte of a
// two-byte character (0x40..0x7E or 0x80..0xFE after a first byte of 0x81..0xFE) may be the
// same byte as '\', '|', '@', '[', '_' or a letter; it is never taken for one. A first byte
// that no second byte follows stands alone, as the system reads it, so that "\x80\" still
// holds a real '\'.
#pragma once

#include <cstddef>
#include <string_view>

namespace tolvaren::platform {

class TextScan {
public:
    static constexpr std::size_t npos = std::string_view::npos;

    static constexpr bool isLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
    static constexpr bool isTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

    // Bytes of the character that starts at i: 2 for a first byte with its second, else 1.
    static constexpr std::size_t characterBytes(std::string_view text, std::size_t i) {
        return i + 1 < text.size() && isLeadByte(byte(text[i])) && isTrailByte(byte(text[i + 1])) ? 2 : 1;
    }

    // Where the first one-byte character that is one of set stands; npos when none is.
    static constexpr std::size_t findAny(std::string_view text, std::string_view set) {
        for (std::size_t i = 0; i < text.size(); i += characterBytes(text, i))
            if (characterBytes(text, i) == 1 && set.find(text[i]) != npos) return i;
        return npos;
    }
    static constexpr std::size_t find(std::string_view text, char c) { return findAny(text, {&c, 1}); }

    // Where word first stands in text at or after from, beginning and ending on character
    // boundaries; npos when nowhere. An empty word stands nowhere.
    static constexpr std::size_t findText(std::string_view text, std::string_view word, std::size_t from = 0) {
        if (word.empty()) return npos;
        for (std::size_t i = 0; i + word.size() <= text.size(); i += characterBytes(text, i)) {
            if (i < from || text.substr(i, word.size()) != word) continue;
            std::size_t end = i;
            while (end < i + word.size()) end += characterBytes(text, end);
            if (end == i + word.size()) return i;
        }
        return npos;
    }

    // Whether a and b are the same characters, the ASCII letters compared without case.
    static constexpr bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size();) {
            const std::size_t n = characterBytes(a, i);
            if (n != characterBytes(b, i)) return false;
            if (n == 2 ? a.substr(i, 2) != b.substr(i, 2) : lower(a[i]) != lower(b[i])) return false;
            i += n;
        }
        return true;
    }

    // A terminated text as a view: up to its terminator, at most limit bytes; "" for null.
    static constexpr std::string_view bounded(const char* text, std::size_t limit) {
        if (text == nullptr) return {};
        std::size_t n = 0;
        while (n < limit && text[n] != '\0') ++n;
        return {text, n};
    }

private:
    static constexpr unsigned char byte(char c) { return static_cast<unsigned char>(c); }
    static constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
};

}  // namespace tolvaren::platform
