/*
 * Shortens texts, groups digits, checks names and picks random numbers, each helper working
 * without the others. The two that build text return a static buffer of their own, so they cannot
 * be used from two threads at once. The name check judges UTF-16 units converted from GBK, and the
 * number picker draws from the process-wide rand() sequence.
 */
#include "toolkit/TextUtils.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/CodePages.h"
#include "platform/User.h"
#include "bridge/WordFilter.h"

namespace tolvaren {

namespace {
char gTruncateBuffer[kTruncateBufferBytes];
char gThousandsBuffer[kThousandsBufferBytes];

constexpr int kNameTextChars = 255;

// Reads no byte from text[max] on, so a text without a terminator in its first max bytes is fine.
std::size_t boundedLength(const char* text, std::size_t max) {
    std::size_t n = 0;
    while (n < max && text[n] != '\0') ++n;
    return n;
}
}  // namespace

const char* truncateText(const char* text, int n) {
    if (text == nullptr) text = "";
    // The modulo also tames negative values: -1 becomes 255 and 300 becomes 44. With limit at most
    // 255, the longest result is 256 bytes and a terminator, which fits the buffer.
    const std::size_t limit = static_cast<unsigned>(n) % 256u;
    // Looking one byte past the limit is enough to tell that the text is longer.
    const std::size_t length = boundedLength(text, limit + 1);
    if (length <= limit) {
        std::memcpy(gTruncateBuffer, text, length);
        gTruncateBuffer[length] = '\0';
        return gTruncateBuffer;
    }
    // Whole characters only: a second byte may lie below 0x80, so walk from the start.
    const std::size_t room = limit >= 2 ? limit - 2 : 0;
    std::size_t keep = 0;
    while (keep < room) {
        const std::size_t step = static_cast<unsigned char>(text[keep]) >= 0x80 ? 2 : 1;
        if (keep + step > room) break;
        keep += step;
    }
    std::memcpy(gTruncateBuffer, text, keep);
    // With limit 10, room is 8. If seven single bytes precede a two-byte character, keep stays 7
    // and dots fill indexes 7 to 10.
    std::memset(gTruncateBuffer + keep, '.', limit + 1 - keep);
    gTruncateBuffer[limit + 1] = '\0';
    return gTruncateBuffer;
}

const char* formatThousands(std::uint32_t n) {
    char digits[16];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    std::size_t o = 0;
    // The digits were stored last first, so i is also the number of digits still to come: 1234567
    // gets its commas after i = 6 and i = 3.
    for (int i = count - 1; i >= 0; --i) {
        gThousandsBuffer[o++] = digits[i];
        if (i > 0 && i % 3 == 0) gThousandsBuffer[o++] = ',';
    }
    gThousandsBuffer[o] = '\0';
    return gThousandsBuffer;
}

int isInvalidNameText(const char* text) {
    if (text == nullptr || text[0] == '\0') return 0;
    if (containsFilteredWord(text) == 1) return 1;
    const std::size_t length = boundedLength(text, 2 * kNameTextChars);
    char16_t wide[2 * kNameTextChars];
    const int units = platform::multiByteToWideChar(
        platform::kCodePageGbk, text, static_cast<int>(length), wide, 2 * kNameTextChars);
    // A failed conversion counts as an invalid name.
    if (units <= 0) return 1;
    for (int i = 0; i < units; ++i) {
        const char16_t c = wide[i];
        const bool allowed = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
                             (c >= u'a' && c <= u'z') || (c >= 0x4E00 && c <= 0x9FA5);
        if (!allowed) return 1;
    }
    return 0;
}

int pickRandomNumbers(int count, int low, int high, bool allowRepeats, int* out) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    if (out == nullptr || count <= 0 || high < low) return 0;
    // Computed in 64 bits because high - low can overflow an int.
    const long long range = static_cast<long long>(high) - low + 1;
    // Distinct numbers: no more than the range holds, nor than rand() can reach.
    const long long reachable =
        range < static_cast<long long>(RAND_MAX) + 1 ? range : static_cast<long long>(RAND_MAX) + 1;
    // Without this cap the retry loop below would never end: ten distinct numbers from 1 to 6
    // become six.
    if (!allowRepeats && count > reachable) count = static_cast<int>(reachable);
    for (int i = 0; i < count; ++i) {
        int value;
        bool taken;
        do {
            value = static_cast<int>(low + std::rand() % range);
            taken = false;
            for (int j = 0; !allowRepeats && j < i; ++j) taken = taken || out[j] == value;
        } while (taken);
        out[i] = value;
    }
    return count;
}

}  // namespace tolvaren
