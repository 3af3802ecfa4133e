// The module's item table: 3581 records of 368 bytes, the last one empty. The host may change
// selected numbers at run time (patchItemTable), so the table is writable storage filled from
// the built-in image; restore() puts the built-in values back.
#pragma once

#include <cstdint>

#include "items/ItemRecord.h"

namespace tolvaren {

class ItemTable {
public:
    static constexpr int kRecordCount = 3581;
    static constexpr int kRecordSize = ItemRecord::kSize;
    static constexpr int kLastItemId = 3580;  // ids run 1..3580; record 3580 stands for no item

    // The one table of the module.
    static ItemTable& instance();

    ItemTable();
    ItemTable(const ItemTable&) = delete;
    ItemTable& operator=(const ItemTable&) = delete;

    // Every read by index or id goes through these: an index outside 0..3579 (an id outside
    // 1..3580) gives the empty record.
    ItemRecord recordAt(int index) const;
    ItemRecord record(int itemId) const;

    // Writes one number of a real record (index 0..3579); false for any other index.
    bool setField(int index, ItemRecord::Field field, std::int32_t value);

    // The address the host is given.
    std::uint8_t* data() { return bytes_; }
    const std::uint8_t* data() const { return bytes_; }

    // Back to the built-in values (run-time changes add up otherwise).
    void restore();

private:
    alignas(8) std::uint8_t bytes_[kRecordCount * kRecordSize];
};

}  // namespace tolvaren
