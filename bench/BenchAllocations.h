// Every heap allocation of the process, the loaded module's included, counted: included by
// exactly one file of a benchmark program, which then reads heapAllocations().
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace tolvaren::bench {

// Defines the C allocation functions in the program itself, so calls bound to these names add one
// to a shared counter and then go on to glibc's own __libc_ entry points. The blocks still come
// from glibc's heap, so free needs no counterpart here.
inline std::atomic<std::uint64_t>& heapAllocations() {
    // Constant-initialised, so a malloc that runs before main can already count without
    // allocating.
    static std::atomic<std::uint64_t> count{0};
    return count;
}

}  // namespace tolvaren::bench

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);

void* malloc(std::size_t size) {
    // Relaxed is enough: the total orders no other data.
    tolvaren::bench::heapAllocations().fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    tolvaren::bench::heapAllocations().fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
// Counts calls, not blocks: resizing in place or a failed request also adds one.
void* realloc(void* p, std::size_t size) {
    tolvaren::bench::heapAllocations().fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    tolvaren::bench::heapAllocations().fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    tolvaren::bench::heapAllocations().fetch_add(1, std::memory_order_relaxed);
    void* p = __libc_memalign(alignment, size);
    // The error is the return value, and *out keeps its old content.
    if (p == nullptr) return 12;  // ENOMEM
    *out = p;
    return 0;
}
}
