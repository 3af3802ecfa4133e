// The tables of the scripted quests: the random item of quest 43, the exchange items, the
// choice lists and the choice stage.
#include <array>
#include <cstdint>

#include <gtest/gtest.h>

#include "npc/ChoiceProgress.h"
#include "npc/QuestRules.h"

namespace tolvaren::test {
namespace {

// Checks the lookup tables and the stage logic of the scripted quests directly, without a host or
// a quest script. Draws run from 0 to 99 in bands starting at 0, 70 and 90. The same place in the
// next band gives an item 6 higher, as in 948, 954, 960 and 1290, 1296, 1302. Draws of -1 and 100
// give item 0. The stage test edits raw record bytes and asks the same object again after each
// change.
TEST(QuestRulesTest, QuestFortyThreeItemByDraw) {
    const std::pair<int, int> cases[] = {{0, 948},   {6, 948},  {7, 1002}, {69, 1290}, {70, 954},
                                         {71, 954},  {72, 1008}, {89, 1296}, {90, 960}, {99, 1302},
                                         {-1, 0},    {100, 0}};
    for (const auto& [r, item] : cases) EXPECT_EQ(QuestRules::quest43Item(r), item) << r;
}

// Lists and choices count from 1, and an index outside the table gives 0 or an empty list instead
// of reading past it. Name texts run backwards: choice 1 is text 667, choice 8 is text 660.
TEST(QuestRulesTest, ExchangeItemsAndTables) {
    int count = 0;
    for (int id = 0; id < 1000; ++id) count += QuestRules::isExchangeItem(id) ? 1 : 0;
    EXPECT_EQ(count, 9);
    EXPECT_TRUE(QuestRules::isExchangeItem(851));
    EXPECT_TRUE(QuestRules::isExchangeItem(939));
    EXPECT_FALSE(QuestRules::isExchangeItem(852));
    EXPECT_FALSE(QuestRules::isExchangeItem(950));
    EXPECT_EQ(QuestRules::choiceListItem(1, 1), 275);
    EXPECT_EQ(QuestRules::choiceListItem(6, 8), 350);
    EXPECT_EQ(QuestRules::choiceListItem(0, 1), 0);
    EXPECT_EQ(QuestRules::choiceListItem(1, 0), 0);
    EXPECT_EQ(QuestRules::choiceListItem(1, 9), 0);
    EXPECT_EQ(QuestRules::choiceNameText(1), 667u);
    EXPECT_EQ(QuestRules::choiceNameText(8), 660u);
    EXPECT_EQ(QuestRules::quest47Items(0).size(), 0u);
    EXPECT_EQ(QuestRules::quest47Items(9).size(), 4u);
    EXPECT_EQ(QuestRules::quest47Items(10).size(), 0u);
    EXPECT_EQ(QuestRules::attribute48TextId(9), 1329u);
    EXPECT_EQ(QuestRules::attribute47TextId(-1), 0u);
}

TEST(QuestRulesTest, ChoiceStages) {
    std::array<std::uint8_t, CharacterExtendedRecord::kSize> bytes{};
    const CharacterExtendedRecord record(bytes.data());
    // The object reads the array through the record, so later writes to bytes show up without
    // rebuilding it.
    const ChoiceProgress choices(record);
    EXPECT_EQ(choices.nextChoiceStage(), 0);
    for (int g = 0; g < 4; ++g) {
        const std::uint8_t t[5] = {4, 1, 4, 1, 4};
        for (int i = 0; i < 5; ++i) bytes[static_cast<std::size_t>(157 + 10 * g + i)] = t[i];
    }
    EXPECT_EQ(choices.nextChoiceStage(), 1);
    bytes[162] = 2;  // stage 1 taken; stage 2 needs byte 162 at 3
    EXPECT_EQ(choices.nextChoiceStage(), 0);
    // Stage 2 opens because byte 162 is at 3 and its own byte 172 is still 0.
    bytes[162] = 3;
    EXPECT_EQ(choices.nextChoiceStage(), 2);
    bytes[172] = 1;
    bytes[182] = 1;
    bytes[192] = 0;
    bytes[172] = 3;
    EXPECT_EQ(choices.nextChoiceStage(), 0) << "byte 182 is not 0, byte 172 only counts for stage 3";
    bytes[182] = 0;
    EXPECT_EQ(choices.nextChoiceStage(), 3);
    bytes[191] = 3;  // group 3's byte 161: still at its threshold
    bytes[169] = 0;  // group 1's byte 159 below 4
    EXPECT_EQ(choices.nextChoiceStage(), 0);

    EXPECT_EQ(choices.isChoiceStageComplete(), 0);
    bytes.fill(0);
    bytes[156] = bytes[157] = bytes[158] = 1;
    bytes[159] = 3;
    EXPECT_EQ(choices.isChoiceStageComplete(), 1);
    bytes[153] = 255;  // an index far past the choice bytes stays inside the record
    bytes[481] = 3;
    // Byte 481 holds 3, so quest 36 reads its choice from byte 194 + 3 = 197.
    bytes[197] = 6;
    EXPECT_EQ(choices.currentChoice(36), 6);
    EXPECT_EQ(choices.currentChoice(29), bytes[194 + 255]);
    EXPECT_EQ(choices.currentChoice(32), 0);
    EXPECT_EQ(ChoiceProgress(CharacterExtendedRecord()).currentChoice(29), 0) << "unbound";
}

}  // namespace
}  // namespace tolvaren::test
