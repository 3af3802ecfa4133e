#include "shell/ConfigFile.h"

#include <cstdio>

#include "platform/Files.h"

namespace tolvaren {

namespace {

bool isSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Reads one decimal integer as "%d" does (leading white space, an optional sign, digits),
// without letting a long digit run overflow: only "is it 1" matters, so the value saturates.
bool readInteger(std::FILE* file, long long& value) {
    int c = std::fgetc(file);
    while (c != EOF && isSpace(c)) {
        c = std::fgetc(file);
    }
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = std::fgetc(file);
    }
    if (c < '0' || c > '9') {
        return false;
    }
    long long v = 0;
    for (; c >= '0' && c <= '9'; c = std::fgetc(file)) {
        if (v < 10000000000LL) {
            v = v * 10 + (c - '0');
        }
    }
    value = negative ? -v : v;
    return true;
}

}  // namespace

std::int32_t ConfigFile::readIconOverlayFlag(const char* path) {
    std::FILE* file = platform::openFile(path, "r");
    if (file == nullptr) {
        return 0;
    }
    long long first = 0;
    const bool read = readInteger(file, first);
    std::fclose(file);
    return read && first == 1 ? 1 : 0;
}

}  // namespace tolvaren
