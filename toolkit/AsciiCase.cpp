/*
 * Compares texts through platform::TextScan, for C strings and string views alike.
 */
#include "toolkit/AsciiCase.h"

#include "platform/TextScan.h"

namespace tolvaren {

bool equalsIgnoringAsciiCase(const char* a, const char* b) {
    // Null counts as empty text, so two nulls match.
    return equalsIgnoringAsciiCase(std::string_view(a != nullptr ? a : ""), std::string_view(b != nullptr ? b : ""));
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return platform::TextScan::equalsIgnoringAsciiCase(a, b);
}

}  // namespace tolvaren
