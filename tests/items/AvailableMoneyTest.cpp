// The one rule for the money the player may spend, read from the host's records.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "host/HostRecords.h"
#include "bridge/HostBindings.h"

namespace tolvaren {
namespace {

// Checks that spendable money is the held amount less the amount in the trade, kept between zero
// and the held amount. A negative trade word counts as zero, so -500 leaves 1000 at 1000, and the
// subtraction is unsigned: 0xF0000000 less 0x10000000 gives 0xE0000000.
TEST(AvailableMoney, HeldMoneyLessTheTradeNeverBelowNothingNorAboveWhatIsHeld) {
    const struct Case {
        const char* what;
        std::uint32_t money;
        std::int32_t inTrade;
        std::uint32_t available;
    } cases[] = {
        {"no trade", 1000, 0, 1000},
        {"some in the trade", 1000, 300, 700},
        {"all in the trade", 1000, 1000, 0},
        {"more in the trade than held", 100, 300, 0},
        {"the most the trade word holds", 0, INT_MAX, 0},
        {"a negative trade word frees nothing", 1000, -500, 1000},
        {"the lowest trade word", 0xFFFFFFFFu, INT_MIN, 0xFFFFFFFFu},
        {"money above 2^31", 0xF0000000u, 0x10000000, 0xE0000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::HostRecords records;
        records.character(0).setMoney(c.money);
        records.setTradeOwnMoney(c.inTrade);
        HostBindings bound;
        // The bindings take a pointer into the records, so the records are declared first and
        // outlive them.
        bound.bindGameState(records.gameState().data());
        EXPECT_EQ(bound.availableMoney(), c.available);
    }
}

// Without a bound game state the answer is zero.
TEST(AvailableMoney, NothingWhileUnbound) {
    EXPECT_EQ(HostBindings{}.availableMoney(), 0u);
}

}  // namespace
}  // namespace tolvaren
