// The zeroed pixel memory of one surface, without a second clearing of pages that come zeroed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolvaren::platform::soft {

class PixelStore {
public:
    PixelStore() = default;
    explicit PixelStore(std::size_t count);
    ~PixelStore();
    PixelStore(const PixelStore&) = delete;
    PixelStore& operator=(const PixelStore&) = delete;

    // Null when the memory could not be had.
    std::uint16_t* data() { return data_; }
    const std::uint16_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    // Writes each page once (with what it holds), so that drawing later takes no page fault.
    void makeResident();

private:
    std::uint16_t* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace tolvaren::platform::soft
