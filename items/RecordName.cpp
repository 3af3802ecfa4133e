/*
 * Copies at most size - 1 bytes, ends them, then ends them again where a two-byte character would
 * be cut.
 */
#include "items/RecordName.h"

#include <algorithm>
#include <cstring>

#include "toolkit/MessageTexts.h"

namespace tolvaren {

void copyRecordName(char* out, std::size_t size, std::string_view name) {
    if (out == nullptr || size == 0) return;
    const std::size_t n = std::min(name.size(), size - 1);
    if (n > 0) std::memcpy(out, name.data(), n);
    out[n] = '\0';
    out[gbkPrefixLength(out, n)] = '\0';
}

}  // namespace tolvaren
