// One record of the drop-source file: an item and one place or creature it comes from.
#pragma once

#include <cstdint>

namespace tolvaren {

class DropSourceRecord {
public:
    static constexpr int kSize = 100;
    static constexpr int kTextBytes = 32;
    static constexpr int kSourceOffset = 4;
    static constexpr int kDetailOffset = 36;
    static constexpr int kKindOffset = 68;
    // The detail that stands for none.
    static constexpr char kNoDetail[] = "'";

    DropSourceRecord() = default;
    // The record from its 100 bytes; a text that fills its field is cut on a character
    // boundary, so every text is terminated.
    static DropSourceRecord parse(const std::uint8_t* bytes);

    bool hasDetail() const;

    std::int32_t itemId = 0;
    char source[kTextBytes + 1] = {};
    char detail[kTextBytes + 1] = {};
    char kind[kTextBytes + 1] = {};
};

}  // namespace tolvaren
