// The binding operations: which record each pointer lands on, and refused selections.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "bridge/HostBindings.h"
#include "shell/MainInterface.h"

namespace tolvaren {
namespace {

// Each test hands a local buffer to the shared mainInterfaceInstance through a bind operation,
// then reads hostBindings() to see which addresses were stored. The checks compare addresses, so
// what matters is the offset from the start of the buffer. The only buffer content the tests set
// is the selection byte that picks one of three records. The bindings outlive a test while its
// buffers do not, so they are cleared both before and after each test, leaving no pointer into
// freed memory.
class BindingTest : public ::testing::Test {
protected:
    void SetUp() override { hostBindings().clear(); }
    void TearDown() override { hostBindings().clear(); }
    MainInterface& api = mainInterfaceInstance;
};

// One selection byte and the byte offsets expected for it, counted from the start of the block.
// Real offsets are positive, which leaves -1 free to mean that both pointers must be null.
struct SelectionCase {
    std::int8_t selection;
    std::ptrdiff_t player;    // -1: refused
    std::ptrdiff_t extended;
};

TEST_F(BindingTest, GameStateSelectionPicksTheCharacterRecords) {
    // Player records lie 755 bytes apart from offset 18, extended records 512 bytes apart from
    // 3744. Selection 2 therefore gives 18 + 2 * 755 = 1528 and 3744 + 2 * 512 = 4768. The refused
    // values cover the first one past the range, the negative side and both limits of a signed
    // byte.
    const SelectionCase cases[] = {
        {0, 18, 3744},          {1, 18 + 755, 3744 + 512}, {2, 18 + 1510, 3744 + 1024},
        {3, -1, -1},            {-1, -1, -1},              {127, -1, -1},
        {-128, -1, -1},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.selection));
        // A new block for each case, with no clear() in between, so every bind also has to replace
        // the pointers of the case before.
        std::vector<std::uint8_t> block(5780);
        // The selection is the byte just before the first player record. The cast stores -1 as
        // 0xFF, which has to be read back as a signed value to be refused as negative.
        block[17] = static_cast<std::uint8_t>(c.selection);
        api.bindGameState(block.data());
        const HostBindings& b = hostBindings();
        EXPECT_EQ(b.gameState, block.data());
        // These three offsets do not depend on the selection, so they are expected even when it is
        // refused. Storage 1 at 2283 starts right where the third player record ends: 18 + 3 *
        // 755.
        EXPECT_EQ(b.trade, block.data() + 2683);
        EXPECT_EQ(b.storage1, block.data() + 2283);
        EXPECT_EQ(b.storage2, block.data() + 3344);
        // A refused selection yields null for both pointers; it is not clamped to the nearest
        // valid record.
        if (c.player < 0) {
            EXPECT_EQ(b.player, nullptr);
            EXPECT_EQ(b.playerExt, nullptr);
        } else {
            EXPECT_EQ(b.player, block.data() + c.player);
            EXPECT_EQ(b.playerExt, block.data() + c.extended);
        }
    }
}

TEST_F(BindingTest, RefusedSelectionLeavesNoRecordOfAnEarlierBlock) {
    std::vector<std::uint8_t> first(5780);
    first[17] = 1;
    api.bindGameState(first.data());
    // Proves that a player record was bound at first. Without this the null checks below would
    // also pass if binding had done nothing.
    ASSERT_EQ(hostBindings().player, first.data() + 18 + 755);

    std::vector<std::uint8_t> second(5780);
    // 5 lies outside the valid range 0 to 2.
    second[17] = 5;
    api.bindGameState(second.data());
    EXPECT_EQ(hostBindings().gameState, second.data());
    // Null, not the old address: a pointer left in the first block would mix two states and could
    // outlive that block.
    EXPECT_EQ(hostBindings().player, nullptr);
    EXPECT_EQ(hostBindings().playerExt, nullptr);
}

TEST_F(BindingTest, SelectionIsReadWhenTheBlockIsBound) {
    std::vector<std::uint8_t> block(5780);
    block[17] = 0;
    api.bindGameState(block.data());
    // Changing the byte after the bind does not move the pointer, since the record is picked once,
    // during the bind. To follow a new selection the block has to be bound again, even at the same
    // address; the player then moves from offset 18 to 1528.
    block[17] = 2;
    EXPECT_EQ(hostBindings().player, block.data() + 18);
    api.bindGameState(block.data());
    EXPECT_EQ(hostBindings().player, block.data() + 18 + 1510);
}

TEST_F(BindingTest, CompanionBlocksPickTheSelectedRecord) {
    using Bind = std::int32_t (MainInterface::*)(std::uint8_t*);
    // Pointers to members let one loop run the same checks on all three companions: which
    // operation to call, and which two fields of HostBindings it should set.
    struct Companion {
        const char* name;
        Bind bind;
        std::uint8_t* HostBindings::*block;
        std::uint8_t* HostBindings::*record;
    };
    const Companion companions[] = {
        {"A", &MainInterface::bindCompanionA, &HostBindings::companionBlockA, &HostBindings::companionA},
        {"B", &MainInterface::bindCompanionB, &HostBindings::companionBlockB, &HostBindings::companionB},
        {"C", &MainInterface::bindCompanionC, &HostBindings::companionBlockC, &HostBindings::companionC},
    };
    // Records are 760 bytes long and start after a 4-byte head, so index 2 gives 4 + 2 * 760 =
    // 1524. Indexes 3 and -1 are the nearest values outside the range.
    const struct {
        std::int8_t index;
        std::ptrdiff_t offset;  // -1: refused
    } selections[] = {{0, 4}, {1, 764}, {2, 4 + 1520}, {3, -1}, {-1, -1}};
    for (const Companion& c : companions) {
        for (const auto& s : selections) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(s.index));
            // Needed for the checks on the other companions: their fields must start as null, or
            // pointers from an earlier round would look like a stray write.
            hostBindings().clear();
            // Exactly the head and three records, 2284 bytes.
            std::vector<std::uint8_t> block(4 + 760 * 3);
            block[0] = static_cast<std::uint8_t>(s.index);
            (api.*c.bind)(block.data());
            // The block pointer is kept even when the index is refused; only the record pointer
            // becomes null.
            EXPECT_EQ(hostBindings().*c.block, block.data());
            EXPECT_EQ(hostBindings().*c.record, s.offset < 0 ? nullptr : block.data() + s.offset);
            // Only this companion's pointers move.
            for (const Companion& other : companions) {
                // The loops use references into one array, so equal addresses mean the same
                // companion.
                if (&other != &c) {
                    EXPECT_EQ(hostBindings().*other.block, nullptr);
                    EXPECT_EQ(hostBindings().*other.record, nullptr);
                }
            }
        }
    }
}

TEST_F(BindingTest, PartyMembersFollowTheBlock) {
    std::vector<std::uint8_t> block(260);
    api.bindGroupRecords(block.data());
    EXPECT_EQ(hostBindings().party, block.data());
    // Eight members of 28 bytes follow a 32-byte head. The last starts at 32 + 7 * 28 = 228 and
    // ends at 256, inside the 260-byte block.
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(hostBindings().partyMembers[k], block.data() + 32 + 28 * k) << k;
    }
}

TEST_F(BindingTest, NullBlocksUnbindEverythingDerived) {
    // Zero-filled blocks select record 0, so the derived pointers are set before the null binds
    // and the checks below show that they were really taken back.
    std::vector<std::uint8_t> state(5780);
    std::vector<std::uint8_t> companions(4 + 760 * 3);
    std::vector<std::uint8_t> party(260);
    api.bindGameState(state.data());
    api.bindCompanionA(companions.data());
    api.bindGroupRecords(party.data());
    // A null block has no selection byte to read, and adding an offset to it would give a small
    // non-null address that later null checks would let through. Every derived pointer must
    // therefore become null itself.
    api.bindGameState(nullptr);
    api.bindCompanionA(nullptr);
    api.bindGroupRecords(nullptr);
    const HostBindings& b = hostBindings();
    EXPECT_EQ(b.gameState, nullptr);
    EXPECT_EQ(b.player, nullptr);
    EXPECT_EQ(b.playerExt, nullptr);
    EXPECT_EQ(b.trade, nullptr);
    EXPECT_EQ(b.storage1, nullptr);
    EXPECT_EQ(b.storage2, nullptr);
    EXPECT_EQ(b.companionA, nullptr);
    EXPECT_EQ(b.party, nullptr);
    // Each member is checked, since 32 + 28 * k from a null block would not be null.
    for (std::uint8_t* member : b.partyMembers) {
        EXPECT_EQ(member, nullptr);
    }
}

TEST_F(BindingTest, PlainBindingsKeepTheirPointer) {
    // Every operation gets its own row or integer, so two bindings that swapped their fields would
    // show up as wrong addresses.
    std::uint8_t records[8][16] = {};
    std::int32_t integers[3] = {};
    api.bindCompanionAEffects(records[0]);
    api.bindCompanionCExtra(records[1]);
    api.bindSpecialEffectRecord(records[2]);
    api.bindGuildRecord(records[3]);
    api.bindGuildListsRecord(records[4]);
    api.bindListBlock(records[5]);
    api.bindLocationNumber(&integers[0]);
    api.bindParticleSwitch(&integers[1]);
    api.bindOrbStyleFlag(&integers[2]);
    std::uint32_t timeWord = 0;
    // One call sets three bindings, checked below as shopGoods, listBoard and shopTimeWord.
    api.setShopItem(records[6], records[7], &timeWord);
    const HostBindings& b = hostBindings();
    EXPECT_EQ(b.companionAStatus, records[0]);
    EXPECT_EQ(b.companionCStatus, records[1]);
    EXPECT_EQ(b.specialEffect, records[2]);
    EXPECT_EQ(b.guild, records[3]);
    EXPECT_EQ(b.guildLists, records[4]);
    EXPECT_EQ(b.listBlock, records[5]);
    EXPECT_EQ(b.locationNumber, &integers[0]);
    EXPECT_EQ(b.particleSwitch, &integers[1]);
    EXPECT_EQ(b.orbStyleFlag, &integers[2]);
    EXPECT_EQ(b.shopGoods, records[6]);
    EXPECT_EQ(b.listBoard, records[7]);
    EXPECT_EQ(b.shopTimeWord, &timeWord);

    // Binding again replaces; the reserved operation changes nothing.
    api.bindGuildRecord(records[5]);
    EXPECT_EQ(hostBindings().guild, records[5]);
    // A copy, not a reference: a reference would follow later changes and the comparisons would
    // hold whatever the operation did.
    const HostBindings before = hostBindings();
    api.reservedOperation(4, 5, 6, 7);
    EXPECT_EQ(hostBindings().guild, before.guild);
    EXPECT_EQ(hostBindings().shopGoods, before.shopGoods);
    EXPECT_EQ(hostBindings().particleSwitch, before.particleSwitch);
}

TEST_F(BindingTest, HostIntegersAreReadInPlaceEvenUnaligned) {
    // The alignment makes bytes + 1 certain to be misaligned for a 32-bit integer. Read in
    // little-endian order, the bytes 78 56 34 12 give 0x12345678.
    alignas(4) std::uint8_t bytes[8] = {0, 0x78, 0x56, 0x34, 0x12, 0, 0, 0};
    const auto* unaligned = reinterpret_cast<const std::int32_t*>(bytes + 1);
    EXPECT_EQ(HostBindings::readInteger(unaligned), 0x12345678);
    // A null pointer reads as 0, so an integer that was not bound needs no check by the caller.
    EXPECT_EQ(HostBindings::readInteger(nullptr), 0);
}

}  // namespace
}  // namespace tolvaren
