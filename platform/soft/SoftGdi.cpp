// GDI services of the soft back end.
#include "platform/Gdi.h"

#include <cstdio>
#include <vector>

#include "platform/Files.h"
#include "platform/soft/Bitmap.h"
#include "platform/soft/BmpReader.h"
#include "platform/soft/Font.h"
#include "platform/soft/SoftDeviceContext.h"
#include "platform/soft/SoftState.h"

namespace tolvaren::platform {

namespace {

// Larger than any skin image; a bigger file is not a bitmap we load.
constexpr long kMaxBitmapFile = 256L * 1024 * 1024;

// Takes the size by seeking to the end, then rewinds and reads that many bytes in one go. A failed
// seek, a size above the limit or a short read gives false; an empty file succeeds with nothing in
// out.
bool readWhole(std::FILE* f, std::vector<std::uint8_t>& out) {
    if (std::fseek(f, 0, SEEK_END) != 0) return false;
    const long size = std::ftell(f);
    if (size < 0 || size > kMaxBitmapFile) return false;
    if (std::fseek(f, 0, SEEK_SET) != 0) return false;
    out.resize(static_cast<std::size_t>(size));
    return size == 0 || std::fread(out.data(), 1, out.size(), f) == out.size();
}

}  // namespace

Font* createFont(const FontDescription& description) { return new Font(description); }

// The shared state drops the font before it is freed, so the order of the two calls matters.
void deleteFont(Font* font) {
    if (font == nullptr) return;
    soft::SoftState::instance().forgetFont(font);
    delete font;
}

Bitmap* loadBitmapFromFile(const char* path, int cx, int cy) {
    // Zero for a side means the file's own size, so it passes here; negative or oversized requests
    // fail before the file is opened.
    if (cx < 0 || cy < 0 || cx > Bitmap::kMaxSide || cy > Bitmap::kMaxSide) return nullptr;
    // Multiplied in 64 bits so that the product of two large sides cannot overflow before the
    // comparison.
    if (std::int64_t{cx} * cy > Bitmap::kMaxPixels) return nullptr;
    std::FILE* f = openFile(path, "rb");
    if (f == nullptr) return nullptr;
    std::vector<std::uint8_t> bytes;
    const bool read = readWhole(f, bytes);
    std::fclose(f);
    if (!read) return nullptr;
    Bitmap* bitmap = soft::BmpReader::read(bytes.data(), bytes.size());
    if (bitmap == nullptr) return nullptr;
    // Each side is chosen by itself, without keeping proportions: cx 64 and cy 0 on a 32 by 48
    // image give 64 by 48.
    const int w = cx != 0 ? cx : bitmap->width();
    const int h = cy != 0 ? cy : bitmap->height();
    if (w == bitmap->width() && h == bitmap->height()) return bitmap;
    Bitmap* scaled = bitmap->scaled(w, h);
    // The unscaled bitmap is done with whether or not scaling worked; the caller owns only the one
    // returned.
    delete bitmap;
    return scaled;
}

void deleteBitmap(Bitmap* bitmap) {
    if (bitmap == nullptr) return;
    soft::SoftState::instance().forgetBitmap(bitmap);
    delete bitmap;
}

DeviceContext* createCompatibleDC(WindowHandle window) { return new soft::SoftDeviceContext(); }

void deleteDC(DeviceContext* dc) {
    // Only memory contexts are deleted; a surface's belongs to its surface.
    delete soft::SoftState::instance().memoryContext(dc);
}

}  // namespace tolvaren::platform
