/*
 * Decodes numbers and texts in place from the bytes a record view points at, so a view is usable
 * only while those bytes exist.
 */
#include "items/ItemRecord.h"

#include <cstring>

namespace tolvaren {

std::int32_t ItemRecord::field(Field f) const {
    std::uint8_t b[4];
    std::memcpy(b, bytes_ + static_cast<int>(f), sizeof b);
    // Assembled byte by byte, so the machine's byte order does not matter: 2C 01 00 00 gives 300.
    const std::uint32_t u = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                            (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    return static_cast<std::int32_t>(u);
}

const char* ItemRecord::text(int offset, int width) const {
    const char* t = reinterpret_cast<const char*>(bytes_ + offset);
    return std::memchr(t, 0, static_cast<std::size_t>(width)) != nullptr ? t : "";
}

}  // namespace tolvaren
