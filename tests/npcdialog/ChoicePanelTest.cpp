// The NPC choice panel and the unlock stages, on the records the host writes: which choices a
// class and the choices already made leave, the rows drawn and clicked, the pending-choice test,
// and the stages reached and asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NpcDialogTestSupport.h"
#include "npc/NpcChoicePanel.h"
#include "npc/NpcUnlocks.h"

namespace tolvaren::test {
namespace {

// Tests the choice panel by writing records, drawing one frame and reading the panel back. The
// class code and the bytes for choices already made go into the player's records, listFrame()
// draws the list, and rows() then reports what that draw left in the panel. Clicks take the same
// path: a mouse message is sent, the next frame acts on it, and the recorder holds the resulting
// host call. Records and messages must therefore come before the frame that is to show their
// effect. The later fixture tests the unlock stages straight from level, bits and the blocking
// byte, with no drawing.
class ChoicePanelTest : public NpcDialogFixture {
protected:
    void SetUp() override {
        NpcDialogFixture::SetUp();
        openPage(kGuildFoundingService);
    }
    // One frame of the list drawn by the open dialogue window at its place.
    std::vector<DrawEntry> listFrame(std::int32_t quest, std::int32_t* clicked = nullptr) {
        // The window pass comes first, then the list is drawn at the dialogue's position. The
        // entries are copied before flush(), and the input frame ends only after the list has had
        // its chance to see the mouse.
        soft::advanceTicks(16);
        manager->updateWindows(mi.renderer());
        const std::int32_t r = npc->choicePanel().drawChoiceList(mi.renderer(), manager, quest, npc->x(), npc->y());
        if (clicked != nullptr) *clicked = r;
        std::vector<DrawEntry> out = queued();
        inputState().endFrame();
        flush();
        return out;
    }
    std::vector<int> rows() const {
        std::vector<int> out;
        for (int r = 0; r < npc->choicePanel().rowCount(); ++r) out.push_back(npc->choicePanel().rowChoice(r));
        return out;
    }
    // Bytes 195 to 197 hold the first, second and third choice made. Each number stored here drops
    // out of the rows.
    void made(std::uint8_t a, std::uint8_t b, std::uint8_t c) {
        extended().setU8(195, a);
        extended().setU8(196, b);
        extended().setU8(197, c);
    }
};

TEST_F(ChoicePanelTest, ClassesAndMadeChoicesLeaveTheRest) {
    // There are eight choices and each listed pair of classes loses two of them: 101 and 107 lose
    // 1 and 7, 102 and 106 lose 2 and 6, 103 and 104 lose 3 and 4, 105 and 108 lose 5 and 8. That
    // leaves exactly the six rows the panel holds.
    const struct {
        std::uint16_t classCode;
        std::vector<int> expected;
    } kCases[] = {
        {101, {2, 3, 4, 5, 6, 8}}, {107, {2, 3, 4, 5, 6, 8}}, {102, {1, 3, 4, 5, 7, 8}},
        {106, {1, 3, 4, 5, 7, 8}}, {103, {1, 2, 5, 6, 7, 8}}, {104, {1, 2, 5, 6, 7, 8}},
        {105, {1, 2, 3, 4, 6, 7}}, {108, {1, 2, 3, 4, 6, 7}},
        // Any other class: the panel's six rows hold the first six.
        {0, {1, 2, 3, 4, 5, 6}},
    };
    // The window stays open while the class changes, so this also shows that a new draw rebuilds
    // the rows.
    for (const auto& c : kCases) {
        player().setClassCode(c.classCode);
        listFrame(29);
        EXPECT_EQ(rows(), c.expected) << c.classCode;
    }
}

TEST_F(ChoicePanelTest, RowsAreNumberedAndAClickSendsItsChoice) {
    player().setClassCode(101);
    // Class 101 starts with 2, 3, 4, 5, 6, 8. Taking out 2, 3 and 4 leaves 5, 6, 8, so choice 6 is
    // at row index 1 and is labelled "2.".
    made(2, 3, 4);
    std::vector<DrawEntry> list = listFrame(29);
    ASSERT_EQ(rows(), (std::vector<int>{5, 6, 8}));
    char six[NpcChoicePanel::kTextBytes];
    NpcChoicePanel::choiceText(6, 29, six);
    EXPECT_STREQ(six, "Stone 4 (final)");
    EXPECT_TRUE(hasText(list, "2. Stone 4 (final)"));
    EXPECT_EQ(textsAt(list, 110, 30), std::vector<std::string>{text(658)});
    EXPECT_EQ(textsAt(list, 44, 80), std::vector<std::string>{"2. Stone 4 (final)"});

    const Button& second = npc->choicePanel().rowButton(1);
    // The click area follows the text at 6 pixels a character: 18 characters give a width of 108.
    EXPECT_EQ(second.width, 6 * static_cast<int>(std::string("2. Stone 4 (final)").size()));
    EXPECT_EQ(second.height, 14);
    message(kMouseMove, 0, second.x + 3, second.y + 7);
    list = listFrame(29);
    EXPECT_EQ(textsAt(list, 44, 80).size(), 2u) << "hovered: drawn again in blue";
    // Press and release each need their own frame. The recorder is cleared between them, so the
    // host call found below can only come from the release.
    message(kLeftDown, 1, second.x + 3, second.y + 7);
    listFrame(29);
    recorder.clear();
    message(kLeftUp, 0, second.x + 3, second.y + 7);
    std::int32_t clicked = 0;
    listFrame(29, &clicked);
    // The list reports 1 for a click, while the host receives choice 6 and not the row index.
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(callsOf("hostNpcChoice"), std::vector<std::string>{call("hostNpcChoice", {6})});
}

TEST_F(ChoicePanelTest, ChoiceTextsByQuest) {
    // The number in the text depends on the quest: 29 to 31 give 4 to 6, 36 and 37 give 7 and 8,
    // and the other quests tried here give 0.
    const struct {
        std::int32_t quest;
        const char* first;
    } kCases[] = {{29, "Flame 4 (final)"}, {30, "Flame 5 (final)"}, {31, "Flame 6 (final)"},
                  {36, "Flame 7 (final)"}, {37, "Flame 8 (final)"}, {39, "Flame 0 (final)"},
                  {12, "Flame 0 (final)"}};
    for (const auto& c : kCases) {
        char out[NpcChoicePanel::kTextBytes];
        NpcChoicePanel::choiceText(1, c.quest, out);
        EXPECT_STREQ(out, c.first) << c.quest;
    }
    // Choices end at 8, so 9 gives an empty text.
    char none[NpcChoicePanel::kTextBytes];
    NpcChoicePanel::choiceText(9, 29, none);
    EXPECT_STREQ(none, "");
}

TEST_F(ChoicePanelTest, PendingChoiceByQuestClass) {
    // Byte 153 gates the answer: while it is 0 nothing is pending, even with empty choice bytes.
    // Once it is set, quest 29 waits on byte 196 and quest 36 on byte 197, independently of each
    // other.
    extended().setU8(153, 0);
    extended().setNpcChoiceByte(3);
    EXPECT_EQ(NpcChoicePanel::hasPendingChoice(36), 0) << "byte 153 is 0";
    EXPECT_EQ(NpcChoicePanel::hasPendingChoice(29), 0);
    extended().setU8(153, 2);
    EXPECT_EQ(NpcChoicePanel::hasPendingChoice(29), 1) << "byte 196 is 0";
    EXPECT_EQ(NpcChoicePanel::hasPendingChoice(36), 1) << "byte 197 is 0";
    extended().setU8(196, 5);
    EXPECT_EQ(NpcChoicePanel::hasPendingChoice(29), 0);
    EXPECT_EQ(NpcChoicePanel::hasPendingChoice(36), 1);
    extended().setU8(197, 1);
    EXPECT_EQ(NpcChoicePanel::hasPendingChoice(40), 0);
    EXPECT_EQ(NpcChoicePanel::hasPendingChoice(38), 0) << "not a choice quest";
}

// --- Unlock stages ---

class UnlockStageTest : public NpcDialogFixture {
protected:
    // The 16 bits are stored as two bytes, low one first: 1 << 9 is 0x200, so index 0 gets 0 and
    // index 1 gets 2.
    void bits(std::uint16_t v) {
        extended().setNpcUnlockBits(0, static_cast<std::uint8_t>(v & 0xFF));
        extended().setNpcUnlockBits(1, static_cast<std::uint8_t>(v >> 8));
    }
    NpcUnlocks unlocks;
};

TEST_F(UnlockStageTest, StagesReachedByLevelBitsAndTheBlockingByte) {
    player().setLevel(50);
    bits(0);
    EXPECT_EQ(unlocks.isNpcUnlocked(1), 1);
    EXPECT_EQ(unlocks.isNpcUnlocked(2), 0);
    player().setLevel(49);
    EXPECT_EQ(unlocks.isNpcUnlocked(1), 0);
    player().setLevel(50);
    // Stage s needs bit s - 2, so stage 2 reads bit 0 and stage 9 reads bit 7. A single bit opens
    // its own stage and not the following one.
    for (int s = 2; s <= 9; ++s) {
        bits(static_cast<std::uint16_t>(1u << (s - 2)));
        EXPECT_EQ(unlocks.isNpcUnlocked(s), 1) << s;
        EXPECT_EQ(unlocks.isNpcUnlocked(s + 1 <= 9 ? s + 1 : 10), 0) << s;
    }
    bits(1u << 8);
    EXPECT_EQ(unlocks.isNpcUnlocked(10), 0) << "bit 8 alone";
    // Stage 10 breaks the pattern: it needs bit 9, not bit 8.
    bits(1u << 9);
    EXPECT_EQ(unlocks.isNpcUnlocked(10), 1);
    EXPECT_EQ(unlocks.isNpcUnlocked(0), 0);
    EXPECT_EQ(unlocks.isNpcUnlocked(11), 0);
    // The level is still 50 here, so the blocking byte alone closes stage 1.
    records.setSecondStorageAllowed(1);
    EXPECT_EQ(unlocks.isNpcUnlocked(1), 0);
}

TEST_F(UnlockStageTest, RequestsAskForTheNextBitOnlyWhenItIsMissing) {
    player().setLevel(49);
    records.setSecondStorageAllowed(1);
    bits(0);
    unlocks.requestNpcUnlock(1);
    EXPECT_EQ(callsOf("hostRequestNpcUnlock"), std::vector<std::string>{call("hostRequestNpcUnlock", {0, 0})})
        << "neither the level nor the blocking byte is tested";
    recorder.clear();
    // Stage s asks for index s - 1, so 2 to 9 ask for 1 to 8. Stage 10 asks for index 10, and 0
    // and 11, outside the range, ask for nothing.
    for (int s = 2; s <= 9; ++s) unlocks.requestNpcUnlock(s);
    unlocks.requestNpcUnlock(10);
    unlocks.requestNpcUnlock(0);
    unlocks.requestNpcUnlock(11);
    std::vector<std::string> expected;
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 10}) expected.push_back(call("hostRequestNpcUnlock", {i, 0}));
    EXPECT_EQ(callsOf("hostRequestNpcUnlock"), expected);
    recorder.clear();
    // With every bit already set there is nothing left to ask for, whatever the stage.
    bits(0xFFFF);
    for (int s = 1; s <= 10; ++s) unlocks.requestNpcUnlock(s);
    EXPECT_TRUE(callsOf("hostRequestNpcUnlock").empty());
}

}  // namespace
}  // namespace tolvaren::test
