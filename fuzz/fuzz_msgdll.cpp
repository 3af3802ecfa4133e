// Fuzzes the string-table reader of "msg.dll" with arbitrary image bytes.
#include <cstddef>
#include <cstdint>

#include "platform/soft/PeStringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tolvaren::platform::soft::PeStringTable table;
    if (!table.parse(data, size)) {
        // A refused image keeps nothing.
        if (table.size() != 0) __builtin_trap();
        return 0;
    }
    // Touch every text found, so that a bad one shows up under the sanitizer.
    volatile char16_t sink = 0;
    for (unsigned id : {0u, 15u, 16u, 101u, 168u, 1000u, 65535u})
        if (const std::u16string* text = table.find(id))
            for (char16_t c : *text) sink = static_cast<char16_t>(sink ^ c);
    return 0;
}
