// Small text helpers: shortening with dots, thousands separators, name checks, random picks.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolvaren {

constexpr std::size_t kTruncateBufferBytes = 264;
constexpr std::size_t kThousandsBufferBytes = 264;

// n is taken modulo 256. A text of at most n bytes comes back as it is; a longer one keeps the
// whole characters of its first n - 2 bytes and continues with dots up to and including index
// n (n + 1 bytes). Shared result buffer, valid until the next call. Null reads as "".
const char* truncateText(const char* text, int n);

// n in decimal with a comma before every group of three digits from the right. Shared result
// buffer, valid until the next call.
const char* formatThousands(std::uint32_t n);

// 1 when the text holds a filtered word, or a character other than 0-9, A-Z, a-z and
// U+4E00..U+9FA5 (text in code page 936); else 0, also for an empty or null text.
int isInvalidNameText(const char* text);

// Seeds rand() from the time in seconds, then writes count numbers from low to high inclusive
// into out; without allowRepeats they are distinct. Returns how many were written: never more
// than high - low + 1 distinct numbers, and 0 for an empty range.
int pickRandomNumbers(int count, int low, int high, bool allowRepeats, int* out);

}  // namespace tolvaren
