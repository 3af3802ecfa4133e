/*
 * Copies, fills, masks and blends rows and rectangles of 16-bit RGB565 pixels, and finds the runs
 * of a row that lie outside a colour key. The PixelSpans methods are the entry points: most read
 * the instruction level held in level_ and hand the work to an AVX-512, AVX2 or SSE2 routine, or
 * else to a plain loop. A colour key goes through keyRange before a vector routine sees it. A
 * blend starts with makeBlend, which stores colour and factors; its lookup tables are built later,
 * by the first blend that needs them. Pitches count pixels, not bytes.
 */
#include "platform/soft/PixelSpans.h"

#include <algorithm>
#include <cstring>

#include "platform/soft/PixelFormat.h"

#if defined(__GNUC__) && (defined(__x86_64__) || (defined(__i386__) && defined(__SSE2__)))
// A 32-bit build counts only when SSE2 is part of its baseline, since the SSE2 routines carry no
// target attribute. The wider routines name their instruction set one by one, so the rest of the
// file still runs on a processor without it.
#define TOLVAREN_SPANS_X86 1
#include <immintrin.h>
#endif

namespace tolvaren::platform::soft {

namespace {

// A blend's sum over 255 is rounded to the nearest, as Direct3D blends: the half is added first.
constexpr std::uint32_t kRoundHalf = 127;

// 0 plain loops, 1 SSE2, 2 AVX2, 3 AVX-512 (its masked stores); the highest the processor has unless a test lowers it.
int detectLevel() {
#if defined(TOLVAREN_SPANS_X86)
    // Fills the processor data that __builtin_cpu_supports reads. It matters when the first call
    // comes from a static initializer, which may run before the runtime has filled it.
    __builtin_cpu_init();
    // Both features are needed: BW gives masks and compares on 16-bit lanes, VL gives the 256-bit
    // masked forms used for rectangles 16 pixels wide.
    if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl")) return 3;
    // SSE2 needs no test, because the condition at the top compiles this branch only where it is
    // part of the baseline.
    return __builtin_cpu_supports("avx2") ? 2 : 1;
#else
    return 0;
#endif
}

int currentLevel() { return PixelSpans::level(); }

// The key as a range of 16-bit values; false when no 16-bit pixel falls in it.
bool keyRange(std::uint32_t lo, std::uint32_t hi, std::uint16_t* lo16, std::uint16_t* hi16) {
    // An inverted range, or one starting above 0xFFFF, keys nothing, and the outputs are left
    // unset. An upper bound that is too large is only cut: 0x1FFFF becomes 0xFFFF and still
    // matches the same pixels.
    if (lo > hi || lo > 0xFFFFu) return false;
    *lo16 = static_cast<std::uint16_t>(lo);
    *hi16 = static_cast<std::uint16_t>(std::min<std::uint32_t>(hi, 0xFFFFu));
    return true;
}

#if defined(TOLVAREN_SPANS_X86)

// Signed compares stand in for unsigned ones once the top bit is flipped.
void copyKeyedSse2(std::uint16_t* dst, const std::uint16_t* src, std::size_t n, std::uint16_t lo,
                   std::uint16_t hi) {
    // For example, pixel 0x7FFF against a lower bound of 0x8000 becomes 0xFFFF against 0x0000,
    // that is -1 < 0, so it is rightly found below the bound. Unflipped, 0x8000 would count as
    // negative and the order would turn round.
    const __m128i bias = _mm_set1_epi16(static_cast<short>(0x8000));
    const __m128i vlo = _mm_set1_epi16(static_cast<short>(lo ^ 0x8000));
    const __m128i vhi = _mm_set1_epi16(static_cast<short>(hi ^ 0x8000));
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i b = _mm_xor_si128(s, bias);
        const __m128i opaque = _mm_or_si128(_mm_cmplt_epi16(b, vlo), _mm_cmpgt_epi16(b, vhi));
        // Two bits a pixel, as the mask is taken by bytes: 0 means all eight pixels are keyed and
        // 0xFFFF that all are opaque. Both cases are settled without reading the destination.
        const int bits = _mm_movemask_epi8(opaque);
        if (bits == 0) continue;
        __m128i* d = reinterpret_cast<__m128i*>(dst + i);
        if (bits == 0xFFFF) {
            _mm_storeu_si128(d, s);
            continue;
        }
        // Mixed chunk: the mask takes the source where opaque and the old pixel elsewhere. It is
        // done with and, andnot and or because the byte blend instruction came only after SSE2.
        const __m128i old = _mm_loadu_si128(d);
        _mm_storeu_si128(d, _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, old)));
    }
    // The last n % 8 pixels, tested one by one with the unbiased bounds.
    for (; i < n; ++i)
        if (src[i] < lo || src[i] > hi) dst[i] = src[i];
}

// The keyed copy of 16, 8 or 4 pixels: opaque lanes of the source replace the destination's.
// Rewriting a pixel already copied gives it again, so a row's last chunk may overlap the one
// before it instead of going pixel by pixel (source and destination never share memory).
struct KeyAvx2 {
    // The bias and the two bounds already flipped by it, repeated in all lanes. The 8 and 4 pixel
    // forms use the low half of the same registers, so one set-up serves every chunk size.
    __m256i bias, lo, hi;
};

__attribute__((target("avx2"))) inline KeyAvx2 keyAvx2(std::uint16_t lo, std::uint16_t hi) {
    return {_mm256_set1_epi16(static_cast<short>(0x8000)),
            _mm256_set1_epi16(static_cast<short>(lo ^ 0x8000)),
            _mm256_set1_epi16(static_cast<short>(hi ^ 0x8000))};
}

// Reads and writes all 16 destination pixels, putting the old value back where the source is
// keyed. Both pointers therefore need 16 valid pixels, whatever the key hides.
__attribute__((target("avx2"))) inline void keyed16Avx2(std::uint16_t* dst, const std::uint16_t* src,
                                                        const KeyAvx2& k) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
    const __m256i b = _mm256_xor_si256(s, k.bias);
    // AVX2 has only a greater-than compare for these lanes, so "below lo" is written as lo > b.
    const __m256i opaque = _mm256_or_si256(_mm256_cmpgt_epi16(k.lo, b), _mm256_cmpgt_epi16(b, k.hi));
    // No branch on the mix: skins change between key and picture too often to predict.
    __m256i* d = reinterpret_cast<__m256i*>(dst);
    // The blend picks by the top bit of each byte. A compare sets a lane to all ones or all zeros,
    // so the two bytes of a pixel always go the same way.
    _mm256_storeu_si256(d, _mm256_blendv_epi8(_mm256_loadu_si256(d), s, opaque));
}

// The same step on eight pixels; it touches exactly 16 bytes on each side, so it can serve rows
// too short for a full register.
__attribute__((target("avx2"))) inline void keyed8Avx2(std::uint16_t* dst, const std::uint16_t* src,
                                                       const KeyAvx2& k) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const __m128i b = _mm_xor_si128(s, _mm256_castsi256_si128(k.bias));
    const __m128i opaque = _mm_or_si128(_mm_cmpgt_epi16(_mm256_castsi256_si128(k.lo), b),
                                        _mm_cmpgt_epi16(b, _mm256_castsi256_si128(k.hi)));
    __m128i* d = reinterpret_cast<__m128i*>(dst);
    _mm_storeu_si128(d, _mm_blendv_epi8(_mm_loadu_si128(d), s, opaque));
}

__attribute__((target("avx2"))) inline void keyed4Avx2(std::uint16_t* dst, const std::uint16_t* src,
                                                       const KeyAvx2& k) {
    // Loads four pixels and zeroes the upper four lanes. Whatever the compare makes of those zeros
    // is dropped, since the store below writes only the low 64 bits.
    const __m128i s = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src));
    const __m128i b = _mm_xor_si128(s, _mm256_castsi256_si128(k.bias));
    const __m128i opaque = _mm_or_si128(_mm_cmpgt_epi16(_mm256_castsi256_si128(k.lo), b),
                                        _mm_cmpgt_epi16(b, _mm256_castsi256_si128(k.hi)));
    __m128i* d = reinterpret_cast<__m128i*>(dst);
    _mm_storel_epi64(d, _mm_blendv_epi8(_mm_loadl_epi64(d), s, opaque));
}

__attribute__((target("avx2"))) inline void keyedRowAvx2(std::uint16_t* dst, const std::uint16_t* src,
                                                         std::size_t n, const KeyAvx2& k,
                                                         std::uint16_t lo, std::uint16_t hi) {
    // Each branch covers the row with chunks that fit inside it, the last one pushed back to end
    // at n. With n = 20, one chunk covers pixels 0 to 15 and the next 4 to 19; pixels 4 to 15 are
    // done twice with the same result.
    if (n >= 16) {
        std::size_t i = 0;
        for (; i + 16 <= n; i += 16) keyed16Avx2(dst + i, src + i, k);
        if (i < n) keyed16Avx2(dst + n - 16, src + n - 16, k);
    } else if (n >= 8) {
        // With n = 11 the two chunks cover 0 to 7 and 3 to 10. At n = 8 they coincide.
        keyed8Avx2(dst, src, k);
        keyed8Avx2(dst + n - 8, src + n - 8, k);
    } else if (n >= 4) {
        // With n = 6 the two chunks cover 0 to 3 and 2 to 5. At n = 4 they coincide.
        keyed4Avx2(dst, src, k);
        keyed4Avx2(dst + n - 4, src + n - 4, k);
    } else {
        // At most three pixels are left here, too few for the smallest chunk.
        for (std::size_t i = 0; i < n; ++i)
            if (src[i] < lo || src[i] > hi) dst[i] = src[i];
    }
}

__attribute__((target("avx2"))) void copyKeyedAvx2(std::uint16_t* dst, const std::uint16_t* src,
                                                   std::size_t n, std::uint16_t lo,
                                                   std::uint16_t hi) {
    keyedRowAvx2(dst, src, n, keyAvx2(lo, hi), lo, hi);
}

// One dispatch and one key set-up for the whole rectangle.
__attribute__((target("avx2"))) void copyKeyedRectAvx2(std::uint16_t* dst, std::size_t dstPitch,
                                                       const std::uint16_t* src, std::size_t srcPitch,
                                                       std::size_t w, std::size_t h, std::uint16_t lo,
                                                       std::uint16_t hi) {
    const KeyAvx2 k = keyAvx2(lo, hi);
    // A width known to be 16 needs one chunk a row and none of the length tests in keyedRowAvx2.
    if (w == 16) {
        // The item cells and icons.
        for (std::size_t j = 0; j < h; ++j, dst += dstPitch, src += srcPitch) keyed16Avx2(dst, src, k);
        return;
    }
    for (std::size_t j = 0; j < h; ++j, dst += dstPitch, src += srcPitch) keyedRowAvx2(dst, src, w, k, lo, hi);
}

void fillSse2(std::uint16_t* dst, std::size_t n, std::uint16_t value) {
    const __m128i v = _mm_set1_epi16(static_cast<short>(value));
    std::size_t i = 0;
    // Unaligned stores, because dst may start at any pixel of a row.
    for (; i + 8 <= n; i += 8) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), v);
    for (; i < n; ++i) dst[i] = value;
}

__attribute__((target("avx2"))) void fillAvx2(std::uint16_t* dst, std::size_t n,
                                              std::uint16_t value) {
    const __m256i v = _mm256_set1_epi16(static_cast<short>(value));
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), v);
    // Fewer than 16 pixels remain, so this comes to at most one chunk of eight and seven single
    // stores.
    fillSse2(dst + i, n - i, value);
}

// Paints a 16-pixel-wide mask, one entry of bits a row, with bit 0 the leftmost pixel. A row with
// any bit set has all 16 pixels read and written back, so they must be valid even where the mask
// is clear.
__attribute__((target("avx2"))) void fillMasked16Avx2(std::uint16_t* dst, std::size_t pitch,
                                                      const std::uint32_t* bits, int rows,
                                                      std::uint16_t value) {
    const __m256i lanes = _mm256_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048,
                                            4096, 8192, 16384, static_cast<short>(0x8000));
    const __m256i v = _mm256_set1_epi16(static_cast<short>(value));
    for (int j = 0; j < rows; ++j, dst += pitch) {
        if (bits[j] == 0) continue;
        // The row's mask is copied to all lanes and each lane keeps only its own bit. Comparing
        // with that bit, not with zero, gives all ones where it is set: 0x0005 selects lanes 0 and
        // 2.
        const __m256i m = _mm256_cmpeq_epi16(
            _mm256_and_si256(_mm256_set1_epi16(static_cast<short>(bits[j] & 0xFFFFu)), lanes),
            lanes);
        __m256i* d = reinterpret_cast<__m256i*>(dst);
        _mm256_storeu_si256(d, _mm256_blendv_epi8(_mm256_loadu_si256(d), v, m));
    }
}

// Paints one 16-pixel chunk by the same lane test. Pixels with a clear bit are read and stored
// again unchanged, so the whole chunk must be writable.
__attribute__((target("avx2"))) void fillMaskedChunkAvx2(std::uint16_t* dst, std::uint32_t bits,
                                                         std::uint16_t value) {
    const __m256i lanes = _mm256_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048,
                                            4096, 8192, 16384, static_cast<short>(0x8000));
    const __m256i m = _mm256_cmpeq_epi16(
        _mm256_and_si256(_mm256_set1_epi16(static_cast<short>(bits)), lanes), lanes);
    __m256i* d = reinterpret_cast<__m256i*>(dst);
    _mm256_storeu_si256(d, _mm256_blendv_epi8(_mm256_loadu_si256(d), _mm256_set1_epi16(static_cast<short>(value)), m));
}

// Paints bits begin to end - 1 of one row; first is the pixel of bit begin, not of bit 0. The
// parameter spare says how many pixels past end a chunk may rewrite.
__attribute__((target("avx2"))) inline void fillMaskedRowAvx2(std::uint16_t* first,
                                                       const std::uint64_t* words, int begin,
                                                       int end, std::uint16_t value, int spare) {
    int i = begin;
    // Up to 15 pixels past end let the last chunk replace the single steps. For bits 0 to 19 with
    // spare 15 the limit is 35, so chunks at 0 and 16 finish the row; with spare 0, pixels 16 to
    // 19 go one by one. Mask bits are not cut at end in such a chunk, so those past it must be
    // clear to leave the pixels as they were.
    const int chunkEnd = end + std::min(spare, 15);
    for (; i + 16 <= chunkEnd; i += 16) {
        const std::uint32_t bits = PixelSpans::bits16(words, i);
        if (bits != 0) fillMaskedChunkAvx2(first + (i - begin), bits, value);
    }
    // Bit i sits in word i / 64 at position i % 64, counted from the start of the row's words,
    // while the pixel index counts from begin.
    for (; i < end; ++i)
        if ((words[i >> 6] >> (i & 63)) & 1u) first[i - begin] = value;
}

__attribute__((target("avx2"))) void fillMaskedRowsAvx2(std::uint16_t* first, std::size_t pitch,
                                                        const std::uint64_t* words,
                                                        std::size_t wordStride, const bool* inked,
                                                        int rows, int begin, int end,
                                                        std::uint16_t value, int spare) {
    // The pointers advance for skipped rows too, which keeps mask, flag and pixels in step. A row
    // whose flag is false is not looked at, so the flag must be true wherever the row has bits to
    // paint.
    for (int j = 0; j < rows; ++j, first += pitch, words += wordStride)
        if (inked[j]) fillMaskedRowAvx2(first, words, begin, end, value, spare);
}

// Turns 16 mask bits into 16 lanes of all ones or all zeros, bit 0 going to the first lane.
__attribute__((target("avx2"))) inline __m256i expand16Avx2(std::uint32_t bits) {
    const __m256i lanes = _mm256_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048,
                                            4096, 8192, 16384, static_cast<short>(0x8000));
    return _mm256_cmpeq_epi16(_mm256_and_si256(_mm256_set1_epi16(static_cast<short>(bits)), lanes),
                              lanes);
}

// Two masks over the same pixels: over's value wins where both are set.
__attribute__((target("avx2"))) void fillMaskedRows2Avx2(std::uint16_t* first, std::size_t pitch,
                                                         const std::uint64_t* under,
                                                         const std::uint64_t* over,
                                                         std::size_t wordStride, const bool* inked,
                                                         int rows, int begin, int end,
                                                         std::uint16_t underValue,
                                                         std::uint16_t overValue, int spare) {
    const __m256i vu = _mm256_set1_epi16(static_cast<short>(underValue));
    const __m256i vo = _mm256_set1_epi16(static_cast<short>(overValue));
    const int chunkEnd = end + std::min(spare, 15);
    for (int j = 0; j < rows; ++j, first += pitch, under += wordStride, over += wordStride) {
        if (!inked[j]) continue;
        int i = begin;
        for (; i + 16 <= chunkEnd; i += 16) {
            const std::uint32_t bu = PixelSpans::bits16(under, i), bo = PixelSpans::bits16(over, i);
            // A chunk empty in both masks costs no access to the destination.
            if ((bu | bo) == 0) continue;
            __m256i* d = reinterpret_cast<__m256i*>(first + (i - begin));
            // The under value goes in first and the over value on top of it, both in the register.
            // The pixel is stored once, and the order alone makes over win.
            const __m256i once = _mm256_blendv_epi8(_mm256_loadu_si256(d), vu, expand16Avx2(bu));
            _mm256_storeu_si256(d, _mm256_blendv_epi8(once, vo, expand16Avx2(bo)));
        }
        for (; i < end; ++i) {
            // Testing over first keeps the same precedence in the single steps.
            if ((over[i >> 6] >> (i & 63)) & 1u)
                first[i - begin] = overValue;
            else if ((under[i >> 6] >> (i & 63)) & 1u)
                first[i - begin] = underValue;
        }
    }
}

// Edges of the runs outside the key in one row, as runsPortable gives them.
__attribute__((target("avx2"))) std::size_t runsAvx2(const std::uint16_t* p, std::size_t n,
                                                     std::uint16_t lo, std::uint16_t hi,
                                                     std::uint16_t* edges, std::size_t room) {
    // Edges come in pairs, the first pixel of a run and the pixel after its last, so opaque pixels
    // 1 and 2 among four give 1, 3. The positions are stored in 16 bits, so n must not exceed
    // 65535.
    const KeyAvx2 k = keyAvx2(lo, hi);
    std::size_t count = 0;
    bool inRun = false;
    std::size_t i = 0;
    auto edge = [&](std::size_t at) {
        // Edges beyond room are counted but not stored. The caller learns from a result above room
        // that the list is cut short.
        if (count < room) edges[count] = static_cast<std::uint16_t>(at);
        ++count;
        inRun = !inRun;
    };
    for (; i + 16 <= n; i += 16) {
        const __m256i b = _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i)), k.bias);
        const __m256i out = _mm256_or_si256(_mm256_cmpgt_epi16(k.lo, b), _mm256_cmpgt_epi16(b, k.hi));
        // Two bits a pixel: the next edge is the next pixel whose state differs from now.
        const auto bits = static_cast<std::uint32_t>(_mm256_movemask_epi8(out));
        // Here pos counts mask bits, two a pixel. With pixels 3 to 5 of the chunk at 16 opaque,
        // bits 6 to 11 are set: the first search stops at 6 and gives edge 19, the search in the
        // inverted mask stops at 12 and gives edge 22, and then nothing is left.
        std::uint32_t pos = 0;
        while (pos < 32) {
            const std::uint32_t rest = (inRun ? ~bits : bits) >> pos;
            // Must come before the count of trailing zeros, which is undefined for 0. The run
            // state stays as it is, so a run may go on into the next chunk.
            if (rest == 0) break;
            pos += static_cast<std::uint32_t>(__builtin_ctz(rest));
            edge(i + pos / 2);
        }
    }
    // In the last n % 16 pixels an edge is any pixel whose state differs from the current one.
    for (; i < n; ++i)
        if ((p[i] < lo || p[i] > hi) != inRun) edge(i);
    // A run that reaches the end of the row gets n as its closing edge, so the count is always
    // even.
    if (inRun) edge(n);
    return count;
}

// Exact for x up to 65280: x / 255 == (x + 1 + (x >> 8)) >> 8. The source terms carry the
// rounding's half, and with the factors at most 255 in all x stays below 65153.
#define TOLVAREN_DIV255(x) \
    _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16((x), one), _mm256_srli_epi16((x), 8)), 8)

// The constants of one blend, in all lanes: colour times source factor with the rounding half
// added, the destination factor, the 1 of the division, and the masks for five and six bit
// channels.
struct BlendAvx2 {
    __m256i sr, sg, sb, df, one, m5, m6;
};

__attribute__((target("avx2"))) inline BlendAvx2 blendAvx2Setup(const PixelSpans::Blend& t) {
    // The casts may make a lane look negative, up to 255 * 255 + 127 = 65152, but only the bits
    // matter: the additions wrap alike for both signs and the shifts used are logical.
    return {_mm256_set1_epi16(static_cast<short>(t.r * t.sf + kRoundHalf)),
            _mm256_set1_epi16(static_cast<short>(t.g * t.sf + kRoundHalf)),
            _mm256_set1_epi16(static_cast<short>(t.b * t.sf + kRoundHalf)),
            _mm256_set1_epi16(static_cast<short>(t.df)),
            _mm256_set1_epi16(1),
            _mm256_set1_epi16(0x1F),
            _mm256_set1_epi16(0x3F)};
}

// Widens each channel as PixelFormat::expand565 does, blends it and narrows it again. Black at
// factor 128 over white at 127 gives 127 + 255 * 127 = 32512 a channel, 127 after the division,
// and so 15, 31, 15 or pixel 0x7BEF.
__attribute__((target("avx2"))) inline __m256i blend16Avx2(__m256i p, const BlendAvx2& c) {
    // The division macro refers to a variable called one, so this local must keep its name.
    const __m256i one = c.one;
    // Red needs no mask, as the logical shift leaves nothing above its five bits.
    const __m256i r5 = _mm256_srli_epi16(p, 11);
    const __m256i g6 = _mm256_and_si256(_mm256_srli_epi16(p, 5), c.m6);
    const __m256i b5 = _mm256_and_si256(p, c.m5);
    const __m256i dr = _mm256_or_si256(_mm256_slli_epi16(r5, 3), _mm256_srli_epi16(r5, 2));
    const __m256i dg = _mm256_or_si256(_mm256_slli_epi16(g6, 2), _mm256_srli_epi16(g6, 4));
    const __m256i db = _mm256_or_si256(_mm256_slli_epi16(b5, 3), _mm256_srli_epi16(b5, 2));
    // Only the low 16 bits of the product are kept. That is the full product while both sides are
    // at most 255, and the callers' limit on the two factors keeps the sum within the lane as
    // well.
    const __m256i xr = _mm256_add_epi16(c.sr, _mm256_mullo_epi16(dr, c.df));
    const __m256i nr = TOLVAREN_DIV255(xr);
    const __m256i xg = _mm256_add_epi16(c.sg, _mm256_mullo_epi16(dg, c.df));
    const __m256i ng = TOLVAREN_DIV255(xg);
    const __m256i xb = _mm256_add_epi16(c.sb, _mm256_mullo_epi16(db, c.df));
    const __m256i nb = TOLVAREN_DIV255(xb);
    return _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi16(_mm256_srli_epi16(nr, 3), 11),
                                           _mm256_slli_epi16(_mm256_srli_epi16(ng, 2), 5)),
                           _mm256_srli_epi16(nb, 3));
}

__attribute__((target("avx2"))) inline void blendRowAvx2(std::uint16_t* dst, std::size_t n,
                                                         const BlendAvx2& c) {
    // Only whole chunks are blended; the last n % 16 pixels stay untouched and are the caller's to
    // finish. Unlike the keyed copy, a blend cannot use overlapping chunks, because a second pass
    // would blend a pixel twice.
    for (std::size_t i = 0; i + 16 <= n; i += 16) {
        __m256i* d = reinterpret_cast<__m256i*>(dst + i);
        _mm256_storeu_si256(d, blend16Avx2(_mm256_loadu_si256(d), c));
    }
}

__attribute__((target("avx2"))) void blendAvx2(std::uint16_t* dst, std::size_t n,
                                               const PixelSpans::Blend& t) {
    blendRowAvx2(dst, n, blendAvx2Setup(t));
}

// Whole chunks of every row; the tails are left to the tables.
__attribute__((target("avx2"))) void blendRectAvx2(std::uint16_t* dst, std::size_t pitch,
                                                   std::size_t w, std::size_t h,
                                                   const PixelSpans::Blend& t) {
    const BlendAvx2 c = blendAvx2Setup(t);
    for (std::size_t j = 0; j < h; ++j, dst += pitch) blendRowAvx2(dst, w, c);
}

#undef TOLVAREN_DIV255

// Masked stores write just the lanes a mask picks: no read of the destination, and a row's
// tail is one more store with the mask cut short.
#define TOLVAREN_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl,avx2")))

// Takes 32 mask bits starting at any bit i, joining two words where needed.
TOLVAREN_AVX512 inline std::uint32_t bits32(const std::uint64_t* words, int i) {
    const int w = i >> 6, s = i & 63;
    std::uint64_t v = words[w] >> s;
    // From s = 33 on the word holds fewer than 32 of the bits. At i = 40 it gives 24, and the next
    // word's bits are put in from position 24. That next word is read even if the caller's range
    // ends before it, so it must be readable. The test also avoids a shift by 64 at s = 0, which
    // is undefined.
    if (s > 32) v |= words[w + 1] << (64 - s);
    return static_cast<std::uint32_t>(v);
}

TOLVAREN_AVX512 inline std::uint32_t firstBits(int n) {
    // A mask of the lowest n bits: 5 gives 0x1F and 0 gives 0. Counts of 32 and more are answered
    // apart, because shifting a 32-bit value by 32 is undefined.
    return n >= 32 ? 0xFFFFFFFFu : (1u << n) - 1u;
}

TOLVAREN_AVX512 void fillMaskedRowsAvx512(std::uint16_t* first, std::size_t pitch,
                                          const std::uint64_t* words, std::size_t wordStride,
                                          const bool* inked, int rows, int begin, int end,
                                          std::uint16_t value) {
    const __m512i v = _mm512_set1_epi16(static_cast<short>(value));
    for (int j = 0; j < rows; ++j, first += pitch, words += wordStride) {
        if (!inked[j]) continue;
        for (int i = begin; i < end; i += 32) {
            // The last step may reach past end, so its mask is cut there. For bits 0 to 39 the
            // second step starts at 32 and keeps 8 lanes, 0xFF. Pixels past end are never touched,
            // which is why no spare is needed.
            const std::uint32_t m = bits32(words, i) & firstBits(end - i);
            if (m != 0) _mm512_mask_storeu_epi16(first + (i - begin), m, v);
        }
    }
}

TOLVAREN_AVX512 void fillMaskedRows2Avx512(std::uint16_t* first, std::size_t pitch,
                                           const std::uint64_t* under, const std::uint64_t* over,
                                           std::size_t wordStride, const bool* inked, int rows,
                                           int begin, int end, std::uint16_t underValue,
                                           std::uint16_t overValue) {
    const __m512i vu = _mm512_set1_epi16(static_cast<short>(underValue));
    const __m512i vo = _mm512_set1_epi16(static_cast<short>(overValue));
    for (int j = 0; j < rows; ++j, first += pitch, under += wordStride, over += wordStride) {
        if (!inked[j]) continue;
        for (int i = begin; i < end; i += 32) {
            const std::uint32_t cut = firstBits(end - i);
            const std::uint32_t bo = bits32(over, i) & cut, bu = bits32(under, i) & cut;
            if ((bu | bo) == 0) continue;
            // The inner blend gives the over value where bo is set and the under value in all
            // other lanes. The store mask then keeps the lanes that neither mask paints from being
            // written.
            _mm512_mask_storeu_epi16(first + (i - begin), bu | bo, _mm512_mask_blend_epi16(bo, vu, vo));
        }
    }
}

// Unsigned compares need no bias in these forms.
TOLVAREN_AVX512 inline void keyedRowAvx512(std::uint16_t* dst, const std::uint16_t* src,
                                           std::size_t n, __m512i lo, __m512i hi) {
    for (std::size_t i = 0; i < n; i += 32) {
        const __mmask32 in = firstBits(static_cast<int>(std::min<std::size_t>(n - i, 32)));
        // Lanes outside the mask are not read from memory and become zero, so the tail needs no
        // valid pixels past n.
        const __m512i s = _mm512_maskz_loadu_epi16(in, src + i);
        // The compares are limited to the row's lanes too. Otherwise the zeros beyond the end
        // could fall outside the key and be stored past the row.
        const __mmask32 opaque =
            _mm512_mask_cmplt_epu16_mask(in, s, lo) | _mm512_mask_cmpgt_epu16_mask(in, s, hi);
        // All 32 bits can be set only if all 32 lanes belong to the row, so the unmasked store
        // stays inside it.
        if (opaque == 0xFFFFFFFFu)
            _mm512_storeu_si512(dst + i, s);
        else if (opaque != 0)
            _mm512_mask_storeu_epi16(dst + i, opaque, s);
    }
}

TOLVAREN_AVX512 void copyKeyedAvx512(std::uint16_t* dst, const std::uint16_t* src, std::size_t n,
                                     std::uint16_t lo, std::uint16_t hi) {
    keyedRowAvx512(dst, src, n, _mm512_set1_epi16(static_cast<short>(lo)),
                   _mm512_set1_epi16(static_cast<short>(hi)));
}

TOLVAREN_AVX512 void copyKeyedRectAvx512(std::uint16_t* dst, std::size_t dstPitch,
                                         const std::uint16_t* src, std::size_t srcPitch,
                                         std::size_t w, std::size_t h, std::uint16_t lo,
                                         std::uint16_t hi) {
    if (w == 16) {
        // The item cells and icons: one half-width compare and store a row.
        const __m256i vlo = _mm256_set1_epi16(static_cast<short>(lo));
        const __m256i vhi = _mm256_set1_epi16(static_cast<short>(hi));
        for (std::size_t j = 0; j < h; ++j, dst += dstPitch, src += srcPitch) {
            const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
            const __mmask16 opaque = _mm256_cmplt_epu16_mask(s, vlo) | _mm256_cmpgt_epu16_mask(s, vhi);
            // A whole opaque row is a plain store, cheaper than a masked one.
            if (opaque == 0xFFFF)
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), s);
            else
                _mm256_mask_storeu_epi16(dst, opaque, s);
        }
        return;
    }
    const __m512i vlo = _mm512_set1_epi16(static_cast<short>(lo));
    const __m512i vhi = _mm512_set1_epi16(static_cast<short>(hi));
    for (std::size_t j = 0; j < h; ++j, dst += dstPitch, src += srcPitch) keyedRowAvx512(dst, src, w, vlo, vhi);
}

// blend16Avx2 in 32 lanes.
struct BlendAvx512 {
    __m512i sr, sg, sb, df, one, m5, m6;
};

TOLVAREN_AVX512 inline BlendAvx512 blendAvx512Setup(const PixelSpans::Blend& t) {
    return {_mm512_set1_epi16(static_cast<short>(t.r * t.sf + kRoundHalf)),
            _mm512_set1_epi16(static_cast<short>(t.g * t.sf + kRoundHalf)),
            _mm512_set1_epi16(static_cast<short>(t.b * t.sf + kRoundHalf)),
            _mm512_set1_epi16(static_cast<short>(t.df)),
            _mm512_set1_epi16(1),
            _mm512_set1_epi16(0x1F),
            _mm512_set1_epi16(0x3F)};
}

TOLVAREN_AVX512 inline __m512i blend32Avx512(__m512i p, const BlendAvx512& c) {
    const __m512i one = c.one, m5 = c.m5, m6 = c.m6, sr = c.sr, sg = c.sg, sb = c.sb, df = c.df;
    const __m512i r5 = _mm512_srli_epi16(p, 11);
    const __m512i g6 = _mm512_and_si512(_mm512_srli_epi16(p, 5), m6);
    const __m512i b5 = _mm512_and_si512(p, m5);
    const __m512i dr = _mm512_or_si512(_mm512_slli_epi16(r5, 3), _mm512_srli_epi16(r5, 2));
    const __m512i dg = _mm512_or_si512(_mm512_slli_epi16(g6, 2), _mm512_srli_epi16(g6, 4));
    const __m512i db = _mm512_or_si512(_mm512_slli_epi16(b5, 3), _mm512_srli_epi16(b5, 2));
    // Exact for x up to 65280: x / 255 == (x + 1 + (x >> 8)) >> 8 (x below 65153 here).
    const __m512i xr = _mm512_add_epi16(sr, _mm512_mullo_epi16(dr, df));
    const __m512i xg = _mm512_add_epi16(sg, _mm512_mullo_epi16(dg, df));
    const __m512i xb = _mm512_add_epi16(sb, _mm512_mullo_epi16(db, df));
    // The division by 255 of the 16-lane version, written out because its macro works on 256-bit
    // registers. For x = 32512 it is (32512 + 1 + 127) >> 8 = 127.
    const __m512i nr = _mm512_srli_epi16(_mm512_add_epi16(_mm512_add_epi16(xr, one), _mm512_srli_epi16(xr, 8)), 8);
    const __m512i ng = _mm512_srli_epi16(_mm512_add_epi16(_mm512_add_epi16(xg, one), _mm512_srli_epi16(xg, 8)), 8);
    const __m512i nb = _mm512_srli_epi16(_mm512_add_epi16(_mm512_add_epi16(xb, one), _mm512_srli_epi16(xb, 8)), 8);
    return _mm512_or_si512(_mm512_or_si512(_mm512_slli_epi16(_mm512_srli_epi16(nr, 3), 11),
                                           _mm512_slli_epi16(_mm512_srli_epi16(ng, 2), 5)),
                           _mm512_srli_epi16(nb, 3));
}

TOLVAREN_AVX512 void copyRectAvx512(std::uint16_t* dst, std::size_t dstPitch, const std::uint16_t* src,
                                    std::size_t srcPitch, std::size_t w, std::size_t h) {
    // A width of 70 splits into 64 pixels in whole steps and 6 under the mask 0x3F. A multiple of
    // 32 gives an empty mask, and the tail step is skipped.
    const std::size_t whole = w & ~std::size_t{31};
    const __mmask32 tail = firstBits(static_cast<int>(w - whole));
    for (std::size_t j = 0; j < h; ++j, dst += dstPitch, src += srcPitch) {
        for (std::size_t i = 0; i < whole; i += 32) _mm512_storeu_si512(dst + i, _mm512_loadu_si512(src + i));
        if (tail != 0) _mm512_mask_storeu_epi16(dst + whole, tail, _mm512_maskz_loadu_epi16(tail, src + whole));
    }
}

// The blend of blendRowAvx2, 32 pixels a step, then 16, and each row's tail through a chunk on
// the stack (a masked store costs more here than the two short copies): no table for any width.
TOLVAREN_AVX512 void blendRectAvx512(std::uint16_t* dst, std::size_t pitch, std::size_t w,
                                     std::size_t h, const PixelSpans::Blend& t) {
    // Both sets of constants are needed: the 32-lane set for the wide steps, this one for the
    // 16-pixel step and the tail.
    const BlendAvx2 c = blendAvx2Setup(t);
    const BlendAvx512 c512 = blendAvx512Setup(t);
    const std::size_t wide = w & ~std::size_t{31};
    const std::size_t whole = w & ~std::size_t{15};
    const std::size_t tail = w - whole;
    // Aligned for the aligned load and store below. Beyond the tail it holds zeros or leftovers of
    // an earlier row; they are blended along but never copied back.
    alignas(32) std::uint16_t chunk[16] = {};
    for (std::size_t j = 0; j < h; ++j, dst += pitch) {
        for (std::size_t i = 0; i < wide; i += 32)
            _mm512_storeu_si512(dst + i, blend32Avx512(_mm512_loadu_si512(dst + i), c512));
        // At most one 16-pixel step a row. A width of 55 makes one step of 32, one of 16 and a
        // tail of 7.
        if (whole > wide) {
            __m256i* d = reinterpret_cast<__m256i*>(dst + wide);
            _mm256_storeu_si256(d, blend16Avx2(_mm256_loadu_si256(d), c));
        }
        if (tail == 0) continue;
        std::memcpy(chunk, dst + whole, tail * 2);
        _mm256_store_si256(reinterpret_cast<__m256i*>(chunk),
                           blend16Avx2(_mm256_load_si256(reinterpret_cast<const __m256i*>(chunk)), c));
        // Copies back just the tail, so pixels right of the rectangle keep their values.
        std::memcpy(dst + whole, chunk, tail * 2);
    }
}

// runsAvx2 with one mask bit a pixel, 32 pixels a step.
TOLVAREN_AVX512 std::size_t runsAvx512(const std::uint16_t* p, std::size_t n, std::uint16_t lo,
                                       std::uint16_t hi, std::uint16_t* edges, std::size_t room) {
    const __m512i vlo = _mm512_set1_epi16(static_cast<short>(lo));
    const __m512i vhi = _mm512_set1_epi16(static_cast<short>(hi));
    std::size_t count = 0;
    bool inRun = false;
    for (std::size_t i = 0; i < n; i += 32) {
        const std::size_t lanes = std::min<std::size_t>(n - i, 32);
        const auto in = static_cast<__mmask32>(firstBits(static_cast<int>(lanes)));
        const __m512i v = _mm512_maskz_loadu_epi16(in, p + i);
        const std::uint32_t opaque = _mm512_mask_cmplt_epu16_mask(in, v, vlo) | _mm512_mask_cmpgt_epu16_mask(in, v, vhi);
        // The run state outlives the chunk. With n = 40 and pixels 30 to 34 opaque, the first
        // chunk gives edge 30 and ends inside the run; the second finds its first keyed lane at 3
        // and gives edge 35.
        std::uint32_t pos = 0;
        while (pos < lanes) {
            // Lanes past the row read as keyed, so a run open at the end closes below.
            const std::uint32_t rest = ((inRun ? ~opaque : opaque) & in) >> pos;
            if (rest == 0) break;
            pos += static_cast<std::uint32_t>(__builtin_ctz(rest));
            if (count < room) edges[count] = static_cast<std::uint16_t>(i + pos);
            ++count;
            inRun = !inRun;
        }
    }
    // Closes a run that reaches the end of the row, with n as the position after its last pixel.
    if (inRun) {
        if (count < room) edges[count] = static_cast<std::uint16_t>(n);
        ++count;
    }
    return count;
}

#undef TOLVAREN_AVX512

#endif

}  // namespace

// Minus one lies outside the levels 0 to 3, so it cannot be mistaken for a chosen one.
int PixelSpans::level_ = -1;

// Stores what the processor offers, replacing any level that setLevel had chosen.
int PixelSpans::firstLevel() {
    level_ = detectLevel();
    return level_;
}

int PixelSpans::setLevel(int level) {
    // The limit comes from a fresh detection, not from level_, so a lowered level can be raised
    // again. Asking for 3 on a processor that has only AVX2 gives 2, and the result tells the
    // caller which level is really in force.
    level_ = std::clamp(level, 0, detectLevel());
    return level_;
}

// Compares against the full 32-bit bounds, so it needs no keyRange: with lo above 0xFFFF or above
// hi, each pixel passes one of the two tests and is copied.
void PixelSpans::copyKeyedPortable(std::uint16_t* dst, const std::uint16_t* src, std::size_t n,
                                   std::uint32_t lo, std::uint32_t hi) {
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint16_t p = src[i];
        if (p < lo || p > hi) dst[i] = p;
    }
}

void PixelSpans::copyKeyed(std::uint16_t* dst, const std::uint16_t* src, std::size_t n,
                           std::uint32_t lo, std::uint32_t hi) {
    std::uint16_t lo16 = 0, hi16 = 0;
    if (!keyRange(lo, hi, &lo16, &hi16)) {
        // No pixel can match the key, so the row is a plain copy. As with the vector routines,
        // source and destination must not overlap.
        std::memcpy(dst, src, n * 2);
        return;
    }
#if defined(TOLVAREN_SPANS_X86)
    if (currentLevel() >= 3) return copyKeyedAvx512(dst, src, n, lo16, hi16);
    if (currentLevel() >= 2) return copyKeyedAvx2(dst, src, n, lo16, hi16);
    if (currentLevel() >= 1) return copyKeyedSse2(dst, src, n, lo16, hi16);
#endif
    copyKeyedPortable(dst, src, n, lo, hi);
}

void PixelSpans::copyKeyedRect(std::uint16_t* dst, std::size_t dstPitch, const std::uint16_t* src,
                               std::size_t srcPitch, std::size_t w, std::size_t h,
                               std::uint32_t lo, std::uint32_t hi) {
#if defined(TOLVAREN_SPANS_X86)
    std::uint16_t lo16 = 0, hi16 = 0;
    // The key is narrowed once for the rectangle. If it matches nothing, both tests fail and the
    // loop at the end lets copyKeyed copy each row whole.
    if (currentLevel() >= 3 && keyRange(lo, hi, &lo16, &hi16))
        return copyKeyedRectAvx512(dst, dstPitch, src, srcPitch, w, h, lo16, hi16);
    if (currentLevel() >= 2 && keyRange(lo, hi, &lo16, &hi16))
        return copyKeyedRectAvx2(dst, dstPitch, src, srcPitch, w, h, lo16, hi16);
#endif
    for (std::size_t j = 0; j < h; ++j, dst += dstPitch, src += srcPitch) copyKeyed(dst, src, w, lo, hi);
}

std::size_t PixelSpans::runsPortable(const std::uint16_t* p, std::size_t n, std::uint32_t lo,
                                     std::uint32_t hi, std::uint16_t* edges, std::size_t room) {
    std::size_t count = 0;
    std::size_t x = 0;
    while (x < n) {
        while (x < n && p[x] >= lo && p[x] <= hi) ++x;
        // A row that ends in keyed pixels opens no new run, and a wholly keyed row returns 0.
        if (x == n) break;
        if (count < room) edges[count] = static_cast<std::uint16_t>(x);
        ++count;
        while (x < n && (p[x] < lo || p[x] > hi)) ++x;
        // When the run reaches the end of the row, x is n here, the same closing edge as in the
        // vector versions.
        if (count < room) edges[count] = static_cast<std::uint16_t>(x);
        ++count;
    }
    return count;
}

std::size_t PixelSpans::runs(const std::uint16_t* p, std::size_t n, std::uint32_t lo,
                             std::uint32_t hi, std::uint16_t* edges, std::size_t room) {
#if defined(TOLVAREN_SPANS_X86)
    std::uint16_t lo16 = 0, hi16 = 0;
    // A key that matches nothing goes to the portable loop, which then reports a row with n above
    // 0 as the single run 0 to n.
    if (currentLevel() >= 3 && keyRange(lo, hi, &lo16, &hi16)) return runsAvx512(p, n, lo16, hi16, edges, room);
    if (currentLevel() >= 2 && keyRange(lo, hi, &lo16, &hi16)) return runsAvx2(p, n, lo16, hi16, edges, room);
#endif
    return runsPortable(p, n, lo, hi, edges, room);
}

void PixelSpans::fillPortable(std::uint16_t* dst, std::size_t n, std::uint16_t value) {
    for (std::size_t i = 0; i < n; ++i) dst[i] = value;
}

void PixelSpans::copyRectPortable(std::uint16_t* dst, std::size_t dstPitch, const std::uint16_t* src,
                                  std::size_t srcPitch, std::size_t w, std::size_t h) {
    for (std::size_t j = 0; j < h; ++j, dst += dstPitch, src += srcPitch) std::memcpy(dst, src, w * 2);
}

void PixelSpans::copyRect(std::uint16_t* dst, std::size_t dstPitch, const std::uint16_t* src,
                          std::size_t srcPitch, std::size_t w, std::size_t h) {
#if defined(TOLVAREN_SPANS_X86)
    // Levels 1 and 2 have no routine of their own here; they use memcpy row by row, as level 0
    // does.
    if (currentLevel() >= 3) return copyRectAvx512(dst, dstPitch, src, srcPitch, w, h);
#endif
    copyRectPortable(dst, dstPitch, src, srcPitch, w, h);
}

void PixelSpans::fill(std::uint16_t* dst, std::size_t n, std::uint16_t value) {
#if defined(TOLVAREN_SPANS_X86)
    // Level 3 fills through the AVX2 routine too.
    if (currentLevel() >= 2) return fillAvx2(dst, n, value);
    if (currentLevel() >= 1) return fillSse2(dst, n, value);
#endif
    fillPortable(dst, n, value);
}

// Destination pixel i comes from source index columns[i], so a table can repeat, skip or reverse
// pixels. Entries are not checked and must lie within the source. With useKey set, a pixel inside
// lo to hi leaves the destination as it was.
void PixelSpans::gather(std::uint16_t* dst, const std::uint16_t* src, const std::int32_t* columns,
                        std::size_t n, bool useKey, std::uint32_t lo, std::uint32_t hi) {
    if (!useKey) {
        for (std::size_t i = 0; i < n; ++i) dst[i] = src[columns[i]];
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint16_t p = src[columns[i]];
        if (p < lo || p > hi) dst[i] = p;
    }
}

// Only records the colour and the two factors. Clearing the flag matters when a Blend is used
// again: tables built for the earlier colour would otherwise still be taken as valid.
void PixelSpans::makeBlend(Blend* out, std::uint32_t r, std::uint32_t g, std::uint32_t b,
                           std::uint32_t sf, std::uint32_t df) {
    out->r = r;
    out->g = g;
    out->b = b;
    out->sf = sf;
    out->df = df;
    out->tables = false;
}

namespace {

// Each destination channel has only 32 or 64 values: the blend of each is worked out once.
void fillBlendTables(PixelSpans::Blend* out) {
    // The sums are kept in 32 bits, so factors that together exceed 255 also fit.
    const std::uint32_t sr = out->r * out->sf + kRoundHalf, sg = out->g * out->sf + kRoundHalf,
                        sb = out->b * out->sf + kRoundHalf;
    const std::uint32_t df = out->df;
    for (std::uint32_t v = 0; v < 32; ++v) {
        const std::uint32_t d = (v << 3) | (v >> 2);
        // Two full factors with white on white give 130177 / 255 = 510, which the limit brings
        // down to 255; unlimited, it would spill into bits outside the channel.
        const std::uint32_t nr = std::min<std::uint32_t>((sr + d * df) / 255, 255);
        const std::uint32_t nb = std::min<std::uint32_t>((sb + d * df) / 255, 255);
        // Entries are stored already shifted to their place in the pixel, so a lookup only has to
        // combine three of them. Red and blue share this loop because both have five bits.
        out->red[v] = static_cast<std::uint16_t>((nr >> 3) << 11);
        out->blue[v] = static_cast<std::uint16_t>(nb >> 3);
    }
    for (std::uint32_t v = 0; v < 64; ++v) {
        const std::uint32_t d = (v << 2) | (v >> 4);
        const std::uint32_t ng = std::min<std::uint32_t>((sg + d * df) / 255, 255);
        out->green[v] = static_cast<std::uint16_t>((ng >> 2) << 5);
    }
    // Set last and cleared only by makeBlend here, so changing colour or factors directly would
    // leave the tables out of date.
    out->tables = true;
}

}  // namespace

void PixelSpans::blend(std::uint16_t* dst, std::size_t n, Blend& table) {
#if defined(TOLVAREN_SPANS_X86)
    // Sixteen-bit lanes hold every sum while the two factors add up to at most 255.
    if (currentLevel() >= 2 && table.sf + table.df <= 255) {
        // Whole chunks go through AVX2 and at most 15 pixels are left for the tables. When n is a
        // multiple of 16 the tables are never built. Both ways divide exactly, so the seam does
        // not show.
        const std::size_t whole = n & ~std::size_t{15};
        blendAvx2(dst, whole, table);
        dst += whole;
        n -= whole;
        if (n == 0) return;
    }
#endif
    // The tables are built on first need and kept in the caller's Blend, which is why it is not
    // const. Two threads must not blend through the same one while this may happen.
    if (!table.tables) fillBlendTables(&table);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint16_t p = dst[i];
        dst[i] = static_cast<std::uint16_t>(table.red[p >> 11] | table.green[(p >> 5) & 0x3Fu] |
                                            table.blue[p & 0x1Fu]);
    }
}

void PixelSpans::blendRect(std::uint16_t* dst, std::size_t pitch, std::size_t w, std::size_t h,
                           Blend& table) {
    // Leaves before any table is built for an empty rectangle.
    if (w == 0 || h == 0) return;
    // Columns already done by vector code. It stays 0 when none ran, and the table loop then
    // covers the full width.
    std::size_t whole = 0;
#if defined(TOLVAREN_SPANS_X86)
    if (currentLevel() >= 3 && table.sf + table.df <= 255) return blendRectAvx512(dst, pitch, w, h, table);
    if (currentLevel() >= 2 && table.sf + table.df <= 255) {
        // For a width of 20, AVX2 does columns 0 to 15 of every row and the tables do 16 to 19.
        whole = w & ~std::size_t{15};
        blendRectAvx2(dst, pitch, whole, h, table);
        if (whole == w) return;
    }
#endif
    if (!table.tables) fillBlendTables(&table);
    for (std::size_t j = 0; j < h; ++j, dst += pitch) {
        for (std::size_t i = whole; i < w; ++i) {
            const std::uint16_t p = dst[i];
            dst[i] = static_cast<std::uint16_t>(table.red[p >> 11] | table.green[(p >> 5) & 0x3Fu] |
                                                table.blue[p & 0x1Fu]);
        }
    }
}

// Bit i of a row's entry paints pixel i; bits from 16 up are ignored. Unlike the AVX2 version, it
// touches only the pixels it paints.
void PixelSpans::fillMasked16Portable(std::uint16_t* dst, std::size_t pitch,
                                      const std::uint32_t* bits, int rows, std::uint16_t value) {
    for (int j = 0; j < rows; ++j, dst += pitch)
        for (int i = 0; i < 16; ++i)
            if (bits[j] & (1u << i)) dst[i] = value;
}

void PixelSpans::fillMasked16(std::uint16_t* dst, std::size_t pitch, const std::uint32_t* bits,
                              int rows, std::uint16_t value) {
#if defined(TOLVAREN_SPANS_X86)
    if (currentLevel() >= 2) return fillMasked16Avx2(dst, pitch, bits, rows, value);
#endif
    fillMasked16Portable(dst, pitch, bits, rows, value);
}

void PixelSpans::fillMaskedRows(std::uint16_t* first, std::size_t pitch, const std::uint64_t* words,
                                std::size_t wordStride, const bool* inked, int rows, int begin,
                                int end, std::uint16_t value, int spare) {
    if (begin >= end || rows <= 0) return;
#if defined(TOLVAREN_SPANS_X86)
    // The parameter spare is not passed on, as the masked stores never reach past end.
    if (currentLevel() >= 3)
        return fillMaskedRowsAvx512(first, pitch, words, wordStride, inked, rows, begin, end, value);
    if (currentLevel() >= 2)
        return fillMaskedRowsAvx2(first, pitch, words, wordStride, inked, rows, begin, end, value, spare);
#endif
    for (int j = 0; j < rows; ++j, first += pitch, words += wordStride) {
        if (!inked[j]) continue;
        // Bits are counted from the row's first word and pixels from begin: with begin = 70, the
        // first test reads bit 6 of words[1] and paints first[0].
        for (int i = begin; i < end; ++i)
            if ((words[i >> 6] >> (i & 63)) & 1u) first[i - begin] = value;
    }
}

void PixelSpans::fillMaskedRows2(std::uint16_t* first, std::size_t pitch, const std::uint64_t* under,
                                 const std::uint64_t* over, std::size_t wordStride, const bool* inked,
                                 int rows, int begin, int end, std::uint16_t underValue,
                                 std::uint16_t overValue, int spare) {
    if (begin >= end || rows <= 0) return;
#if defined(TOLVAREN_SPANS_X86)
    if (currentLevel() >= 3)
        return fillMaskedRows2Avx512(first, pitch, under, over, wordStride, inked, rows, begin, end,
                                     underValue, overValue);
    if (currentLevel() >= 2)
        return fillMaskedRows2Avx2(first, pitch, under, over, wordStride, inked, rows, begin, end,
                                   underValue, overValue, spare);
#endif
    for (int j = 0; j < rows; ++j, first += pitch, under += wordStride, over += wordStride) {
        if (!inked[j]) continue;
        for (int i = begin; i < end; ++i) {
            // Asking over first gives it the pixel when both masks have the bit, as in the vector
            // versions.
            if ((over[i >> 6] >> (i & 63)) & 1u)
                first[i - begin] = overValue;
            else if ((under[i >> 6] >> (i & 63)) & 1u)
                first[i - begin] = underValue;
        }
    }
}

void PixelSpans::blendPortable(std::uint16_t* dst, std::size_t n, std::uint32_t r,
                               std::uint32_t g, std::uint32_t b, std::uint32_t sf,
                               std::uint32_t df) {
    // The half makes the whole-number division round to nearest: a sum of 127 becomes 254 and
    // gives 0, a sum of 128 becomes 255 and gives 1.
    const std::uint32_t sr = r * sf + kRoundHalf, sg = g * sf + kRoundHalf, sb = b * sf + kRoundHalf;
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t dr, dg, db;
        PixelFormat::expand565(dst[i], &dr, &dg, &db);
        // The blend worked out directly for each pixel, with the same formula and limit as the
        // tables. Any two factors are allowed as long as the sum fits in 32 bits.
        const std::uint32_t nr = std::min<std::uint32_t>((sr + dr * df) / 255, 255);
        const std::uint32_t ng = std::min<std::uint32_t>((sg + dg * df) / 255, 255);
        const std::uint32_t nb = std::min<std::uint32_t>((sb + db * df) / 255, 255);
        dst[i] = PixelFormat::rgbTo565(nr, ng, nb);
    }
}

}  // namespace tolvaren::platform::soft
