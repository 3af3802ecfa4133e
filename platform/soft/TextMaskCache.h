// The ink masks of texts drawn lately, by font and bytes: a window's labels and the host's
// name tags come back every frame, and their glyphs need not be laid out and gathered again.
//
// Bounded, and sized for a crowded screen: up to kEntries texts, whose bytes and masks share
// one arena of kArenaWords words allocated with the cache, so that a text taking an entry
// allocates nothing. A text that finds no room takes the room of the least lately used texts
// that held drawing does not read (only when every one is read, of those too). Memory:
// kArenaWords * 8 bytes of masks and bytes, plus kEntries entries of sizeof(Entry).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tolvaren::platform {
class Font;
}

namespace tolvaren::platform::soft {

class TextMaskCache {
public:
    static constexpr int kEntries = 2048;
    static constexpr std::size_t kArenaWords = std::size_t{1} << 18;  // 2 MB
    static constexpr int kMaxTextBytes = 260;
    static constexpr int kMaxRows = 64;  // the line mask's rows
    // How far a held run of writes (an outline ring) reaches from its first write.
    static constexpr int kRunReach = 2;

    struct Entry {
        const Font* font = nullptr;  // null: empty
        bool freeType = false;
        int length = 0;
        const char* text = nullptr;  // length bytes, in the arena
        int advance = 0;  // the layout's width
        // How far right of the pen's start the layout went: kWhole, or a text cut where the
        // target it was drawn on ended (every glyph that can ink left of that is in the mask).
        static constexpr int kWhole = 0x7FFFFFFF;
        int reach = kWhole;
        int x = 0, y = 0, width = 0, height = 0;
        int wordsPerRow = 0;
        std::uint64_t* words = nullptr;  // height rows of wordsPerRow, in the arena
        bool inked[kMaxRows] = {};
        std::uint64_t stamp = 0;  // changes whenever the entry is given to another text
        // The held drawing list that reads this entry's masks in place (see HeldDrawing):
        // they are not to change while it is held.
        std::uint64_t heldIn = 0;
        std::uint64_t hash = 0;
        int nextInBucket = -1;

        // The merged layers of the last run of held writes of this text (an outline ring and
        // its text), for the same run again: each write's place from the run's corner and
        // its layer (0 or 1).
        static constexpr int kMaxRun = 16;
        static constexpr int kMaxRunRows = kMaxRows + 2 * kRunReach;
        int runLength = 0;  // 0: none kept
        std::uint8_t runPlaces[kMaxRun][3] = {};
        int runRows = 0, runWordsPerRow = 0;
        bool runTwoLayers = false;
        std::uint64_t* runWords = nullptr;  // two layers of runRows rows of runWordsPerRow
        std::size_t runRoom = 0;            // words there
        bool runInked[kMaxRunRows] = {};

        // The arena block (in granules) and the least lately used order.
        std::uint32_t block = 0;
        std::uint8_t order = 0;
        int older = -1, newer = -1;
    };

    TextMaskCache();
    ~TextMaskCache();
    TextMaskCache(const TextMaskCache&) = delete;
    TextMaskCache& operator=(const TextMaskCache&) = delete;

    // The entry holding this text, or null.
    Entry* find(const Font* font, bool freeType, const char* text, int length);
    // The entry this text goes to, emptied and keyed, with room for masks of rows rows of
    // wordsPerRow words and a run of them; null when the text or its masks are too large.
    // Drawing held from the entries it takes runs first.
    Entry* slot(const Font* font, bool freeType, const char* text, int length, int rows, int wordsPerRow);
    // The entry with this stamp, or null once it went to another text.
    Entry* byStamp(Entry* e, std::uint64_t stamp) { return e != nullptr && e->stamp == stamp && e->font != nullptr ? e : nullptr; }
    // Before an entry's masks change: drawing held from them runs first.
    static void release(const Entry& e);
    // A font being deleted: its entries go (a later font may get its address).
    void forget(const Font* font);

    // The texts held now.
    int size() const { return used_; }
    // The room a run of writes of a mask of rows rows of wordsPerRow words takes.
    static std::size_t runWordsFor(int rows, int wordsPerRow);

private:
    // The arena in granules of 8 words, handed out in blocks of a power of two of them.
    static constexpr int kGranuleWords = 8;
    static constexpr int kGranules = static_cast<int>(kArenaWords / kGranuleWords);
    static constexpr int kOrders = 16;  // 2^15 granules: the whole arena
    static_assert(kGranules == 1 << (kOrders - 1));
    static constexpr int kBuckets = 2 * kEntries;
    static constexpr std::size_t kWarmArenaWords = kArenaWords / 8;

    static std::uint64_t hashOf(const Font* font, bool freeType, const char* text, int length);
    Entry* lookUp(std::uint64_t hash, const Font* font, bool freeType, const char* text, int length);
    // Takes the entry out of its bucket's chain, the use order and the arena.
    void empty(Entry& e);
    void unlink(Entry& e);
    void touch(Entry& e);
    // The least lately used entry; one held drawing does not read unless unheldOnly is false.
    Entry* oldest(bool unheldOnly);
    // A block of 2^order granules, or -1.
    int allocateBlock(int order);
    void freeBlock(int block, int order);
    void pushFree(int block, int order);
    void removeFree(int block, int order);

    std::unique_ptr<std::uint64_t[]> arena_;
    std::unique_ptr<Entry[]> entries_;
    int buckets_[kBuckets];
    // Free blocks: per order a list through freeNext_/freePrev_ (by granule), and each block's
    // order while it is free (-1 otherwise).
    int freeHead_[kOrders];
    std::unique_ptr<int[]> freeNext_, freePrev_;
    std::unique_ptr<std::int8_t[]> freeOrder_;
    int unusedEntry_ = -1;  // a chain of empty entries through nextInBucket
    int newest_ = -1, oldest_ = -1;
    int used_ = 0;
    std::uint64_t stamps_ = 0;
};

}  // namespace tolvaren::platform::soft
