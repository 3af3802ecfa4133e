// The zeroed pixel memory of one surface. Large stores are mapped with their pages already
// present: a skin is written right after it is created, and taking its pages one fault at a
// time, then clearing them a second time, cost more than converting it.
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

private:
    std::uint16_t* data_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;
};

}  // namespace tolvaren::platform::soft
