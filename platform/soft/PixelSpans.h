// The inner loops of the soft back end over one row of RGB565 pixels. Each fast form has a
// plain loop beside it that defines its result; tests hold the two equal.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolvaren::platform::soft {

class PixelSpans {
public:
    // The instruction set in use: 0 the plain loops, 1 SSE2, 2 AVX2, 3 AVX-512 (byte and word
    // forms, for masked stores). setLevel lowers it (tests
    // compare each level against the plain loops) and never raises it past the processor's.
    static int level() {
        const int l = level_;
        return l >= 0 ? l : firstLevel();
    }
    static int setLevel(int level);

    // Source pixels inside [lo, hi] are transparent: the destination keeps its own there.
    // Source and destination do not overlap.
    static void copyKeyed(std::uint16_t* dst, const std::uint16_t* src, std::size_t n,
                          std::uint32_t lo, std::uint32_t hi);
    static void copyKeyedPortable(std::uint16_t* dst, const std::uint16_t* src, std::size_t n,
                                  std::uint32_t lo, std::uint32_t hi);

    // The same over h rows of w pixels; pitches in pixels.
    static void copyKeyedRect(std::uint16_t* dst, std::size_t dstPitch, const std::uint16_t* src,
                              std::size_t srcPitch, std::size_t w, std::size_t h,
                              std::uint32_t lo, std::uint32_t hi);

    // h rows of w pixels copied; pitches in pixels, no overlap. The rows of a window's body:
    // a few hundred pixels each, without a call a row.
    static void copyRect(std::uint16_t* dst, std::size_t dstPitch, const std::uint16_t* src,
                         std::size_t srcPitch, std::size_t w, std::size_t h);
    static void copyRectPortable(std::uint16_t* dst, std::size_t dstPitch, const std::uint16_t* src,
                                 std::size_t srcPitch, std::size_t w, std::size_t h);

    // The runs outside the key in a row of n < 65536 pixels, as first and one-past-last
    // columns: writes at most room edges and returns how many there are.
    static std::size_t runs(const std::uint16_t* p, std::size_t n, std::uint32_t lo,
                            std::uint32_t hi, std::uint16_t* edges, std::size_t room);
    static std::size_t runsPortable(const std::uint16_t* p, std::size_t n, std::uint32_t lo,
                                    std::uint32_t hi, std::uint16_t* edges, std::size_t room);

    static void fill(std::uint16_t* dst, std::size_t n, std::uint16_t value);
    static void fillPortable(std::uint16_t* dst, std::size_t n, std::uint16_t value);

    // Nearest-neighbour row: dst[i] = src[columns[i]], keyed when useKey.
    static void gather(std::uint16_t* dst, const std::uint16_t* src, const std::int32_t* columns,
                       std::size_t n, bool useKey, std::uint32_t lo, std::uint32_t hi);

    // Blending a constant colour over the destination: per channel
    // min((source * sf + dest * df) / 255 rounded to the nearest, 255), dest widened from 565 as
    // GDI reads it.
    struct Blend {
        std::uint16_t red[32];
        std::uint16_t green[64];
        std::uint16_t blue[32];
        std::uint32_t r, g, b, sf, df;
        bool tables;  // red, green and blue filled in (only the plain and tail paths read them)
    };
    static void makeBlend(Blend* out, std::uint32_t r, std::uint32_t g, std::uint32_t b,
                          std::uint32_t sf, std::uint32_t df);
    static void blend(std::uint16_t* dst, std::size_t n, Blend& table);
    // The same over h rows of w pixels; pitch in pixels.
    static void blendRect(std::uint16_t* dst, std::size_t pitch, std::size_t w, std::size_t h,
                          Blend& table);
    // Ink rows of up to 16 pixels: bit i of bits[j] sets dst row j, column i, to value. The
    // caller makes sure that all 16 columns of every row lie inside the target.
    static void fillMasked16(std::uint16_t* dst, std::size_t pitch, const std::uint32_t* bits,
                             int rows, std::uint16_t value);
    static void fillMasked16Portable(std::uint16_t* dst, std::size_t pitch,
                                     const std::uint32_t* bits, int rows, std::uint16_t value);
    // A text line's ink, rows rows of it: row j's mask is at words + j * wordStride (bit i % 64
    // of word i / 64 for column i) and is written only when inked[j]. For every set column i in
    // [begin, end), the pixel i - begin after the row's first pixel becomes value; first is
    // the first row's. spare: pixels past end that may be rewritten with their own value
    // (inside the row, clear in the mask), so that the last chunk need not go pixel by pixel.
    // The mask holds one word more than end needs.
    static void fillMaskedRows(std::uint16_t* first, std::size_t pitch, const std::uint64_t* words,
                               std::size_t wordStride, const bool* inked, int rows, int begin,
                               int end, std::uint16_t value, int spare);
    // Two masks laid as fillMaskedRows lays one: a pixel set in over becomes overValue, one set
    // in under alone underValue (an outline ring and its text in one pass). inked covers both.
    static void fillMaskedRows2(std::uint16_t* first, std::size_t pitch, const std::uint64_t* under,
                                const std::uint64_t* over, std::size_t wordStride, const bool* inked,
                                int rows, int begin, int end, std::uint16_t underValue,
                                std::uint16_t overValue, int spare);
    // Sixteen bits of a row mask from bit i on.
    static std::uint32_t bits16(const std::uint64_t* words, int i) {
        const int w = i >> 6, s = i & 63;
        std::uint64_t v = words[w] >> s;
        if (s > 48) v |= words[w + 1] << (64 - s);
        return static_cast<std::uint32_t>(v & 0xFFFFu);
    }
    static void blendPortable(std::uint16_t* dst, std::size_t n, std::uint32_t r,
                              std::uint32_t g, std::uint32_t b, std::uint32_t sf,
                              std::uint32_t df);

private:
    // The processor's best, kept on the first question: asked before every span.
    static int firstLevel();
    static int level_;  // -1 until then
};

}  // namespace tolvaren::platform::soft
