/*
 * Maps two neighbouring pages, takes all access from the second, and fills the end of the first
 * with a repeated pattern so that the byte after the text cannot be read.
 */
#include "host/GuardedText.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace tolvaren::host {

GuardedText::GuardedText() {
#ifdef _WIN32
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    const std::size_t bytes = info.dwPageSize;
    void* pages = VirtualAlloc(nullptr, 2 * bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    DWORD old = 0;
    // When the second page cannot be protected, the pair is given back and page_ stays null, so
    // ready() is false instead of place() giving text with no guard behind it.
    if (pages != nullptr &&
        !VirtualProtect(static_cast<char*>(pages) + bytes, bytes, PAGE_NOACCESS, &old)) {
        VirtualFree(pages, 0, MEM_RELEASE);
        pages = nullptr;
    }
#else
    const long size = sysconf(_SC_PAGESIZE);
    const std::size_t bytes = size > 0 ? static_cast<std::size_t>(size) : 4096;
    void* pages = mmap(nullptr, 2 * bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) {
        pages = nullptr;
    } else if (mprotect(static_cast<char*>(pages) + bytes, bytes, PROT_NONE) != 0) {
        munmap(pages, 2 * bytes);
        pages = nullptr;
    }
#endif
    if (pages != nullptr) {
        page_ = static_cast<char*>(pages);
        pageBytes_ = bytes;
    }
}

GuardedText::~GuardedText() {
    if (page_ == nullptr) return;
#ifdef _WIN32
    VirtualFree(page_, 0, MEM_RELEASE);
#else
    munmap(page_, 2 * pageBytes_);
#endif
}

const char* GuardedText::place(std::string_view pattern, std::size_t length) {
    if (page_ == nullptr) return nullptr;
    if (length > pageBytes_) length = pageBytes_;
    // With 4096-byte pages and length 10 the text fills offsets 4086..4095. Length 0 gives the
    // first address of the unreadable page, which must not be read.
    char* start = page_ + pageBytes_ - length;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = pattern.empty() ? 'a' : pattern[i % pattern.size()];
        start[i] = c == '\0' ? ' ' : c;
    }
    return start;
}

}  // namespace tolvaren::host
