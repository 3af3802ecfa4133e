// The ink masks of texts drawn lately, by font and bytes: a window's labels come back every
// frame, and their glyphs need not be laid out and gathered again. Bounded: a fixed number of
// entries; a new text takes the least lately used one that held drawing does not read (and
// only when every entry is read, one that is), so a frame's labels do not push each other out.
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
    TextMaskCache();
    static constexpr int kMaxTextBytes = 260;
    static constexpr int kMaxRows = 64;  // the line mask's rows

    struct Entry {
        const Font* font = nullptr;  // null: empty
        bool freeType = false;
        int length = 0;
        char text[kMaxTextBytes] = {};
        int advance = 0;  // the layout's width
        int x = 0, y = 0, width = 0, height = 0;
        int wordsPerRow = 0;
        std::vector<std::uint64_t> words;  // height rows of wordsPerRow
        bool inked[kMaxRows] = {};
        std::uint64_t stamp = 0;  // changes whenever the entry is given to another text
        // The held drawing list that reads this entry's masks in place (see HeldDrawing):
        // they are not to change while it is held.
        std::uint64_t heldIn = 0;
        std::uint64_t lastUse = 0;
        std::uint64_t hash = 0;
        int nextInBucket = -1;

        // The merged layers of the last run of held writes of this text (an outline ring and
        // its text), for the same run again: each write's place from the run's corner and
        // its layer (0 or 1).
        static constexpr int kMaxRun = 16;
        static constexpr int kMaxRunRows = 68;
        int runLength = 0;  // 0: none kept
        std::uint8_t runPlaces[kMaxRun][3] = {};
        int runRows = 0, runWordsPerRow = 0;
        bool runTwoLayers = false;
        std::vector<std::uint64_t> runWords;  // two layers of runRows rows of runWordsPerRow
        bool runInked[kMaxRunRows] = {};
    };

    // The entry holding this text, or null.
    Entry* find(const Font* font, bool freeType, const char* text, int length);
    // The entry this text goes to, emptied and keyed; null when the text is too long. Drawing
    // held from the entry it takes runs first.
    Entry* slot(const Font* font, bool freeType, const char* text, int length);
    // The entry with this stamp, or null once it went to another text.
    Entry* byStamp(Entry* e, std::uint64_t stamp) { return e != nullptr && e->stamp == stamp && e->font != nullptr ? e : nullptr; }
    // Before an entry's masks change: drawing held from them runs first.
    static void release(const Entry& e);
    // A font being deleted: its entries go (a later font may get its address).
    void forget(const Font* font);

private:
    static constexpr int kBuckets = 2 * kEntries;
    static std::uint64_t hashOf(const Font* font, bool freeType, const char* text, int length);
    Entry* lookUp(std::uint64_t hash, const Font* font, bool freeType, const char* text, int length);
    // Takes the entry out of its bucket's chain.
    void unlink(Entry& e);
    Entry entries_[kEntries];
    int buckets_[kBuckets];
    std::uint64_t stamps_ = 0;
    std::uint64_t uses_ = 0;
};

}  // namespace tolvaren::platform::soft
