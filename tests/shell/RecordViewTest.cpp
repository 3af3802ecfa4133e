// Record views against the literal offsets of the host's records.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tolvaren/CharacterExtendedRecord.h"
#include "tolvaren/CharacterRecord.h"
#include "tolvaren/CompanionAStatus.h"
#include "tolvaren/CompanionBlock.h"
#include "tolvaren/CompanionCStatus.h"
#include "tolvaren/CompanionRecord.h"
#include "tolvaren/GameStateBlock.h"
#include "tolvaren/GuildListsRecord.h"
#include "tolvaren/GuildRecord.h"
#include "tolvaren/ListBlock.h"
#include "tolvaren/ListBoardRecord.h"
#include "tolvaren/PartyBlock.h"
#include "tolvaren/ShopGoodsRecord.h"
#include "tolvaren/SpecialEffectRecord.h"
#include "tolvaren/TradeRecord.h"

namespace tolvaren {
namespace {

// A record buffer with writers that take the literal offset (so a wrong constant in a view
// is caught, not mirrored).
class Bytes {
public:
    // The buffer is eight bytes longer than the record and filled with 0xEE instead of zero. A
    // view that reads the wrong bytes then gives a conspicuous value rather than a 0 that could
    // pass for a real one.
    explicit Bytes(std::size_t size) : bytes_(size + 8, 0xEE) {}
    std::uint8_t* data() { return bytes_.data(); }
    // Stores the low width bytes of value, lowest first, and drops the rest. 0xD40E with width 2
    // at offset 49 puts 0x0E at 49 and 0xD4 at 50. Bytes outside the field keep the filler.
    void put(std::size_t offset, std::uint64_t value, int width) {
        for (int i = 0; i < width; ++i) {
            // The shift is made on a 64-bit value, so width may be at most 8. at() throws when an
            // offset runs past the padding, which fails the test instead of damaging memory.
            bytes_.at(offset + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(value >> (8 * i));
        }
    }
    // Copies the terminator too, so the text ends before the filler. at() checks the first byte
    // only, so offset plus the string's length and its zero must fit in the buffer.
    void text(std::size_t offset, const char* s) { std::memcpy(&bytes_.at(offset), s, std::strlen(s) + 1); }
    std::uint8_t at(std::size_t offset) const { return bytes_.at(offset); }

private:
    std::vector<std::uint8_t> bytes_;
};

// One row of the table: which raw bytes go into an otherwise filled record, and what a single
// accessor must make of them. The expected value is 64 bits wide and signed, so it can hold both
// -1 and 4294967295.
struct FieldCase {
    const char* name;
    // Bytes to allocate for the record the view is laid over. The companion row needs 760 where
    // the plain character rows use 755, because its field starts at 756.
    std::size_t recordSize;
    std::size_t offset;
    int width;
    std::uint64_t stored;    // little-endian bytes written at offset
    std::int64_t expected;   // as the accessor gives it
    // Builds the view over the buffer and calls the accessor. Hiding the view type behind one
    // signature lets rows for different records share a table and a loop.
    std::function<std::int64_t(std::uint8_t*)> read;
};

// View is named by the caller and F is deduced from the lambda. The accessor's result is widened
// to 64 bits according to its own type, so a row checks signedness as well: the bytes FF FF give
// 65535 from an unsigned 16-bit accessor and -1 from a signed one.
template <typename View, typename F>
std::function<std::int64_t(std::uint8_t*)> reader(F f) {
    // f is captured by copy because the lambda passed in is a temporary that is gone by the time
    // the row is used.
    return [f](std::uint8_t* base) { return static_cast<std::int64_t>(f(View(base))); };
}

using CR = CharacterRecord;
using XR = CharacterExtendedRecord;
using GS = GameStateBlock;

// Offsets are spelled out as base plus steps, so array strides can be read from the rows. Item
// 64's amount is at 175 + 8 * 64 + 4 = 691. Second quest bit 159 is in word 159 / 32 = 4, at 112 +
// 16 = 128, as bit 31, hence 0x80000000. Mastery grades count from 1 within a group of ten, so
// group 3, number 10 is at 153 + 30 + 10 = 193. Active quests lie in two runs with a step of 12: 0
// to 4 from offset 12 and 5 to 9 from 417.
const std::vector<FieldCase>& fieldCases() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<FieldCase> cases = {
        // CharacterRecord, many fields at odd offsets.
        {"settingsKey", 755, 1, 4, 0xFFFFFFFE, -2, reader<CR>([](CR r) { return r.settingsKey(); })},
        {"classCode", 755, 5, 2, 107, 107, reader<CR>([](CR r) { return r.classCode(); })},
        {"level", 755, 41, 2, 0xFFFF, 65535, reader<CR>([](CR r) { return r.level(); })},
        {"levelSigned", 755, 41, 2, 0xFFFF, -1, reader<CR>([](CR r) { return r.levelSigned(); })},
        {"baseAttribute2", 755, 47, 2, 0x8001, -32767, reader<CR>([](CR r) { return r.baseAttribute(2); })},
        {"standing", 755, 49, 2, 0xD40E, -11250, reader<CR>([](CR r) { return r.standing(); })},
        {"maxHp", 755, 51, 2, 1200, 1200, reader<CR>([](CR r) { return r.maxHp(); })},
        {"maxMp", 755, 53, 2, 800, 800, reader<CR>([](CR r) { return r.maxMp(); })},
        {"maxThirdGauge", 755, 55, 2, 77, 77, reader<CR>([](CR r) { return r.maxThirdGauge(); })},
        {"experience", 755, 59, 4, 0xF0000001, 0xF0000001, reader<CR>([](CR r) { return r.experience(); })},
        {"experienceNeeded", 755, 63, 4, 123456, 123456, reader<CR>([](CR r) { return r.experienceNeeded(); })},
        {"levelSideValue", 755, 67, 2, 9, 9, reader<CR>([](CR r) { return r.levelSideValue(); })},
        {"thirdGauge", 755, 109, 2, 55, 55, reader<CR>([](CR r) { return r.thirdGauge(); })},
        {"hp", 755, 111, 2, 0xFFFB, -5, reader<CR>([](CR r) { return r.hp(); })},
        {"mp", 755, 113, 2, 321, 321, reader<CR>([](CR r) { return r.mp(); })},
        {"firstAttributePool", 755, 119, 2, 4, 4, reader<CR>([](CR r) { return r.firstAttributePool(); })},
        {"gauge300", 755, 121, 2, 300, 300, reader<CR>([](CR r) { return r.gauge300(); })},
        {"companionValue1", 755, 125, 2, 42, 42, reader<CR>([](CR r) { return r.companionValue(1); })},
        {"gauge100", 755, 131, 2, 99, 99, reader<CR>([](CR r) { return r.gauge100(); })},
        {"secondAttributePool", 755, 159, 2, 3, 3, reader<CR>([](CR r) { return r.secondAttributePool(); })},
        {"addedAttribute1", 755, 163, 2, 8, 8, reader<CR>([](CR r) { return r.addedAttribute(1); })},
        {"npcTestValue", 755, 169, 2, 1, 1, reader<CR>([](CR r) { return r.npcTestValue(); })},
        {"item0.id", 755, 175, 2, 170, 170, reader<CR>([](CR r) { return r.item(0).itemId(); })},
        {"item64.amount", 755, 175 + 8 * 64 + 4, 4, 30000, 30000, reader<CR>([](CR r) { return r.item(64).amount(); })},
        {"item15.word", 755, 175 + 8 * 15 + 2, 2, 0xABCD, 0xABCD, reader<CR>([](CR r) { return r.item(15).durabilityWord(); })},
        {"quickSlotGroup(3,1)", 755, 695 + 12 + 2, 2, 4, 4, reader<CR>([](CR r) { return r.quickSlotGroup(3, 1); })},
        {"quickSlotLevel(1,0)", 755, 711 + 4, 2, 10, 10, reader<CR>([](CR r) { return r.quickSlotLevel(1, 0); })},
        {"money", 755, 727, 4, 0xFFFFFFFF, 0xFFFFFFFF, reader<CR>([](CR r) { return r.money(); })},
        {"worldX", 755, 731, 4, 60309, 60309, reader<CR>([](CR r) { return r.worldX(); })},
        {"worldZ", 755, 735, 4, 0xFFFFFF9C, -100, reader<CR>([](CR r) { return r.worldZ(); })},
        {"flags", 755, 739, 1, 0x85, 0x85, reader<CR>([](CR r) { return r.flags(); })},
        {"actionMode", 755, 740, 1, 12, 12, reader<CR>([](CR r) { return r.actionMode(); })},
        {"switchFlags", 755, 741, 1, 1, 1, reader<CR>([](CR r) { return r.switchFlags(); })},
        {"classLevel", 755, 742, 2, 110, 110, reader<CR>([](CR r) { return r.classLevel(); })},
        {"classExperience", 755, 744, 4, 987654, 987654, reader<CR>([](CR r) { return r.classExperience(); })},
        {"guildRole", 755, 749, 1, 2, 2, reader<CR>([](CR r) { return r.guildRole(); })},
        {"itemUseByte", 755, 752, 1, 0x80, -128, reader<CR>([](CR r) { return r.itemUseByte(); })},
        {"companion.active", 760, 756, 4, 1, 1, reader<CompanionRecord>([](CompanionRecord r) { return r.active(); })},
        // CharacterExtendedRecord.
        {"npcUnlockBits1", 512, 1, 1, 0x5A, 0x5A, reader<XR>([](XR r) { return r.npcUnlockBits(1); })},
        {"activeQuest0", 512, 12, 4, 301, 301, reader<XR>([](XR r) { return r.activeQuestNumber(0); })},
        {"activeQuest4", 512, 12 + 48, 4, 77, 77, reader<XR>([](XR r) { return r.activeQuestNumber(4); })},
        {"activeQuest5", 512, 417, 4, 88, 88, reader<XR>([](XR r) { return r.activeQuestNumber(5); })},
        {"activeQuest9", 512, 417 + 48, 4, 99, 99, reader<XR>([](XR r) { return r.activeQuestNumber(9); })},
        {"finishedQuest33", 512, 76, 4, 0x2, 1, reader<XR>([](XR r) { return r.finishedQuest(33); })},
        {"finishedQuest32", 512, 76, 4, 0x2, 0, reader<XR>([](XR r) { return r.finishedQuest(32); })},
        {"secondQuestBit159", 512, 112 + 16, 4, 0x80000000, 1, reader<XR>([](XR r) { return r.secondQuestBit(159); })},
        {"masteryGrade(0,1)", 512, 154, 1, 3, 3, reader<XR>([](XR r) { return r.masteryGrade(0, 1); })},
        {"masteryGrade(3,10)", 512, 153 + 30 + 10, 1, 4, 4, reader<XR>([](XR r) { return r.masteryGrade(3, 10); })},
        {"masteryGroupKind2", 512, 196, 1, 6, 6, reader<XR>([](XR r) { return r.masteryGroupKind(2); })},
        {"masteryProgress(1,3)", 512, 198 + 4 * 12, 4, 5000, 5000, reader<XR>([](XR r) { return r.masteryProgress(1, 3); })},
        {"quickIconEntryKind3", 512, 364, 1, 2, 2, reader<XR>([](XR r) { return r.quickIconEntryKind(3); })},
        {"quickIconEntryKind4", 512, 391, 1, 5, 5, reader<XR>([](XR r) { return r.quickIconEntryKind(4); })},
        {"quickIconEffectKind0", 512, 365, 1, 5, 5, reader<XR>([](XR r) { return r.quickIconEffectKind(0); })},
        {"quickIconEffectKind7", 512, 398, 1, 9, 9, reader<XR>([](XR r) { return r.quickIconEffectKind(7); })},
        {"quickIconValue1", 512, 373, 4, 600000, 600000, reader<XR>([](XR r) { return r.quickIconValue(1); })},
        {"quickIconValue6", 512, 407, 4, 124010112, 124010112, reader<XR>([](XR r) { return r.quickIconValue(6); })},
        {"extFlags", 512, 385, 4, 0x100001, 0x100001, reader<XR>([](XR r) { return r.flags(); })},
        {"npcChoice", 512, 481, 1, 7, 7, reader<XR>([](XR r) { return r.npcChoice(); })},
        {"guideNoticePage", 512, 482, 1, 8, 8, reader<XR>([](XR r) { return r.guideNoticePage(); })},
        {"guideNoticeEntry", 512, 483, 1, 9, 9, reader<XR>([](XR r) { return r.guideNoticeEntry(); })},
        {"skillPoints", 512, 484, 1, 10, 10, reader<XR>([](XR r) { return r.skillPoints(); })},
        {"mainSkillLevel", 512, 486, 1, 11, 11, reader<XR>([](XR r) { return r.mainSkillLevel(); })},
        {"secondSkillLevel", 512, 487, 1, 12, 12, reader<XR>([](XR r) { return r.secondSkillLevel(); })},
        {"attributeNodeBits", 512, 488, 1, 0x13, 0x13, reader<XR>([](XR r) { return r.attributeNodeBits(); })},
        {"commonSkillLevel3", 512, 492, 1, 14, 14, reader<XR>([](XR r) { return r.commonSkillLevel(3); })},
        {"crossClassKind", 512, 507, 1, 8, 8, reader<XR>([](XR r) { return r.crossClassKind(); })},
        {"crossClassLevel", 512, 508, 1, 3, 3, reader<XR>([](XR r) { return r.crossClassLevel(); })},
        {"questListByte", 512, 510, 1, 15, 15, reader<XR>([](XR r) { return r.questListByte(); })},
        {"bonusCode", 512, 511, 1, 16, 16, reader<XR>([](XR r) { return r.bonusCode(); })},
        // GameStateBlock.
        {"selectedCharacter", 5780, 17, 1, 2, 2, reader<GS>([](GS r) { return r.selectedCharacter(); })},
        {"character2.level", 5780, 18 + 1510 + 41, 2, 50, 50, reader<GS>([](GS r) { return r.character(2).level(); })},
        {"extended1.skillPoints", 5780, 3744 + 512 + 484, 1, 6, 6, reader<GS>([](GS r) { return r.extended(1).skillPoints(); })},
        {"storage1.item49", 5780, 2283 + 392, 2, 500, 500, reader<GS>([](GS r) { return r.storage1().item(49).itemId(); })},
        {"storage2.item0.amount", 5780, 3344 + 4, 4, 7, 7, reader<GS>([](GS r) { return r.storage2().item(0).amount(); })},
        {"trade.ownMoney", 5780, 2683 + 18, 4, 300, 300, reader<GS>([](GS r) { return r.trade().ownMoney(); })},
        {"secondStorageAllowed", 5780, 3343, 1, 1, 1, reader<GS>([](GS r) { return r.secondStorageAllowed(); })},
        {"personalShopKind", 5780, 5280, 1, 1, 1, reader<GS>([](GS r) { return r.personalShopKind(); })},
        {"personalShopMode", 5780, 5281, 1, 3, 3, reader<GS>([](GS r) { return r.personalShopMode(); })},
        {"personalShopItem19", 5780, 0x14A3 + 152, 2, 901, 901, reader<GS>([](GS r) { return r.personalShopItem(19).itemId(); })},
        {"personalShopPrice3", 5780, 5443 + 12, 4, 0x89ABCDEF, 0x89ABCDEF, reader<GS>([](GS r) { return r.personalShopPrice(3); })},
        {"secondPasswordFlags", 5780, 5604, 4, 0x50000, 0x50000, reader<GS>([](GS r) { return r.secondPasswordFlags(); })},
        {"masteryLevel7", 5780, 5683, 1, 9, 9, reader<GS>([](GS r) { return r.masteryLevel(7); })},
        {"masteryPoints7", 5780, 5684 + 14, 2, 900, 900, reader<GS>([](GS r) { return r.masteryPoints(7); })},
        {"optionSlider1", 5780, 5778, 1, 40, 40, reader<GS>([](GS r) { return r.optionSlider1(); })},
        {"optionSlider2", 5780, 5779, 1, 60, 60, reader<GS>([](GS r) { return r.optionSlider2(); })},
        // TradeRecord.
        {"partnerMoney", 660, 23, 4, 555, 555, reader<TradeRecord>([](TradeRecord r) { return r.partnerMoney(); })},
        {"partnerConfirmed", 660, 27, 1, 1, 1, reader<TradeRecord>([](TradeRecord r) { return r.partnerConfirmed(); })},
        {"ownOffer11", 660, 28 + 88, 2, 33, 33, reader<TradeRecord>([](TradeRecord r) { return r.ownOffer(11).itemId(); })},
        {"partnerOffer0.amount", 660, 124 + 4, 4, 12, 12, reader<TradeRecord>([](TradeRecord r) { return r.partnerOffer(0).amount(); })},
        // Status records.
        {"aEffectByte7", 140, 99, 1, 7, 7, reader<CompanionAStatus>([](CompanionAStatus r) { return r.effectByte(7); })},
        {"aEffectKind0", 140, 100, 1, 72, 72, reader<CompanionAStatus>([](CompanionAStatus r) { return r.effectKind(0); })},
        {"aRemaining2", 140, 116, 4, 60001, 60001, reader<CompanionAStatus>([](CompanionAStatus r) { return r.remainingTime(2); })},
        {"cTraining7", 120, 69, 1, 4, 4, reader<CompanionCStatus>([](CompanionCStatus r) { return r.trainingLevel(7); })},
        {"cPointsSpent", 120, 70, 1, 3, 3, reader<CompanionCStatus>([](CompanionCStatus r) { return r.trainingPointsSpent(); })},
        {"cEffectByte0", 120, 72, 1, 1, 1, reader<CompanionCStatus>([](CompanionCStatus r) { return r.effectByte(0); })},
        {"cEffectKind1", 120, 81, 1, 2, 2, reader<CompanionCStatus>([](CompanionCStatus r) { return r.effectKind(1); })},
        {"cRemaining7", 120, 116, 4, 99, 99, reader<CompanionCStatus>([](CompanionCStatus r) { return r.remainingTime(7); })},
        // SpecialEffectRecord.
        {"seActive", 64, 0, 4, 1, 1, reader<SpecialEffectRecord>([](SpecialEffectRecord r) { return r.active(); })},
        {"seIconShown", 64, 16, 2, 1, 1, reader<SpecialEffectRecord>([](SpecialEffectRecord r) { return r.iconShown(); })},
        {"seTimeStart", 64, 18, 2, 0xFFC4, -60, reader<SpecialEffectRecord>([](SpecialEffectRecord r) { return r.timeStart(); })},
        {"seTimeEnd", 64, 20, 2, 600, 600, reader<SpecialEffectRecord>([](SpecialEffectRecord r) { return r.timeEnd(); })},
        {"seModifier1", 64, 22, 1, 0xFE, -2, reader<SpecialEffectRecord>([](SpecialEffectRecord r) { return r.modifier1(); })},
        {"seModifier2", 64, 23, 1, 3, 3, reader<SpecialEffectRecord>([](SpecialEffectRecord r) { return r.modifier2(); })},
        {"seColumnRow19", 64, 43, 1, 14, 14, reader<SpecialEffectRecord>([](SpecialEffectRecord r) { return r.columnRow(19); })},
        {"seColumnKind0", 64, 44, 1, 2, 2, reader<SpecialEffectRecord>([](SpecialEffectRecord r) { return r.columnKind(0); })},
        // Party.
        {"distribution", 260, 256, 4, 32, 32, reader<PartyBlock>([](PartyBlock r) { return r.itemDistribution(); })},
        {"member7.present", 260, 32 + 196, 1, 1, 1, reader<PartyBlock>([](PartyBlock r) { return r.member(7).present(); })},
        {"member1.id", 260, 32 + 28 + 18, 2, 4321, 4321, reader<PartyBlock>([](PartyBlock r) { return r.member(1).memberId(); })},
        {"member2.x", 260, 32 + 56 + 20, 2, 61000, 61000, reader<PartyBlock>([](PartyBlock r) { return r.member(2).worldX(); })},
        {"member3.z", 260, 32 + 84 + 24, 4, 0xFFFFFFFF, -1, reader<PartyBlock>([](PartyBlock r) { return r.member(3).worldZ(); })},
        // Guild records.
        {"guildFlags", 2915, 0, 1, 0x10, 0x10, reader<GuildRecord>([](GuildRecord r) { return r.flags(); })},
        {"guildMembers", 2915, 2, 1, 17, 17, reader<GuildRecord>([](GuildRecord r) { return r.memberCount(); })},
        {"guildRate", 2915, 3, 1, 100, 100, reader<GuildRecord>([](GuildRecord r) { return r.rate(); })},
        {"guildMemberFlags99", 2915, 311 + 22 * 99, 1, 1, 1, reader<GuildRecord>([](GuildRecord r) { return r.memberFlags(99); })},
        {"guildFunds", 2915, 2511, 4, 0x80000000, -2147483648LL, reader<GuildRecord>([](GuildRecord r) { return r.funds(); })},
        {"listsFlags", 259, 0, 1, 2, 2, reader<GuildListsRecord>([](GuildListsRecord r) { return r.flags(); })},
        {"listsRate", 259, 24, 1, 50, 50, reader<GuildListsRecord>([](GuildListsRecord r) { return r.offeredRate(); })},
        {"listsOptionFlags", 259, 25, 1, 0x10, 0x10, reader<GuildListsRecord>([](GuildListsRecord r) { return r.optionFlags(); })},
        {"listsNpcByte", 259, 26, 1, 4, 4, reader<GuildListsRecord>([](GuildListsRecord r) { return r.npcPageByte(); })},
        {"listsCount0", 259, 27, 1, 5, 5, reader<GuildListsRecord>([](GuildListsRecord r) { return r.listCount(0); })},
        {"listsCount1", 259, 143, 1, 2, 2, reader<GuildListsRecord>([](GuildListsRecord r) { return r.listCount(1); })},
        // List board and shop goods.
        {"boardPage", 913, 0, 2, 3, 3, reader<ListBoardRecord>([](ListBoardRecord r) { return r.currentPage(); })},
        {"boardPages", 913, 2, 2, 10, 10, reader<ListBoardRecord>([](ListBoardRecord r) { return r.pageCount(); })},
        {"boardRowState8", 913, 12, 1, 2, 2, reader<ListBoardRecord>([](ListBoardRecord r) { return r.rowState(8); })},
        {"boardRowId8", 913, 895 + 16, 2, 777, 777, reader<ListBoardRecord>([](ListBoardRecord r) { return r.rowId(8); })},
        {"goods19.id", 422, 4 + 152, 2, 12, 12, reader<ShopGoodsRecord>([](ShopGoodsRecord r) { return r.item(19).itemId(); })},
        {"goodsPrice0", 422, 164, 4, 1000, 1000, reader<ShopGoodsRecord>([](ShopGoodsRecord r) { return r.price(0); })},
        {"premiumPrice0", 422, 342, 4, 0x01020304, 0x01020304, reader<ShopGoodsRecord>([](ShopGoodsRecord r) { return r.premiumPrice(0); })},
        {"premiumPrice19", 422, 342 + 76, 4, 0xDEADBEEF, 0xDEADBEEF, reader<ShopGoodsRecord>([](ShopGoodsRecord r) { return r.premiumPrice(19); })},
        // Companion block.
        {"companionSelected", 2284, 0, 1, 0xFF, -1, reader<CompanionBlock>([](CompanionBlock r) { return r.selectedIndex(); })},
        {"companion2.active", 2284, 4 + 1520 + 756, 4, 9, 9, reader<CompanionBlock>([](CompanionBlock r) { return r.record(2).active(); })},
    };
    return cases;
}

// A wrong offset or width shows up because the field's neighbours hold filler. Class code 107 at
// offset 5 is stored as 6B 00; a read one byte early would give 0x6BEE, and a four-byte read would
// give 0xEEEE006B.
TEST(RecordViewTest, FieldsSitAtTheirOffsets) {
    for (const FieldCase& c : fieldCases()) {
        // All rows share one EXPECT line, so the row's name has to be attached for a failure to
        // say which accessor is wrong.
        SCOPED_TRACE(c.name);
        // A new buffer for each row keeps bytes written for one field from satisfying or
        // disturbing the next.
        Bytes bytes(c.recordSize);
        bytes.put(c.offset, c.stored, c.width);
        // EXPECT rather than ASSERT lets the loop go on, so one run reports all the rows that
        // fail.
        EXPECT_EQ(c.read(bytes.data()), c.expected);
    }
}

// Covers both ways a text can end, at its zero byte and at the limit of its field, and checks the
// two raw pointers, emblem and ranking entries, by address alone.
TEST(RecordViewTest, TextFieldsStopAtTheirEnd) {
    Bytes character(755);
    character.text(7, "Hero");
    EXPECT_EQ(CharacterRecord(character.data()).name(), "Hero");
    // A name that fills its field without a terminator is cut at the field's end.
    Bytes trade(660);
    // Fills bytes 1 to 17. Byte 18, where the own money begins, still holds the nonzero filler, so
    // only the field's length can end the name after 17 characters.
    std::memset(trade.data() + 1, 'x', 17);
    EXPECT_EQ(TradeRecord(trade.data()).partnerName(), std::string(17, 'x'));

    Bytes guild(2915);
    // The two names start 17 bytes apart, at 4 and 21. Different texts in them show that neither
    // accessor reads the other's field.
    guild.text(4, "Guild");
    guild.text(21, "Second");
    guild.text(55, "Notice text");
    // A member entry takes 22 bytes and starts with its flags byte, so the name of member 3 is at
    // 311 + 66 + 1 = 378.
    guild.text(311 + 22 * 3 + 1, "Member3");
    const GuildRecord g(guild.data());
    EXPECT_EQ(g.name(), "Guild");
    EXPECT_EQ(g.secondName(), "Second");
    EXPECT_EQ(g.notice(), "Notice text");
    EXPECT_EQ(g.memberName(3), "Member3");
    // The emblem comes back as a pointer into the record, not as a copy, so it is valid only as
    // long as the buffer. It starts right after the four bytes of the funds at 2511.
    EXPECT_EQ(g.emblem(), guild.data() + 2515);

    Bytes lists(259);
    // A list is a count byte followed by 23-byte entries with the name at +7, so entry 4 of the
    // first list has its name at 27 + 1 + 92 + 7 = 127. Five entries end at 28 + 115 = 143,
    // exactly where the second list's count byte is.
    lists.text(27 + 1 + 23 * 4 + 7, "Fifth");
    lists.text(143 + 1 + 7, "Other");
    EXPECT_EQ(GuildListsRecord(lists.data()).entryName(0, 4), "Fifth");
    EXPECT_EQ(GuildListsRecord(lists.data()).entryName(1, 0), "Other");

    Bytes board(913);
    // Nine row names of 17 bytes run from 13 to 166, where the row texts begin. Nine texts of 81
    // bytes then end at 895, the start of the row ids. A wrong stride in one array would therefore
    // run into the next.
    board.text(13 + 17 * 2, "Name2");
    board.text(166 + 81 * 8, "Text8");
    EXPECT_EQ(ListBoardRecord(board.data()).rowName(2), "Name2");
    EXPECT_EQ(ListBoardRecord(board.data()).rowText(8), "Text8");

    Bytes goods(422);
    // The seller's name has the 17 bytes from 325 up to the premium prices at 342.
    goods.text(325, "Seller");
    EXPECT_EQ(ShopGoodsRecord(goods.data()).sellerName(), "Seller");

    Bytes state(5780);
    state.text(5523, "Advert");
    EXPECT_EQ(GameStateBlock(state.data()).personalShopAdvert(), "Advert");

    Bytes party(260);
    // Party members are 28 bytes apart from offset 32. The first byte of a member is its present
    // flag and the name follows it, so member 5's name is at 32 + 140 + 1 = 173.
    party.text(32 + 28 * 5 + 1, "Friend");
    EXPECT_EQ(PartyBlock(party.data()).member(5).name(), "Friend");

    Bytes block(3188);
    block.text(2420, "Question?");
    // Answers are indexed from 0 in steps of 64, so index 3 is the fourth, at 2932 + 192 = 3124.
    // Its 64 bytes end at 3188, the size of this buffer.
    block.text(2932 + 64 * 3, "Answer4");
    EXPECT_EQ(ListBlock(block.data()).quizQuestion(), "Question?");
    EXPECT_EQ(ListBlock(block.data()).quizAnswer(3), "Answer4");
    EXPECT_EQ(ListBlock(block.data()).rankingEntries(), block.data() + 620);
}

// Each setter is checked by reading raw bytes back at literal offsets. Reading through the view's
// own getter would let a wrong offset shared by getter and setter go unnoticed.
TEST(RecordViewTest, WritesLandOnTheirFieldOnly) {
    Bytes character(760);
    // The view is const and its setters still work: constness covers the view itself, not the
    // record bytes it points to.
    const CompanionRecord r(character.data());
    r.setFlags(0x80);
    r.setActionMode(4);
    r.setSwitchFlags(1);
    // Zero is the useful value here, since all four bytes from 756 to 759 must change from the
    // filler to 0. A narrower write would leave 0xEE in the upper ones.
    r.setActive(0);
    EXPECT_EQ(character.at(739), 0x80);
    EXPECT_EQ(character.at(740), 4);
    EXPECT_EQ(character.at(741), 1);
    for (std::size_t i = 756; i < 760; ++i) {
        EXPECT_EQ(character.at(i), 0);
    }
    // The bytes on both sides of the three flag bytes must still hold the filler, which shows that
    // nothing spilled out of 739 to 741.
    EXPECT_EQ(character.at(738), 0xEE);
    EXPECT_EQ(character.at(742), 0xEE);

    Bytes state(5780);
    // A temporary view is enough for a write, because the change goes into the buffer and outlives
    // the view. The two sliders are the last two bytes of the 5780-byte block.
    GameStateBlock(state.data()).setOptionSlider1(11);
    GameStateBlock(state.data()).setOptionSlider2(22);
    EXPECT_EQ(state.at(5778), 11);
    EXPECT_EQ(state.at(5779), 22);

    Bytes trade(660);
    // The value has four different bytes so that their order is visible: 04 must come first, at
    // 18, and 01 last, at 21. Byte 22 lies between the own and the partner's money and must stay
    // untouched.
    TradeRecord(trade.data()).setOwnMoney(0x01020304);
    EXPECT_EQ(trade.at(18), 4);
    EXPECT_EQ(trade.at(21), 1);
    EXPECT_EQ(trade.at(22), 0xEE);

    Bytes guild(2915);
    GuildRecord(guild.data()).setRate(75);
    EXPECT_EQ(guild.at(3), 75);
    // The member count sits directly before the rate, so it would be the byte hit by a write that
    // starts one too early.
    EXPECT_EQ(guild.at(2), 0xEE);
}

// Checks that both amounts can be taken from one block through its nested views. The subtraction
// is done here by the test; neither accessor deducts the other's amount.
TEST(RecordViewTest, MoneyForSpendingIsMoneyLessTheTradeMoney) {
    Bytes state(5780);
    // Nested records add their offsets: character 0 starts at 18 and its money is at 727, giving
    // 745. The trade record starts at 2683 and its own money is at 18, giving 2701.
    state.put(18 + 727, 1000, 4);
    state.put(2683 + 18, 300, 4);
    const GameStateBlock block(state.data());
    // money() is unsigned, so it is widened to a signed 64-bit value first. The difference then
    // cannot wrap if the trade holds more than the character.
    EXPECT_EQ(static_cast<std::int64_t>(block.character(0).money()) - block.trade().ownMoney(), 700);
}

// An index outside its array must give an unbound view, zero, an empty text or a null pointer,
// according to the accessor's kind. Callers may then chain calls without testing each step.
TEST(RecordViewTest, IndexesOutsideAnArrayAndUnboundViewsReadNothing) {
    Bytes character(755);
    const CharacterRecord r(character.data());
    // Valid item indexes are 0 to 64. Index 65 would start at 175 + 520 = 695, which already
    // belongs to the quick slots.
    EXPECT_FALSE(r.item(65).bound());
    EXPECT_FALSE(r.item(-1).bound());
    // Reading through the unbound item gives 0. The buffer holds only filler, so a real read would
    // give 0xEEEE.
    EXPECT_EQ(r.item(65).itemId(), 0);
    // The index past the last attribute would land at 49, on standing.
    EXPECT_EQ(r.baseAttribute(3), 0);
    EXPECT_EQ(r.quickSlotGroup(4, 0), 0);
    // Each index of a two-part position is checked on its own. Without that, (0, 2) would come out
    // at 711 + 4 = 715, which is the valid position (1, 0).
    EXPECT_EQ(r.quickSlotLevel(0, 2), 0);

    Bytes extended(512);
    const CharacterExtendedRecord x(extended.data());
    // Quest bits 0 to 319 fill the 40 bytes from 72, so number 320 would fall at 112, in the
    // second set of quest bits.
    EXPECT_FALSE(x.finishedQuest(320));
    EXPECT_FALSE(x.finishedQuest(-1));
    EXPECT_EQ(x.masteryGrade(4, 1), 0);
    // Grade numbers start at 1, so 0 is refused like a number past 10. Groups run from 0 to 3.
    EXPECT_EQ(x.masteryGrade(0, 0), 0);
    EXPECT_EQ(x.masteryProgress(0, 11), 0);
    // This accessor hands out a pointer, so its callers must test for null before using the slot.
    EXPECT_EQ(x.activeQuestSlot(10), nullptr);
    EXPECT_EQ(x.quickIconValue(8), 0u);

    Bytes state(5780);
    const GameStateBlock s(state.data());
    EXPECT_FALSE(s.character(3).bound());
    EXPECT_FALSE(s.extended(-1).bound());
    // The state buffer serves here only as non-null memory that is large enough for either record.
    // The outcome depends on the index: companion records stop at 2 and guild lists at 1.
    EXPECT_FALSE(CompanionBlock(state.data()).record(3).bound());
    EXPECT_EQ(GuildListsRecord(state.data()).entryName(2, 0), "");

    // A view over null is a valid object. Its readers answer as if the field were zero or empty,
    // so code can hold one before the host has supplied a record.
    const CharacterRecord unbound(nullptr);
    EXPECT_EQ(unbound.money(), 0u);
    EXPECT_EQ(unbound.name(), "");
    unbound.setFlags(1);  // ignored, nothing to write to
    // A null base must stay null. Adding the emblem's offset to it would give a non-null pointer
    // that callers would take for real data.
    EXPECT_EQ(GuildRecord(nullptr).emblem(), nullptr);
}

}  // namespace
}  // namespace tolvaren
