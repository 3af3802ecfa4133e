// The chat word filter: forbidden words and their replacements from "rz2\icurse.spr".
#pragma once

#include <cstddef>

namespace tolvaren {

constexpr std::size_t kWordListBytes = 32768;
constexpr std::size_t kFilterWordBytes = 128;  // a word or replacement: 127 bytes and the end
inline constexpr char kFilterSeparators[] = "\t _-.:^";

// Reads the list (text mode) into the shared word list, replacing what it held. Lines starting
// with '$' or ';' and empty lines are skipped; lines are taken in pieces of at most 127 bytes.
// Diagnostics go to standard error.
void loadWordList(const char* path);
// The same reader over the bytes of a file already in memory; path is only named in the
// diagnostics.
void loadWordListFromBytes(const unsigned char* data, std::size_t size, const char* path);

// The kept lines, each with its newline, as read.
const char* wordListText();

// 1 when a listed word occurs in the text once separators are removed; 0 otherwise and for null.
// A line without a word (tabs only) lists nothing.
int containsFilteredWord(const char* text);

// When a listed word occurs, rewrites text in place without separators and with each word
// replaced (or removed when its replacement would not fit size - 1 bytes; an empty
// replacement empties the whole text). size is the text's capacity, terminator included.
char* replaceFilteredWords(char* text, std::size_t size);

// Copies source into destination (size bytes, terminated) without the separator bytes; a
// separator that is the second byte of a double-byte character stays. Returns the length.
std::size_t stripSeparators(const char* source, char* destination, std::size_t size,
                            const char* separators);

// Skips leading delimiters, copies up to the next delimiter or the end into destination
// (size bytes, terminated, cut to fit) and returns the position of that delimiter or end.
const char* nextToken(const char* source, char delimiter, char* destination, std::size_t size);

}  // namespace tolvaren
