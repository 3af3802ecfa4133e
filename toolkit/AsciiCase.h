// Comparing texts with the ASCII letters folded; the bytes of a two-byte GBK character compare as
// they are, so that a second byte is never taken for a letter.
#pragma once

#include <string_view>

namespace tolvaren {

bool equalsIgnoringAsciiCase(const char* a, const char* b);
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace tolvaren
