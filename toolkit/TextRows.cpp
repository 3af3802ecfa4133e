/*
 * Rebuilds the row list from zero on each call, cutting the rows from a bounded copy held in the
 * object, so nothing points at the caller's text afterwards.
 */
#include "toolkit/TextRows.h"

#include <cstring>

#include "toolkit/MessageTexts.h"

namespace tolvaren {

void TextRows::split(const char* text) {
    count_ = 0;
    copyTextBounded(text_, sizeof text_, text != nullptr ? text : "");
    constexpr std::size_t kRowBytes = ScrollGrid::kRowTextBytes - 1;
    const char* p = text_;
    while (*p != '\0' && count_ < kMaxRows) {
        const char* end = std::strchr(p, '\n');
        const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - p) : std::strlen(p);
        if (length > 0) {
            // Only this line's bytes count: a lead byte at its end stands alone.
            std::size_t n = 0;
            while (n < length && n < kRowBytes) {
                const bool pair = static_cast<unsigned char>(p[n]) >= 0x80 && n + 1 < length;
                // With 47 bytes taken, a two-byte character would end at 49, past the 48 allowed,
                // so the row stops at 47.
                if (pair && n + 2 > kRowBytes) break;
                n += pair ? 2 : 1;
            }
            std::memcpy(rows_[count_], p, n);
            rows_[count_][n] = '\0';
            ++count_;
        }
        // The last line has no newline, so there is nothing behind it to step to.
        if (end == nullptr) break;
        p = end + 1;
    }
}

}  // namespace tolvaren
