/*
 * Keeps text masks in a fixed set of entries whose storage comes from one arena run as a buddy
 * allocator. A used entry sits in a hash bucket's chain and in a list ordered by use; an unused
 * one waits in a chain of its own. Lookups move an entry to the newest end, and slot evicts from
 * the oldest end until both an entry and a block are available. Entries link to each other by
 * index, with -1 ending a list. Before an entry is emptied, held drawing that reads its masks is
 * run.
 */
#include "platform/soft/TextMaskCache.h"

#include <cstring>

#include "platform/soft/HeldDrawing.h"
#include "platform/soft/SoftSurface.h"

namespace tolvaren::platform::soft {

namespace {

// The words of an entry: its bytes, its mask and room for a run of it.
std::size_t wordsFor(int length, int rows, int wordsPerRow) {
    // Text bytes are rounded up to whole words so the mask after them stays aligned. A text of 10
    // bytes with 16 rows of 2 words takes 2 + 32 + 120 = 154 words.
    const auto textWords = (static_cast<std::size_t>(length) + 7) / 8;
    const auto maskWords = static_cast<std::size_t>(rows) * static_cast<std::size_t>(wordsPerRow);
    return textWords + maskWords + TextMaskCache::runWordsFor(rows, wordsPerRow);
}

}  // namespace

// The leading 2 stands for the run's two layers: 16 rows of 2 words need 2 * 20 * 3 = 120 words.
std::size_t TextMaskCache::runWordsFor(int rows, int wordsPerRow) {
    // A run's rows reach kRunReach further each way, and its writers one word further right.
    return 2 * static_cast<std::size_t>(rows + 2 * TextMaskCache::kRunReach) * static_cast<std::size_t>(wordsPerRow + 1);
}

TextMaskCache::TextMaskCache()
    // One spare word: a mask row's writers may read a word past a row's end.
    : arena_(new std::uint64_t[kArenaWords + 1]),
      entries_(new Entry[kEntries]),
      // Zeroed now, with the fonts: the first splits write them all over, and would otherwise
      // meet their pages one fault at a time in the first frame that draws text.
      freeNext_(new int[kGranules]()),
      freePrev_(new int[kGranules]()),
      freeOrder_(new std::int8_t[kGranules]) {
    for (int& b : buckets_) b = -1;
    for (int& h : freeHead_) h = -1;
    std::memset(freeOrder_.get(), -1, kGranules);
    // The first blocks handed out come from the arena's start: its pages are met here, with the
    // fonts, rather than in the first frame's texts.
    std::memset(arena_.get(), 0, kWarmArenaWords * sizeof(std::uint64_t));
    // The whole arena starts as a single free block of the top order; allocations split it.
    pushFree(0, kOrders - 1);
    // Filled from the back, so entry 0 is the first handed out.
    for (int i = kEntries - 1; i >= 0; --i) {
        entries_[i].nextInBucket = unusedEntry_;
        unusedEntry_ = i;
    }
}

TextMaskCache::~TextMaskCache() = default;

std::uint64_t TextMaskCache::hashOf(const Font* font, bool freeType, const char* text, int length) {
    std::uint64_t h = 1469598103934665603ull ^ reinterpret_cast<std::uintptr_t>(font) ^ (freeType ? 1u : 0u);
    for (int i = 0; i < length; ++i) h = (h ^ static_cast<unsigned char>(text[i])) * 1099511628211ull;
    // Folds high bits into the low ones, since the bucket is chosen by the remainder of a power of
    // two.
    return h ^ (h >> 29);
}

TextMaskCache::Entry* TextMaskCache::lookUp(std::uint64_t hash, const Font* font, bool freeType,
                                            const char* text, int length) {
    for (int i = buckets_[hash % kBuckets]; i >= 0; i = entries_[i].nextInBucket) {
        Entry& e = entries_[i];
        // The hash only sorts out most mismatches cheaply; different texts may share one, so the
        // full key and bytes decide.
        if (e.hash == hash && e.font == font && e.freeType == freeType && e.length == length &&
            std::memcmp(e.text, text, static_cast<std::size_t>(length)) == 0)
            return &e;
    }
    return nullptr;
}

// Only a block's first granule carries its links and order; its other granules stay at -1.
void TextMaskCache::pushFree(int block, int order) {
    freeOrder_[block] = static_cast<std::int8_t>(order);
    freePrev_[block] = -1;
    freeNext_[block] = freeHead_[order];
    if (freeHead_[order] >= 0) freePrev_[freeHead_[order]] = block;
    freeHead_[order] = block;
}

void TextMaskCache::removeFree(int block, int order) {
    if (freePrev_[block] >= 0) freeNext_[freePrev_[block]] = freeNext_[block];
    else freeHead_[order] = freeNext_[block];
    if (freeNext_[block] >= 0) freePrev_[freeNext_[block]] = freePrev_[block];
    freeOrder_[block] = -1;
}

// Takes the smallest free block that is large enough and halves it down to size. For order 5 in an
// untouched arena, block 0 is returned and the upper halves at 16384, 8192 and so on down to 32
// become free.
int TextMaskCache::allocateBlock(int order) {
    int k = order;
    while (k < kOrders && freeHead_[k] < 0) ++k;
    if (k == kOrders) return -1;
    const int block = freeHead_[k];
    removeFree(block, k);
    // Halves split off the top go back free.
    while (k > order) {
        --k;
        pushFree(block + (1 << k), k);
    }
    return block;
}

void TextMaskCache::freeBlock(int block, int order) {
    while (order < kOrders - 1) {
        // Blocks are aligned to their size, so flipping this bit finds the other half: at order 5,
        // blocks 0 and 32 are each other's buddy. The top order has none, hence the loop's bound.
        const int buddy = block ^ (1 << order);
        // The orders must match exactly: a buddy in use reads -1, and one that is partly in use
        // can show only a smaller order.
        if (freeOrder_[buddy] != order) break;
        removeFree(buddy, order);
        block = block < buddy ? block : buddy;
        ++order;
    }
    pushFree(block, order);
}

void TextMaskCache::unlink(Entry& e) {
    const int self = static_cast<int>(&e - entries_.get());
    // Following the link itself, not the entry, lets the bucket head and a middle link be
    // rewritten the same way. The hash must still be the one the entry was filed under.
    int* link = &buckets_[e.hash % kBuckets];
    while (*link >= 0 && *link != self) link = &entries_[*link].nextInBucket;
    if (*link == self) *link = e.nextInBucket;
    e.nextInBucket = -1;
    if (e.older >= 0) entries_[e.older].newer = e.newer;
    else oldest_ = e.newer;
    if (e.newer >= 0) entries_[e.newer].older = e.older;
    else newest_ = e.older;
    e.older = e.newer = -1;
}

void TextMaskCache::touch(Entry& e) {
    const int self = static_cast<int>(&e - entries_.get());
    // Besides saving work, this keeps the newest entry from being linked to itself below.
    if (newest_ == self) return;
    if (e.older >= 0) entries_[e.older].newer = e.newer;
    else oldest_ = e.newer;
    if (e.newer >= 0) entries_[e.newer].older = e.older;
    e.older = newest_;
    e.newer = -1;
    if (newest_ >= 0) entries_[newest_].newer = self;
    newest_ = self;
    if (oldest_ < 0) oldest_ = self;
}

void TextMaskCache::empty(Entry& e) {
    if (e.font == nullptr) return;
    // Held drawing must run while the masks are intact, before the block can go to another text.
    release(e);
    unlink(e);
    freeBlock(static_cast<int>(e.block), e.order);
    e.font = nullptr;
    e.text = nullptr;
    e.words = nullptr;
    e.runWords = nullptr;
    e.runRoom = 0;
    e.runLength = 0;
    // A fresh stamp makes byStamp refuse pointers remembered from the text that was here.
    e.stamp = ++stamps_;
    // The field is free for the unused chain now that unlink has taken the entry out of its
    // bucket.
    e.nextInBucket = unusedEntry_;
    unusedEntry_ = static_cast<int>(&e - entries_.get());
    --used_;
}

TextMaskCache::Entry* TextMaskCache::oldest(bool unheldOnly) {
    for (int i = oldest_; i >= 0; i = entries_[i].newer)
        if (!unheldOnly || !HeldDrawing::refers(entries_[i].heldIn)) return &entries_[i];
    return nullptr;
}

TextMaskCache::Entry* TextMaskCache::find(const Font* font, bool freeType, const char* text, int length) {
    if (font == nullptr || length <= 0 || length > kMaxTextBytes) return nullptr;
    Entry* e = lookUp(hashOf(font, freeType, text, length), font, freeType, text, length);
    if (e != nullptr) touch(*e);
    return e;
}

TextMaskCache::Entry* TextMaskCache::slot(const Font* font, bool freeType, const char* text, int length,
                                          int rows, int wordsPerRow) {
    if (font == nullptr || length <= 0 || length > kMaxTextBytes || rows <= 0 || rows > kMaxRows ||
        wordsPerRow <= 0)
        return nullptr;
    const std::size_t words = wordsFor(length, rows, wordsPerRow);
    // Finds the smallest power of two of granules that holds the words: 154 words exceed order 4
    // (128), so order 5 (256) is taken.
    int order = 0;
    while (order < kOrders && (std::size_t{1} << order) * kGranuleWords < words) ++order;
    if (order >= kOrders - 1) return nullptr;  // no text takes half the cache
    const std::uint64_t hash = hashOf(font, freeType, text, length);
    // The text's own entry goes first: it is laid out anew.
    if (Entry* own = lookUp(hash, font, freeType, text, length)) empty(*own);
    // Room from the least lately used texts that no held drawing reads, else from those too
    // (their held drawing runs first).
    int block = -1;
    // The entry is checked first, so no block is taken without an entry to own it. Freed blocks
    // merge with their buddies, so several evictions may be needed before one is large enough.
    while (unusedEntry_ < 0 || (block = allocateBlock(order)) < 0) {
        Entry* victim = oldest(true);
        if (victim == nullptr) victim = oldest(false);
        if (victim == nullptr) return nullptr;
        empty(*victim);
    }
    const int index = unusedEntry_;
    Entry& e = entries_[index];
    // Must be read before nextInBucket is reused for the bucket chain below.
    unusedEntry_ = e.nextInBucket;
    ++used_;
    // The block holds the text, then the mask, then the run: for the 154-word example they start
    // at words 0, 2 and 34. Mask words are not cleared here, and inked, advance, x, y and width
    // keep their former values until the caller writes them.
    std::uint64_t* base = arena_.get() + static_cast<std::size_t>(block) * kGranuleWords;
    e.block = static_cast<std::uint32_t>(block);
    e.order = static_cast<std::uint8_t>(order);
    e.hash = hash;
    e.font = font;
    e.freeType = freeType;
    e.length = length;
    e.stamp = ++stamps_;
    e.reach = Entry::kWhole;
    e.runLength = 0;
    e.heldIn = 0;
    // The key is copied, so the caller's text need not outlive the call.
    std::memcpy(base, text, static_cast<std::size_t>(length));
    e.text = reinterpret_cast<const char*>(base);
    e.words = base + (static_cast<std::size_t>(length) + 7) / 8;
    e.wordsPerRow = wordsPerRow;
    e.height = rows;
    e.runWords = e.words + static_cast<std::size_t>(rows) * static_cast<std::size_t>(wordsPerRow);
    e.runRoom = runWordsFor(rows, wordsPerRow);
    int& head = buckets_[hash % kBuckets];
    e.nextInBucket = head;
    head = index;
    e.older = newest_;
    e.newer = -1;
    if (newest_ >= 0) entries_[newest_].newer = index;
    newest_ = index;
    if (oldest_ < 0) oldest_ = index;
    return &e;
}

void TextMaskCache::release(const Entry& e) {
    if (HeldDrawing::refers(e.heldIn)) SoftSurface::settleHeld();
}

// Scans the entry array instead of the use list, since emptying an entry changes that list's
// links.
void TextMaskCache::forget(const Font* font) {
    for (int i = 0; i < kEntries; ++i)
        if (entries_[i].font == font) empty(entries_[i]);
}

}  // namespace tolvaren::platform::soft
