// Record writers put each field at the offset the host layout fixes, little-endian, also
// where the field is not aligned.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/HostRecords.h"

namespace tolvaren::host {
namespace {

// Table rows drive one setter on a fresh HostRecords, then compare raw bytes of the buffer it
// should have changed with literal bytes at a literal offset. Counting the nonzero bytes of the
// whole buffer then shows whether anything else was touched, which works because a new record
// starts zeroed. The plain tests after the table cover what a row cannot express: buffer sizes,
// text cutting, refused indexes, the lookup between names and addresses, and typed reads. The
// offsets are written out as numbers instead of taken from the header, so a shifted layout shows
// up here.
struct WriterCase {
    const char* what;
    // Picks the buffer to inspect. It takes the records as an argument because the HostRecords
    // object exists only inside the test body, after the table has been built.
    std::function<RecordBuffer&(HostRecords&)> record;
    std::function<void(HostRecords&)> write;
    std::size_t offset;                 // absolute, inside the record
    std::vector<std::uint8_t> bytes;    // expected bytes from there
};

// Counts instead of locating: a stray nonzero byte anywhere in the buffer raises the total above
// what the row expects, without a second copy of the record to compare with.
std::size_t nonZeroBytes(const RecordBuffer& r) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < r.size(); ++i) n += r.data()[i] != 0;
    return n;
}

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of WriterCase. Without it a failing case would be shown as a dump of the struct's bytes.
void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.what; }

class RecordWriterTest : public ::testing::TestWithParam<WriterCase> {};

TEST_P(RecordWriterTest, WritesExactlyItsBytes) {
    const WriterCase& c = GetParam();
    HostRecords records;
    c.write(records);
    RecordBuffer& r = c.record(records);
    // An ASSERT, because the loop below would otherwise index past the buffer. Ending exactly at
    // the end is allowed: goods premium price 19 covers 418 + 4 = 422, the full size of that
    // record.
    ASSERT_LE(c.offset + c.bytes.size(), r.size()) << c.what;
    std::size_t expectedNonZero = 0;
    for (std::size_t i = 0; i < c.bytes.size(); ++i) {
        EXPECT_EQ(r.data()[c.offset + i], c.bytes[i]) << c.what << " byte " << i;
        // Zero bytes in the expectation cannot be told from untouched ones, so only nonzero bytes
        // are counted. The row {5, 0, 0, 0, 1, 0, 0, 0} expects a total of 2.
        expectedNonZero += c.bytes[i] != 0;
    }
    // Nothing outside the field moved.
    EXPECT_EQ(nonZeroBytes(r), expectedNonZero) << c.what;
}

// Spares the game state rows a lambda. The rows for other buffers spell out "-> RecordBuffer&",
// since a lambda without it would deduce a value and not a reference.
RecordBuffer& state(HostRecords& r) { return r.gameState(); }

// Character records start at 18 and are 755 bytes apart, extended ones start at 3744 and are 512
// apart; the third character's money is thus 18 + 2 * 755 + 727 = 2255. Items take 8 bytes, so
// slot 15 lies 120 bytes into its list. Mastery levels count from 1: group 3 level 10 is 153 + 3 *
// 10 + 10 = 193. Quest 33 is 32 + 1, hence bit 1 of the second word. Values such as 0x11223344
// have four different bytes, so a swapped byte order cannot pass.
INSTANTIATE_TEST_SUITE_P(
    LiteralOffsets, RecordWriterTest,
    ::testing::Values(
        WriterCase{"selection byte", state, [](HostRecords& r) { r.setSelectedCharacter(2); }, 17, {2}},
        WriterCase{"third character's money (18 + 1510 + 727, odd)", state,
                   [](HostRecords& r) { r.character(2).setMoney(0x11223344u); }, 2255, {0x44, 0x33, 0x22, 0x11}},
        WriterCase{"first character's level", state, [](HostRecords& r) { r.character(0).setLevel(0x0132); },
                   59, {0x32, 0x01}},
        WriterCase{"second character's world z", state,
                   [](HostRecords& r) { r.character(1).setWorldZ(-2); }, 18 + 755 + 735, {0xFE, 0xFF, 0xFF, 0xFF}},
        WriterCase{"character item 15 (first bag cell)", state,
                   [](HostRecords& r) { r.character(0).setItemAt(15, 0x0D0C, 0x0201, 7); }, 18 + 175 + 120,
                   {0x0C, 0x0D, 0x01, 0x02, 7, 0, 0, 0}},
        WriterCase{"quick slot 3 level word of assignment 1", state,
                   [](HostRecords& r) { r.character(0).setQuickSlotLevel(3, 1, 10); }, 18 + 711 + 14, {10, 0}},
        WriterCase{"action mode", state, [](HostRecords& r) { r.character(0).setActionMode(9); }, 18 + 740, {9}},
        WriterCase{"trade own money (2683 + 18)", state, [](HostRecords& r) { r.setTradeOwnMoney(300); }, 2701,
                   {0x2C, 0x01, 0, 0}},
        WriterCase{"partner offer 11", state, [](HostRecords& r) { r.setTradeOffer(true, 11, 5, 0, 1); },
                   2683 + 124 + 88, {5, 0, 0, 0, 1, 0, 0, 0}},
        WriterCase{"second storage list item 49", state,
                   [](HostRecords& r) { r.setStorageItem(1, 49, 0x0102, 0, 0); }, 3344 + 392, {0x02, 0x01}},
        WriterCase{"second extended record's mastery progress of group 0 level 1", state,
                   [](HostRecords& r) { r.extended(1).setMasteryProgress(0, 1, 0xA1B2C3D4u); }, 3744 + 512 + 198,
                   {0xD4, 0xC3, 0xB2, 0xA1}},
        WriterCase{"mastery grade group 3 level 10 (153 + 30 + 10)", state,
                   [](HostRecords& r) { r.extended(0).setMasteryGrade(3, 10, 4); }, 3744 + 193, {4}},
        WriterCase{"finished quest 33 (word 76, bit 1)", state,
                   [](HostRecords& r) { r.extended(0).setFinishedQuest(33, true); }, 3744 + 76, {0x02}},
        WriterCase{"active quest slot 6 (417 + 12, odd)", state,
                   [](HostRecords& r) { r.extended(0).setActiveQuest(6, 0x0102); }, 3744 + 429, {0x02, 0x01, 0, 0}},
        WriterCase{"quick icon 5 value (399 + 4)", state,
                   [](HostRecords& r) { r.extended(2).setQuickIcon(5, 0, 0, 60000); }, 3744 + 1024 + 403,
                   {0x60, 0xEA, 0, 0}},
        WriterCase{"extended flags (385, odd)", state, [](HostRecords& r) { r.extended(0).setFlags(0x100000); },
                   3744 + 385, {0, 0, 0x10, 0}},
        WriterCase{"cross-class kind", state, [](HostRecords& r) { r.extended(0).setCrossClassKind(8); },
                   3744 + 507, {8}},
        WriterCase{"personal shop price 3 (5443 + 12, odd)", state,
                   [](HostRecords& r) { r.setPersonalShopPrice(3, 0x01020304u); }, 5455, {4, 3, 2, 1}},
        WriterCase{"personal shop item 19", state, [](HostRecords& r) { r.setPersonalShopItem(19, 9, 0, 0); },
                   5283 + 152, {9, 0}},
        WriterCase{"mastery points of kind 7", state, [](HostRecords& r) { r.setMasteryPoints(7, 300); },
                   5684 + 14, {0x2C, 0x01}},
        WriterCase{"option sliders", state, [](HostRecords& r) { r.setOptionSliders(3, 5); }, 5778, {3, 5}},
        WriterCase{"companion B record 2 active word (4 + 1520 + 756)",
                   [](HostRecords& r) -> RecordBuffer& { return r.companionBlock(HostRecords::kCompanionB); },
                   [](HostRecords& r) { r.companion(HostRecords::kCompanionB, 2).setActive(1); }, 2280,
                   {1, 0, 0, 0}},
        WriterCase{"companion C cell 0 (295)",
                   [](HostRecords& r) -> RecordBuffer& { return r.companionBlock(HostRecords::kCompanionC); },
                   [](HostRecords& r) { r.companion(HostRecords::kCompanionC, 0).setItemAt(15, 3, 0, 2); }, 4 + 295,
                   {3, 0, 0, 0, 2, 0, 0, 0}},
        WriterCase{"companion A effect 7 time (108 + 28)",
                   [](HostRecords& r) -> RecordBuffer& { return r.companionAStatus(); },
                   [](HostRecords& r) { r.setCompanionAEffect(7, 0, 0, 0x01020304u); }, 136, {4, 3, 2, 1}},
        WriterCase{"companion C training row 7 and points spent",
                   [](HostRecords& r) -> RecordBuffer& { return r.companionCStatus(); },
                   [](HostRecords& r) { r.setCompanionCTraining(7, 4); r.setCompanionCPointsSpent(2); }, 69, {4, 2}},
        WriterCase{"special effect icon times",
                   [](HostRecords& r) -> RecordBuffer& { return r.specialEffect(); },
                   [](HostRecords& r) { r.setSpecialEffectIcon(1, -1, 0x0102); }, 16, {1, 0, 0xFF, 0xFF, 2, 1}},
        WriterCase{"party member 2 id (32 + 56 + 18)", [](HostRecords& r) -> RecordBuffer& { return r.party(); },
                   [](HostRecords& r) { r.setPartyMember(2, 0, "", 0x0304, 0, 0); }, 106, {0x04, 0x03}},
        WriterCase{"party distribution", [](HostRecords& r) -> RecordBuffer& { return r.party(); },
                   [](HostRecords& r) { r.setPartyDistribution(32); }, 256, {32, 0, 0, 0}},
        WriterCase{"guild funds (2511, odd)", [](HostRecords& r) -> RecordBuffer& { return r.guild(); },
                   [](HostRecords& r) { r.setGuildFunds(0x7F000001); }, 2511, {1, 0, 0, 0x7F}},
        WriterCase{"guild member 99 flags (311 + 2178)", [](HostRecords& r) -> RecordBuffer& { return r.guild(); },
                   [](HostRecords& r) { r.setGuildMember(99, 1, ""); }, 2489, {1}},
        WriterCase{"guild name", [](HostRecords& r) -> RecordBuffer& { return r.guild(); },
                   [](HostRecords& r) { r.setGuildName("AB"); }, 4, {'A', 'B', 0}},
        WriterCase{"second guild list entry 4 name (143 + 1 + 92 + 7)",
                   [](HostRecords& r) -> RecordBuffer& { return r.guildLists(); },
                   [](HostRecords& r) { r.setGuildListEntryName(1, 4, "Z"); }, 243, {'Z', 0}},
        WriterCase{"list board row 8 id (895 + 16)", [](HostRecords& r) -> RecordBuffer& { return r.listBoard(); },
                   [](HostRecords& r) { r.setListBoardRow(8, 0, "", "", 0x0102); }, 911, {0x02, 0x01}},
        WriterCase{"list board row 1 text (166 + 81)", [](HostRecords& r) -> RecordBuffer& { return r.listBoard(); },
                   [](HostRecords& r) { r.setListBoardRow(1, 0, "", "t", 0); }, 247, {'t', 0}},
        WriterCase{"goods premium price 1 (342 + 4, unaligned)",
                   [](HostRecords& r) -> RecordBuffer& { return r.shopGoods(); },
                   [](HostRecords& r) { r.setShopGoodsPremiumPrice(1, 0x0A0B0C0Du); }, 346, {0x0D, 0x0C, 0x0B, 0x0A}},
        WriterCase{"goods premium price 19 (last word, 418)",
                   [](HostRecords& r) -> RecordBuffer& { return r.shopGoods(); },
                   [](HostRecords& r) { r.setShopGoodsPremiumPrice(19, 0xFF); }, 418, {0xFF, 0, 0, 0}},
        WriterCase{"goods money price 0", [](HostRecords& r) -> RecordBuffer& { return r.shopGoods(); },
                   [](HostRecords& r) { r.setShopGoodsPrice(0, 1000); }, 164, {0xE8, 0x03, 0, 0}},
        WriterCase{"quiz answer 3 (2932 + 192)", [](HostRecords& r) -> RecordBuffer& { return r.listBlock(); },
                   [](HostRecords& r) { r.setQuizAnswer(3, "q"); }, 3124, {'q', 0}}));

// These totals are the bounds behind the range checks tested further down. Several equal the end
// of a last field in the table above: option sliders 5778 + 2 = 5780, guild funds 2511 + 4 = 2915,
// goods premium prices 418 + 4 = 422. The companion block is a 4-byte head and three records of
// 760.
TEST(HostRecordsTest, RecordSizes) {
    HostRecords r;
    EXPECT_EQ(r.gameState().size(), 5780u);
    EXPECT_EQ(r.companionBlock(HostRecords::kCompanionA).size(), 4u + 3 * 760u);
    EXPECT_EQ(r.guild().size(), 2915u);
    EXPECT_EQ(r.guildLists().size(), 259u);
    EXPECT_EQ(r.listBoard().size(), 913u);
    EXPECT_EQ(r.shopGoods().size(), 422u);
    EXPECT_EQ(r.party().size(), 260u);
    EXPECT_EQ(r.listBlock().size(), 3188u);
}

// The name field is 34 bytes at 18 + 7 = 25, so it covers 25 to 58 and the level follows directly
// at 59. Of the 40 characters 33 are kept, and byte 58 holds the terminator.
TEST(HostRecordsTest, TextsAreCutToTheirFieldAndTerminated) {
    HostRecords r;
    r.character(0).setName(std::string(40, 'x'));
    EXPECT_EQ(r.gameState().text(18 + 7, 34), std::string(33, 'x'));
    EXPECT_EQ(r.gameState().u8(18 + 7 + 33), 0);
    EXPECT_EQ(r.gameState().u8(18 + 41), 0) << "the name ran into the level";
    // The long name has to be written first: only then are there old characters that a shorter
    // name could leave behind.
    r.character(0).setName("ab");
    EXPECT_EQ(r.gameState().text(18 + 7, 34), "ab");
    // Index 2 is the terminator of "ab". Index 3 would still be 'x' if the setter stopped there
    // instead of clearing the rest of the field.
    EXPECT_EQ(r.gameState().u8(18 + 7 + 3), 0) << "the old text's tail stays behind";
}

// A wrong index must throw instead of landing in a neighbouring field, because the records lie
// back to back in one buffer and such a write would still be inside it.
TEST(HostRecordsTest, IndexesOutsideTheirRecordThrow) {
    HostRecords r;
    EXPECT_THROW(r.character(3), std::out_of_range);
    // Slots run from 0 to 64, so 65 is the first one refused.
    EXPECT_THROW(r.character(0).setItemAt(65, 1, 0, 1), std::out_of_range);
    EXPECT_THROW(r.extended(0).setMasteryGrade(0, 0, 1), std::out_of_range);
    // The active word sits at 756, which exists in a 760-byte companion record but not in a
    // character's 755. Written anyway, it would fall into the next character.
    EXPECT_THROW(r.character(0).setActive(1), std::out_of_range) << "character records end at 755";
    EXPECT_THROW(r.setShopGoodsPremiumPrice(20, 1), std::out_of_range);
    // Four bytes from 5777 would need index 5780, one past the last. Two bytes from 5778 end
    // exactly at the buffer's end, so the next line must pass.
    EXPECT_THROW(r.gameState().setU32(5777, 1), std::out_of_range);
    EXPECT_NO_THROW(r.gameState().setU16(5778, 1));
}

// "player" and "playerExt" are not fixed places: they follow the selection byte at the time of the
// call, so the selection has to be set before the lookup.
TEST(HostRecordsTest, NamesAndAddresses) {
    HostRecords r;
    r.setSelectedCharacter(2);
    EXPECT_EQ(r.address("player"), r.gameState().data() + 18 + 1510);
    EXPECT_EQ(r.address("playerExt"), r.gameState().data() + 3744 + 1024);
    EXPECT_EQ(r.address("guild+4"), r.guild().data() + 4);
    // The last valid offset is 2914. One past the end is refused, although it would be a legal
    // pointer to form.
    EXPECT_EQ(r.address("guild+2915"), nullptr);
    EXPECT_EQ(r.address("guild+x"), nullptr);
    EXPECT_EQ(r.address("nothing"), nullptr);
    // The setter stores 3 without complaint; it is the lookup that answers null for it.
    r.setSelectedCharacter(3);
    EXPECT_EQ(r.address("player"), nullptr) << "a selection outside 0..2 names no record";

    // The reverse direction: a pointer into a record turns back into its name and offset. At
    // offset 0 the name stands alone, and a pointer outside the records gives an empty text.
    EXPECT_EQ(r.describe(r.guild().data() + 2515), "guild+2515");
    EXPECT_EQ(r.describe(r.shopGoods().data()), "shopGoods");
    int outside = 0;
    EXPECT_EQ(r.describe(&outside), "");
}

TEST(HostRecordsTest, ReadBackIsLittleEndian) {
    RecordBuffer b("b", 8);
    // Offset 1 makes the access unaligned. Bytes 1 to 4 become 01 00 00 80, so the 16-bit read at
    // 3 sees 00 80, which is 0x8000, and the byte at 1 is the lowest one.
    b.setU32(1, 0x80000001u);
    EXPECT_EQ(b.i32(1), static_cast<std::int32_t>(0x80000001u));
    EXPECT_EQ(b.u16(3), 0x8000);
    EXPECT_EQ(b.u8(1), 1);
    // Bytes 5 and 6 lie behind the word written above. Reading -3 back shows that the sign
    // survives the trip through two bytes.
    b.setI16(5, -3);
    EXPECT_EQ(b.i16(5), -3);
}

}  // namespace
}  // namespace tolvaren::host
