#include "platform/soft/PixelStore.h"

#include <cstdlib>

namespace tolvaren::platform::soft {

PixelStore::PixelStore(std::size_t count) {
    if (count == 0) return;
    // Large blocks come as fresh zeroed pages, which calloc need not clear again.
    data_ = static_cast<std::uint16_t*>(std::calloc(count, sizeof(std::uint16_t)));
    size_ = data_ != nullptr ? count : 0;
}

PixelStore::~PixelStore() { std::free(data_); }

void PixelStore::makeResident() {
    // A page of 4 kB or more: a write every 2,048 pixels reaches each one.
    constexpr std::size_t kStride = 2048;
    volatile std::uint16_t* p = data_;
    for (std::size_t i = 0; i < size_; i += kStride) p[i] = p[i];
    if (size_ > 0) p[size_ - 1] = p[size_ - 1];
}

}  // namespace tolvaren::platform::soft
