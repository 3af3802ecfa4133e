/*
 * Copies the text once, with the bound forced into 1 to kLineBytes.
 */
#include "toolkit/HostText.h"

#include <algorithm>

namespace tolvaren {

HostText::HostText(const char* text, std::size_t bound) : null_(text == nullptr) {
    copyTextBounded(text_, std::clamp<std::size_t>(bound, 1, kLineBytes), text);
}

}  // namespace tolvaren
