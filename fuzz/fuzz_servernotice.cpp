// The server's broadcast notice text on arbitrary bytes: fields and the filled template stay
// inside their buffers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "chat/ServerNotice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    tolvaren::ServerNotice notice;
    if (!notice.parse(text.c_str())) return 0;
    for (int i = 0; i < tolvaren::ServerNotice::kFieldCount; ++i) {
        if (std::strlen(notice.field(i)) >= tolvaren::ServerNotice::kFieldBytes) __builtin_trap();
    }
    char out[tolvaren::ServerNotice::kTextBytes];
    const bool known = notice.format(out, sizeof out);
    if (known != (notice.number() >= 1 && notice.number() <= 16)) __builtin_trap();
    if (std::strlen(out) >= sizeof out) __builtin_trap();
    return 0;
}
