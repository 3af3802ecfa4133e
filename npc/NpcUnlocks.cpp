/*
 * Maps stage numbers to bits in the player's extended record. isNpcUnlocked reads the bit that
 * opens a stage, while requestNpcUnlock reads a later bit and asks the host for it if it is clear;
 * nothing is written here.
 */
#include "npc/NpcUnlocks.h"

#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "tolvaren/CharacterExtendedRecord.h"
#include "tolvaren/CharacterRecord.h"
#include "tolvaren/GameStateBlock.h"

namespace tolvaren {

bool NpcUnlocks::unlockBit(int k) {
    if (k < 0 || k >= 16) return false;
    const CharacterExtendedRecord extended(hostBindings().playerExt);
    // The bits lie in two bytes, lowest bit first: k = 9 reads bit 1 of byte 1.
    return (extended.npcUnlockBits(k / 8) >> (k % 8) & 1u) != 0;
}

std::int32_t NpcUnlocks::isNpcUnlocked(std::int32_t stage) const {
    // The byte that also allows the second storage closes every stage.
    if (GameStateBlock(hostBindings().gameState).secondStorageAllowed() != 0) return 0;
    if (CharacterRecord(hostBindings().player).levelSigned() < kLowestLevel) return 0;
    if (stage < kFirstStage || stage > kLastStage) return 0;
    if (stage == 1) return 1;
    // Stage 9 tests bit 7 but stage 10 tests bit 9, so the last stage needs its own case.
    const int bit = stage == kLastStage ? 9 : stage - 2;
    return unlockBit(bit) ? 1 : 0;
}

void NpcUnlocks::requestNpcUnlock(std::int32_t stage) const {
    if (stage < kFirstStage || stage > kLastStage) return;
    const int bit = stage == kLastStage ? 10 : stage - 1;
    if (!unlockBit(bit)) hostcall::hostRequestNpcUnlock(bit, 0);
}

}  // namespace tolvaren
