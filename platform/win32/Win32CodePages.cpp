/*
 * Converts code page text to UTF-16 after checking its arguments.
 */
#include <windows.h>

#include "platform/CodePages.h"

namespace tolvaren::platform {

// The output pointer is cast between these types below.
static_assert(sizeof(char16_t) == sizeof(wchar_t));

int multiByteToWideChar(unsigned codePage, const char* in, int inLen, char16_t* out, int outCap) {
    if (in == nullptr || inLen == 0 || inLen < -1 || outCap < 0) return 0;
    if (outCap > 0 && out == nullptr) return 0;
    // An outCap of 0 asks for the needed length; an inLen of -1 counts the terminator too.
    return MultiByteToWideChar(codePage, 0, in, inLen, reinterpret_cast<wchar_t*>(out), outCap);
}

}  // namespace tolvaren::platform
