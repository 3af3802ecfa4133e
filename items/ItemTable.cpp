/*
 * Keeps a writable copy of the built-in item image; the shared one is filled when instance() is
 * first called. Records are handed out as views into that storage, so they show later setField and
 * restore changes.
 */
#include "items/ItemTable.h"

#include <cstring>

#include "items/ItemTableImage.h"

namespace tolvaren {

static_assert(kItemImageRecords == ItemTable::kRecordCount);
static_assert(kItemImageRecordSize == ItemTable::kRecordSize);

namespace {
const std::uint8_t kEmptyRecord[ItemRecord::kSize] = {};
}

ItemTable& ItemTable::instance() {
    static ItemTable table;
    return table;
}

ItemTable::ItemTable() {
    restore();
}

void ItemTable::restore() {
    for (int i = 0; i < kRecordCount; ++i) {
        std::memcpy(bytes_ + i * kRecordSize, kItemTableImage[i], kRecordSize);
    }
}

ItemRecord ItemTable::recordAt(int index) const {
    // The last record is refused too, though it has storage, so a host write into it never shows
    // through here.
    if (index < 0 || index >= kLastItemId) {
        return ItemRecord(kEmptyRecord);
    }
    return ItemRecord(bytes_ + index * kRecordSize);
}

ItemRecord ItemTable::record(int itemId) const {
    if (itemId < 1 || itemId > kLastItemId) {
        return ItemRecord(kEmptyRecord);
    }
    return recordAt(itemId - 1);
}

bool ItemTable::setField(int index, ItemRecord::Field field, std::int32_t value) {
    if (index < 0 || index >= kLastItemId) {
        return false;
    }
    // Split low byte first, to match how ItemRecord::field puts the number together.
    const auto u = static_cast<std::uint32_t>(value);
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                               static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
    std::memcpy(bytes_ + index * kRecordSize + static_cast<int>(field), b, sizeof b);
    return true;
}

}  // namespace tolvaren
