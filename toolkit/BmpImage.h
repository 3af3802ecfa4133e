// The decoder's working record for one BMP file: 8-bit or 24-bit rows, padding dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tolvaren {

class BmpImage {
public:
    static constexpr std::int32_t kMaxDimension = 8192;

    BmpImage() = default;
    BmpImage(const BmpImage&) = delete;
    BmpImage& operator=(const BmpImage&) = delete;

    // Decodes a whole file held in memory. Every header field is checked before it sizes or
    // indexes anything; false leaves the record empty.
    bool decode(const std::uint8_t* data, std::size_t size);
    // Row 0 becomes the last stored row (files keep the bottom row first).
    void reverseRows();
    // Writes the rows as RGB565 into memory of the given pitch (at least width * 2 bytes).
    void writeRgb565(void* bits, std::int32_t pitch) const;
    void clear();

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    int bitsPerPixel() const { return bitsPerPixel_; }
    std::size_t rowBytes() const;
    const std::uint8_t* row(std::int32_t y) const;
    // Palette entry i as red, green, blue.
    const std::uint8_t* paletteEntry(int i) const { return palette_[i & 0xFF]; }

private:
    std::uint8_t palette_[256][3] = {};
    std::unique_ptr<std::uint8_t[]> rows_;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    int bitsPerPixel_ = 0;
};

}  // namespace tolvaren
