// The word-list reader on arbitrary file bytes, then the filter on texts drawn from them.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "bridge/WordFilter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tolvaren::loadWordListFromBytes(data, size, "rz2\\icurse.spr");
    const char* list = tolvaren::wordListText();
    if (std::strlen(list) >= tolvaren::kWordListBytes) __builtin_trap();

    // Texts: the list's own start (so that words are found) and a fixed chat line.
    char text[260];
    const std::size_t n = size < sizeof text - 1 ? size : sizeof text - 1;
    std::memcpy(text, data, n);
    text[n] = '\0';
    const std::size_t sizes[] = {1, 2, 8, sizeof text};
    for (std::size_t s : sizes) {
        char line[260];
        std::memcpy(line, text, sizeof line);
        line[s - 1] = '\0';
        tolvaren::containsFilteredWord(line);
        tolvaren::replaceFilteredWords(line, s);
        if (std::strlen(line) >= s) __builtin_trap();
    }
    char chat[260] = "a.b c abc def ^_^ \xB0\xA1\xB0\xA1";
    tolvaren::replaceFilteredWords(chat, sizeof chat);
    if (std::strlen(chat) >= sizeof chat) __builtin_trap();
    return 0;
}
