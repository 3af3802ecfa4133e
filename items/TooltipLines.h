// The text lines of one item tooltip: up to ten 260-byte lines, each with the length the
// placement counts and its colour.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/PlatformTypes.h"
#include "toolkit/FormatArg.h"
#include "toolkit/MessageTexts.h"

namespace tolvaren {

class TooltipLines {
public:
    static constexpr int kCapacity = 10;

    // Each add returns the new line's number, or -1 once ten lines are held.
    int add(const char* text, platform::ColorRef colour);
    // text with every line break turned into a blank.
    int addOneLine(const char* text, platform::ColorRef colour);
    // format through the checked formatter.
    int addFormatted(const char* format, std::initializer_list<FormatArg> args,
                     platform::ColorRef colour);

    int count() const { return count_; }
    // Line k (0..count - 1); "" and 0 outside.
    const char* text(int k) const;
    int length(int k) const;
    platform::ColorRef colour(int k) const;
    void setLength(int k, int length);
    void setColour(int k, platform::ColorRef colour);
    int greatestLength() const;

private:
    bool valid(int k) const { return k >= 0 && k < count_; }

    char text_[kCapacity][kTextLineBytes] = {};
    int length_[kCapacity] = {};
    platform::ColorRef colour_[kCapacity] = {};
    int count_ = 0;
};

}  // namespace tolvaren
