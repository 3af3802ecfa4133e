/*
 * Holds blits, fills, blends and texts for a 16-bit pixel buffer in a list and writes them later
 * in call order, leaving out areas that later opaque ops overwrite. Recording goes through next(),
 * which runs the list first when it is full. run() has cull() walk back from the last cover, where
 * cut() lays out what stays visible of each op, and then executes the list forwards. Sources are
 * read only then, so the pixels behind a held blit must last unchanged until run() or drop().
 * Rectangles are not clipped here and must already lie inside the target.
 */
#include "platform/soft/HeldDrawing.h"

#include <algorithm>
#include <cstring>

#include "platform/soft/PixelSpans.h"

namespace tolvaren::platform::soft {

namespace {

// Room, in 16-bit values, for the band layouts of one run(); an op that finds less than kMaxLayout
// left is drawn whole.
constexpr std::size_t kVisibleRoom = std::size_t{1} << 16;
constexpr std::size_t kWordRoom = std::size_t{1} << 14;
constexpr std::size_t kInkedRoom = std::size_t{1} << 13;
// The most one op's bands can take: each cut adds at most two band edges and one span a band.
constexpr std::size_t kMaxLayout =
    1 + (2 * HeldDrawing::kMaxCuts + 1) * (3 + 2 * (HeldDrawing::kMaxCuts + 1));
// visibleAt is an offset into visible_, or one of these two marks; offsets stay below 65536, so
// they cannot meet them.
constexpr std::uint32_t kWhole = ~std::uint32_t{0};
constexpr std::size_t kHidden = kWhole - 1;
// Taller texts are not held.
constexpr int kMaxTextRows = 256;
// Longer rows (of a source or of a mask) are not held.
constexpr std::size_t kMaxPitch = std::size_t{1} << 20;

// A short row copy without a call: what is left of a window's edge beside the one over it is
// mostly a few dozen pixels.
inline void copyPixels(std::uint16_t* to, const std::uint16_t* from, std::size_t n) {
    if (n > 64) {
        std::memcpy(to, from, n * 2);
    } else if (n >= 8) {
        // Eight pixels at a time, the last eight ending at the row's end.
        std::size_t i = 0;
        // For n = 20 this copies pixels 0 to 15 and the line after it 12 to 19; the overlap writes
        // the same values twice.
        for (; i + 8 < n; i += 8) __builtin_memcpy(to + i, from + i, 16);
        __builtin_memcpy(to + n - 8, from + n - 8, 16);
    } else {
        for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
    }
}

}  // namespace

bool HeldDrawing::anyHeld = false;
// Number of the list being filled, moved on by drop(). A cache entry whose heldIn equals it may
// still be pointed at by a held text.
std::uint64_t HeldDrawing::listMark_ = 1;

// next() resets only the flags and visibleAt of a used record, so whoever records an op must set
// every other field its kind reads.
struct HeldDrawing::Op {
    // kBlit and kKeyed stay first: execute() tests kind <= kKeyed to tell the ops that have a
    // source.
    enum Kind : std::uint8_t { kBlit, kKeyed, kFill, kBlend, kText } kind;
    bool twoLayers;
    bool hasRuns;
    bool hasSolid;
    std::uint16_t colour, overColour;  // fills and texts
    std::uint32_t visibleAt;
    int x0, y0, x1, y1;  // the target rectangle it may write
    // Only the kind's own part: a small record is cheap to write and to read back.
    struct BlitPart {
        // Borrowed pixels, already at the rectangle's top left corner. A source inside the target
        // would miss earlier writes that a later op hides.
        const std::uint16_t* from;
        Runs runs;
        std::uint32_t fromPitch;
        std::uint32_t lo, hi;
        // Where that corner lies in the source the runs are counted in; only copyRuns() needs it.
        int srcLeft, srcTop;
        // Parts, in target coordinates, taken as free of keyed-out pixels: they can be copied
        // without a key test and count as covers.
        Box solid[kSolids];
    };
    struct BlendPart {
        std::uint32_t r, g, b, sf, df;
    };
    // The mask (copied in, or in its cache entry), and its clip.
    struct TextPart {
        const std::uint64_t* under;
        const std::uint64_t* over;
        const bool* inked;
        const TextMaskCache::Entry* keeper;
        std::uint64_t keeperStamp;
        std::uint32_t wordStride;
        int begin, end, spare;
    };
    union {
        BlitPart blit;
        BlendPart blend;
        TextPart text;
    };
};

// pixels stays the caller's, and pitch counts pixels, not bytes. Tile counts are rounded up so
// that a partial tile at the edge has its bit; the division by 64 plus one gives 1 word for 63
// columns of tiles and 2 for 64 or 65.
HeldDrawing::HeldDrawing(std::uint16_t* pixels, int pitch, int height)
    : pixels_(pixels),
      pitch_(pitch),
      ops_(new Op[kMaxOps]),
      visible_(new std::uint16_t[kVisibleRoom]),
      // A mask row's writers may read a word past its end.
      words_(new std::uint64_t[kWordRoom + 8]()),
      inked_(new bool[kInkedRoom]),
      tileRows_((std::max(height, 0) + (1 << kTileShift) - 1) >> kTileShift),
      tileWords_(((std::max(pitch, 0) + (1 << kTileShift) - 1) >> kTileShift) / 64 + 1),
      tileColumns_((std::max(pitch, 0) + (1 << kTileShift) - 1) >> kTileShift),
      covered_(static_cast<std::size_t>(tileRows_) * static_cast<std::size_t>(tileWords_)),
      reached_(covered_.size()) {}

// Ops still held are thrown away, not drawn.
HeldDrawing::~HeldDrawing() { drop(); }

void HeldDrawing::drop() {
    // Every heldIn set for the old list goes out of date at once, without a walk over the entries.
    ++listMark_;
    count_ = 0;
    lastCover_ = -1;
    wordsUsed_ = 0;
    inkedUsed_ = 0;
    anyHeld = false;
}

inline HeldDrawing::Op* HeldDrawing::next() {
    // The run comes before the flag is set because run() clears anyHeld, and it leaves count_ at
    // 0, so the slot taken is then the first.
    if (count_ == kMaxOps) [[unlikely]]
        run();
    anyHeld = true;
    Op* op = &ops_[static_cast<std::size_t>(count_++)];
    op->hasRuns = false;
    op->hasSolid = false;
    op->twoLayers = false;
    op->visibleAt = kWhole;
    return op;
}

// True when the op is held or has nothing to draw; false when it cannot be held and nothing was
// recorded. runs and solid count only for a keyed blit.
bool HeldDrawing::blit(int x, int y, int w, int h, const std::uint16_t* from, std::size_t fromPitch,
                       bool keyed, std::uint32_t lo, std::uint32_t hi, const Runs* runs,
                       int srcLeft, int srcTop, const Box* solid) {
    if (w <= 0 || h <= 0) return true;
    if (fromPitch > kMaxPitch) return false;
    Op* op = next();
    op->kind = keyed ? Op::kKeyed : Op::kBlit;
    op->x0 = x;
    op->y0 = y;
    op->x1 = x + w;
    op->y1 = y + h;
    op->blit.from = from;
    op->blit.fromPitch = static_cast<std::uint32_t>(fromPitch);
    op->blit.lo = lo;
    op->blit.hi = hi;
    if (keyed && runs != nullptr) {
        op->hasRuns = true;
        op->blit.runs = *runs;
    }
    op->blit.srcLeft = srcLeft;
    op->blit.srcTop = srcTop;
    if (keyed && solid != nullptr) {
        for (int k = 0; k < kSolids; ++k) {
            const Box& b = solid[k];
            const bool some = b.x0 < b.x1 && b.y0 < b.y1;
            // Empty parts become zero boxes, which cover() turns away and copyKeyedSpan() never
            // finds wide enough.
            op->blit.solid[k] = some ? b : Box{0, 0, 0, 0};
            op->hasSolid = op->hasSolid || some;
        }
    }
    // Index of the last op that can hide earlier ones. A keyed blit hides only through its solid
    // parts, so without any it leaves the mark alone.
    if (!keyed || op->hasSolid) lastCover_ = count_ - 1;
    return true;
}

bool HeldDrawing::fill(int x0, int y0, int x1, int y1, std::uint16_t colour) {
    if (x0 >= x1 || y0 >= y1) return true;
    Op* op = next();
    op->kind = Op::kFill;
    op->x0 = x0;
    op->y0 = y0;
    op->x1 = x1;
    op->y1 = y1;
    op->colour = colour;
    lastCover_ = count_ - 1;
    return true;
}

// A blend reads what lies below it, so it never becomes a cover and lastCover_ stays as it is.
bool HeldDrawing::blend(int x0, int y0, int x1, int y1, std::uint32_t r, std::uint32_t g,
                        std::uint32_t b, std::uint32_t sf, std::uint32_t df) {
    if (x0 >= x1 || y0 >= y1) return true;
    Op* op = next();
    op->kind = Op::kBlend;
    op->x0 = x0;
    op->y0 = y0;
    op->x1 = x1;
    op->y1 = y1;
    op->blend.r = r;
    op->blend.g = g;
    op->blend.b = b;
    op->blend.sf = sf;
    op->blend.df = df;
    return true;
}

// next() may run the list here, so callers must read listMark_, wordsUsed_ and inkedUsed_ only
// after this returns.
HeldDrawing::Op* HeldDrawing::nextText(int x, int y, int rows, int begin, int end, int spare,
                                      std::uint16_t underColour, std::uint16_t overColour, bool twoLayers) {
    Op* op = next();
    op->kind = Op::kText;
    op->x0 = x;
    op->y0 = y;
    op->x1 = x + (end - begin) + spare;
    op->y1 = y + rows;
    op->colour = underColour;
    op->overColour = overColour;
    op->twoLayers = twoLayers;
    return op;
}

bool HeldDrawing::text(int x, int y, const std::uint64_t* under, const std::uint64_t* over,
                       std::size_t wordStride, const bool* inked, int rows, int begin, int end,
                       std::uint16_t underColour, std::uint16_t overColour, int spare,
                       TextMaskCache::Entry* keeper) {
    if (rows <= 0 || begin >= end) return true;
    // execute() keeps one flag per row in an array of kMaxTextRows, so taller texts must be
    // refused.
    if (rows > kMaxTextRows || wordStride == 0 || wordStride > kMaxPitch) return false;
    // A cached mask is held by pointer together with the entry's stamp. A mask without an entry is
    // copied further down, so its memory is the caller's again after the call.
    if (keeper != nullptr) {
        Op* op = nextText(x, y, rows, begin, end, spare, underColour, overColour, over != nullptr);
        op->text.under = under;
        op->text.over = over;
        op->text.inked = inked;
        op->text.keeper = keeper;
        op->text.keeperStamp = keeper->stamp;
        op->text.wordStride = static_cast<std::uint32_t>(wordStride);
        op->text.begin = begin;
        op->text.end = end;
        op->text.spare = spare;
        keeper->heldIn = listMark_;
        return true;
    }
    // Only the words that hold columns [begin, end), and the one past them that the writers
    // may read; the columns are counted from the first word kept.
    const std::size_t firstWord = static_cast<std::size_t>(begin) >> 6;
    // With begin 70, end 100 and wordStride 4, words 1 and 2 are kept, as (100 + 15) / 64 + 1 is
    // 2; the columns then become 6 and 36.
    const std::size_t lastWord = std::min(wordStride - 1, (static_cast<std::size_t>(end) + 15) / 64 + 1);
    if (lastWord < firstWord) return false;
    const std::size_t stride = lastWord - firstWord + 1;
    const std::size_t layers = over != nullptr ? 2 : 1;
    const std::size_t words = static_cast<std::size_t>(rows) * stride;
    // Too big even for an empty buffer, so running the list would not help.
    if (words * layers > kWordRoom) return false;
    if (wordsUsed_ + words * layers > kWordRoom || inkedUsed_ + static_cast<std::size_t>(rows) > kInkedRoom)
        run();
    Op* op = nextText(x, y, rows, begin, end, spare, underColour, overColour, over != nullptr);
    op->text.keeper = nullptr;
    op->text.under = words_.get() + wordsUsed_;
    op->text.over = over != nullptr ? op->text.under + words : nullptr;
    op->text.wordStride = static_cast<std::uint32_t>(stride);
    for (std::size_t l = 0; l < layers; ++l) {
        const std::uint64_t* from = (l == 0 ? under : over) + firstWord;
        std::uint64_t* to = words_.get() + wordsUsed_;
        // A few words a row: a loop, not a call per row.
        for (int j = 0; j < rows; ++j, from += wordStride, to += stride)
            for (std::size_t k = 0; k < stride; ++k) to[k] = from[k];
        wordsUsed_ += words;
    }
    op->text.inked = inked_.get() + inkedUsed_;
    for (int j = 0; j < rows; ++j) inked_[inkedUsed_ + static_cast<std::size_t>(j)] = inked[j];
    inkedUsed_ += static_cast<std::size_t>(rows);
    begin -= static_cast<int>(firstWord * 64);
    end -= static_cast<int>(firstWord * 64);
    op->text.begin = begin;
    op->text.end = end;
    op->text.spare = spare;
    return true;
}

namespace {
// Bits [a, b) of word w of a row of tiles.
inline std::uint64_t bitsOf(int w, int a, int b) {
    // For columns [60, 70), word 0 gets bits 60 to 63 and word 1 bits 0 to 5.
    const int lo = std::max(a - 64 * w, 0), hi = std::min(b - 64 * w, 64);
    if (lo >= hi) return 0;
    // A shift by 64 is undefined, so a full upper end is a case of its own.
    const std::uint64_t upTo = hi == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << hi) - 1;
    return upTo & ~((std::uint64_t{1} << lo) - 1);
}
}  // namespace

void HeldDrawing::markTiles(std::vector<std::uint64_t>& grid, int tx0, int ty0, int tx1, int ty1) {
    tx0 = std::max(tx0, 0);
    ty0 = std::max(ty0, 0);
    tx1 = std::min(tx1, tileColumns_);
    ty1 = std::min(ty1, tileRows_);
    if (tx0 >= tx1 || ty0 >= ty1) return;
    for (int w = tx0 / 64; w <= (tx1 - 1) / 64; ++w) {
        const std::uint64_t bits = bitsOf(w, tx0, tx1);
        for (int ty = ty0; ty < ty1; ++ty) grid[static_cast<std::size_t>(ty) * tileWords_ + w] |= bits;
    }
}

// Tiles filled by different covers add up here, so an op can be found hidden although no single
// cover holds it. False is only a maybe: a box off the grid, or in tiles filled in part, is left
// to the cover list.
bool HeldDrawing::allCovered(const Box& b) const {
    // Every tile the box touches.
    const int tx0 = b.x0 >> kTileShift, ty0 = b.y0 >> kTileShift;
    const int tx1 = (b.x1 + (1 << kTileShift) - 1) >> kTileShift, ty1 = (b.y1 + (1 << kTileShift) - 1) >> kTileShift;
    if (tx0 < 0 || ty0 < 0 || tx1 > tileColumns_ || ty1 > tileRows_ || tx0 >= tx1 || ty0 >= ty1) return false;
    for (int w = tx0 / 64; w <= (tx1 - 1) / 64; ++w) {
        const std::uint64_t bits = bitsOf(w, tx0, tx1);
        for (int ty = ty0; ty < ty1; ++ty)
            if ((covered_[static_cast<std::size_t>(ty) * tileWords_ + w] & bits) != bits) return false;
    }
    return true;
}

// The reverse test: false proves that no cover touches the box, while true may come from a cover
// that shares only a tile with it.
bool HeldDrawing::anyReached(const Box& b) const {
    const int tx0 = std::max(b.x0 >> kTileShift, 0), ty0 = std::max(b.y0 >> kTileShift, 0);
    const int tx1 = std::min((b.x1 + (1 << kTileShift) - 1) >> kTileShift, tileColumns_);
    const int ty1 = std::min((b.y1 + (1 << kTileShift) - 1) >> kTileShift, tileRows_);
    // Off the grid: the list decides.
    if (b.x0 < 0 || b.y0 < 0 || tx1 < ((b.x1 + (1 << kTileShift) - 1) >> kTileShift) ||
        ty1 < ((b.y1 + (1 << kTileShift) - 1) >> kTileShift))
        return true;
    for (int w = tx0 / 64; tx0 < tx1 && w <= (tx1 - 1) / 64; ++w) {
        const std::uint64_t bits = bitsOf(w, tx0, tx1);
        for (int ty = ty0; ty < ty1; ++ty)
            if ((reached_[static_cast<std::size_t>(ty) * tileWords_ + w] & bits) != 0) return true;
    }
    return false;
}

// Decides what of op is still to be drawn under the covers of later ops. False means there was no
// room for a layout; cull() then has it drawn whole, which costs time but gives the same picture.
bool HeldDrawing::cut(Op& op) {
    const Box self{op.x0, op.y0, op.x1, op.y1};
    if (allCovered(self)) {
        op.visibleAt = kHidden;
        frameSaved_ += static_cast<std::int64_t>(op.x1 - op.x0) * (op.y1 - op.y0);
        return true;
    }
    if (!anyReached(self)) {
        op.visibleAt = kWhole;
        return true;
    }
    // The covers that reach into op, clipped to it.
    Box cuts[kMaxCuts];
    int n = 0;
    // Covers beyond kMaxCuts are passed over: the op draws more than it must, and the later op
    // writes over it.
    for (int i = 0; i < coverCount_ && n < kMaxCuts; ++i) {
        const Box& c = covers_[i];
        const Box k{std::max(c.x0, op.x0), std::max(c.y0, op.y0), std::min(c.x1, op.x1), std::min(c.y1, op.y1)};
        if (k.x0 >= k.x1 || k.y0 >= k.y1) continue;
        if (k.x0 == op.x0 && k.y0 == op.y0 && k.x1 == op.x1 && k.y1 == op.y1) {
            op.visibleAt = kHidden;
            frameSaved_ += static_cast<std::int64_t>(op.x1 - op.x0) * (op.y1 - op.y0);
            return true;
        }
        cuts[n++] = k;
    }
    if (n == 0) {
        op.visibleAt = kWhole;
        return true;
    }
    // The worst case is checked once, so nothing below tests the room again.
    if (visibleUsed_ + kMaxLayout > kVisibleRoom) return false;
    // Band edges: every cut starts and ends at one, so a cut covers a band whole or not at all.
    int edges[2 * kMaxCuts + 2];
    int e = 0;
    edges[e++] = op.y0;
    edges[e++] = op.y1;
    for (int i = 0; i < n; ++i) {
        edges[e++] = cuts[i].y0;
        edges[e++] = cuts[i].y1;
    }
    std::sort(edges, edges + e);
    e = static_cast<int>(std::unique(edges, edges + e) - edges);
    // Cuts by their left edge, so each band's spans come out in order.
    std::sort(cuts, cuts + n, [](const Box& a, const Box& b) { return a.x0 < b.x0; });
    // Layout: the number of bands, then for each band its top, bottom and span count, followed by
    // each span's left and right. An op of 100 by 40 at 0,0 with a cut from 20,10 to 60,30 has
    // bands 0-10, 10-30 and 30-40; the middle one keeps [0, 20) and [60, 100). That is 18 values,
    // with 3200 pixels shown and 800 saved.
    std::uint16_t* out = visible_.get() + visibleUsed_;
    std::size_t used = 1;
    std::int64_t shown = 0;  // pixels left to write
    out[0] = static_cast<std::uint16_t>(e - 1);
    for (int k = 0; k + 1 < e; ++k) {
        const int ya = edges[k], yb = edges[k + 1];
        std::uint16_t* band = out + used;
        band[0] = static_cast<std::uint16_t>(ya);
        band[1] = static_cast<std::uint16_t>(yb);
        int spans = 0;
        int a = op.x0;
        for (int i = 0; i < n; ++i) {
            const Box& c = cuts[i];
            if (c.y0 > ya || c.y1 < yb) continue;
            if (c.x0 > a) {
                band[3 + 2 * spans] = static_cast<std::uint16_t>(a);
                band[4 + 2 * spans] = static_cast<std::uint16_t>(c.x0);
                ++spans;
            }
            // A cut can end inside the one before it: after [10, 50), the cut [20, 30) must leave
            // a at 50.
            a = std::max(a, c.x1);
        }
        if (a < op.x1) {
            band[3 + 2 * spans] = static_cast<std::uint16_t>(a);
            band[4 + 2 * spans] = static_cast<std::uint16_t>(op.x1);
            ++spans;
        }
        // A band under covers from side to side stays in the layout with 0 spans, so the bands
        // still name every row.
        band[2] = static_cast<std::uint16_t>(spans);
        for (int i = 0; i < spans; ++i)
            shown += static_cast<std::int64_t>(band[4 + 2 * i] - band[3 + 2 * i]) * (yb - ya);
        used += 3 + 2 * static_cast<std::size_t>(spans);
    }
    op.visibleAt = static_cast<std::uint32_t>(visibleUsed_);
    frameSaved_ += static_cast<std::int64_t>(op.x1 - op.x0) * (op.y1 - op.y0) - shown;
    visibleUsed_ += used;
    return true;
}

void HeldDrawing::cover(const Box& box) {
    // A small cover (an item cell) hides less than it costs every earlier op to be cut by it.
    if (box.x0 >= box.x1 || box.y0 >= box.y1 ||
        static_cast<std::int64_t>(box.x1 - box.x0) * (box.y1 - box.y0) < kMinCoverArea)
        return;
    // Tiles inside the box are covered whole; tiles it touches are reached.
    constexpr int kRound = (1 << kTileShift) - 1;
    // With tiles of 8 pixels, columns [5, 30) would fill tiles 1 and 2 and reach tiles 0 to 3.
    // Both grids are marked before the list is looked at, so a cover that finds no place in it
    // still counts.
    markTiles(covered_, (box.x0 + kRound) >> kTileShift, (box.y0 + kRound) >> kTileShift, box.x1 >> kTileShift,
              box.y1 >> kTileShift);
    markTiles(reached_, box.x0 >> kTileShift, box.y0 >> kTileShift, (box.x1 + kRound) >> kTileShift,
              (box.y1 + kRound) >> kTileShift);
    const auto area = [](const Box& b) {
        return static_cast<std::int64_t>(b.x1 - b.x0) * (b.y1 - b.y0);
    };
    int smallest = -1;
    for (int i = 0; i < coverCount_; ++i) {
        const Box& c = covers_[i];
        if (c.x0 <= box.x0 && c.y0 <= box.y0 && c.x1 >= box.x1 && c.y1 >= box.y1) return;
        if (smallest < 0 || area(c) < area(covers_[smallest])) smallest = i;
    }
    if (coverCount_ < kMaxCovers) {
        covers_[coverCount_++] = box;
    } else if (area(covers_[smallest]) < area(box)) {
        // Full: the smallest goes, the coverage stays a part of what is certain.
        covers_[smallest] = box;
    }
}

// Works from the last cover to the first op, so that covers_ and the grids hold just what is drawn
// after the op being cut.
void HeldDrawing::cull() {
    visibleUsed_ = 0;
    coverCount_ = 0;
    std::fill(covered_.begin(), covered_.end(), std::uint64_t{0});
    std::fill(reached_.begin(), reached_.end(), std::uint64_t{0});
    // Nothing after the last op that writes a part whole is covered.
    for (int i = lastCover_; i >= 0; --i) {
        Op& op = ops_[static_cast<std::size_t>(i)];
        // Cut first, cover after: the other way round an opaque op would find itself hidden by its
        // own box.
        if (!cut(op)) op.visibleAt = kWhole;
        if (op.kind == Op::kBlit || op.kind == Op::kFill)
            cover({op.x0, op.y0, op.x1, op.y1});
        else if (op.kind == Op::kKeyed && op.hasSolid)
            for (const Box& b : op.blit.solid) cover(b);
    }
}

// to and from point at row y0 and the pixel of column a. rowStart gives each row's first index
// into edges and, one further on, its end, so the table needs an entry past the last row.
void HeldDrawing::copyRuns(const Op& op, int y0, int y1, int a, int b, std::uint16_t* to,
                           const std::uint16_t* from) const {
    const auto pitch = static_cast<std::size_t>(pitch_);
    // Source columns of the span.
    const int left = op.blit.srcLeft + (a - op.x0), right = op.blit.srcLeft + (b - op.x0);
    const std::uint32_t* rowStart = op.blit.runs.rowStart + (op.blit.srcTop + (y0 - op.y0));
    const std::uint16_t* edges = op.blit.runs.edges;
    for (int y = y0; y < y1; ++y, to += pitch, from += op.blit.fromPitch, ++rowStart) {
        std::uint32_t e = rowStart[0];
        const std::uint32_t end = rowStart[1];
        // Runs wholly left of the span are passed over; the first one right of it ends the row.
        while (e < end && edges[e + 1] <= left) e += 2;
        for (; e < end && edges[e] < right; e += 2) {
            // For source columns 10 to 30 and runs [5, 15) and [20, 40), this copies 5 pixels at
            // offset 0 and 10 at offset 10.
            const int ra = std::max<int>(edges[e], left);
            const int rb = std::min<int>(edges[e + 1], right);
            copyPixels(to + (ra - left), from + (ra - left), static_cast<std::size_t>(rb - ra));
        }
    }
}

void HeldDrawing::copyKeyedSpan(const Op& op, int y0, int y1, int a, int b, std::uint16_t* to,
                                const std::uint16_t* from) const {
    // Rows where a solid part holds the whole span need no runs.
    if (op.hasSolid) {
        for (const Box& s : op.blit.solid) {
            if (s.x0 > a || b > s.x1) continue;
            const int sa = std::max(y0, s.y0), sb = std::min(y1, s.y1);
            if (sa >= sb) continue;
            const auto pitch = static_cast<std::size_t>(pitch_);
            const auto n = static_cast<std::size_t>(b - a);
            // Rows 0 to 40 with a solid part over 10 to 30 split in three: runs for 0 to 10, a
            // plain copy, runs for 30 to 40.
            if (y0 < sa) copyRuns(op, y0, sa, a, b, to, from);
            std::uint16_t* t = to + static_cast<std::size_t>(sa - y0) * pitch;
            const std::uint16_t* f = from + static_cast<std::size_t>(sa - y0) * op.blit.fromPitch;
            PixelSpans::copyRect(t, pitch, f, op.blit.fromPitch, n, static_cast<std::size_t>(sb - sa));
            if (sb < y1)
                copyRuns(op, sb, y1, a, b, to + static_cast<std::size_t>(sb - y0) * pitch,
                         from + static_cast<std::size_t>(sb - y0) * op.blit.fromPitch);
            return;
        }
    }
    copyRuns(op, y0, y1, a, b, to, from);
}

// For ops with visibleAt at kWhole, which need no layout; texts go to execute(), where the stamp
// and the masks are handled.
inline void HeldDrawing::executeWhole(const Op& op) {
    const auto pitch = static_cast<std::size_t>(pitch_);
    const auto w = static_cast<std::size_t>(op.x1 - op.x0), h = static_cast<std::size_t>(op.y1 - op.y0);
    std::uint16_t* to = pixels_ + static_cast<std::size_t>(op.y0) * pitch + op.x0;
    switch (op.kind) {
        case Op::kBlit:
            PixelSpans::copyRect(to, pitch, op.blit.from, op.blit.fromPitch, w, h);
            return;
        case Op::kKeyed:
            if (!op.hasRuns) {
                PixelSpans::copyKeyedRect(to, pitch, op.blit.from, op.blit.fromPitch, w, h, op.blit.lo, op.blit.hi);
                return;
            }
            copyKeyedSpan(op, op.y0, op.y1, op.x0, op.x1, to, op.blit.from);
            return;
        case Op::kFill:
            for (std::size_t y = 0; y < h; ++y, to += pitch) PixelSpans::fill(to, w, op.colour);
            return;
        case Op::kBlend:
            if (PixelSpans::level() == 0) {
                for (std::size_t y = 0; y < h; ++y, to += pitch)
                    PixelSpans::blendPortable(to, w, op.blend.r, op.blend.g, op.blend.b, op.blend.sf, op.blend.df);
            } else {
                PixelSpans::Blend table;
                PixelSpans::makeBlend(&table, op.blend.r, op.blend.g, op.blend.b, op.blend.sf, op.blend.df);
                PixelSpans::blendRect(to, pitch, w, h, table);
            }
            return;
        case Op::kText: return;
    }
}

void HeldDrawing::execute(const Op& op) {
    if (op.visibleAt == kHidden) return;
    // One band of the whole op when nothing covers it.
    std::uint16_t whole[6] = {1, static_cast<std::uint16_t>(op.y0), static_cast<std::uint16_t>(op.y1), 1,
                              static_cast<std::uint16_t>(op.x0), static_cast<std::uint16_t>(op.x1)};
    const std::uint16_t* layout = op.visibleAt != kWhole ? visible_.get() + op.visibleAt : whole;
    const int bands = layout[0];
    const auto pitch = static_cast<std::size_t>(pitch_);
    if (op.kind == Op::kText) {
        // The entry runs the list before its masks change, so this is only a guard.
        if (op.text.keeper != nullptr && op.text.keeper->stamp != op.text.keeperStamp) return;
        const int rows = op.y1 - op.y0;
        const bool* inked = op.text.inked;
        bool trimmed[kMaxTextRows];
        if (op.visibleAt != kWhole) {
            // Rows wholly under later opaque writes are left out.
            bool any = false;
            const std::uint16_t* band = layout + 1;
            for (int k = 0; k < bands; ++k) {
                for (int y = band[0]; y < band[1]; ++y) {
                    const int j = y - op.y0;
                    // Only whole rows are dropped. A text covered in part of a row is drawn across
                    // it, and the later opaque op writes over the excess.
                    trimmed[j] = inked[j] && band[2] != 0;
                    any = any || trimmed[j];
                }
                band += 3 + 2 * band[2];
            }
            if (!any) return;
            inked = trimmed;
        }
        std::uint16_t* first = pixels_ + static_cast<std::size_t>(op.y0) * pitch + op.x0;
        if (!op.twoLayers) {
            PixelSpans::fillMaskedRows(first, pitch, op.text.under, op.text.wordStride, inked, rows, op.text.begin,
                                       op.text.end, op.colour, op.text.spare);
        } else {
            PixelSpans::fillMaskedRows2(first, pitch, op.text.under, op.text.over, op.text.wordStride, inked, rows,
                                        op.text.begin, op.text.end, op.colour, op.overColour, op.text.spare);
        }
        return;
    }
    PixelSpans::Blend table;
    const bool portable = PixelSpans::level() == 0;
    if (op.kind == Op::kBlend && !portable) PixelSpans::makeBlend(&table, op.blend.r, op.blend.g, op.blend.b, op.blend.sf, op.blend.df);
    const std::uint16_t* band = layout + 1;
    for (int k = 0; k < bands; ++k, band += 3 + 2 * band[2]) {
        const int n = band[2];
        const std::uint16_t* spans = band + 3;
        for (int s = 0; s < n; ++s) {
            const int a = spans[2 * s], b = spans[2 * s + 1];
            const auto len = static_cast<std::size_t>(b - a);
            const int y0 = band[0], y1 = band[1];
            std::uint16_t* to = pixels_ + static_cast<std::size_t>(y0) * pitch + a;
            // Other kinds hold a different part of the union, so op.blit must not be read for
            // them.
            const std::uint16_t* from =
                op.kind <= Op::kKeyed ? op.blit.from + static_cast<std::size_t>(y0 - op.y0) * op.blit.fromPitch + (a - op.x0) : nullptr;
            switch (op.kind) {
                case Op::kBlit:
                    PixelSpans::copyRect(to, pitch, from, op.blit.fromPitch, len, static_cast<std::size_t>(y1 - y0));
                    break;
                case Op::kKeyed:
                    if (!op.hasRuns) {
                        PixelSpans::copyKeyedRect(to, pitch, from, op.blit.fromPitch, len,
                                                  static_cast<std::size_t>(y1 - y0), op.blit.lo, op.blit.hi);
                        break;
                    }
                    copyKeyedSpan(op, y0, y1, a, b, to, from);
                    break;
                case Op::kFill:
                    for (int y = y0; y < y1; ++y, to += pitch) PixelSpans::fill(to, len, op.colour);
                    break;
                case Op::kBlend:
                    if (portable) {
                        for (int y = y0; y < y1; ++y, to += pitch)
                            PixelSpans::blendPortable(to, len, op.blend.r, op.blend.g, op.blend.b, op.blend.sf, op.blend.df);
                    } else {
                        PixelSpans::blendRect(to, pitch, len, static_cast<std::size_t>(y1 - y0), table);
                    }
                    break;
                case Op::kText: break;
            }
        }
    }
}

// Closes a frame's count. The counters add up over each run() since the last call, so they include
// those that a full list forced.
void HeldDrawing::shown() {
    run();
    // Holding pays when at least an eighth of the area is saved: with enough ops and 80000 pixels,
    // 9999 saved sets directFrames_ and 10000 does not. While directFrames_ counts down, no frame
    // is judged.
    if (directFrames_ > 0)
        --directFrames_;
    else if (frameOps_ >= kJudgedOps && frameSaved_ * 8 < frameArea_)
        directFrames_ = kDirectFrames;
    frameOps_ = 0;
    frameArea_ = 0;
    frameSaved_ = 0;
}

void HeldDrawing::run() {
    anyHeld = false;
    if (count_ == 0) return;
    // A cover at index 0 has no op before it to hide, so the walk is worth it only above 0.
    if (lastCover_ > 0) cull();
    frameOps_ += count_;
    for (int i = 0; i < count_; ++i) {
        const Op& op = ops_[static_cast<std::size_t>(i)];
        frameArea_ += static_cast<std::int64_t>(op.x1 - op.x0) * (op.y1 - op.y0);
        if (op.visibleAt == kWhole && op.kind != Op::kText)
            executeWhole(op);
        else
            execute(op);
    }
    // Comes last because held texts read words_ and inked_ until here.
    drop();
}

}  // namespace tolvaren::platform::soft
