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

}  // namespace tolvaren::platform::soft
