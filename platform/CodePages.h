// Code-page conversion (MultiByteToWideChar).
#pragma once

namespace tolvaren::platform {

constexpr unsigned kCodePageUtf8 = 65001;

// Converts inLen bytes of in, text in codePage (936 GBK, 949, 65001 UTF-8), to UTF-16.
// inLen -1: up to and including the terminator, which is then converted too. A byte sequence
// the code page does not define becomes one replacement character. outCap 0: nothing is
// written and the number of UTF-16 units needed is returned. Otherwise returns the units
// written, or 0 when they do not fit outCap, the code page is unknown or the input is empty.
int multiByteToWideChar(unsigned codePage, const char* in, int inLen, char16_t* out, int outCap);

}  // namespace tolvaren::platform
