/*
 * Keeps a registry of the summary tables given out, so that a bare pointer coming back can be
 * checked before it is used or freed. Allocation adds an entry that owns the bytes, and release
 * erases it. A lookup matches only the exact start address, not a pointer into a table.
 */
#include "npc/QuestSummaryTable.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace tolvaren {

namespace {

struct HandedOutTable {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t count = 0;
};

std::vector<HandedOutTable>& handedOut() {
    static std::vector<HandedOutTable> tables;
    return tables;
}

std::vector<HandedOutTable>::iterator find(const std::uint8_t* table) {
    std::vector<HandedOutTable>& tables = handedOut();
    if (table == nullptr) return tables.end();
    return std::find_if(tables.begin(), tables.end(),
                        [table](const HandedOutTable& t) { return t.bytes.get() == table; });
}

}  // namespace

std::uint8_t* QuestSummaryTable::allocate(std::size_t count) {
    // Dividing keeps the product below from overflowing into an allocation that is too small.
    if (count > SIZE_MAX / QuestSummary::kSize) return nullptr;
    HandedOutTable t;
    // new[] of 0 elements still gives a distinct address, which the host may hold and return.
    t.bytes.reset(new (std::nothrow) std::uint8_t[count * QuestSummary::kSize]());
    if (!t.bytes) return nullptr;
    t.count = count;
    // The address is taken before the move empties t. Growth of the vector moves only the owning
    // pointers, so tables already given out keep their address.
    std::uint8_t* table = t.bytes.get();
    handedOut().push_back(std::move(t));
    return table;
}

bool QuestSummaryTable::release(std::uint8_t* table) {
    auto it = find(table);
    if (it == handedOut().end()) return false;
    handedOut().erase(it);
    return true;
}

bool QuestSummaryTable::isHandedOut(const std::uint8_t* table) { return find(table) != handedOut().end(); }

std::size_t QuestSummaryTable::summaryCount(const std::uint8_t* table) {
    auto it = find(table);
    return it != handedOut().end() ? it->count : 0;
}

QuestSummary QuestSummaryTable::summary(std::uint8_t* table, int i) {
    // An unknown or null table has a count of 0, so no index passes.
    if (i < 0 || static_cast<std::size_t>(i) >= summaryCount(table)) return QuestSummary();
    return QuestSummary(table + QuestSummary::kSize * static_cast<std::size_t>(i));
}

std::size_t QuestSummaryTable::liveTables() { return handedOut().size(); }

void QuestSummaryTable::releaseAll() { handedOut().clear(); }

}  // namespace tolvaren
