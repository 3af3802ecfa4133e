/*
 * Keeps tooltip lines in parallel arrays indexed by line number. Each add claims the next index
 * and fills text, length and colour together, while readers and setters check the index first, so
 * the -1 of a full add can be passed on without harm.
 */
#include "items/TooltipLines.h"

#include <algorithm>

#include "toolkit/TextFormatter.h"

namespace tolvaren {

int TooltipLines::add(const char* text, platform::ColorRef colour) {
    if (count_ >= kCapacity) {
        return -1;
    }
    const int k = count_++;
    length_[k] = static_cast<int>(copyTextBounded(text_[k], kTextLineBytes, text != nullptr ? text : ""));
    colour_[k] = colour;
    return k;
}

int TooltipLines::addOneLine(const char* text, platform::ColorRef colour) {
    const int k = add(text, colour);
    // A refused add gives -1, which must not index the arrays. The exchange is one character for
    // one, so the stored length stays right: "\r\n" becomes two blanks.
    if (k >= 0) {
        std::replace_if(text_[k], text_[k] + length_[k], [](char c) { return c == '\n' || c == '\r'; }, ' ');
    }
    return k;
}

int TooltipLines::addFormatted(const char* format, std::initializer_list<FormatArg> args,
                               platform::ColorRef colour) {
    if (count_ >= kCapacity) {
        return -1;
    }
    const int k = count_++;
    length_[k] = formatText(text_[k], kTextLineBytes, format, args);
    colour_[k] = colour;
    return k;
}

const char* TooltipLines::text(int k) const {
    return valid(k) ? text_[k] : "";
}

int TooltipLines::length(int k) const {
    return valid(k) ? length_[k] : 0;
}

platform::ColorRef TooltipLines::colour(int k) const {
    return valid(k) ? colour_[k] : 0;
}

// Changes only the counted length; the characters in text_ stay as they were.
void TooltipLines::setLength(int k, int length) {
    if (valid(k)) length_[k] = length;
}

void TooltipLines::setColour(int k, platform::ColorRef colour) {
    if (valid(k)) colour_[k] = colour;
}

int TooltipLines::greatestLength() const {
    int longest = 0;
    for (int k = 0; k < count_; ++k) longest = std::max(longest, length_[k]);
    return longest;
}

}  // namespace tolvaren
