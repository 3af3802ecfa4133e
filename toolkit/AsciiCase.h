// Comparing texts with the ASCII letters folded; other bytes (GBK included) compare as they are.
#pragma once

namespace tolvaren {

bool equalsIgnoringAsciiCase(const char* a, const char* b);

}  // namespace tolvaren
