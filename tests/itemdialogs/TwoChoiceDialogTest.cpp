// The two-choice dialog of mask 2815, opened by the inventory: the pictures, the one-frame
// answer the inventory acts on, Cancel, the front rule and the openers' marks.
#include "itemdialogs/ItemDialogTestSupport.h"

namespace tolvaren::test {
namespace {

// Follows a mask from a right click in the inventory to the host's item action. The dialog only
// records a choice, 1 or 2, and OK turns it into a result marked as answered for one frame; the
// inventory sees that mark, sends the action for the slot it kept pending and locks the slot. The
// tests therefore check both sides: the dialog's choice, result and answered mark, and the
// inventory's recorded actions and slot lock. An opener tag tells the inventory whether the answer
// is meant for it.
constexpr int kTwoFormMask = 2815;

class TwoChoiceDialogTest : public ItemDialogTest {
protected:
    void SetUp() override {
        ItemDialogTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(isMaskItem(kTwoFormMask));
        put(15, kTwoFormMask, 1);
    }
    void openFromInventory() {
        rightClick(cell(0));
        frames(1);
        ASSERT_EQ(twoChoice->visible(), 1);
        recorder.clear();
    }
    std::vector<std::string> itemActions() const { return callsOf({"hostItemAction"}); }
};

TEST_F(TwoChoiceDialogTest, TheMaskOpensItAndTheChosenFormGoesToTheHost) {
    openFromInventory();
    EXPECT_EQ(twoChoice->openerTag(), TwoChoiceDialog::kInventoryTag);
    EXPECT_EQ(twoChoice->frontRequest(), 1);
    // The inventory remembers the slot while the dialog is up; nothing is sent and nothing is
    // locked until an answer comes.
    EXPECT_EQ(window->pendingMaskSlot(), 15);
    EXPECT_EQ(box->openState(), WindowBase::kClosed);
    EXPECT_TRUE(itemActions().empty());

    const int x = twoChoice->x();
    const int y = twoChoice->y();
    EXPECT_TRUE(spritesOf(passAt(5, 5), 44).empty());
    const Button& first = twoChoice->firstButton();
    const Button& second = twoChoice->secondButton();
    EXPECT_EQ(first.x, x + 16);
    EXPECT_EQ(first.y, y + 55);
    // The first button spans 55 to 134 and the second starts at 136, so the two do not overlap.
    EXPECT_EQ(second.y, y + 136);
    EXPECT_EQ(second.width, 160);
    EXPECT_EQ(second.height, 80);

    // The picture sheet has a row for each form and a column for each look: held starts at 0,
    // chosen at 68. Neither form is drawn while idle.
    EXPECT_TRUE(hasSprite(holdOn(second), 44, x + 26, y + 140, {0, 72, 67, 143}));
    click(second);
    EXPECT_EQ(twoChoice->choice(), 2);
    EXPECT_EQ(clickSounds(), 1u);
    const std::vector<DrawEntry> chosen = passAt(5, 5);
    EXPECT_TRUE(hasSprite(chosen, 44, x + 26, y + 140, {68, 72, 135, 143}));
    EXPECT_EQ(spritesOf(chosen, 44).size(), 1u);

    recorder.clear();
    click(twoChoice->okButton());
    EXPECT_EQ(twoChoice->result(), 2);
    EXPECT_EQ(twoChoice->answered(), 1);
    // The action carries bag slot 15 and choice 2.
    EXPECT_EQ(itemActions(), (std::vector<std::string>{call("hostItemAction", {0, 15, 2, 0})}));
    EXPECT_TRUE(slot(15)->isLocked());
    EXPECT_EQ(window->lastMaskSlot(), 15);
    // The answer lasts its frame only, and is acted on once.
    frames(3);
    EXPECT_EQ(twoChoice->answered(), 0);
    EXPECT_EQ(twoChoice->visible(), 0);
    // Three more frames have passed and the count is still one, so the answered mark was not acted
    // on again.
    EXPECT_EQ(itemActions().size(), 1u);
}

TEST_F(TwoChoiceDialogTest, OkWithoutAChoiceCancelAndThePressedLooks) {
    openFromInventory();
    const int x = twoChoice->x();
    const int y = twoChoice->y();
    click(twoChoice->okButton());
    // The click sounds even though OK is refused.
    EXPECT_EQ(clickSounds(), 1u);
    EXPECT_EQ(lastCentreNotice(), messageText(995));
    EXPECT_EQ(lastCentreColour(), 0x0000FFu);
    EXPECT_EQ(twoChoice->openState(), WindowBase::kOpen);

    EXPECT_TRUE(hasSprite(holdOn(twoChoice->firstButton()), 44, x + 26, y + 59, {0, 0, 67, 71}));
    EXPECT_TRUE(hasSprite(holdOn(twoChoice->okButton()), 101, x + 34, y + 224, {49, 1, 98, 17}));
    EXPECT_TRUE(
        hasSprite(holdOn(twoChoice->cancelButton()), 101, x + 108, y + 224, {49, 19, 98, 35}));

    click(twoChoice->firstButton());
    ASSERT_EQ(twoChoice->choice(), 1);
    EXPECT_TRUE(hasSprite(passAt(5, 5), 44, x + 26, y + 59, {68, 0, 135, 71}));
    recorder.clear();
    click(twoChoice->cancelButton());
    EXPECT_EQ(clickSounds(), 1u);
    frames(2);
    EXPECT_EQ(twoChoice->visible(), 0);
    // Cancel drops the choice without marking an answer, so the inventory has nothing to act on
    // and the slot stays unlocked.
    EXPECT_EQ(twoChoice->answered(), 0);
    EXPECT_TRUE(itemActions().empty());
    EXPECT_FALSE(slot(15)->isLocked());
}

TEST_F(TwoChoiceDialogTest, AnotherWindowInFrontClosesItWithoutAnAnswer) {
    openFromInventory();
    click(twoChoice->firstButton());
    ASSERT_EQ(twoChoice->choice(), 1);
    // Copied so that the click below goes to OK's old place after the dialog has closed.
    const Button okThen = twoChoice->okButton();
    clickGround();
    frames(1);
    EXPECT_EQ(twoChoice->visible(), 0);
    EXPECT_EQ(twoChoice->choice(), 0);
    EXPECT_EQ(twoChoice->result(), 0);
    recorder.clear();
    click(okThen);
    EXPECT_TRUE(itemActions().empty());
    EXPECT_FALSE(slot(15)->isLocked());
}

TEST_F(TwoChoiceDialogTest, OpeningResetsItAndTheInventoryActsOnlyOnItsOwnUnblockedDialog) {
    struct Row {
        const char* what;
        std::int32_t tag;
        std::uint8_t flags;  // the player's flag byte when OK is pressed
        bool acted;
    };
    const Row rows[] = {
        {"the inventory's own dialog", TwoChoiceDialog::kInventoryTag, 0, true},
        {"the companion window's dialog", TwoChoiceDialog::kCompanionEquipTag, 0, false},
        {"masks blocked meanwhile", TwoChoiceDialog::kInventoryTag, 0x40, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // An acted row leaves slot 15 locked and the last row leaves a player flag set, so both
        // are cleared before the mask is used again.
        slot(15)->changeSlotFlags(ItemSlot::kClearFlags, ItemSlot::kLocked);
        player().setFlags(0);
        openFromInventory();
        // The tag is changed after the inventory has opened the dialog, so its pending slot is
        // still set and only the tag can hold it back.
        twoChoice->setOpenerTag(r.tag);
        // Set after the opening, so the block is met when the answer is acted on and not when the
        // mask is clicked.
        player().setFlags(r.flags);
        click(twoChoice->secondButton());
        click(twoChoice->okButton());
        // The dialog answers in every row; whether anything follows is the inventory's decision.
        EXPECT_EQ(twoChoice->answered(), 1);
        EXPECT_EQ(itemActions().size(), r.acted ? 1u : 0u);
        EXPECT_EQ(slot(15)->isLocked(), r.acted);
        frames(2);
        ASSERT_EQ(twoChoice->visible(), 0);
        // Opening again starts from nothing.
        twoChoice->setShown(WindowBase::kOpen, 0);
        EXPECT_EQ(twoChoice->choice(), 0);
        EXPECT_EQ(twoChoice->result(), 0);
        EXPECT_EQ(twoChoice->openerTag(), 0);
        EXPECT_EQ(twoChoice->answered(), 0);
        twoChoice->setShown(WindowBase::kClosed, 1);
        frames(1);
    }
}

}  // namespace
}  // namespace tolvaren::test
