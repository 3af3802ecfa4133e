// The fixed run-time changes the host asks for on the built-in item table: prices, shop values
// and defence of selected records. They add up each time they are applied.
#pragma once

#include <cstdint>

namespace tolvaren {

class ItemTable;

class ItemTablePatch {
public:
    // The series of an item id; the item rules' by default.
    using CategoryOf = int (*)(int itemId);

    // Changes every record by the fixed rows; returns the table's address for the host.
    static std::uint8_t* apply(ItemTable& table, CategoryOf categoryOf = nullptr);
};

}  // namespace tolvaren
