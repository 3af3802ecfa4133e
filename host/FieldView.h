// A window onto part of a host record (one character record inside the game state block, say),
// with writers at offsets counted from the window's start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/RecordBuffer.h"

namespace tolvaren::host {

class FieldView {
public:
    FieldView(RecordBuffer& record, std::size_t base, std::size_t size);

    RecordBuffer& record() { return *record_; }
    std::size_t base() const { return base_; }
    std::size_t size() const { return size_; }
    std::uint8_t* data() { return record_->data() + base_; }

    void setU8(std::size_t offset, std::uint8_t value);
    void setI8(std::size_t offset, std::int8_t value) { setU8(offset, static_cast<std::uint8_t>(value)); }
    void setU16(std::size_t offset, std::uint16_t value);
    void setI16(std::size_t offset, std::int16_t value) { setU16(offset, static_cast<std::uint16_t>(value)); }
    void setU32(std::size_t offset, std::uint32_t value);
    void setI32(std::size_t offset, std::int32_t value) { setU32(offset, static_cast<std::uint32_t>(value)); }
    void setText(std::size_t offset, std::size_t capacity, std::string_view text);
    void setBit(std::size_t offset, unsigned bit, bool on);
    // An item instance: u16 id, u16 durability-or-options word, i32 amount.
    void setItem(std::size_t offset, std::uint16_t id, std::uint16_t word, std::int32_t amount);

    std::uint8_t u8(std::size_t offset) const;
    std::uint16_t u16(std::size_t offset) const;
    std::uint32_t u32(std::size_t offset) const;
    std::int32_t i32(std::size_t offset) const { return static_cast<std::int32_t>(u32(offset)); }

protected:
    // Throws std::out_of_range for an index outside 0..count-1.
    static void checkIndex(const char* what, int index, int count);

private:
    std::size_t at(std::size_t offset, std::size_t width) const;

    RecordBuffer* record_;
    std::size_t base_;
    std::size_t size_;
};

}  // namespace tolvaren::host
