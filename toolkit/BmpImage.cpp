/*
 * Parses 8-bit and 24-bit BMP files held in memory and writes them out as RGB565. Both decoders go
 * through readLayout, which checks the headers and fills the palettes; then decode keeps a packed
 * copy in rows_ in the file's row order, while decodeView keeps only a pointer into the caller's
 * bytes. Both start with clear, so at most one of rows_ and view_ is set, and writeRgb565 picks
 * its path by that. The copy path writes rows in the order held, so reverseRows must come first
 * for a top-first picture; the view path flips while writing.
 */
#include "toolkit/BmpImage.h"

#include <cstring>
#include <new>
#include <utility>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#endif

namespace tolvaren {

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kInfoHeaderBytes = 40;
constexpr std::size_t kHeaderBytes = kFileHeaderBytes + kInfoHeaderBytes;

// Built from single bytes, so p needs no alignment and the host's byte order does not matter. The
// casts come before the shifts because p[3] << 24 on a promoted int could reach the sign bit.
std::uint32_t readU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::int32_t readI32(const std::uint8_t* p) { return static_cast<std::int32_t>(readU32(p)); }
std::uint16_t readU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Channels in the low byte of each argument.
std::uint16_t to565(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    // Each channel loses its low bits, so none spills into its neighbour: red 0xFF, green 0x80,
    // blue 0x40 give 0xF800 | 0x0400 | 0x0008 = 0xFC08.
    return static_cast<std::uint16_t>((r & 0xF8u) << 8 | (g & 0xFCu) << 3 | (b & 0xFFu) >> 3);
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
// Worked out once and kept. Ask this before calling convertBgrSsse3, whose instructions need a
// processor with SSSE3.
bool hasSsse3() {
    static const bool yes = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("ssse3") != 0;
    }();
    return yes;
}

// Sixteen pixels at a time while 48 bytes remain; returns how many pixels it converted. The
// same arithmetic as to565: the channel bytes are picked out, masked and shifted in 16 bits.
__attribute__((target("ssse3"))) std::int32_t convertBgrSsse3(const std::uint8_t* in,
                                                             std::uint16_t* out,
                                                             std::int32_t width) {
    // A negative index yields a zero byte, so the three partial results can be ORed together.
    // Sixteen pixels hold blue at bytes 0, 3 ... 45: six fall in the first load, five in the
    // second from its byte 2 (18 - 16), and five in the third from its byte 1 (33 - 32).
    const __m128i pickB0 = _mm_setr_epi8(0, 3, 6, 9, 12, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i pickB1 = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, 2, 5, 8, 11, 14, -1, -1, -1, -1, -1);
    const __m128i pickB2 = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1, 4, 7, 10, 13);
    const __m128i pickG0 = _mm_setr_epi8(1, 4, 7, 10, 13, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i pickG1 = _mm_setr_epi8(-1, -1, -1, -1, -1, 0, 3, 6, 9, 12, 15, -1, -1, -1, -1, -1);
    const __m128i pickG2 = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 2, 5, 8, 11, 14);
    const __m128i pickR0 = _mm_setr_epi8(2, 5, 8, 11, 14, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i pickR1 = _mm_setr_epi8(-1, -1, -1, -1, -1, 1, 4, 7, 10, 13, -1, -1, -1, -1, -1, -1);
    const __m128i pickR2 = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 3, 6, 9, 12, 15);
    const __m128i zero = _mm_setzero_si128();
    const __m128i maskR = _mm_set1_epi8(static_cast<char>(0xF8));
    const __m128i maskG = _mm_set1_epi8(static_cast<char>(0xFC));
    std::int32_t x = 0;
    // The bound keeps the loads inside the row: width 21 converts 16 pixels and leaves 5. in moves
    // only locally, so the caller advances its own pointer by three bytes per returned pixel.
    for (; x + 16 <= width; x += 16, in += 48) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 32));
        // Blue needs no mask, since the right shift by 3 below drops its low bits; unmasked green
        // and red would leak theirs into the field beneath.
        const __m128i blue = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, pickB0), _mm_shuffle_epi8(b, pickB1)),
                                          _mm_shuffle_epi8(c, pickB2));
        const __m128i green = _mm_and_si128(
            _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, pickG0), _mm_shuffle_epi8(b, pickG1)),
                         _mm_shuffle_epi8(c, pickG2)),
            maskG);
        const __m128i red = _mm_and_si128(
            _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, pickR0), _mm_shuffle_epi8(b, pickR1)),
                         _mm_shuffle_epi8(c, pickR2)),
            maskR);
        // Red lands in the high byte, green and blue are widened and shifted.
        const __m128i lo = _mm_or_si128(
            _mm_or_si128(_mm_unpacklo_epi8(zero, red), _mm_slli_epi16(_mm_unpacklo_epi8(green, zero), 3)),
            _mm_srli_epi16(_mm_unpacklo_epi8(blue, zero), 3));
        const __m128i hi = _mm_or_si128(
            _mm_or_si128(_mm_unpackhi_epi8(zero, red), _mm_slli_epi16(_mm_unpackhi_epi8(green, zero), 3)),
            _mm_srli_epi16(_mm_unpackhi_epi8(blue, zero), 3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), lo);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x + 8), hi);
    }
    return x;
}

#if !defined(_WIN32)
bool hasAvx512bw() {
    static const bool yes = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512bw") != 0;
    }();
    return yes;
}

// Thirty-two indices at a time through the 256-entry table, as four 64-entry look-ups picked by
// the index's top two bits; returns how many pixels it converted.
__attribute__((target("avx512f,avx512bw"))) std::int32_t convertIndexedAvx512(
    const std::uint8_t* in, std::uint16_t* out, std::int32_t width, const std::uint16_t* table) {
    __m512i t[8];
    // Each register holds 32 entries, so t[0] and t[1] cover indices 0 to 63, the next pair 64 to
    // 127, and so on. The table must have all 256 entries.
    for (int i = 0; i < 8; ++i) t[i] = _mm512_loadu_si512(table + 32 * i);
    const __m512i bit6 = _mm512_set1_epi16(64), bit7 = _mm512_set1_epi16(128);
    std::int32_t x = 0;
    for (; x + 32 <= width; x += 32) {
        const __m512i idx = _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + x)));
        // The permute uses only the low six bits of each lane, so all four quarters are looked up
        // and bits 6 and 7 choose afterwards. Index 200 is 128 + 64 + 8: entry 8 of each quarter
        // is fetched, and with both bits set q3 wins, which is table[192 + 8].
        const __m512i q0 = _mm512_permutex2var_epi16(t[0], idx, t[1]);
        const __m512i q1 = _mm512_permutex2var_epi16(t[2], idx, t[3]);
        const __m512i q2 = _mm512_permutex2var_epi16(t[4], idx, t[5]);
        const __m512i q3 = _mm512_permutex2var_epi16(t[6], idx, t[7]);
        const __mmask32 b6 = _mm512_test_epi16_mask(idx, bit6);
        const __mmask32 b7 = _mm512_test_epi16_mask(idx, bit7);
        const __m512i low = _mm512_mask_blend_epi16(b6, q0, q1);
        const __m512i high = _mm512_mask_blend_epi16(b6, q2, q3);
        _mm512_storeu_si512(out + x, _mm512_mask_blend_epi16(b7, low, high));
    }
    return x;
}

bool hasAvx512vbmi() {
    static const bool yes = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512bw") != 0 && __builtin_cpu_supports("avx512vbmi") != 0;
    }();
    return yes;
}

// Thirty-two pixels (96 bytes) at a time: byte picks put blue and green in one word and red in
// the high byte of another, then to565's masks and shifts.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) std::int32_t convertBgrAvx512(
    const std::uint8_t* in, std::uint16_t* out, std::int32_t width) {
    alignas(64) std::uint8_t pickBg[64], pickR[64];
    // Pixel k takes blue from byte 3k, green from 3k + 1 and red from 3k + 2. The highest index is
    // 95, so the 96 bytes read per step are enough. The zeros in pickR are placeholders that the
    // highBytes mask clears.
    for (int k = 0; k < 32; ++k) {
        pickBg[2 * k] = static_cast<std::uint8_t>(3 * k);
        pickBg[2 * k + 1] = static_cast<std::uint8_t>(3 * k + 1);
        pickR[2 * k] = 0;
        pickR[2 * k + 1] = static_cast<std::uint8_t>(3 * k + 2);
    }
    const __m512i bgIdx = _mm512_load_si512(pickBg), rIdx = _mm512_load_si512(pickR);
    const __m512i maskR = _mm512_set1_epi16(static_cast<short>(0xF800));
    const __m512i maskG = _mm512_set1_epi16(0x07E0);
    const __m512i lowByte = _mm512_set1_epi16(0x00FF);
    const __mmask64 highBytes = 0xAAAAAAAAAAAAAAAAull;
    std::int32_t x = 0;
    for (; x + 32 <= width; x += 32, in += 96) {
        const __m512i a = _mm512_loadu_si512(in);
        // Only 32 bytes are read, so the load ends with the 96. The cast leaves the upper half
        // undefined, and no pick reaches it.
        const __m512i b = _mm512_castsi256_si512(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 64)));
        const __m512i bg = _mm512_permutex2var_epi8(a, bgIdx, b);
        const __m512i r = _mm512_maskz_permutex2var_epi8(highBytes, a, rIdx, b);
        // Green sits in bits 8 to 15 of bg. Shifting right by 5 puts its top six bits in 5 to 10,
        // and maskG drops its low bits and what is left of blue. Green 0x80 becomes 0x8000 >> 5 =
        // 0x0400, as in to565.
        const __m512i px = _mm512_or_si512(
            _mm512_or_si512(_mm512_and_si512(r, maskR), _mm512_and_si512(_mm512_srli_epi16(bg, 5), maskG)),
            _mm512_srli_epi16(_mm512_and_si512(bg, lowByte), 3));
        _mm512_storeu_si512(out + x, px);
    }
    return x;
}
#else
// These convert nothing: with 0 returned, the caller's later loops start at pixel 0 and do the
// whole row.
bool hasAvx512bw() { return false; }
bool hasAvx512vbmi() { return false; }
std::int32_t convertIndexedAvx512(const std::uint8_t*, std::uint16_t*, std::int32_t, const std::uint16_t*) {
    return 0;
}
std::int32_t convertBgrAvx512(const std::uint8_t*, std::uint16_t*, std::int32_t) { return 0; }
#endif
#else
bool hasAvx512vbmi() { return false; }
std::int32_t convertBgrAvx512(const std::uint8_t*, std::uint16_t*, std::int32_t) { return 0; }
bool hasAvx512bw() { return false; }
std::int32_t convertIndexedAvx512(const std::uint8_t*, std::uint16_t*, std::int32_t, const std::uint16_t*) {
    return 0;
}
bool hasSsse3() { return false; }
std::int32_t convertBgrSsse3(const std::uint8_t*, std::uint16_t*, std::int32_t) { return 0; }
#endif

}  // namespace

// Zeroes the palettes too, so a shorter palette decoded next leaves none of the previous file's
// colours behind it.
void BmpImage::clear() {
    rows_.reset();
    view_ = nullptr;
    viewStride_ = 0;
    std::memset(palette565_, 0, sizeof palette565_);
    width_ = 0;
    height_ = 0;
    bitsPerPixel_ = 0;
    std::memset(palette_, 0, sizeof palette_);
}

// Length of a packed row: 3 pixels at 24 bits give 9, even where the file pads the row to 12. In
// the view form rows lie viewStride_ apart, not this far.
std::size_t BmpImage::rowBytes() const {
    return static_cast<std::size_t>(width_) * static_cast<std::size_t>(bitsPerPixel_ / 8);
}

const std::uint8_t* BmpImage::row(std::int32_t y) const {
    if (!rows_ || y < 0 || y >= height_) return nullptr;
    return rows_.get() + static_cast<std::size_t>(y) * rowBytes();
}

bool BmpImage::readLayout(const std::uint8_t* data, std::size_t size, Layout* out) {
    if (data == nullptr || size < kHeaderBytes) return false;
    if (data[0] != 'B' || data[1] != 'M') return false;
    const std::uint64_t declaredSize = readU32(data + 2);
    const std::uint64_t offset = readU32(data + 10);
    const std::uint8_t* info = data + kFileHeaderBytes;
    const std::int64_t width = readI32(info + 4);
    // Widened to 64 bits so that negating the smallest 32-bit height cannot overflow; the
    // resulting 2147483648 then fails the kMaxDimension test.
    std::int64_t height = readI32(info + 8);
    const int bitCount = readU16(info + 14);

    // Keeps the pixels out of the headers and the palette reads below, which stop at offset,
    // within size.
    if (offset < kHeaderBytes || offset > size) return false;
    if (bitCount != 8 && bitCount != 24) return false;
    // The stored height's sign is not consulted: every file is taken as bottom row first.
    if (height < 0) height = -height;
    if (width <= 0 || width > kMaxDimension || height == 0 || height > kMaxDimension) return false;
    // Without this the unsigned subtraction below could wrap to a huge stride.
    if (declaredSize < offset) return false;

    const std::uint64_t bytesPerPixel = static_cast<std::uint64_t>(bitCount / 8);
    // Row spacing comes from the declared size, not from rounding the width up to four bytes. For
    // 3 x 2 pixels at 24 bits, declared size 78 and offset 54 give 24 / 2 = 12 against a rowLen of
    // 9. A remainder too small to give every row another byte is dropped.
    const std::uint64_t stride = (declaredSize - offset) / static_cast<std::uint64_t>(height);
    const std::uint64_t rowLen = static_cast<std::uint64_t>(width) * bytesPerPixel;
    if (stride < rowLen) return false;
    // The declared size is only the file's claim, so the rows are also measured against the bytes
    // really present.
    if (static_cast<std::uint64_t>(height) * stride > size - offset) return false;

    int paletteEntries = 0;
    if (bitCount == 8) {
        // The palette length follows from the gap before the pixels: offset 118 gives 64 / 4 = 16
        // entries, offset 1078 gives 256. A larger gap is capped at what an 8-bit index can reach.
        const std::uint64_t entries = (offset - kHeaderBytes) / 4;
        paletteEntries = entries > 256 ? 256 : static_cast<int>(entries);
        for (int i = 0; i < paletteEntries; ++i) {
            const std::uint8_t* e = data + kHeaderBytes + static_cast<std::size_t>(i) * 4;
            palette_[i][0] = e[2];
            palette_[i][1] = e[1];
            palette_[i][2] = e[0];
            palette565_[i] = static_cast<std::uint16_t>((e[2] >> 3) << 11 | (e[1] >> 2) << 5 |
                                                        (e[0] >> 3));
        }
    }
    out->offset = offset;
    out->stride = stride;
    out->width = static_cast<std::int32_t>(width);
    out->height = static_cast<std::int32_t>(height);
    out->bitCount = bitCount;
    out->paletteEntries = paletteEntries;
    return true;
}

bool BmpImage::decodeView(const std::uint8_t* data, std::size_t size) {
    clear();
    Layout layout;
    if (!readLayout(data, size, &layout)) {
        clear();
        return false;
    }
    const std::uint8_t* src = data + layout.offset;
    // A full palette covers every byte value, so only a shorter one needs the scan. With 16
    // entries, index 15 passes and 16 refuses the file; with none, any 8-bit image is refused.
    // writeFromView looks colours up unchecked and relies on this.
    if (layout.bitCount == 8 && layout.paletteEntries < 256) {
        // An index past the stored palette has no colour: the file is refused.
        for (std::int32_t y = 0; y < layout.height; ++y) {
            const std::uint8_t* in = src + static_cast<std::size_t>(y) * layout.stride;
            for (std::int32_t i = 0; i < layout.width; ++i) {
                if (in[i] >= layout.paletteEntries) {
                    clear();
                    return false;
                }
            }
        }
    }
    view_ = src;
    viewStride_ = static_cast<std::size_t>(layout.stride);
    width_ = layout.width;
    height_ = layout.height;
    bitsPerPixel_ = layout.bitCount;
    return true;
}

bool BmpImage::decode(const std::uint8_t* data, std::size_t size) {
    clear();
    Layout layout;
    if (!readLayout(data, size, &layout)) {
        clear();
        return false;
    }
    const int bitCount = layout.bitCount;
    const int paletteEntries = layout.paletteEntries;
    const std::int64_t height = layout.height;
    const std::int64_t width = layout.width;
    const std::uint64_t stride = layout.stride;
    const std::uint64_t offset = layout.offset;
    const std::uint64_t rowLen = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitCount / 8);

    // At most 8192 * 8192 * 3 = 201326592 bytes under readLayout's limits, so the product cannot
    // overflow.
    const std::size_t total = static_cast<std::size_t>(rowLen * static_cast<std::uint64_t>(height));
    // Held locally until every row is accepted, so a refusal halfway frees the copy.
    std::unique_ptr<std::uint8_t[]> rows(new (std::nothrow) std::uint8_t[total]);
    if (!rows) {
        clear();
        return false;
    }
    const std::uint8_t* src = data + offset;
    for (std::int64_t y = 0; y < height; ++y) {
        const std::uint8_t* in = src + static_cast<std::size_t>(y) * stride;
        std::uint8_t* out = rows.get() + static_cast<std::size_t>(y) * rowLen;
        if (bitCount == 24) {
            // Swaps blue and red so that held pixels are red first; the padding after rowLen is
            // not copied.
            for (std::uint64_t i = 0; i < rowLen; i += 3) {
                out[i] = in[i + 2];
                out[i + 1] = in[i + 1];
                out[i + 2] = in[i];
            }
        } else {
            for (std::uint64_t i = 0; i < rowLen; ++i) {
                // An index past the stored palette has no colour: the file is refused.
                if (in[i] >= paletteEntries) {
                    clear();
                    return false;
                }
                out[i] = in[i];
            }
        }
    }

    rows_ = std::move(rows);
    width_ = static_cast<std::int32_t>(width);
    height_ = static_cast<std::int32_t>(height);
    bitsPerPixel_ = bitCount;
    return true;
}

// Swaps rows pairwise from both ends; with an odd height the middle row stays put. A second call
// undoes the first, and the view form has nothing to swap.
void BmpImage::reverseRows() {
    if (!rows_ || height_ < 2) return;
    const std::size_t len = rowBytes();
    std::unique_ptr<std::uint8_t[]> tmp(new (std::nothrow) std::uint8_t[len]);
    std::uint8_t* base = rows_.get();
    for (std::int32_t top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = base + static_cast<std::size_t>(top) * len;
        std::uint8_t* b = base + static_cast<std::size_t>(bottom) * len;
        if (tmp) {
            std::memcpy(tmp.get(), a, len);
            std::memcpy(a, b, len);
            std::memcpy(b, tmp.get(), len);
        } else {
            // Without memory for a spare row the swap goes byte by byte, so the reversal still
            // completes.
            for (std::size_t i = 0; i < len; ++i) {
                const std::uint8_t t = a[i];
                a[i] = b[i];
                b[i] = t;
            }
        }
    }
}

void BmpImage::writeFromView(std::uint8_t* dst, std::int32_t pitch) const {
    for (std::int32_t y = 0; y < height_; ++y) {
        // Files keep the bottom row first.
        const std::uint8_t* in = view_ + static_cast<std::size_t>(height_ - 1 - y) * viewStride_;
        auto* out = reinterpret_cast<std::uint16_t*>(dst + static_cast<std::size_t>(y) * pitch);
        if (bitsPerPixel_ == 24) {
            // Stored blue, green, red: the widest converter first, then the narrower ones.
            std::int32_t x = hasAvx512vbmi() ? convertBgrAvx512(in, out, width_) : 0;
            in += static_cast<std::size_t>(x) * 3;
            // x counts the pixels done and in keeps step at three bytes each. For width 53 with
            // both vector paths: 32 pixels, then 16 of the remaining 21, then 5 in the scalar
            // loop.
            if (hasSsse3()) {
                const std::int32_t more = convertBgrSsse3(in, out + x, width_ - x);
                in += static_cast<std::size_t>(more) * 3;
                x += more;
            }
            for (; x < width_; ++x, in += 3) out[x] = to565(in[2], in[1], in[0]);
        } else {
            std::int32_t x = hasAvx512bw() ? convertIndexedAvx512(in, out, width_, palette565_) : 0;
            for (; x < width_; ++x) out[x] = palette565_[in[x]];
        }
    }
}

// pitch is in bytes; a null target or a pitch shorter than a row writes nothing. Held rows go out
// in their present order, so after decode alone the last stored row is written last.
void BmpImage::writeRgb565(void* bits, std::int32_t pitch) const {
    if (bits == nullptr || pitch < width_ * 2) return;
    auto* dst = static_cast<std::uint8_t*>(bits);
    if (view_ != nullptr) {
        writeFromView(dst, pitch);
        return;
    }
    if (!rows_) return;
    for (std::int32_t y = 0; y < height_; ++y) {
        const std::uint8_t* in = row(y);
        auto* out = reinterpret_cast<std::uint16_t*>(dst + static_cast<std::size_t>(y) * pitch);
        if (bitsPerPixel_ == 24) {
            for (std::int32_t x = 0; x < width_; ++x, in += 3) {
                out[x] = static_cast<std::uint16_t>((in[0] >> 3) << 11 | (in[1] >> 2) << 5 |
                                                    (in[2] >> 3));
            }
        } else {
            for (std::int32_t x = 0; x < width_; ++x) {
                // decode has already refused indices beyond the stored palette. The packing
                // matches that of palette565_, so both forms give equal colours.
                const std::uint8_t* c = palette_[in[x]];
                out[x] = static_cast<std::uint16_t>((c[0] >> 3) << 11 | (c[1] >> 2) << 5 |
                                                    (c[2] >> 3));
            }
        }
    }
}

}  // namespace tolvaren
