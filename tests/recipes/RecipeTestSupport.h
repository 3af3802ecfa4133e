// Host records for the recipe checks: the selected character (bag, worn items, money, class)
// and the trade record, bound for the lifetime of the fixture object.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "items/ItemTable.h"
#include "bridge/HostBindings.h"

namespace tolvaren::test {

class PlayerRecords {
public:
    PlayerRecords() : player_(755), trade_(660) {
        hostBindings().player = player_.data();
        hostBindings().trade = trade_.data();
    }
    ~PlayerRecords() { hostBindings().clear(); }
    PlayerRecords(const PlayerRecords&) = delete;
    PlayerRecords& operator=(const PlayerRecords&) = delete;

    // Item instance k (0..64): 4..13 worn, 15..64 the bag.
    void setItem(int k, int id, std::int32_t amount, std::uint16_t word = 0) {
        const std::uint16_t id16 = static_cast<std::uint16_t>(id);
        std::memcpy(player_.data() + 175 + 8 * k, &id16, 2);
        std::memcpy(player_.data() + 177 + 8 * k, &word, 2);
        std::memcpy(player_.data() + 179 + 8 * k, &amount, 4);
    }
    void setMoney(std::uint32_t money) { std::memcpy(player_.data() + 727, &money, 4); }
    void setTradeMoney(std::int32_t money) { std::memcpy(trade_.data() + 18, &money, 4); }
    void setClass(int classCode) {
        const std::uint16_t c = static_cast<std::uint16_t>(classCode);
        std::memcpy(player_.data() + 5, &c, 2);
    }

private:
    std::vector<std::uint8_t> player_;
    std::vector<std::uint8_t> trade_;
};

inline bool stacks(int itemId) { return ItemTable::instance().record(itemId).stackable(); }

}  // namespace tolvaren::test
