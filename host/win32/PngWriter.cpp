// The Windows build has no PNG library: the file is written with stored (uncompressed)
// deflate blocks, which every PNG reader takes.
#include "host/PngWriter.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace tolvaren::host {

namespace {

// The CRC that PNG chunks carry, taken a byte at a time from a table built on the first call.
// Because the value is inverted on entry and exit, passing an earlier result as crc continues that
// sum over further data.
std::uint32_t crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Most significant byte first, the order PNG fields and the zlib checksum use: 800 goes out as 00
// 00 03 20.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, because the CRC covers the type and the data but not the
    // length.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

}  // namespace

void PngWriter::rgb565ToRgb888(std::uint16_t p, std::uint8_t out[3]) {
    unsigned r = (p >> 11) & 0x1F;
    unsigned g = (p >> 5) & 0x3F;
    unsigned b = p & 0x1F;
    // The top bits are repeated in the low ones so that the range is filled: red 31 gives 248 | 7
    // = 255, 16 gives 128 | 4 = 132, and 0 stays 0.
    out[0] = static_cast<std::uint8_t>((r << 3) | (r >> 2));
    out[1] = static_cast<std::uint8_t>((g << 2) | (g >> 4));
    out[2] = static_cast<std::uint8_t>((b << 3) | (b >> 2));
}

bool PngWriter::writeRgb565(const std::string& path, const std::uint16_t* pixels, int width, int height,
                            int pitchBytes, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // The pitch may exceed the row's pixel bytes, and the padding is then skipped; a smaller one
    // would make rows overlap.
    if (!pixels || width <= 0 || height <= 0 || pitchBytes < width * 2) return fail("no picture to write");

    // Filter type 0 before each row, then the row's RGB bytes.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3 + 1;
    std::vector<std::uint8_t> raw(rowBytes * static_cast<std::size_t>(height));
    const auto* base = reinterpret_cast<const std::uint8_t*>(pixels);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* dst = raw.data() + rowBytes * static_cast<std::size_t>(y);
        dst[0] = 0;
        const std::uint8_t* src = base + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitchBytes);
        for (int x = 0; x < width; ++x) {
            std::uint16_t p;
            // Copied rather than dereferenced, so an odd pitch cannot cause a misaligned read.
            std::memcpy(&p, src + 2 * x, 2);
            rgb565ToRgb888(p, dst + 1 + static_cast<std::size_t>(x) * 3);
        }
    }

    // The two-byte zlib header that has to precede the deflate blocks; read as one big-endian
    // number it must divide by 31, and 0x7801 = 31 * 991 does.
    std::vector<std::uint8_t> z = {0x78, 0x01};
    // Adler-32 of the uncompressed bytes, filter bytes included. Reducing at every step keeps both
    // sums below 65521, so they fit the two 16-bit halves written after the last block.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block's length field has 16 bits, so the data is cut at 65535 bytes. An 800 x 600
    // picture has 2401 * 600 = 1440600 raw bytes: 21 full blocks and a last one of 64365.
    for (std::size_t off = 0; off < raw.size() || raw.empty();) {
        const std::size_t n = raw.size() - off < 65535 ? raw.size() - off : 65535;
        const bool last = off + n == raw.size();
        // The low bit marks the final block and the zero type bits mean stored. The length follows
        // low byte first, then its complement, which readers check.
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(off),
                 raw.begin() + static_cast<std::ptrdiff_t>(off + n));
        off += n;
        if (last) break;
    }
    put32(z, (b << 16) | a);

    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    chunk(file, "IHDR", header);
    chunk(file, "IDAT", z);
    chunk(file, "IEND", {});

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return fail("cannot write " + path);
    const bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // fclose comes first in the test so that the file is closed even after a short write; its own
    // result matters because buffered bytes may fail only then.
    if (std::fclose(f) != 0 || !written) return fail("cannot write " + path);
    return true;
}

}  // namespace tolvaren::host
