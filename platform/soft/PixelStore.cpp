#include "platform/soft/PixelStore.h"

#include <sys/mman.h>

#include <cstdlib>

namespace tolvaren::platform::soft {

namespace {

// Below this, the heap's own zeroed blocks are cheaper than a mapping.
constexpr std::size_t kMapBytes = 256 * 1024;

// The address sanitizer watches heap blocks, not mappings: under it every store is a block.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMapLarge = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMapLarge = false;
#else
constexpr bool kMapLarge = true;
#endif
#else
constexpr bool kMapLarge = true;
#endif

}  // namespace

PixelStore::PixelStore(std::size_t count) {
    if (count == 0) return;
    const std::size_t bytes = count * sizeof(std::uint16_t);
    if (kMapLarge && bytes >= kMapBytes) {
        void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (p != MAP_FAILED) {
            data_ = static_cast<std::uint16_t*>(p);
            size_ = count;
            mapped_ = true;
            return;
        }
    }
    data_ = static_cast<std::uint16_t*>(std::calloc(count, sizeof(std::uint16_t)));
    size_ = data_ != nullptr ? count : 0;
}

PixelStore::~PixelStore() {
    if (data_ == nullptr) return;
    if (mapped_)
        ::munmap(data_, size_ * sizeof(std::uint16_t));
    else
        std::free(data_);
}

}  // namespace tolvaren::platform::soft
