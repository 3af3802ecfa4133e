// Drawing onto the display's back buffer, held until anything can see the surface: then the
// held operations run in order, each only where no later opaque write replaces its pixels.
// The pixels come out as if every operation had run at once.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/soft/TextMaskCache.h"

namespace tolvaren::platform::soft {

class HeldDrawing {
public:
    // A keyed blit's opaque runs: first and one-past-last source column, per source row.
    struct Runs {
        const std::uint32_t* rowStart;
        const std::uint16_t* edges;
    };
    struct Box {
        int x0, y0, x1, y1;
    };

    // pitch: pixels from one row of the target to the next; height: its rows.
    HeldDrawing(std::uint16_t* pixels, int pitch, int height);
    ~HeldDrawing();
    HeldDrawing(const HeldDrawing&) = delete;
    HeldDrawing& operator=(const HeldDrawing&) = delete;

    // Each returns false when it cannot be held (the list is full and was not run).
    // A copy of w x h source pixels to (x, y); keyed: pixels in [lo, hi] stay as they are.
    // runs (keyed only) may be null; srcLeft is the source rectangle's left column and srcTop
    // its first row, for the runs. solid (keyed only, may be null): a part of the target
    // that the copy certainly writes whole.
    bool blit(int x, int y, int w, int h, const std::uint16_t* from, std::size_t fromPitch,
              bool keyed, std::uint32_t lo, std::uint32_t hi, const Runs* runs, int srcLeft,
              int srcTop, const Box* solid);
    bool fill(int x0, int y0, int x1, int y1, std::uint16_t colour);
    bool blend(int x0, int y0, int x1, int y1, std::uint32_t r, std::uint32_t g, std::uint32_t b,
               std::uint32_t sf, std::uint32_t df);
    // Text ink rows as PixelSpans::fillMaskedRows(2) take them, already clipped: row j of the
    // mask (at words + j * wordStride) lands on target row y + j from column x.
    // keeper (may be null): the mask cache entry the mask and inked lie in; they are read
    // there when the list runs (the entry runs the list before they change), else copied in.
    bool text(int x, int y, const std::uint64_t* under, const std::uint64_t* over,
              std::size_t wordStride, const bool* inked, int rows, int begin, int end,
              std::uint16_t underColour, std::uint16_t overColour, int spare,
              TextMaskCache::Entry* keeper = nullptr);

    int count() const { return count_; }
    // The surface was seen: the end of a frame. A frame of many ops of which hardly any pixel
    // was culled costs more held than drawn at once, so the next frames are drawn at once, and
    // every so often one is held again to see whether that still holds.
    void shown();
    bool holding() const { return directFrames_ == 0; }
    static constexpr int kJudgedOps = 128;
    static constexpr int kDirectFrames = 63;
    // Runs what is held, in order.
    void run();
    // Forgets what is held (the surface is going).
    void drop();

    // Anything held anywhere: every other pixel access runs it first.
    static bool anyHeld;
    // Whether the list now held reads a mask cache entry marked with this.
    static bool refers(std::uint64_t mark) { return anyHeld && mark == listMark_; }

    static constexpr int kMaxOps = 512;
    static constexpr int kSolids = 2;
    // Rectangles written whole by later operations that are kept, and how many of them one
    // operation is cut against.
    static constexpr int kMaxCovers = 64;
    static constexpr int kMaxCuts = 16;
    static constexpr int kMinCoverArea = 10000;

private:
    struct Op;
    // Changes each time a list is run or dropped, so that older marks refer to nothing.
    static std::uint64_t listMark_;
    Op* next();
    // A text operation's place and colours; the caller fills in where its masks are.
    Op* nextText(int x, int y, int rows, int begin, int end, int spare, std::uint16_t underColour,
                 std::uint16_t overColour, bool twoLayers);
    void cull();
    void execute(const Op& op);
    // An op nothing covers, drawn as one rectangle.
    void executeWhole(const Op& op);
    // A keyed copy by the source's runs over rows [y0, y1) of the target span [a, b).
    void copyRuns(const Op& op, int y0, int y1, int a, int b, std::uint16_t* to,
                  const std::uint16_t* from) const;
    // The same where rows of the span lie in one of the op's solid parts: those are copied whole.
    void copyKeyedSpan(const Op& op, int y0, int y1, int a, int b, std::uint16_t* to,
                       const std::uint16_t* from) const;
    // Lays out where op is not covered (bands of rows, each with its spans); false when there
    // is no room, and then the op is drawn whole.
    bool cut(Op& op);
    void cover(const Box& box);
    // The target in tiles of 8 x 8 pixels, a bit each: tiles that some later opaque write
    // covers whole, and tiles that a cover in the list reaches into. An op on covered tiles
    // only is hidden; one on no reached tile needs no look through the list.
    static constexpr int kTileShift = 3;
    bool allCovered(const Box& b) const;
    bool anyReached(const Box& b) const;
    void markTiles(std::vector<std::uint64_t>& grid, int tx0, int ty0, int tx1, int ty1);

    std::uint16_t* pixels_;
    int pitch_;
    std::unique_ptr<Op[]> ops_;
    int count_ = 0;
    int lastCover_ = -1;  // the last held op that writes a part of its rectangle whole
    // This frame's ops, the pixels they cover and those culling left out.
    int frameOps_ = 0;
    std::int64_t frameArea_ = 0;
    std::int64_t frameSaved_ = 0;
    int directFrames_ = 0;  // frames still to draw at once
    Box covers_[kMaxCovers] = {};
    int coverCount_ = 0;
    // Each op's visible parts: the band count, then per band its first and one-past-last row,
    // its span count and the spans' first and one-past-last columns.
    std::unique_ptr<std::uint16_t[]> visible_;
    std::size_t visibleUsed_ = 0;
    // Text masks copied in.
    std::unique_ptr<std::uint64_t[]> words_;
    std::size_t wordsUsed_ = 0;
    std::unique_ptr<bool[]> inked_;
    std::size_t inkedUsed_ = 0;
    // The tile grids (see allCovered).
    int tileRows_ = 0, tileWords_ = 0, tileColumns_ = 0;
    std::vector<std::uint64_t> covered_, reached_;
};

}  // namespace tolvaren::platform::soft
