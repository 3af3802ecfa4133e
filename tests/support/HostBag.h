// Items laid into a character's item slots the way a host stores them: an item that stacks as
// one stack with its amount, any other item one piece per slot. Fixtures build their bags
// with it, so no test holds what a host could not send.
#pragma once

#include <cstdint>
#include <vector>

#include "items/ItemTable.h"

namespace tolvaren::test {

struct HostBagCell {
    int slot;
    std::uint16_t itemId;
    std::int32_t amount;
};

class HostBag {
public:
    // Slots first..last (item instances of the character record) are free.
    HostBag(int first, int last) : next_(first), last_(last) {}

    static bool stacks(int itemId) { return ItemTable::instance().record(itemId).stackable(); }

    // False when the free slots run out; what fitted stays placed.
    bool add(int itemId, std::int32_t amount) {
        if (amount <= 0) return true;
        const std::int32_t pieces = stacks(itemId) ? 1 : amount;
        const std::int32_t each = stacks(itemId) ? amount : 1;
        for (std::int32_t k = 0; k < pieces; ++k) {
            if (next_ > last_) return false;
            cells_.push_back({next_++, static_cast<std::uint16_t>(itemId), each});
        }
        return true;
    }
    const std::vector<HostBagCell>& cells() const { return cells_; }
    int freeSlots() const { return last_ - next_ + 1; }

    // Writes every cell through setter(slot, id, amount).
    template <class Setter>
    void writeTo(Setter&& setter) const {
        for (const HostBagCell& c : cells_) setter(c.slot, c.itemId, c.amount);
    }

private:
    int next_;
    int last_;
    std::vector<HostBagCell> cells_;
};

}  // namespace tolvaren::test
