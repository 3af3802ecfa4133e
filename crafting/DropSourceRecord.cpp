#include "crafting/DropSourceRecord.h"

#include <cstring>

namespace tolvaren {

namespace {

// Whole characters up to the first zero or the field's end; a lead byte without its second
// byte in the field is dropped.
void readText(char (&out)[DropSourceRecord::kTextBytes + 1], const std::uint8_t* field) {
    constexpr int n = DropSourceRecord::kTextBytes;
    int i = 0;
    while (i < n && field[i] != 0) {
        if (field[i] < 0x80) {
            ++i;
        } else if (i + 1 < n && field[i + 1] != 0) {
            i += 2;
        } else {
            break;
        }
    }
    std::memcpy(out, field, static_cast<std::size_t>(i));
    out[i] = '\0';
}

}  // namespace

DropSourceRecord DropSourceRecord::parse(const std::uint8_t* bytes) {
    DropSourceRecord r;
    std::uint32_t id = 0;
    for (int i = 0; i < 4; ++i) id |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    r.itemId = static_cast<std::int32_t>(id);
    readText(r.source, bytes + kSourceOffset);
    readText(r.detail, bytes + kDetailOffset);
    readText(r.kind, bytes + kKindOffset);
    return r;
}

bool DropSourceRecord::hasDetail() const { return std::strcmp(detail, kNoDetail) != 0; }

}  // namespace tolvaren
