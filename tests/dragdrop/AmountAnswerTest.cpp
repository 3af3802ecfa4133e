// The amount question of a drag answered through the amount-entry dialog: its limits, what OK
// carries out for each pending action, OK with 0 and Cancel.
#include <string>
#include <vector>

#include "dragdrop/DragTestSupport.h"

namespace tolvaren::test {
namespace {

// Each test puts a stack into a slot, drags it to a target so that the amount dialog asks, answers
// through answerAmount() and compares the recorded calls with the expected ones. The drop itself
// sends nothing: the pending action waits in the drag state until OK, and refusals by target or
// item are decided only then. The parameterised rows cover slot, trade and shop targets, while the
// later tests cover the limits, the combination grid and a dialog that has changed owner. In a
// row, a toId of 0 leaves the target slot empty.
struct AnswerCase {
    const char* name;
    Kind fromKind;
    int from;
    int fromId;
    Kind toKind;  // kind of a drop, or -1 for a command window
    int to;       // target slot, or the command
    int toId;
    const char* typed;
    std::vector<std::string> calls;  // host and shop calls after OK
};

class AmountAnswerTest : public DragFixture, public ::testing::WithParamInterface<AnswerCase> {
protected:
    // Drags the item onto the target or the command window's area.
    void dragTo(Kind fromKind, int from, Kind toKind, int to) {
        // A slot target is dropped on by its cell. A command has no cell, so the item is released
        // 20 below the top of that window's area instead.
        if (toKind >= 0) return dragCells(fromKind, from, toKind, to);
        const auto [fx, fy] = cellOf(fromKind, from);
        const std::int32_t y = to == ItemDrag::kCommandOfferTrade ? kTradeY
                             : to == ItemDrag::kCommandPutIntoGrid ? kGridAreaY
                                                                   : kShopAreaY;
        dragMouse(fx, fy, 50, y + 20);
    }
    // Shop calls are appended after the host calls, whatever order they came in. That is enough
    // here because no row expects more than one call.
    std::vector<std::string> allCalls() const {
        std::vector<std::string> out = moveCalls();
        out.insert(out.end(), shopLog().begin(), shopLog().end());
        return out;
    }
};

TEST_P(AmountAnswerTest, OkCarriesOutThePendingAction) {
    const AnswerCase& c = GetParam();
    ItemSlot* source = slotOf(c.fromKind, c.from);
    put(source, c.fromId, held(c.fromId, 50));
    if (c.toKind >= 0 && c.toId != 0) put(slotOf(c.toKind, c.to), c.toId, held(c.toId, 3));
    recorder.clear();
    dragTo(c.fromKind, c.from, c.toKind, c.to);
    ASSERT_TRUE(dialogAsking());
    // The question alone must not move anything; a call at this point would mean the drop was
    // carried out before the amount was known.
    EXPECT_TRUE(allCalls().empty());

    answerAmount(c.typed);
    EXPECT_EQ(allCalls(), c.calls);
    // This holds for the refused rows and for OK with 0 as well: the drag ends and the source slot
    // loses its dragged mark even when no call was made.
    EXPECT_EQ(manager.itemDrag().dragging, 0);
    EXPECT_EQ(source->dragged(), 0);
    idle();
    EXPECT_EQ(dialog->visible(), 0);
    // The answer is carried out once.
    idle();
    EXPECT_EQ(allCalls(), c.calls);
}

// The numbers after the name are source kind, source slot, target kind, target slot and amount. "0
// 2 0 30 5" moves five from the player's slot 2 to the player's slot 30.
const std::string kMoveAmount = "hostMoveItemAmount ";

// The rows that expect no calls still get the question, since the test asserts it before
// answering. A target holding the same item accepts the amount, as with potions onto potions,
// while a different item in the target refuses it.
INSTANTIATE_TEST_SUITE_P(
    Actions, AmountAnswerTest,
    ::testing::Values(
        AnswerCase{"QuickSlotToBag", kPlayerKind, 2, kPotion, kPlayerKind, 30, 0, "5",
                   {kMoveAmount + "0 2 0 30 5"}},
        AnswerCase{"OkWithZeroSendsNothing", kPlayerKind, 2, kPotion, kPlayerKind, 30, 0, "0", {}},
        AnswerCase{"BagToCompanionA", kPlayerKind, 20, kPotion, kCompanionAKind, 15, 0, "7",
                   {kMoveAmount + "0 20 1 15 7"}},
        AnswerCase{"CompanionAToTheSameItemInTheBag", kCompanionAKind, 15, kPotion, kPlayerKind,
                   30, kPotion, "12", {kMoveAmount + "1 15 0 30 12"}},
        AnswerCase{"CompanionAOntoAnotherItemIsRefused", kCompanionAKind, 15, kPotion,
                   kPlayerKind, 30, kTool, "12", {}},
        AnswerCase{"RefusedItemIntoAQuickSlotIsRefused", kCompanionAKind, 15, kQuickRefused,
                   kPlayerKind, 1, 0, "3", {}},
        AnswerCase{"BagToCompanionC", kPlayerKind, 20, kPotion, kCompanionCKind, 16, 0, "4",
                   {kMoveAmount + "0 20 6 16 4"}},
        AnswerCase{"CompanionCToTheBag", kCompanionCKind, 15, kPotion, kPlayerKind, 30, 0, "4",
                   {kMoveAmount + "6 15 0 30 4"}},
        AnswerCase{"CompanionCOntoAnotherItemIsRefused", kCompanionCKind, 15, kPotion,
                   kPlayerKind, 30, kTool, "4", {}},
        AnswerCase{"ShopBackToTheBag", kShopKind, 2, kPotion, kPlayerKind, 25, 0, "6",
                   {"takeItemFromShop 2 6 25"}},
        AnswerCase{"OfferInTheTrade", kPlayerKind, 20, kPotion, -1, ItemDrag::kCommandOfferTrade,
                   0, "9", {"hostOfferTradeAmount 20 100 9"}},
        AnswerCase{"PutIntoThePersonalShop", kPlayerKind, 20, kPotion, -1,
                   ItemDrag::kCommandPutIntoShop, 0, "9", {"addItemToShop 20 9"}}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// A valid amount is typed before Cancel, so the missing call comes from the cancel and not from an
// empty or zero entry.
TEST_F(DragFixture, CancelEndsTheQuestionWithoutACall) {
    put(player(2), kPotion, 50);
    recorder.clear();
    dragCells(kPlayerKind, 2, kPlayerKind, 30);
    ASSERT_TRUE(dialogAsking());
    answerAmount("5", false);
    EXPECT_EQ(dialog->result(), AmountEntryDialog::kResultCancel);
    idle();
    EXPECT_TRUE(moveCalls().empty());
    EXPECT_EQ(dialog->visible(), 0);
}

// The maximum is the stack less its reserved part, capped at 1000 for the grid and at 30000 for
// trade and shop. A stack of 700 with 200 reserved gives 500. With 10 and 40 the difference is
// -30, which must become 0 before it reaches the unsigned maximum, where it would turn into a huge
// number.
TEST_F(DragFixture, AmountLimitsFollowTheStackAndTheAction) {
    struct Case {
        std::int32_t stack;
        std::int32_t reserved;
        std::int32_t command;
        std::uint32_t maximum;
    } cases[] = {
        {5000, 0, ItemDrag::kCommandPutIntoGrid, 1000},
        {50000, 0, ItemDrag::kCommandOfferTrade, 30000},
        {50000, 0, ItemDrag::kCommandPutIntoShop, 30000},
        {700, 0, ItemDrag::kCommandPutIntoGrid, 700},
        {700, 200, ItemDrag::kCommandOfferTrade, 500},
        // A refresh that lowered the stack below what the grid holds leaves nothing.
        {10, 40, ItemDrag::kCommandOfferTrade, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stack) + " " + std::to_string(c.command));
        put(player(20), kPotion, c.stack);
        // Set in every case, zero included, so no reserve is carried over from the case before.
        player(20)->setReserved(c.reserved);
        const auto [fx, fy] = cellOf(kPlayerKind, 20);
        const std::int32_t y = c.command == ItemDrag::kCommandOfferTrade ? kTradeY
                             : c.command == ItemDrag::kCommandPutIntoGrid ? kGridAreaY
                                                                          : kShopAreaY;
        dragMouse(fx, fy, 50, y + 20);
        ASSERT_TRUE(dialogAsking());
        idle();
        EXPECT_EQ(dialog->minimum(), 0u);
        EXPECT_EQ(dialog->maximum(), c.maximum);
        // Cancelling leaves the stack as it was and closes the question, so the next case can ask
        // its own.
        answerAmount("999999", false);
        idle();
    }
}

// Companion B has no row here: the drag starts or ends as the character window's companion
// page would start or end it.
TEST_F(DragFixture, AnAmountMovesOnlyToOrFromThePlayer) {
    struct Case {
        ItemSlot* from;
        Kind fromKind;
        ItemSlot* to;
        Kind toKind;
        std::vector<std::string> calls;
    } cases[] = {
        {companionA(15), kCompanionAKind, companionB(16), kCompanionBKind, {}},
        {companionB(15), kCompanionBKind, player(30), kPlayerKind, {"hostMoveItemAmount 2 15 0 30 3"}},
        // Asked (a quick slot to a bag cell), then refused: neither side is the player.
        {companionA(2), kCompanionAKind, companionA(17), kCompanionAKind, {}},
    };
    for (const Case& c : cases) {
        put(c.from, kPotion, 50);
        step(600, 500, 1);
        ItemDrag::beginItemDrag(manager, c.from, c.fromKind);
        // The release frame is taken in two parts so that the drop falls between the mouse input
        // and the window update, which then has to bring up the question.
        frame(600, 500, 0);
        ItemDrag::dropItem(manager, c.to, c.toKind);
        manager.updateWindows(&renderer);
        ASSERT_TRUE(dialogAsking());
        recorder.clear();
        answerAmount("3");
        EXPECT_EQ(moveCalls(), c.calls);
        EXPECT_EQ(manager.itemDrag().dragging, 0);
        idle();
    }
}

// Too large an entry is not refused: OK with 999 on a stack of 40 moves 40.
TEST_F(DragFixture, TypedAmountAboveTheStackIsCutToIt) {
    put(player(2), kPotion, 40);
    dragCells(kPlayerKind, 2, kPlayerKind, 30);
    recorder.clear();
    answerAmount("999");
    EXPECT_EQ(moveCalls(), std::vector<std::string>{"hostMoveItemAmount 0 2 0 30 40"});
}

TEST_F(DragFixture, AmountIntoTheGridAndBackOut) {
    put(player(20), kPotion, 50);
    dragMouse(cellOf(kPlayerKind, 20).first, cellOf(kPlayerKind, 20).second, 50, kGridAreaY + 20);
    answerAmount("8");
    ASSERT_EQ(grid.entryCount(), 1);
    EXPECT_EQ(gridSlot(0)->amount(), 8);
    EXPECT_EQ(player(20)->reserved(), 8);
    EXPECT_TRUE(player(20)->isLocked());

    // Part of it back, then the rest.
    dragCells(kGridKind, 0, kPlayerKind, 25);
    ASSERT_TRUE(dialogAsking());
    idle();
    // For a drag out of the grid the limit is the 8 held by the entry, not the 50 in the bag
    // stack.
    EXPECT_EQ(dialog->maximum(), 8u);
    answerAmount("3");
    EXPECT_EQ(gridSlot(0)->amount(), 5);
    // The item was dropped on slot 25, yet slot 20's reserve shrinks from 8 to 5: an amount
    // leaving the grid goes back to the stack it was taken from.
    EXPECT_EQ(player(20)->reserved(), 5);
    dragCells(kGridKind, 0, kPlayerKind, 25);
    answerAmount("5");
    EXPECT_EQ(grid.entryCount(), 0);
    EXPECT_EQ(player(20)->reserved(), 0);
    EXPECT_EQ(player(20)->flags(), 0);
    // The recorder is not cleared in this test, so this covers the whole way in and out: the grid
    // only reserves, and the host is told of no move.
    EXPECT_TRUE(moveCalls().empty());
}

TEST_F(DragFixture, QuestionOfAnotherWindowIsLeftAlone) {
    put(player(2), kPotion, 50);
    dragCells(kPlayerKind, 2, kPlayerKind, 30);
    ASSERT_TRUE(dialogAsking());
    // The storage window takes the dialog over before the answer.
    dialog->setOwner(0xfffc0000u, QuestionOwner::none());
    recorder.clear();
    // OK with 5 would normally move five potions. The drag must act only while the dialog is still
    // its own, or it would take an answer meant for someone else.
    answerAmount("5");
    idle();
    EXPECT_TRUE(moveCalls().empty());
}

}  // namespace
}  // namespace tolvaren::test
