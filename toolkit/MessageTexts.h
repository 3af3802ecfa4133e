// Numbered texts of the message library, and the line helpers the renderer needs.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/PlatformTypes.h"

namespace tolvaren {

constexpr int kTextLineBytes = 260;      // one line of text, terminator included
constexpr int kFetchBufferBytes = 4096;

// The library the texts are read from; null: every text is empty.
void setMessageLibrary(platform::ModuleHandle library);
platform::ModuleHandle messageLibrary();

// Text id from the library, valid while the library stays loaded whatever is asked next; an
// absent text is "" (never null).
const char* messageText(unsigned id);

// Length of the longest prefix of text that fits maxBytes without splitting a two-byte
// character (a byte of 0x80 or above starts one). Reads at most maxBytes bytes of text.
std::size_t gbkPrefixLength(const char* text, std::size_t maxBytes);

// Copies text into dest (size bytes, terminated), cut on a character boundary: a character
// that would not fit is left out, and so is a lead byte whose trail the text does not hold.
// Reads at most size bytes of text. Returns the length.
std::size_t copyTextBounded(char* dest, std::size_t size, const char* text);
// The same for a text that ends at the end of the view or at its first NUL, whichever comes
// first (a host's fixed-size field).
std::size_t copyTextBounded(char* dest, std::size_t size, std::string_view text);

// Splits text (at most 4095 bytes of it) at newlines into lines; empty lines are skipped,
// each line is cut to 259 bytes on a character boundary and at most maxLines are written.
// Returns the number of lines written.
int splitLines(const char* text, char (*lines)[kTextLineBytes], int maxLines);

}  // namespace tolvaren
