// A host record: zeroed bytes of a fixed size, written and read at byte offsets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaren::host {

// Little-endian and unaligned-safe; an access outside the record throws std::out_of_range,
// because a host field writer at a wrong offset is a bug in the host, not data.
class RecordBuffer {
public:
    RecordBuffer(std::string name, std::size_t size);

    const std::string& name() const { return name_; }
    std::size_t size() const { return bytes_.size(); }
    std::uint8_t* data() { return bytes_.data(); }
    const std::uint8_t* data() const { return bytes_.data(); }
    void clear();

    void setU8(std::size_t offset, std::uint8_t value);
    void setI8(std::size_t offset, std::int8_t value) { setU8(offset, static_cast<std::uint8_t>(value)); }
    void setU16(std::size_t offset, std::uint16_t value);
    void setI16(std::size_t offset, std::int16_t value) { setU16(offset, static_cast<std::uint16_t>(value)); }
    void setU32(std::size_t offset, std::uint32_t value);
    void setI32(std::size_t offset, std::int32_t value) { setU32(offset, static_cast<std::uint32_t>(value)); }
    // Copies at most capacity - 1 bytes and a terminating zero; the rest of the field is zeroed.
    void setText(std::size_t offset, std::size_t capacity, std::string_view text);
    void setBytes(std::size_t offset, const void* bytes, std::size_t count);

    std::uint8_t u8(std::size_t offset) const;
    std::int8_t i8(std::size_t offset) const { return static_cast<std::int8_t>(u8(offset)); }
    std::uint16_t u16(std::size_t offset) const;
    std::int16_t i16(std::size_t offset) const { return static_cast<std::int16_t>(u16(offset)); }
    std::uint32_t u32(std::size_t offset) const;
    std::int32_t i32(std::size_t offset) const { return static_cast<std::int32_t>(u32(offset)); }
    // The NUL-terminated text of a field, never reading past it.
    std::string text(std::size_t offset, std::size_t capacity) const;

    bool contains(const void* address) const;

private:
    void check(std::size_t offset, std::size_t width) const;

    std::string name_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace tolvaren::host
