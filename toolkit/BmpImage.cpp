#include "toolkit/BmpImage.h"

#include <cstring>
#include <new>
#include <utility>

namespace tolvaren {

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kInfoHeaderBytes = 40;
constexpr std::size_t kHeaderBytes = kFileHeaderBytes + kInfoHeaderBytes;

std::uint32_t readU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::int32_t readI32(const std::uint8_t* p) { return static_cast<std::int32_t>(readU32(p)); }
std::uint16_t readU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

void BmpImage::clear() {
    rows_.reset();
    width_ = 0;
    height_ = 0;
    bitsPerPixel_ = 0;
    std::memset(palette_, 0, sizeof palette_);
}

std::size_t BmpImage::rowBytes() const {
    return static_cast<std::size_t>(width_) * static_cast<std::size_t>(bitsPerPixel_ / 8);
}

const std::uint8_t* BmpImage::row(std::int32_t y) const {
    if (!rows_ || y < 0 || y >= height_) return nullptr;
    return rows_.get() + static_cast<std::size_t>(y) * rowBytes();
}

bool BmpImage::decode(const std::uint8_t* data, std::size_t size) {
    clear();
    if (data == nullptr || size < kHeaderBytes) return false;
    if (data[0] != 'B' || data[1] != 'M') return false;
    const std::uint64_t declaredSize = readU32(data + 2);
    const std::uint64_t offset = readU32(data + 10);
    const std::uint8_t* info = data + kFileHeaderBytes;
    const std::int64_t width = readI32(info + 4);
    std::int64_t height = readI32(info + 8);
    const int bitCount = readU16(info + 14);

    if (offset < kHeaderBytes || offset > size) return false;
    if (bitCount != 8 && bitCount != 24) return false;
    // The stored height's sign is not consulted: every file is taken as bottom row first.
    if (height < 0) height = -height;
    if (width <= 0 || width > kMaxDimension || height == 0 || height > kMaxDimension) return false;
    if (declaredSize < offset) return false;

    const std::uint64_t bytesPerPixel = static_cast<std::uint64_t>(bitCount / 8);
    const std::uint64_t stride = (declaredSize - offset) / static_cast<std::uint64_t>(height);
    const std::uint64_t rowLen = static_cast<std::uint64_t>(width) * bytesPerPixel;
    if (stride < rowLen) return false;
    if (static_cast<std::uint64_t>(height) * stride > size - offset) return false;

    int paletteEntries = 0;
    if (bitCount == 8) {
        const std::uint64_t entries = (offset - kHeaderBytes) / 4;
        paletteEntries = entries > 256 ? 256 : static_cast<int>(entries);
        for (int i = 0; i < paletteEntries; ++i) {
            const std::uint8_t* e = data + kHeaderBytes + static_cast<std::size_t>(i) * 4;
            palette_[i][0] = e[2];
            palette_[i][1] = e[1];
            palette_[i][2] = e[0];
        }
    }

    const std::size_t total = static_cast<std::size_t>(rowLen * static_cast<std::uint64_t>(height));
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
            for (std::size_t i = 0; i < len; ++i) {
                const std::uint8_t t = a[i];
                a[i] = b[i];
                b[i] = t;
            }
        }
    }
}

void BmpImage::writeRgb565(void* bits, std::int32_t pitch) const {
    if (!rows_ || bits == nullptr || pitch < width_ * 2) return;
    auto* dst = static_cast<std::uint8_t*>(bits);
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
                const std::uint8_t* c = palette_[in[x]];
                out[x] = static_cast<std::uint16_t>((c[0] >> 3) << 11 | (c[1] >> 2) << 5 |
                                                    (c[2] >> 3));
            }
        }
    }
}

}  // namespace tolvaren
