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
    // The same checks, without copying the rows: the record refers to data, which must outlive
    // it, and writeRgb565 converts straight from the file's rows, top row first (as decode,
    // reverseRows and writeRgb565 do). row() is null in this form.
    bool decodeView(const std::uint8_t* data, std::size_t size);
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
    struct Layout {
        std::uint64_t offset = 0;
        std::uint64_t stride = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
        int bitCount = 0;
        int paletteEntries = 0;
    };
    bool readLayout(const std::uint8_t* data, std::size_t size, Layout* out);
    void writeFromView(std::uint8_t* dst, std::int32_t pitch) const;

    std::uint8_t palette_[256][3] = {};
    std::uint16_t palette565_[256] = {};
    const std::uint8_t* view_ = nullptr;  // the file's first stored row, in the view form
    std::size_t viewStride_ = 0;
    std::unique_ptr<std::uint8_t[]> rows_;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    int bitsPerPixel_ = 0;
};

}  // namespace tolvaren
