// Learned and learnable tests of the skill nodes against the host's skill bytes.
#include <gtest/gtest.h>

#include <array>

#include "host/HostRecords.h"
#include "hud/SkillChecks.h"
#include "hud/SkillNodeTables.h"

namespace tolvaren::test {
namespace {

using T = SkillNodeTables;
using C = SkillChecks;

class SkillChecksTest : public ::testing::Test {
protected:
    void build(int classCode) {
        records.setSelectedCharacter(0);
        records.character(0).setClassCode(static_cast<std::uint16_t>(classCode));
        ASSERT_TRUE(T::buildClassNodes(classCode, nodes));
    }
    // Everything but the prerequisites met.
    void meetBasics() {
        records.character(0).setLevel(120);
        records.character(0).setMoney(10'000'000);
        records.extended(0).setSkillPoints(200);
    }
    CharacterRecord player() { return CharacterRecord(static_cast<std::uint8_t*>(records.address("player"))); }
    CharacterExtendedRecord ext() {
        return CharacterExtendedRecord(static_cast<std::uint8_t*>(records.address("playerExt")));
    }
    std::int32_t check(int row, int i) { return C::checkNodeLearnable(*nodes[row][i], player(), ext()); }

    host::HostRecords records;
    T::Nodes nodes;
};

TEST_F(SkillChecksTest, LearnedByTheSkillBytesOfEachPosition) {
    build(101);
    host::ExtendedFields e = records.extended(0);
    e.setMainSkillLevel(2);
    EXPECT_TRUE(C::isNodeLearned(*nodes[0][1], 0, ext()));
    EXPECT_FALSE(C::isNodeLearned(*nodes[0][2], 0, ext()));
    EXPECT_EQ(check(0, 1), C::kLearned);
    meetBasics();
    EXPECT_NE(check(0, 2), C::kLearned);

    e.setSecondSkillLevel(1);
    EXPECT_TRUE(C::isNodeLearned(*nodes[1][0], 1, ext()));
    EXPECT_FALSE(C::isNodeLearned(*nodes[1][1], 1, ext()));

    // The attribute row by level: 1 is bit 0x01, 2 is 0x02, 3 is 0x10.
    const std::pair<std::uint8_t, std::array<bool, 3>> bits[] = {
        {0x01, {true, false, false}}, {0x02, {false, true, false}},
        {0x10, {false, false, true}}, {0x0C, {false, false, false}}};
    for (const auto& [b, learned] : bits) {
        e.setAttributeNodes(b);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(C::isNodeLearned(*nodes[2][i], 2, ext()), learned[i]) << int(b) << " " << i;
            EXPECT_EQ(check(2, i) == C::kLearned, learned[i]);
        }
    }
    // Common nodes read the level of their kind.
    e.setCommonSkillLevel(2, 1);
    EXPECT_TRUE(C::isNodeLearned(*nodes[5][0], 2, ext()));   // group 13 level 1
    EXPECT_FALSE(C::isNodeLearned(*nodes[5][1], 2, ext()));
    EXPECT_FALSE(C::isNodeLearned(*nodes[5][0], 1, ext()));
    // Any other position counts as learned.
    EXPECT_TRUE(C::isNodeLearned(*nodes[0][5], 3, ext()));
}

TEST_F(SkillChecksTest, ClassSkillLearnedOnlyForItsOwnClass) {
    // Class 103's second skill is group 0 in row 1: its second skill byte counts, not the main.
    build(103);
    host::ExtendedFields e = records.extended(0);
    e.setMainSkillLevel(6);
    EXPECT_NE(check(1, 0), C::kLearned);
    e.setMainSkillLevel(0);
    e.setSecondSkillLevel(1);
    EXPECT_EQ(check(1, 0), C::kLearned);
}

TEST_F(SkillChecksTest, PrerequisitesOfTheClassTab) {
    build(101);
    meetBasics();
    host::ExtendedFields e = records.extended(0);
    // Second skill level 2 needs its level 1 and the main skill at level 3.
    e.setSecondSkillLevel(1);
    e.setMainSkillLevel(2);
    EXPECT_EQ(check(1, 1), C::kPrerequisiteMissing);
    e.setMainSkillLevel(3);
    EXPECT_EQ(check(1, 1), C::kLearnable);
    e.setSecondSkillLevel(0);
    EXPECT_EQ(check(1, 1), C::kPrerequisiteMissing);
    // Main skill level 4 needs level 3.
    e.setMainSkillLevel(2);
    EXPECT_EQ(check(0, 3), C::kPrerequisiteMissing);
    e.setMainSkillLevel(3);
    EXPECT_EQ(check(0, 3), C::kLearnable);
    // The first attribute node needs the main skill at level 2.
    e.setMainSkillLevel(1);
    EXPECT_EQ(check(2, 0), C::kPrerequisiteMissing);
    e.setMainSkillLevel(2);
    EXPECT_EQ(check(2, 0), C::kLearnable);
}

TEST_F(SkillChecksTest, CommonSkillsNeedTheMainCommonSkill) {
    build(101);  // G = 11; rows 4..6 are groups 12, 13, 14
    meetBasics();
    host::ExtendedFields e = records.extended(0);
    ASSERT_EQ(nodes[4][0]->group, 12);
    EXPECT_EQ(check(4, 0), C::kPrerequisiteMissing);   // G at level 0
    e.setCommonSkillLevel(0, 1);
    EXPECT_EQ(check(4, 0), C::kLearnable);
    // H's level 2 needs H's level 1 and G above 0.
    EXPECT_EQ(check(4, 1), C::kPrerequisiteMissing);
    e.setCommonSkillLevel(1, 1);
    EXPECT_EQ(check(4, 1), C::kLearnable);
    e.setCommonSkillLevel(0, 0);
    EXPECT_EQ(check(4, 1), C::kPrerequisiteMissing);
    // G's own chain needs nothing but its previous level.
    EXPECT_EQ(check(3, 0), C::kLearnable);
    EXPECT_EQ(check(3, 1), C::kPrerequisiteMissing);
}

TEST_F(SkillChecksTest, LevelPointsAndMoneyInThatOrder) {
    build(101);
    meetBasics();
    host::ExtendedFields e = records.extended(0);
    host::CharacterFields c = records.character(0);
    e.setMainSkillLevel(2);
    // The first attribute node requires level 50 and 6 points.
    c.setLevel(49);
    EXPECT_EQ(check(2, 0), C::kLevelTooLow);
    e.setSkillPoints(5);
    EXPECT_EQ(check(2, 0), C::kLevelTooLow);
    c.setLevel(50);
    EXPECT_EQ(check(2, 0), C::kTooFewPoints);
    e.setSkillPoints(6);
    EXPECT_EQ(check(2, 0), C::kLearnable);
    // The level is compared as a signed word.
    c.setLevel(0xFFFF);
    EXPECT_EQ(check(2, 0), C::kLevelTooLow);
    // The first common node costs 10000.
    c.setLevel(10);
    e.setSkillPoints(1);
    c.setMoney(9999);
    EXPECT_EQ(check(3, 0), C::kTooLittleMoney);
    c.setMoney(10000);
    EXPECT_EQ(check(3, 0), C::kLearnable);
    // The money is unsigned: a high amount is a lot of money.
    c.setMoney(0x80000000u);
    EXPECT_EQ(check(3, 0), C::kLearnable);
}

TEST_F(SkillChecksTest, CompareSkillLevel) {
    build(101);
    host::ExtendedFields e = records.extended(0);
    e.setMainSkillLevel(3);
    e.setSecondSkillLevel(1);
    e.setCommonSkillLevel(2, 4);
    EXPECT_EQ(C::compareSkillLevel(0, 0, 3, ext()), 0);
    EXPECT_EQ(C::compareSkillLevel(0, 0, 4, ext()), 1);
    EXPECT_EQ(C::compareSkillLevel(0, 0, 2, ext()), 2);
    EXPECT_EQ(C::compareSkillLevel(0, 2, 1, ext()), 0);
    EXPECT_EQ(C::compareSkillLevel(0, 2, 2, ext()), 1);
    EXPECT_EQ(C::compareSkillLevel(1, 2, 4, ext()), 0);
    EXPECT_EQ(C::compareSkillLevel(1, 2, 5, ext()), 1);
    EXPECT_EQ(C::compareSkillLevel(1, 2, 3, ext()), 2);
    EXPECT_EQ(C::compareSkillLevel(0, 7, 9, ext()), 0);
    e.setAttributeNodes(0x02);
    EXPECT_EQ(C::compareSkillLevel(0, 1, 2, ext()), 0);
    EXPECT_EQ(C::compareSkillLevel(0, 1, 1, ext()), 1);
    EXPECT_EQ(C::compareSkillLevel(0, 3, 1, ext()), 1);
    e.setAttributeNodes(0x10);
    EXPECT_EQ(C::compareSkillLevel(0, 1, 2, ext()), 1);
    EXPECT_EQ(C::compareSkillLevel(0, 3, 1, ext()), 0);
}

TEST_F(SkillChecksTest, ReportTexts) {
    EXPECT_EQ(C::reportText(0), 0u);
    EXPECT_EQ(C::reportText(1), 0u);
    EXPECT_EQ(C::reportText(2), 357u);
    EXPECT_EQ(C::reportText(3), 855u);
    EXPECT_EQ(C::reportText(4), 856u);
    EXPECT_EQ(C::reportText(5), 418u);
    EXPECT_EQ(C::reportText(6), 0u);
}

}  // namespace
}  // namespace tolvaren::test
