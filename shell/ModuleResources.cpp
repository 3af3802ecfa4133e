#include "shell/ModuleResources.h"

#include <cstddef>
#include <cstring>

namespace tolvaren {

namespace {

struct StringResource {
    unsigned id;
    const char* bytes;
};

// Code page 949 bytes of "Tolvaren 메인 인터페이스 빌드38".
constexpr char kDescription[] =
    "Tolvaren \xb8\xde\xc0\xce \xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba \xba\xf4\xb5\xe5" "38";

struct ResourceTable {
    StringResource entries[1];
};

constexpr ResourceTable kStrings = {{{ModuleResources::kDescriptionText, kDescription}}};

}  // namespace

platform::ModuleHandle ModuleResources::instanceHandle() {
    // The handle is only ever compared and handed back here, never dereferenced as a module.
    return reinterpret_cast<platform::ModuleHandle>(const_cast<ResourceTable*>(&kStrings));
}

int ModuleResources::loadString(platform::ModuleHandle instance, unsigned id, char* buffer,
                                int size) {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    buffer[0] = '\0';
    if (instance != instanceHandle()) {
        return 0;
    }
    for (const StringResource& entry : kStrings.entries) {
        if (entry.id != id) {
            continue;
        }
        const auto limit = static_cast<std::size_t>(size - 1);
        std::size_t n = 0;
        // Two-byte characters start at 0x80 and above in code page 949 too.
        while (entry.bytes[n] != '\0') {
            const std::size_t step =
                static_cast<unsigned char>(entry.bytes[n]) >= 0x80 && entry.bytes[n + 1] != '\0' ? 2 : 1;
            if (n + step > limit) {
                break;
            }
            n += step;
        }
        std::memcpy(buffer, entry.bytes, n);
        buffer[n] = '\0';
        return static_cast<int>(n);
    }
    return 0;
}

}  // namespace tolvaren
