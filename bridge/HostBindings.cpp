/*
 * Turns the block addresses handed in by the host into pointers to single records, kept in one
 * shared instance. The selected record is chosen during the bind call, so a later change of the
 * selection byte has no effect until the block is bound again. The records stay in the host's
 * memory, which must outlive the pointers.
 */
#include "bridge/HostBindings.h"

#include <algorithm>
#include <cstring>

#include "tolvaren/CharacterRecord.h"
#include "tolvaren/CompanionBlock.h"
#include "tolvaren/GameStateBlock.h"
#include "tolvaren/PartyBlock.h"
#include "tolvaren/TradeRecord.h"

namespace tolvaren {

void HostBindings::bindGameState(std::uint8_t* block) {
    const GameStateBlock state(block);
    gameState = block;
    // The selection is read once, now; character() refuses an index outside the three records.
    const int selected = state.selectedCharacter();
    player = state.character(selected).data();
    playerExt = state.extended(selected).data();
    trade = state.trade().data();
    storage1 = state.storage1().data();
    storage2 = state.storage2().data();
}

void HostBindings::bindCompanion(std::uint8_t* block, std::uint8_t*& keptBlock,
                                 std::uint8_t*& record) {
    const CompanionBlock companions(block);
    keptBlock = block;
    record = companions.record(companions.selectedIndex()).data();
}

void HostBindings::bindGroupRecords(std::uint8_t* block) {
    const PartyBlock partyBlock(block);
    party = block;
    for (int k = 0; k < kPartyMembers; ++k) {
        partyMembers[k] = partyBlock.member(k).data();
    }
}

void HostBindings::setShopItem(std::uint8_t* goods, std::uint8_t* board, std::uint32_t* timeWord) {
    shopGoods = goods;
    listBoard = board;
    shopTimeWord = timeWord;
}

std::int32_t HostBindings::readInteger(const std::int32_t* value) {
    std::int32_t v = 0;
    if (value != nullptr) {
        // Copying bytes avoids dereferencing a pointer that may not be aligned for an integer.
        std::memcpy(&v, value, sizeof v);
    }
    return v;
}

std::uint32_t HostBindings::availableMoney() const {
    const std::int64_t money = CharacterRecord(player).money();
    const std::int64_t inTrade = TradeRecord(trade).ownMoney();
    // With 500 held, 120 in the trade leaves 380, 700 leaves 0, and -50 is capped at 500.
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(money - inTrade, 0, money));
}

HostBindings& hostBindings() {
    static HostBindings bindings;
    return bindings;
}

}  // namespace tolvaren
