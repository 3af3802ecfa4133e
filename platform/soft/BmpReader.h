// Reads an 8- or 24-bit uncompressed BMP held in memory. Every field is checked against the
// bytes actually there; anything else gives null.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolvaren::platform {
class Bitmap;
}

namespace tolvaren::platform::soft {

class BmpReader {
public:
    static Bitmap* read(const std::uint8_t* data, std::size_t size);
};

}  // namespace tolvaren::platform::soft
