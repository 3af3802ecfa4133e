// Code-page conversion on iconv.
#include "platform/CodePages.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

#include "platform/User.h"

namespace tolvaren::platform {

namespace {

const char* iconvName(unsigned codePage) {
    switch (codePage) {
        case kCodePageGbk: return "CP936";
        case kCodePageKorean: return "CP949";
        case kCodePageUtf8: return "UTF-8";
        default: return nullptr;
    }
}

constexpr char16_t kReplacement = 0xFFFD;

// Counts every unit produced and stores those that fit.
struct UnitSink {
    char16_t* out;
    int cap;
    long long count = 0;
    void put(char16_t unit) {
        if (out != nullptr && count < cap) out[count] = unit;
        ++count;
    }
};

}  // namespace

// Returns the UTF-16 units written, or the number needed when outCap is 0. Zero also stands for
// failure: an unknown code page, null or empty input, or a buffer too small.
int multiByteToWideChar(unsigned codePage, const char* in, int inLen, char16_t* out, int outCap) {
    const char* name = iconvName(codePage);
    if (name == nullptr || in == nullptr || outCap < 0) return 0;
    // A negative length takes the terminator in as well, so "AB" converts to 3 units with its
    // zero.
    std::size_t left = inLen < 0 ? std::strlen(in) + 1 : static_cast<std::size_t>(inLen);
    if (left == 0) return 0;

    iconv_t cd = iconv_open("UTF-16LE", name);
    if (cd == reinterpret_cast<iconv_t>(-1)) return 0;

    UnitSink sink{outCap == 0 ? nullptr : out, outCap};
    char* src = const_cast<char*>(in);  // iconv's interface is not const-correct
    unsigned char bytes[512];
    // E2BIG only means that bytes is full: its units are taken out and the next pass goes on from
    // src, which iconv has moved.
    while (left > 0) {
        char* dst = reinterpret_cast<char*>(bytes);
        std::size_t room = sizeof bytes;
        const std::size_t rc = iconv(cd, &src, &left, &dst, &room);
        const int err = rc == static_cast<std::size_t>(-1) ? errno : 0;
        const std::size_t produced = sizeof bytes - room;
        for (std::size_t i = 0; i + 1 < produced; i += 2)
            sink.put(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
        // Units converted before the bad byte are already stored, so the replacement lands in its
        // place. Skipping one byte keeps left falling, which ends the loop.
        if (err == EILSEQ || err == EINVAL) {
            // An undefined or cut-off sequence: one replacement, then go on after its first byte.
            sink.put(kReplacement);
            ++src;
            --left;
        } else if (err != 0 && err != E2BIG) {
            break;
        }
    }
    iconv_close(cd);

    if (sink.count > 0x7FFFFFFF) return 0;
    const int needed = static_cast<int>(sink.count);
    if (outCap == 0) return needed;
    // A text that does not fit leaves its first outCap units in out, yet the answer is 0.
    return needed <= outCap ? needed : 0;
}

}  // namespace tolvaren::platform
