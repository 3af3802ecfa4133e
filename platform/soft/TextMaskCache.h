// The ink masks of texts drawn lately, by font and bytes: a window's labels come back every
// frame, and their glyphs need not be laid out and gathered again. Bounded: a fixed number of
// entries, each overwritten by the next text that hashes to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tolvaren::platform {
class Font;
}

namespace tolvaren::platform::soft {

class TextMaskCache {
public:
    static constexpr int kEntries = 128;
    static constexpr int kMaxTextBytes = 260;

    struct Entry {
        const Font* font = nullptr;  // null: empty
        bool freeType = false;
        int length = 0;
        char text[kMaxTextBytes] = {};
        int advance = 0;  // the layout's width
        int x = 0, y = 0, width = 0, height = 0;
        int wordsPerRow = 0;
        std::vector<std::uint64_t> words;  // height rows of wordsPerRow
        std::vector<std::uint8_t> inked;
    };

    // The entry holding this text, or null.
    const Entry* find(const Font* font, bool freeType, const char* text, int length) const;
    // The entry this text goes to, emptied and keyed; null when the text is too long.
    Entry* slot(const Font* font, bool freeType, const char* text, int length);
    // A font being deleted: its entries go (a later font may get its address).
    void forget(const Font* font);

private:
    static std::size_t index(const Font* font, bool freeType, const char* text, int length);
    Entry entries_[kEntries];
};

}  // namespace tolvaren::platform::soft
