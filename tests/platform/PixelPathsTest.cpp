// The fast pixel paths give exactly what the plain loops give: each span routine against its
// plain form, and whole blits, fills, alpha quads and texts drawn at every instruction level
// against the same drawn with the plain loops, over random rectangles, clips and keys.
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "platform/Direct3DDevice.h"
#include "platform/Gdi.h"
#include "platform/soft/PixelSpans.h"

namespace tolvaren::test {
namespace {

using soft::PixelSpans;

// Pixel values that hit the key and its edges often.
std::uint16_t randomPixel(std::mt19937& rng, std::uint32_t lo, std::uint32_t hi) {
    // Four draws in six land on a bound or just outside it, where an off-by-one in a range test
    // would show. The casts wrap: a low bound of 0 gives 0xFFFF for the pixel below it, and a high
    // bound of 0xFFFF gives 0 for the pixel above. Bounds past 16 bits lose their upper bits, so
    // 0x10000 yields pixel 0, which that key must not match.
    switch (rng() % 6) {
        case 0: return static_cast<std::uint16_t>(lo);
        case 1: return static_cast<std::uint16_t>(hi);
        case 2: return static_cast<std::uint16_t>(lo - 1);
        case 3: return static_cast<std::uint16_t>(hi + 1);
        default: return static_cast<std::uint16_t>(rng());
    }
}

// A colour key as a range with both ends included. The bounds are wider than a pixel on purpose:
// they may lie past 0xFFFF, or be the wrong way round, and the routines under test get them as
// they are.
struct Key {
    std::uint32_t lo, hi;
};

// Five draws in eight give a fixed key, six with the one no pixel can match. The last two give a
// random range, put in order so that it holds at least one pixel value.
Key randomKey(std::mt19937& rng) {
    switch (rng() % 8) {
        case 0: return {0xF81F, 0xF81F};
        case 1: return {0, 0};
        case 2: return {0xFFFF, 0xFFFF};
        case 3: return {0x1000, 0x0800};          // empty range
        case 4: return {0x8000, 0x1FFFF};         // past 16 bits
        case 5: return {0x10000, 0x10000};        // no 16-bit pixel
        default: {
            const std::uint32_t a = rng() & 0xFFFF, b = rng() & 0xFFFF;
            return {std::min(a, b), std::max(a, b)};
        }
    }
}

// The instruction level is static state shared by the whole process, so TearDown puts it back to
// the highest one even when an assertion has left a test halfway through a lower level.
class PixelSpansTest : public ::testing::Test {
protected:
    void TearDown() override { PixelSpans::setLevel(99); }
    // Asks for a level beyond those in use and takes the one setLevel returns as the highest this
    // machine runs. The loops call this in their condition, before each pass, so it restores the
    // level it found.
    static int best() {
        const int saved = PixelSpans::level();
        const int b = PixelSpans::setLevel(99);
        PixelSpans::setLevel(saved);
        return b;
    }
};

TEST_F(PixelSpansTest, KeyedCopyMatchesThePlainLoop) {
    // A fixed seed repeats the same cases from run to run. The generator is not reset between
    // levels, so each level meets different data; what ties them together is the plain loop, which
    // is run on every case.
    std::mt19937 rng(7);
    for (int level = 0; level <= best(); ++level) {
        PixelSpans::setLevel(level);
        for (int round = 0; round < 3000; ++round) {
            const Key key = randomKey(rng);
            // Lengths start at 0 and the offset moves the start by up to 8 pixels, so spans begin
            // at various alignments. The 16 spare pixels leave at least 8 behind the span, enough
            // for a write past its end to land inside the vector and be compared.
            const std::size_t n = rng() % 80, offset = rng() % 9;
            std::vector<std::uint16_t> src(n + 16), a(n + 16), b;
            for (auto& p : src) p = randomPixel(rng, key.lo, key.hi);
            for (auto& p : a) p = static_cast<std::uint16_t>(rng());
            // Both destinations must start alike: a pixel in the key leaves the old value
            // standing, and the comparison takes in those values as well as the pixels around the
            // span.
            b = a;
            PixelSpans::copyKeyed(a.data() + offset, src.data() + offset, n, key.lo, key.hi);
            PixelSpans::copyKeyedPortable(b.data() + offset, src.data() + offset, n, key.lo, key.hi);
            ASSERT_EQ(a, b) << "level " << level << " n " << n << " key " << key.lo << ".." << key.hi;
        }
    }
}

TEST_F(PixelSpansTest, KeyedRectangleMatchesThePlainLoopRowByRow) {
    std::mt19937 rng(9);
    for (int level = 0; level <= best(); ++level) {
        PixelSpans::setLevel(level);
        for (int round = 0; round < 1500; ++round) {
            const Key key = randomKey(rng);
            // Every narrow width (the tails), the cell width 16 and wide rows.
            const std::size_t w = round % 3 == 0 ? 16 : rng() % 70, h = 1 + rng() % 5;
            // Pitches count pixels, not bytes, and exceed the width by 0 to 8. The gap between
            // rows holds random values that both sides must leave alone, so a row that runs over
            // its width fails the comparison.
            const std::size_t srcPitch = w + rng() % 9, dstPitch = w + rng() % 9;
            std::vector<std::uint16_t> src(srcPitch * h + 8), a(dstPitch * h + 8), b;
            for (auto& p : src) p = randomPixel(rng, key.lo, key.hi);
            for (auto& p : a) p = static_cast<std::uint16_t>(rng());
            b = a;
            PixelSpans::copyKeyedRect(a.data() + 1, dstPitch, src.data() + 2, srcPitch, w, h, key.lo, key.hi);
            // The expected picture comes from the plain span loop, one row at a time, so the
            // rectangle routine is held to the span routine's result and not to a plain rectangle
            // of its own.
            for (std::size_t j = 0; j < h; ++j)
                PixelSpans::copyKeyedPortable(b.data() + 1 + j * dstPitch, src.data() + 2 + j * srcPitch, w,
                                              key.lo, key.hi);
            ASSERT_EQ(a, b) << "level " << level << " w " << w << " h " << h << " key " << key.lo << ".." << key.hi;
        }
    }
}

// A copy without a key, so each pixel of the rectangle changes hands and plain random values are
// enough. The multiples of 32 run from 32 to 256 pixels; the other widths go from 0 to 299.
TEST_F(PixelSpansTest, CopiedRectangleMatchesThePlainLoop) {
    std::mt19937 rng(13);
    for (int level = 0; level <= best(); ++level) {
        PixelSpans::setLevel(level);
        for (int round = 0; round < 1500; ++round) {
            // Narrow widths (the tails), whole vectors and a window's body rows.
            const std::size_t w = round % 4 == 0 ? 32 * (1 + rng() % 8) : rng() % 300, h = 1 + rng() % 5;
            const std::size_t srcPitch = w + rng() % 9, dstPitch = w + rng() % 9;
            std::vector<std::uint16_t> src(srcPitch * h + 8), a(dstPitch * h + 8), b;
            for (auto& p : src) p = static_cast<std::uint16_t>(rng());
            for (auto& p : a) p = static_cast<std::uint16_t>(rng());
            b = a;
            // Source and destination start at different offsets, 3 and 1, so the two pointers are
            // not aligned alike. The 8 spare pixels in each vector cover these offsets.
            PixelSpans::copyRect(a.data() + 1, dstPitch, src.data() + 3, srcPitch, w, h);
            PixelSpans::copyRectPortable(b.data() + 1, dstPitch, src.data() + 3, srcPitch, w, h);
            ASSERT_EQ(a, b) << "level " << level << " w " << w << " h " << h;
        }
    }
}

// Checks the list of stretches a keyed blit has to draw, both the number returned and the entries
// written, including what is left in the list when it does not fit.
TEST_F(PixelSpansTest, RunsOutsideTheKeyMatchThePlainLoop) {
    std::mt19937 rng(10);
    for (int level = 0; level <= best(); ++level) {
        PixelSpans::setLevel(level);
        for (int round = 0; round < 3000; ++round) {
            const Key key = randomKey(rng);
            const std::size_t n = rng() % 90;
            // Long runs of key and picture, with a stray pixel now and then.
            std::vector<std::uint16_t> p(n + 16);
            // The state flips about once in twelve pixels, which gives stretches long enough to
            // fill whole vectors. The row goes on for 16 pixels past n, so a run still open at n
            // has to be closed there and not where the picture ends.
            bool inKey = rng() % 2 != 0;
            for (auto& v : p) {
                if (rng() % 12 == 0) inKey = !inKey;
                v = inKey ? static_cast<std::uint16_t>(key.lo) : randomPixel(rng, key.lo, key.hi);
            }
            // A row's runs, with room for all of them and with too little.
            for (const std::size_t room : {std::size_t{200}, std::size_t{3}}) {
                // The filler shows how far the routine wrote: entries beyond the ones the plain
                // loop fills must still be 0xAAAA. With a room of 3 this also catches a write past
                // the room given, since the vector itself has 200 entries.
                std::vector<std::uint16_t> a(200, 0xAAAA), b = a;
                ASSERT_EQ(PixelSpans::runs(p.data(), n, key.lo, key.hi, a.data(), room),
                          PixelSpans::runsPortable(p.data(), n, key.lo, key.hi, b.data(), room))
                    << "level " << level << " n " << n;
                ASSERT_EQ(a, b) << "level " << level << " n " << n << " room " << room;
            }
        }
    }
}

TEST_F(PixelSpansTest, FillAndBlendMatchThePlainLoops) {
    std::mt19937 rng(11);
    for (int level = 0; level <= best(); ++level) {
        PixelSpans::setLevel(level);
        for (int round = 0; round < 2000; ++round) {
            const std::size_t n = rng() % 70, offset = rng() % 5;
            std::vector<std::uint16_t> a(n + 8), b;
            for (auto& p : a) p = static_cast<std::uint16_t>(rng());
            b = a;
            const auto value = static_cast<std::uint16_t>(rng());
            // The blend below goes on from this result, so it works over a span of one colour with
            // random pixels only around it. Blending over mixed pixels is covered by the rectangle
            // test.
            PixelSpans::fill(a.data() + offset, n, value);
            PixelSpans::fillPortable(b.data() + offset, n, value);
            ASSERT_EQ(a, b) << "fill, level " << level;

            // Source-alpha pairs, and the pairs of other blend factors that pass 255 together.
            const std::uint32_t alpha = rng() % 256;
            // With source alpha the factors add up to 255, as 200 and 55 do. One round in four
            // replaces them: 255 with 255 adds up to 510, and 200 with 255 to 455, where a channel
            // can pass its maximum and the two routines must still agree. A destination factor of
            // 0 is in the mix too.
            std::uint32_t sf = alpha, df = 255 - alpha;
            if (rng() % 4 == 0) {
                sf = rng() % 2 ? 255 : alpha;
                df = rng() % 2 ? 255 : 0;
            }
            const std::uint32_t r = rng() % 256, g = rng() % 256, bl = rng() % 256;
            PixelSpans::Blend table;
            // The fast routine reads a table prepared from the colour and the factors, while the
            // plain one takes the five numbers directly. A mistake in making the table therefore
            // fails here just as one in using it does.
            PixelSpans::makeBlend(&table, r, g, bl, sf, df);
            PixelSpans::blend(a.data() + offset, n, table);
            PixelSpans::blendPortable(b.data() + offset, n, r, g, bl, sf, df);
            ASSERT_EQ(a, b) << "blend, level " << level << " sf " << sf << " df " << df;
        }
    }
}

TEST_F(PixelSpansTest, BlendedRectangleMatchesThePlainLoopRowByRow) {
    std::mt19937 rng(12);
    for (int level = 0; level <= best(); ++level) {
        PixelSpans::setLevel(level);
        for (int round = 0; round < 1500; ++round) {
            // One round in three takes a width of 16, 32 or 48, with no tail left over; the others
            // take 0 to 69 pixels.
            const std::size_t w = round % 3 == 0 ? 16 * (1 + rng() % 3) : rng() % 70, h = 1 + rng() % 4;
            const std::size_t pitch = w + rng() % 9;
            std::vector<std::uint16_t> a(pitch * h + 8), b;
            for (auto& p : a) p = static_cast<std::uint16_t>(rng());
            b = a;
            const std::uint32_t alpha = rng() % 256;
            std::uint32_t sf = alpha, df = 255 - alpha;
            if (rng() % 4 == 0) {
                sf = rng() % 2 ? 255 : alpha;
                df = rng() % 2 ? 255 : 0;
            }
            const std::uint32_t r = rng() % 256, g = rng() % 256, bl = rng() % 256;
            PixelSpans::Blend table;
            PixelSpans::makeBlend(&table, r, g, bl, sf, df);
            PixelSpans::blendRect(a.data() + 3, pitch, w, h, table);
            // The destination is random here, so a row meets many old values. The rows start 3
            // pixels in, and the gaps between them are compared with the rest.
            for (std::size_t j = 0; j < h; ++j) PixelSpans::blendPortable(b.data() + 3 + j * pitch, w, r, g, bl, sf, df);
            ASSERT_EQ(a, b) << "level " << level << " w " << w << " sf " << sf << " df " << df;
        }
    }
}

// Bit i of a row of mask words, counted from the lowest bit of the first word, decides pixel i.
// The expected rows for the long masks are built bit by bit in the test itself, from that rule
// alone.
TEST_F(PixelSpansTest, MaskedRowsMatchTheBitLoop) {
    std::mt19937 rng(13);
    for (int level = 0; level <= best(); ++level) {
        PixelSpans::setLevel(level);
        for (int round = 0; round < 2000; ++round) {
            std::uint64_t words[6] = {rng() | std::uint64_t{rng()} << 32, rng() | std::uint64_t{rng()} << 32,
                                      rng() | std::uint64_t{rng()} << 32, rng() | std::uint64_t{rng()} << 32,
                                      0, 0};
            // The range may start and stop inside a word, and is empty when both ends are equal.
            // It stays below 256, the bits that the four random words supply.
            const int begin = static_cast<int>(rng() % 100);
            const int end = begin + static_cast<int>(rng() % (256 - begin));
            // The origin is where bit 0 would fall, relative to index 20 of the row, and may be
            // negative. With begin 70 and a draw of 5 it is -65, so bit 70 lands at 20 - 65 + 70 =
            // 25. The first pixel thus stays between 20 and 39, and even the longest range with
            // its spare ends within the 340 pixels of the row.
            const std::int64_t origin = static_cast<std::int64_t>(rng() % 20) - begin;
            // Pixels past the end may be rewritten only where the mask is clear.
            const int spare = rng() % 2 ? static_cast<int>(rng() % 20) : 0;
            // Gives the routine the clear bits it is promised before it may touch the spare
            // pixels. With no spare the random bits past the end stay set, so a routine that fails
            // to stop at the end paints there and is caught.
            if (spare > 0)
                for (int i = end; i < 320; ++i) words[i >> 6] &= ~(std::uint64_t{1} << (i & 63));
            // Two rows of 340 pixels, the first with this mask, the second without ink.
            std::vector<std::uint16_t> a(680, 0x1234), b = a;
            const auto value = static_cast<std::uint16_t>(rng());
            // The second row's mask is full while its inked flag is false. A routine that ignored
            // the flag would paint the whole row, so the flag alone must decide that the row is
            // skipped.
            const std::uint64_t rowsOfWords[12] = {words[0], words[1], words[2], words[3], words[4], words[5],
                                                   ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull};
            const bool inked[2] = {true, false};
            PixelSpans::fillMaskedRows(a.data() + 20 + origin + begin, 340, rowsOfWords, 6, inked, 2, begin,
                                       end, value, spare);
            // Only the first row is written in the expected picture; the second must keep its
            // start value throughout.
            for (int i = begin; i < end; ++i)
                if ((words[i >> 6] >> (i & 63)) & 1u) b[static_cast<std::size_t>(20 + origin + i)] = value;
            ASSERT_EQ(a, b) << "level " << level << " " << begin << ".." << end << " spare " << spare;

            // Two masks: the second's value wins where both are set.
            std::uint64_t over[6] = {rng() | std::uint64_t{rng()} << 32, rng() & rng(), 0,
                                     rng() | std::uint64_t{rng()} << 32, 0, 0};
            if (spare > 0)
                for (int i = end; i < 320; ++i) over[i >> 6] &= ~(std::uint64_t{1} << (i & 63));
            // The upper mask has the same layout and again a full second row, because one set of
            // inked flags serves both masks.
            const std::uint64_t overRows[12] = {over[0], over[1], over[2], over[3], over[4], over[5],
                                                ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull};
            const auto overValue = static_cast<std::uint16_t>(rng());
            std::vector<std::uint16_t> c2(680, 0x5678), d2 = c2;
            PixelSpans::fillMaskedRows2(c2.data() + 20 + origin + begin, 340, rowsOfWords, overRows, 6, inked,
                                        2, begin, end, value, overValue, spare);
            // The upper mask is asked first, so a pixel set in both gets its value. The lower
            // value shows only where the upper bit is clear, and where both are clear the old
            // pixel stays.
            for (int i = begin; i < end; ++i) {
                auto& p = d2[static_cast<std::size_t>(20 + origin + i)];
                if ((over[i >> 6] >> (i & 63)) & 1u)
                    p = overValue;
                else if ((words[i >> 6] >> (i & 63)) & 1u)
                    p = value;
            }
            ASSERT_EQ(c2, d2) << "two masks, level " << level << " " << begin << ".." << end << " spare " << spare;

            // Four rows of 16 bits, the second without ink. The rows are 24 pixels apart and start
            // 3 in, leaving 8 pixels between one row's end and the next row's start to reveal a
            // write that is too wide.
            const std::uint32_t bits[4] = {static_cast<std::uint32_t>(rng() & 0xFFFF), 0,
                                           static_cast<std::uint32_t>(rng() & 0xFFFF),
                                           static_cast<std::uint32_t>(rng() & 0xFFFF)};
            std::vector<std::uint16_t> c(4 * 24, 0x4321), d = c;
            PixelSpans::fillMasked16(c.data() + 3, 24, bits, 4, value);
            PixelSpans::fillMasked16Portable(d.data() + 3, 24, bits, 4, value);
            ASSERT_EQ(c, d) << "level " << level;
        }
    }
}

// Whole operations on surfaces: each runs from the same start at level 0 and at the others.
class PixelPathsTest : public DisplayTest {
protected:
    // The fonts go before the display that the base class takes down. Only fonts made through
    // font() are deleted here; a test that calls createFont itself must also delete its font, and
    // must not put it in this list.
    void TearDown() override {
        PixelSpans::setLevel(99);
        for (pf::Font* f : fonts_) pf::deleteFont(f);
        soft::useBuiltinFont(false);
        DisplayTest::TearDown();
    }
    // Copies row by row because the pitch is in bytes and may be larger than the row. The lock is
    // checked with EXPECT since an ASSERT cannot be used in a function that returns a value.
    static std::vector<std::uint16_t> pixels(pf::Surface* s) {
        pf::SurfaceDesc desc;
        s->getSurfaceDesc(&desc);
        pf::LockedRect lr;
        EXPECT_EQ(s->lock(nullptr, &lr, pf::kLockWait), pf::kOk);
        std::vector<std::uint16_t> out(static_cast<std::size_t>(desc.width) * desc.height);
        for (std::uint32_t y = 0; y < desc.height; ++y)
            std::memcpy(&out[y * desc.width], static_cast<const std::uint8_t*>(lr.bits) + y * lr.pitch,
                        desc.width * 2);
        s->unlock();
        return out;
    }
    // The vector must hold width times height pixels, as pixels() returns them. The write goes
    // through a lock, so for a surface that keeps something derived from its picture this counts
    // as a change.
    static void setPixels(pf::Surface* s, const std::vector<std::uint16_t>& in) {
        pf::SurfaceDesc desc;
        s->getSurfaceDesc(&desc);
        pf::LockedRect lr;
        ASSERT_EQ(s->lock(nullptr, &lr, pf::kLockWait), pf::kOk);
        for (std::uint32_t y = 0; y < desc.height; ++y)
            std::memcpy(static_cast<std::uint8_t*>(lr.bits) + y * lr.pitch, &in[y * desc.width],
                        desc.width * 2);
        s->unlock();
    }
    // About a third of the pixels get the key's low bound, cut to 16 bits, so that keyed blits
    // meet both pixels to skip and pixels to draw.
    static void randomise(pf::Surface* s, std::mt19937& rng, std::uint32_t key) {
        std::vector<std::uint16_t> v = pixels(s);
        for (auto& p : v) p = rng() % 3 == 0 ? static_cast<std::uint16_t>(key) : static_cast<std::uint16_t>(rng());
        setPixels(s, v);
    }
    // Runs op from the target's present pixels at every level; all results must agree.
    template <class Op>
    void sameAtEveryLevel(const Op& op, const std::string& what) {
        sameAtEveryLevel(display_.backBuffer, op, what);
    }
    template <class Op>
    void sameAtEveryLevel(pf::Surface* target, const Op& op, const std::string& what) {
        // The operation runs once per level, and the target is put back to these pixels before
        // each run after the first. It must therefore do the same thing each time: random choices
        // have to be drawn before the lambda, and any other state it changes must be reset within
        // it.
        const std::vector<std::uint16_t> start = pixels(target);
        PixelSpans::setLevel(0);
        op();
        const std::vector<std::uint16_t> reference = pixels(target);
        // Levels count from 0, the plain loops, up to the number returned here. Where that is 0
        // there is nothing to compare. The highest level stays set when the loop ends.
        const int best = PixelSpans::setLevel(99);
        for (int level = 1; level <= best; ++level) {
            setPixels(target, start);
            PixelSpans::setLevel(level);
            op();
            // A failure returns from this helper only, so the calling test goes on with its next
            // step.
            ASSERT_EQ(pixels(target), reference) << what << " at level " << level;
        }
    }
    // The rectangle has at least one pixel and stays inside w by h. With w 57 and a left edge of
    // 50, the right edge falls between 51 and 57.
    pf::Rect randomRect(std::mt19937& rng, int w, int h) {
        const int l = static_cast<int>(rng() % w), t = static_cast<int>(rng() % h);
        return {l, t, l + 1 + static_cast<int>(rng() % (w - l)), t + 1 + static_cast<int>(rng() % (h - t))};
    }
    // The fixture owns the font and deletes it in TearDown, so it lives through the whole test and
    // callers must not delete it.
    pf::Font* font(int height) {
        pf::FontDescription description;
        description.height = height;
        fonts_.push_back(pf::createFont(description));
        return fonts_.back();
    }
    std::vector<pf::Font*> fonts_;
};

TEST_F(PixelPathsTest, BlitsAndFillsOverRandomRectanglesAndKeys) {
    std::mt19937 rng(17);
    pf::Surface* target = display_.backBuffer;
    pf::Surface* source = makeSurface(57, 41);
    ASSERT_NE(source, nullptr);
    int fitted = 0;
    for (int round = 0; round < 300; ++round) {
        const Key key = randomKey(rng);
        randomise(target, rng, key.lo);
        randomise(source, rng, key.lo);
        pf::ColorKey ck;
        ck.low = key.lo;
        ck.high = key.hi;
        ASSERT_EQ(source->setColorKey(pf::kColorKeySrcBlt, &ck), pf::kOk);
        // Mostly rectangles that fit (bltFast does not clip), now and then one that does not.
        const int x = static_cast<int>(rng() % 62) - (rng() % 10 == 0 ? 3 : 0);
        const int y = static_cast<int>(rng() % 30);
        pf::Rect from = randomRect(rng, 57, 41);
        if (rng() % 10 != 0) {
            // Trims the source so that its copy ends at the target's edge, 64 by 32. With x at 50
            // and a left edge of 10 the right edge is at most 24, so 14 pixels are drawn and end
            // at 64.
            from.right = std::min(from.right, from.left + std::max(1, 64 - x));
            from.bottom = std::min(from.bottom, from.top + 32 - y);
        }
        const int w = from.right - from.left, h = from.bottom - from.top;
        const std::uint32_t fastFlags = rng() % 2 ? pf::kBltFastSrcColorKey : pf::kBltFastNoColorKey;
        // The return value is not asserted, because some rectangles do not fit. Whatever the call
        // does with those, the pixels must be the same at each level.
        sameAtEveryLevel([&] { target->bltFast(x, y, source, &from, fastFlags); }, "bltFast");
        // Counts the blits that lie wholly on the target. A refused blit leaves the same pixels at
        // each level and agrees without showing anything, so the count at the end makes sure that
        // enough of them could draw.
        if (x >= 0 && x + w <= 64 && y + h <= 32) ++fitted;

        // Half the time the destination has the source's size; otherwise it is a box of its own,
        // which mostly differs in size from the source.
        const pf::Rect to = rng() % 2 ? pf::Rect{x, y, x + w, y + h} : randomRect(rng, 64, 32);
        const std::uint32_t flags = rng() % 2 ? pf::kBltKeySrc : 0u;
        sameAtEveryLevel([&] { target->blt(&to, source, &from, flags | pf::kBltWait, nullptr); }, "blt");
        // Within one surface: overlapping source and destination.
        const pf::Rect self = randomRect(rng, 64, 32);
        // Halves the position and keeps the size, so columns 10 to 40 move to 5 to 35. Both areas
        // then share pixels, and a copy in the wrong order would read pixels it has already
        // overwritten.
        const pf::Rect selfTo{self.left / 2, self.top / 2, self.left / 2 + self.right - self.left,
                              self.top / 2 + self.bottom - self.top};
        sameAtEveryLevel([&] { target->blt(&selfTo, target, &self, pf::kBltWait, nullptr); }, "self blt");

        pf::BltFx fx;
        fx.fillColor = rng();
        const pf::Rect box = randomRect(rng, 64, 32);
        sameAtEveryLevel([&] { target->blt(&box, nullptr, nullptr, pf::kBltColorFill, &fx); }, "fill");
    }
    EXPECT_GT(fitted, 200);  // most blits drew
}

// A picture blitted again and again keeps the runs outside its key; every change to it (a
// lock, a fill, a text, a new key) must be seen by the next blit.
TEST_F(PixelPathsTest, RepeatedKeyedBlitsOfAPictureThatChangesNowAndThen) {
    std::mt19937 rng(31);
    // The target is larger than the source both ways, so a place can be found for any part of the
    // picture and the blits below can be required to succeed.
    pf::Surface* target = makeSurface(220, 90);
    pf::Surface* source = makeSurface(150, 60);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(source, nullptr);
    std::uint32_t key = 0xF81F;
    // Runs of key and picture, as a skin has them.
    auto paint = [&] {
        // The colour changes about once in nine pixels and carries on over row ends, which gives
        // rows that begin in the middle of a stretch. One change in three picks the current key.
        // The picture is written through a lock, the first of the changes a blit must notice.
        std::vector<std::uint16_t> v = pixels(source);
        std::uint16_t current = 0;
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (rng() % 9 == 0) current = rng() % 3 == 0 ? static_cast<std::uint16_t>(key) : static_cast<std::uint16_t>(rng());
            v[i] = current;
        }
        setPixels(source, v);
    };
    auto setKey = [&] {
        pf::ColorKey ck;
        ck.low = key;
        ck.high = key;
        ASSERT_EQ(source->setColorKey(pf::kColorKeySrcBlt, &ck), pf::kOk);
    };
    paint();
    setKey();
    pf::Font* f = font(12);
    soft::useBuiltinFont(true);
    int blits = 0;
    for (int round = 0; round < 400; ++round) {
        // Four draws in twenty change the source, the other sixteen blit it. Several blits thus
        // usually follow one another over an unchanged picture, and each of them is itself
        // repeated once per level.
        const unsigned what = rng() % 20;
        if (what == 0) {
            paint();
        } else if (what == 1) {
            pf::BltFx fx;
            // Filling with the key turns drawn pixels into skipped ones; another colour mostly
            // does the reverse.
            fx.fillColor = rng() % 2 ? key : rng();
            const pf::Rect box = randomRect(rng, 150, 60);
            ASSERT_EQ(source->blt(&box, nullptr, nullptr, pf::kBltColorFill, &fx), pf::kOk);
        } else if (what == 2) {
            pf::DeviceContext* dc = nullptr;
            ASSERT_EQ(source->getDC(&dc), pf::kOk);
            dc->selectFont(f);
            dc->setBkMode(pf::kBkTransparent);
            // 0xFF00FF as a 5-6-5 pixel is 0xF81F, the key the test starts with. Text in that
            // colour cuts holes into the stretches to draw instead of adding to them.
            dc->setTextColor(rng() % 2 ? 0xFF00FF : rng() & 0xFFFFFF);
            dc->textOut(static_cast<int>(rng() % 140), static_cast<int>(rng() % 55), "Quest 17", 8);
            source->releaseDC(dc);
        } else if (what == 3) {
            // The picture is left as it is, so the same pixels now divide differently. Stretches
            // kept from the old key would be wrong although no pixel changed.
            key = rng() % 2 ? 0xF81F : static_cast<std::uint32_t>(rng() & 0xFFFF);
            setKey();
        } else {
            randomise(target, rng, key);
            pf::Rect from = randomRect(rng, 150, 60);
            // Half the blits take nearly the whole picture: at least 112 columns, down to the last
            // row. The small random rectangles start and end in the middle of stretches, which
            // then have to be cut to the rectangle.
            if (rng() % 2) from = {static_cast<int>(rng() % 20), static_cast<int>(rng() % 10), 150 - static_cast<int>(rng() % 20), 60};
            const int w = from.right - from.left, h = from.bottom - from.top;
            // The added 1 lets the copy touch the far edge of the target: with a width of 150, x
            // runs from 0 to 70.
            const int x = static_cast<int>(rng() % static_cast<unsigned>(220 - w + 1));
            const int y = static_cast<int>(rng() % static_cast<unsigned>(90 - h + 1));
            sameAtEveryLevel(target, [&] { ASSERT_EQ(target->bltFast(x, y, source, &from, pf::kBltFastSrcColorKey), pf::kOk); },
                             "repeated keyed blit");
            ++blits;
        }
    }
    // About 320 of the 400 rounds are expected to blit, so this fails if the mix of steps shifts
    // too far towards changes.
    EXPECT_GT(blits, 300);
}

TEST_F(PixelPathsTest, AlphaQuadsOverRandomBoxesAndFactors) {
    std::mt19937 rng(19);
    pf::Direct3DDevice* d = display_.d3dDevice;
    const std::uint32_t blends[] = {pf::kBlendSrcAlpha, pf::kBlendInvSrcAlpha, 1u, 2u};
    for (int round = 0; round < 300; ++round) {
        randomise(display_.backBuffer, rng, 0);
        // Quads start up to 8 pixels left of the target and 4 above it, and may reach past the
        // other edges. Half of them sit on half pixels across, where rounding decides which column
        // is covered. A width or height of 0 is possible and must also give the same result at
        // each level.
        const float x = static_cast<float>(static_cast<int>(rng() % 80) - 8) + (rng() % 2 ? 0.5f : 0.0f);
        const float y = static_cast<float>(static_cast<int>(rng() % 40) - 4);
        const float w = static_cast<float>(rng() % 70), h = static_cast<float>(rng() % 30);
        pf::TlVertex v[4];
        // The corners go in strip order, upper left, upper right, lower left, lower right, so the
        // two triangles share a diagonal and make up the box. One colour at the four corners keeps
        // the quad flat.
        const float xs[4] = {x, x + w, x, x + w};
        const float ys[4] = {y, y, y + h, y + h};
        const std::uint32_t argb = rng();
        for (int i = 0; i < 4; ++i) {
            v[i].sx = xs[i];
            v[i].sy = ys[i];
            v[i].sz = 0.1f;
            v[i].color = argb;
        }
        // All three states are set anew in each round, so none is carried over from the round
        // before. They are set outside the lambda because they hold for the runs at all levels.
        d->setRenderState(pf::kRsAlphaBlendEnable, rng() % 5 == 0 ? 0u : 1u);
        d->setRenderState(pf::kRsSrcBlend, rng() % 4 == 0 ? blends[rng() % 4] : pf::kBlendSrcAlpha);
        d->setRenderState(pf::kRsDestBlend, rng() % 4 == 0 ? blends[rng() % 4] : pf::kBlendInvSrcAlpha);
        sameAtEveryLevel([&] { d->drawPrimitive(pf::kPrimitiveTriangleStrip, pf::kFvfTlVertex, v, 4, 0); },
                         "alpha quad");
    }
}

TEST_F(PixelPathsTest, TextsAtRandomPlacesAlignmentsAndClips) {
    // The long strings are meant to run over the 64 pixel target; the others bring in bytes above
    // 0x7F, a tab and a control character.
    const char* texts[] = {"Strength 120", "Quest item 17", "W", "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii",
                           "\xC4\xE3\xBA\xC3 ok", "a\tb\x01!", "@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@"};
    const std::uint32_t aligns[] = {pf::kTaLeft, pf::kTaRight, pf::kTaCenter, 24u, 8u};
    for (const bool builtin : {true, false}) {
        soft::useBuiltinFont(builtin);
        std::mt19937 rng(builtin ? 23 : 29);
        // The fonts are made after the choice between built-in and FreeType drawing, one set for
        // each.
        pf::Font* fonts[] = {font(10), font(11), font(12), font(18), font(40)};
        for (int round = 0; round < 400; ++round) {
            randomise(display_.backBuffer, rng, 0);
            const char* text = texts[rng() % 7];
            pf::Font* f = fonts[rng() % 5];
            // Places run from 20 pixels left of the target and 12 above it to beyond its right and
            // bottom edges, so texts are cut on each side or miss it altogether.
            const int x = static_cast<int>(rng() % 100) - 20, y = static_cast<int>(rng() % 50) - 12;
            const std::uint32_t align = aligns[rng() % 5];
            const pf::ColorRef colour = rng() & 0xFFFFFF;
            const int mode = rng() % 4 == 0 ? pf::kBkOpaque : pf::kBkTransparent;
            const int repeats = 1 + static_cast<int>(rng() % 3);  // the ring writes one text again
            sameAtEveryLevel(
                [&] {
                    // Each run takes its own device context and sets its whole state, so nothing
                    // set at one level carries over to the next. It is released before the pixels
                    // are read back, which also makes sure that a write held until then is in the
                    // picture.
                    pf::DeviceContext* dc = nullptr;
                    ASSERT_EQ(display_.backBuffer->getDC(&dc), pf::kOk);
                    dc->selectFont(f);
                    dc->setBkMode(mode);
                    dc->setTextAlign(align);
                    for (int k = 0; k < repeats; ++k) {
                        dc->setTextColor(colour + static_cast<pf::ColorRef>(k));
                        dc->textOut(x + k, y - k, text, static_cast<int>(std::strlen(text)));
                    }
                    display_.backBuffer->releaseDC(dc);
                },
                std::string(builtin ? "built-in " : "FreeType ") + text);
        }
    }
}

// The outline ring as the renderer writes it (eight writes in the outline colour around the
// text, then the text), which the fast path holds back and writes in one pass, with what may
// come between: reads, another context's text, a third colour, a write out of reach.
TEST_F(PixelPathsTest, OutlinedTextsMatchTheirNineWrites) {
    const char* texts[] = {"Strength 120", "Quest item 17", "W", "\xC4\xE3\xBA\xC3 ok",
                           "@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@"};
    const std::uint32_t aligns[] = {pf::kTaLeft, pf::kTaRight, pf::kTaCenter, 24u, 8u};
    // The eight neighbours of the text's place, the diagonals first. The text itself is the ninth
    // write, at offset 0.
    constexpr int kRing[8][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {-1, 0}, {0, -1}, {0, 1}, {1, 0}};
    pf::Surface* other = makeSurface(40, 20);
    ASSERT_NE(other, nullptr);
    for (const bool builtin : {true, false}) {
        soft::useBuiltinFont(builtin);
        std::mt19937 rng(builtin ? 37 : 41);
        pf::Font* fonts[] = {font(10), font(12), font(18), font(40)};
        for (int round = 0; round < 400; ++round) {
            randomise(display_.backBuffer, rng, 0);
            const char* text = texts[rng() % 5];
            pf::Font* f = fonts[rng() % 4];
            // Near every edge of the 64 x 32 target now and then.
            const int x = static_cast<int>(rng() % 110) - 30, y = static_cast<int>(rng() % 60) - 18;
            const std::uint32_t align = aligns[rng() % 5];
            const pf::ColorRef ring = rng() & 0xFFFFFF;
            // One round in five uses the ring's colour for the text too, so the last write cannot
            // be told from the others by its colour.
            const pf::ColorRef main = rng() % 5 == 0 ? ring : rng() & 0xFFFFFF;
            const unsigned between = rng() % 10;  // 0..7: something after ring write `between`
            // The step before which the extra action runs: 0 is ahead of the first ring write, 8
            // lies between the last ring write and the text. Which action it is depends on
            // `between`, where 8 and 9 stand for none, so about a fifth of the rounds write the
            // plain ring.
            const int at = static_cast<int>(rng() % 9);
            // For the writes between: another alignment, another font.
            std::uint32_t otherAlign = aligns[rng() % 5];
            // Makes sure the alignment really differs, since the same one would turn the extra
            // write into just another write of the ring's kind. The font below is treated alike.
            if (otherAlign == align) otherAlign = align == pf::kTaLeft ? pf::kTaRight : pf::kTaLeft;
            pf::Font* otherFont = fonts[rng() % 4];
            if (otherFont == f) otherFont = f == fonts[0] ? fonts[1] : fonts[0];
            std::vector<pf::ColorRef> seen;
            std::vector<std::vector<pf::ColorRef>> seenAtLevel;
            sameAtEveryLevel(
                [&] {
                    // The lambda runs once per level and shares this list, so it must start empty
                    // each time.
                    seen.clear();
                    pf::DeviceContext* dc = nullptr;
                    ASSERT_EQ(display_.backBuffer->getDC(&dc), pf::kOk);
                    dc->selectFont(f);
                    dc->setBkMode(pf::kBkTransparent);
                    dc->setTextAlign(align);
                    dc->setTextColor(ring);
                    const int len = static_cast<int>(std::strlen(text));
                    for (int k = 0; k <= 8; ++k) {
                        if (k == at) {
                            if (between == 0) {
                                // Reads 22 points spread over the target: column 3 at row 21,
                                // column 6 at row 10, since 42 modulo 32 is 10. Writes held back
                                // so far must already show in these values.
                                for (int i = 0; i < 64; i += 3) seen.push_back(dc->getPixel(i, (i * 7) % 32));
                            } else if (between == 1) {
                                pf::DeviceContext* odc = nullptr;
                                ASSERT_EQ(other->getDC(&odc), pf::kOk);
                                odc->setBkMode(pf::kBkTransparent);
                                odc->textOut(1, 1, "zz", 2);
                                other->releaseDC(odc);
                            } else if (between == 2) {
                                // The third colour goes to the text's own place amid the ring, so
                                // the ring writes that follow must cover it in the right order.
                                // The ring colour is set again because the remaining writes rely
                                // on it.
                                dc->setTextColor(0x123456);
                                dc->textOut(x, y, text, len);
                                dc->setTextColor(ring);
                            } else if (between == 3) {
                                // The ring's writes differ from the text's place by at most 1
                                // pixel; this one is 9 across and 5 down.
                                dc->textOut(x + 9, y + 5, text, len);  // out of reach
                            } else if (between == 4) {
                                dc->setPixel(x, y, 0x00FF00);
                            } else if (between == 5) {
                                // The same text at the same place, placed by another alignment.
                                dc->setTextAlign(otherAlign);
                                dc->textOut(x, y, text, len);
                                dc->setTextAlign(align);
                            } else if (between == 6) {
                                // An opaque write also paints the background behind the letters,
                                // so the order in which it meets the held writes shows over a
                                // whole box. Transparent mode returns before the ring goes on.
                                dc->setBkMode(pf::kBkOpaque);
                                dc->textOut(x + 1, y, text, len);
                                dc->setBkMode(pf::kBkTransparent);
                            } else if (between == 7) {
                                dc->selectFont(otherFont);
                                dc->textOut(x, y + 1, text, len);
                                dc->selectFont(f);
                            }
                        }
                        // The last step alone changes to the text's colour. It comes after the
                        // extra action, so with `at` equal to 8 that action still runs between
                        // ring and text.
                        if (k == 8) {
                            dc->setTextColor(main);
                            dc->textOut(x, y, text, len);
                        } else {
                            dc->textOut(x + kRing[k][0], y + kRing[k][1], text, len);
                        }
                    }
                    display_.backBuffer->releaseDC(dc);
                    seenAtLevel.push_back(seen);
                },
                std::string(builtin ? "built-in " : "FreeType ") + text);
            // The first list is the one from level 0, which sameAtEveryLevel runs first. The final
            // pixels alone could agree even if a read in the middle had returned stale values. In
            // rounds without reads the lists are empty.
            for (const auto& s : seenAtLevel) ASSERT_EQ(s, seenAtLevel.front()) << "pixels read between writes";
        }
    }
}

// A font deleted and another made, likely at the same address: the ink kept for the first
// font's texts must not be drawn for the second's; nor the built-in font's once FreeType draws.
TEST_F(PixelPathsTest, KeptTextInkFollowsItsFont) {
    constexpr int kRing[8][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {-1, 0}, {0, -1}, {0, 1}, {1, 0}};
    const int heights[] = {12, 18, 10, 40, 11};
    for (int round = 0; round < 20; ++round) {
        // Three rounds in four use the built-in font and the fourth FreeType, so the switch
        // happens in both directions while texts and heights recur.
        soft::useBuiltinFont(round % 4 != 3);
        pf::FontDescription description;
        description.height = heights[round % 5];
        pf::Font* f = pf::createFont(description);
        // The second font has the height the next round's first font will get: round 0 uses 12 and
        // 18, round 1 uses 18 and 10. Text, colours and places stay the same, so only the font can
        // tell the kept ink apart.
        description.height = heights[(round + 1) % 5];
        pf::Font* other = pf::createFont(description);
        std::mt19937 rng(static_cast<std::uint32_t>(round));
        randomise(display_.backBuffer, rng, 0);
        sameAtEveryLevel(
            [&] {
                pf::DeviceContext* dc = nullptr;
                ASSERT_EQ(display_.backBuffer->getDC(&dc), pf::kOk);
                dc->selectFont(f);
                dc->setBkMode(pf::kBkTransparent);
                dc->setTextColor(0x00FF00);
                for (const auto& d : kRing) dc->textOut(4 + d[0], 6 + d[1], "Kept 42", 7);
                dc->setTextColor(0xFFFFFF);
                dc->textOut(4, 6, "Kept 42", 7);
                // The same text in a font alive beside it.
                dc->selectFont(other);
                dc->textOut(30, 14, "Kept 42", 7);
                display_.backBuffer->releaseDC(dc);
            },
            "font " + std::to_string(round));
        // Deleted only after the last level has drawn, since both fonts serve all the runs of a
        // round. The next round's createFont can then be given the memory just released.
        pf::deleteFont(f);
        pf::deleteFont(other);
    }
}

// A font deleted while the device context still holds a write of one of its texts, drawn from
// the ink kept for it: that write is drawn, and no ink is kept for the font going, so the font
// made next (likely at its address) draws its own.
TEST_F(PixelPathsTest, AFontDeletedWhileItsTextIsHeldLeavesNoInkBehind) {
    const int heights[] = {12, 18, 10, 40, 11};
    for (int round = 0; round < 10; ++round) {
        soft::useBuiltinFont(round % 4 != 3);
        pf::FontDescription description;
        description.height = heights[round % 5];
        std::mt19937 rng(static_cast<std::uint32_t>(round));
        randomise(display_.backBuffer, rng, 0);
        sameAtEveryLevel(
            [&] {
                // The font is made inside the lambda, unlike in the test above, because it is
                // deleted in the middle of the drawing and each level needs one to delete.
                pf::Font* going = pf::createFont(description);
                pf::DeviceContext* dc = nullptr;
                ASSERT_EQ(display_.backBuffer->getDC(&dc), pf::kOk);
                dc->selectFont(going);
                dc->setBkMode(pf::kBkTransparent);
                dc->setTextColor(0x00FF00);
                // The third write finds the first's ink kept and is held.
                dc->textOut(4, 6, "Kept 42", 7);
                dc->textOut(4, 20, "Other", 5);
                dc->textOut(40, 6, "Kept 42", 7);
                // The context is neither released nor given another font first: the deletion
                // itself has to deal with the write still waiting. If that write were lost, the
                // text at column 40 would be absent from the result.
                pf::deleteFont(going);
                // A font of another height, likely where the deleted one was.
                description.height = heights[(round + 1) % 5];
                pf::Font* next = pf::createFont(description);
                // The description is captured by reference and the lambda runs again for the next
                // level, so the first height must be back or the later runs would start with the
                // wrong font.
                description.height = heights[round % 5];
                // Selected before anything else is drawn, as the context's former font no longer
                // exists. The new text is the same string in another colour, so ink left over from
                // the old font would show as letters of the wrong height.
                dc->selectFont(next);
                dc->setTextColor(0xFFFFFF);
                dc->textOut(30, 14, "Kept 42", 7);
                // The context is released before this font is deleted, so the font is still alive
                // for a write that is drawn only on release.
                display_.backBuffer->releaseDC(dc);
                pf::deleteFont(next);
            },
            "round " + std::to_string(round));
    }
}

}  // namespace
}  // namespace tolvaren::test
