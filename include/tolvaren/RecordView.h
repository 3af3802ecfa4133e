// Base of the host record views: fields read and written at byte offsets.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tolvaren {

static_assert(std::endian::native == std::endian::little,
              "host records are little-endian and read in place");

// A view of host bytes. Fields are copied out with memcpy (records are packed at odd offsets);
// a view of null reads every field as 0 and ignores writes, so an unbound record or an index
// outside its array never reaches memory.
class RecordView {
public:
    RecordView() = default;
    explicit RecordView(std::uint8_t* base) : base_(base) {}

    std::uint8_t* data() const { return base_; }
    bool bound() const { return base_ != nullptr; }

protected:
    template <typename T>
    T field(std::size_t offset) const {
        T value{};
        if (base_ != nullptr) {
            std::memcpy(&value, base_ + offset, sizeof value);
        }
        return value;
    }
    template <typename T>
    void setField(std::size_t offset, T value) const {
        if (base_ != nullptr) {
            std::memcpy(base_ + offset, &value, sizeof value);
        }
    }
    // A text field of size bytes, up to its first NUL and never beyond the field.
    std::string_view text(std::size_t offset, std::size_t size) const {
        if (base_ == nullptr) {
            return {};
        }
        const char* p = reinterpret_cast<const char*>(base_ + offset);
        const void* nul = std::memchr(p, 0, size);
        return std::string_view(p, nul != nullptr ? static_cast<std::size_t>(
                                                        static_cast<const char*>(nul) - p)
                                                  : size);
    }
    // Address of offset within the record, null when unbound.
    std::uint8_t* at(std::size_t offset) const { return base_ != nullptr ? base_ + offset : nullptr; }
    // Address of element index (0..count-1) of an array at offset, null outside it.
    std::uint8_t* element(std::size_t offset, std::size_t stride, int index, int count) const {
        if (base_ == nullptr || index < 0 || index >= count) {
            return nullptr;
        }
        return base_ + offset + stride * static_cast<std::size_t>(index);
    }
    template <typename T>
    T elementField(std::size_t offset, std::size_t stride, int index, int count) const {
        T value{};
        if (const std::uint8_t* p = element(offset, stride, index, count)) {
            std::memcpy(&value, p, sizeof value);
        }
        return value;
    }

private:
    std::uint8_t* base_ = nullptr;
};

}  // namespace tolvaren
