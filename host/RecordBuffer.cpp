/*
 * Stores and reads integers byte by byte, lowest byte first, so the result depends on neither the
 * machine's byte order nor the offset's alignment. Every offset-based access passes through check
 * before it touches the bytes, so a throwing write leaves the record unchanged.
 */
#include "host/RecordBuffer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tolvaren::host {

RecordBuffer::RecordBuffer(std::string name, std::size_t size) : name_(std::move(name)), bytes_(size, 0) {}

void RecordBuffer::clear() { std::fill(bytes_.begin(), bytes_.end(), std::uint8_t{0}); }

// Subtracting the width from the size, after making sure it fits, avoids the overflow that offset
// + width could have. In a 16-byte record a 4-byte field passes at offset 12 and throws at 13.
void RecordBuffer::check(std::size_t offset, std::size_t width) const {
    if (width > bytes_.size() || offset > bytes_.size() - width) {
        throw std::out_of_range(name_ + ": field at " + std::to_string(offset) + " (" +
                                std::to_string(width) + " bytes) outside " +
                                std::to_string(bytes_.size()) + " bytes");
    }
}

void RecordBuffer::setU8(std::size_t offset, std::uint8_t value) {
    check(offset, 1);
    bytes_[offset] = value;
}

// 0x1234 is stored as the bytes 34 12.
void RecordBuffer::setU16(std::size_t offset, std::uint16_t value) {
    check(offset, 2);
    bytes_[offset] = static_cast<std::uint8_t>(value);
    bytes_[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

void RecordBuffer::setU32(std::size_t offset, std::uint32_t value) {
    check(offset, 4);
    for (int i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Zeroing the whole field first removes the tail of a longer earlier text. With capacity 4,
// "abcdef" becomes "abc" and a zero.
void RecordBuffer::setText(std::size_t offset, std::size_t capacity, std::string_view text) {
    check(offset, capacity);
    // Without this, capacity - 1 would wrap round to a huge number.
    if (capacity == 0) return;
    std::size_t n = std::min(text.size(), capacity - 1);
    std::memset(bytes_.data() + offset, 0, capacity);
    // An empty string_view may carry a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (n) std::memcpy(bytes_.data() + offset, text.data(), n);
}

void RecordBuffer::setBytes(std::size_t offset, const void* bytes, std::size_t count) {
    check(offset, count);
    if (count) std::memcpy(bytes_.data() + offset, bytes, count);
}

std::uint8_t RecordBuffer::u8(std::size_t offset) const {
    check(offset, 1);
    return bytes_[offset];
}

std::uint16_t RecordBuffer::u16(std::size_t offset) const {
    check(offset, 2);
    return static_cast<std::uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
}

// Starts at the highest byte, so each shift moves the earlier ones up: 78 56 34 12 reads as
// 0x12345678.
std::uint32_t RecordBuffer::u32(std::size_t offset) const {
    check(offset, 4);
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | bytes_[offset + i];
    return v;
}

// A field with no zero in it yields all capacity bytes.
std::string RecordBuffer::text(std::size_t offset, std::size_t capacity) const {
    check(offset, capacity);
    const char* p = reinterpret_cast<const char*>(bytes_.data() + offset);
    return std::string(p, strnlen(p, capacity));
}

// Compares as integers, since ordering pointers into unrelated objects is unspecified. The address
// just past the end is outside, and an empty record contains nothing.
bool RecordBuffer::contains(const void* address) const {
    auto a = reinterpret_cast<std::uintptr_t>(address);
    auto b = reinterpret_cast<std::uintptr_t>(bytes_.data());
    return a >= b && a < b + bytes_.size();
}

}  // namespace tolvaren::host
