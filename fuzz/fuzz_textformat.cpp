// Message texts as formats: the checked formatter and the line breaker on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "toolkit/TextFormatter.h"
#include "toolkit/TextUtils.h"
#include "toolkit/TextWrap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<char> format(data, data + size);
    format.push_back('\0');
    const char* text = format.data();

    // The argument list's length comes from the first byte, so both too few and too many occur.
    const tolvaren::FormatArg all[] = {12345,       "name", -1,      2.5,
                                       0xFFFFFFFFu, 'x',    nullptr, 1LL << 40};
    const std::size_t argCount = size > 0 ? data[0] % 9 : 0;
    for (std::size_t cap : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{260}}) {
        std::vector<char> out(cap);
        const int n = tolvaren::formatText(out.data(), cap, text, all, argCount);
        if (cap > 0 && (n < 0 || static_cast<std::size_t>(n) >= cap || out[n] != '\0'))
            __builtin_trap();
    }

    const int ids[] = {740, 746, 880, 881, -1};
    for (int id : ids) {
        int lines = 0;
        const char* wrapped = tolvaren::wrapText(text, id, size > 1 ? data[1] : 0, &lines);
        if (std::strlen(wrapped) >= tolvaren::kWrapBufferBytes) __builtin_trap();
    }
    tolvaren::truncateText(text, size > 2 ? data[2] : 0);
    return 0;
}
