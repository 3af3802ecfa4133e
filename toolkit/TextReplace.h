// Replacing a word everywhere in a text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvaren {

// The longest result replaceAll hands back, in bytes.
inline constexpr std::size_t kReplaceResultBytes = 4095;

// A copy of text with every occurrence of word replaced. Each search resumes after the last
// replacement, so a replacement that holds the word is not replaced again; matches start on
// character boundaries only (a two-byte character's trail byte never begins one). An empty
// word changes nothing. A result longer than maxBytes ends at the last whole character that
// fits.
std::string replaceAll(std::string_view text, std::string_view word, std::string_view replacement,
                       std::size_t maxBytes = kReplaceResultBytes);

}  // namespace tolvaren
