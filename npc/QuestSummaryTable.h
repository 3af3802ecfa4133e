// The quest summary tables the module hands to the host. The host holds a pointer to a table
// and gives it back to be freed; only a table handed out here, and not yet freed, is released.
#pragma once

#include <cstddef>
#include <cstdint>

#include "npc/QuestSummary.h"

namespace tolvaren {

class QuestSummaryTable {
public:
    // A zeroed table of count summaries (a table of 0 still has its own address).
    static std::uint8_t* allocate(std::size_t count);
    // Frees the table when it was handed out and is still live; false, touching nothing, else.
    static bool release(std::uint8_t* table);
    static bool isHandedOut(const std::uint8_t* table);
    // The number of summaries of a live table, 0 for any other pointer.
    static std::size_t summaryCount(const std::uint8_t* table);
    // Summary i of a live table; a view of null outside it.
    static QuestSummary summary(std::uint8_t* table, int i);
    static std::size_t liveTables();
    // Frees every table still handed out (the module is being unloaded).
    static void releaseAll();
};

}  // namespace tolvaren
