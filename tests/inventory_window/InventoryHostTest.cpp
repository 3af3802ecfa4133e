// Through the reference host with the module loaded as a library: the player's items written
// into the host's character record and loaded by loadPlayerItems, the inventory opened with its
// hotkey, drags made of mouse messages at the slots' places, the amount typed into the dialog
// and the recorded host calls checked.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/HostSession.h"
#include "support/SessionFixture.h"
#include "items/InventoryWindow.h"
#include "items/ItemTable.h"
#include "platform/UserWindows.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftTyping.h"
#include "tools/kit/SkinSizes.h"

namespace tolvaren::host {
namespace {

namespace pf = platform;

constexpr int kPotion = 170;
constexpr int kSword = 1;  // a weapon (equipCode 102) without requirements
constexpr int kArrows = 1611;

// The inventory's shown place, and the amount dialog's.
constexpr int kWindowX = 543;
constexpr int kWindowY = 43;
constexpr int kDialogX = 330;
constexpr int kDialogY = 320;

using Point = std::pair<int, int>;

Point cell(int k) {
    return {kWindowX + 38 + 35 * (k % 5) + 16, kWindowY + 193 + 35 * (k / 5) + 16};
}
constexpr Point kHead{kWindowX + 119 + 14, kWindowY + 26 + 15};
constexpr Point kWeapon{kWindowX + 79 + 14, kWindowY + 67 + 15};
constexpr Point kDiscard{kWindowX + 212 + 9, kWindowY + 353 + 18};
constexpr Point kOpenGround{300, 300};
constexpr Point kAmountOk{kDialogX + 21 + 24, kDialogY + 76 + 9};

class InventoryHostTest : public test::SessionFixture {
protected:
    void SetUp() override {
        const ItemRecord sword = ItemTable::instance().record(kSword);
        ASSERT_EQ(sword.equipCode(), 102);
        ASSERT_LT(InventoryWindow::equipRequirementIndex(kSword), 0);
        ASSERT_TRUE(ItemTable::instance().record(kPotion).stackable());
        ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
        player().setLevel(70);
        player().setItemAt(15, kPotion, 0, 30);
        player().setItemAt(16, kSword, 0, 1);
        player().setItemAt(17, kArrows, 0, 200);
        loadItems();
        session.frames(1);
        tap(pf::kVkTab);
        session.frames(25);
        session.recorder().clear();
    }

    // The amount goes to the field with the keyboard, as the host's keyboard delivers it.
    void answerAmount(const char* digits) {
        typeChars(digits);
        click(kAmountOk);
    }
    // The question box is centred on its skin.
    Point questionButton(bool yes) const {
        const kit::ImageSize size = kit::SkinSizes::sizeOf("w023");
        const int x = 400 - size.width / 2;
        const int y = 450 - size.height;
        const int cx = x + size.width / 2;
        return {(yes ? cx - 52 : cx + 13) + 19, y + 59 + 9};
    }

    std::vector<std::string> itemCalls() {
        return callsOf({"hostMoveItem", "hostMoveItemAmount", "hostInventoryItemActionB",
                        "hostItemAction"});
    }
};

TEST_F(InventoryHostTest, MovesInsideTheBagAndOntoWornSlotsAndTheRefusals) {
    drag(cell(0), cell(7));   // a stack inside the bag: at once, no amount asked
    drag(cell(1), kHead);     // a sword is no helmet
    drag(cell(2), kWeapon);   // arrows are worn nowhere
    drag(cell(1), kWeapon);
    EXPECT_EQ(itemCalls(),
              (std::vector<std::string>{"hostMoveItem 0 15 0 22", "hostMoveItem 0 16 0 5"}));

    // With every bag cell taken nothing is dropped in the bag, not even a swap.
    session.recorder().clear();
    for (int s = 15; s <= 64; ++s) player().setItemAt(s, kPotion, 0, 1);
    player().setItemAt(5, kSword, 0, 1);
    loadItems();
    drag(cell(0), cell(1));
    drag(kWeapon, cell(3));
    EXPECT_TRUE(itemCalls().empty());
}

TEST_F(InventoryHostTest, DiscardAsksTheAmountThenTheQuestion) {
    // OK with 0: nothing, and the dialog is gone.
    drag(cell(0), kDiscard);
    answerAmount("0");
    session.frames(2);
    click(questionButton(true));
    EXPECT_TRUE(itemCalls().empty());

    // An amount, then No: nothing.
    drag(cell(0), kDiscard);
    answerAmount("7");
    session.frames(2);
    click(questionButton(false));
    session.frames(2);
    EXPECT_TRUE(itemCalls().empty());

    // An amount, then Yes: the host is asked to throw that much of slot 15 away, once.
    drag(cell(0), kDiscard);
    answerAmount("7");
    session.frames(2);
    click(questionButton(true));
    session.frames(3);
    EXPECT_EQ(itemCalls(), std::vector<std::string>{"hostInventoryItemActionB 0 15 170 7"});
}

TEST_F(InventoryHostTest, DigitsGoToTheAmountDialogOverTheOpenKeypad) {
    // The bag key opens the second password keypad and leaves it open under what comes next.
    constexpr int kBagKey = 2808;
    player().setItemAt(20, kBagKey, 0, 1);
    extended().setFlags(1u << 20);
    loadItems();
    session.frames(2);
    const platform::WindowHandle chatField = platform::getFocus();
    rightClick(cell(5));
    session.frames(25);
    const platform::WindowHandle keypadField = platform::getFocus();
    ASSERT_NE(keypadField, chatField);

    drag(cell(0), kDiscard);
    session.frames(2);
    EXPECT_NE(platform::getFocus(), keypadField);
    answerAmount("7");
    session.frames(2);
    click(questionButton(true));
    session.frames(3);
    EXPECT_EQ(itemCalls(), std::vector<std::string>{"hostInventoryItemActionB 0 15 170 7"});
}

TEST_F(InventoryHostTest, ReleaseOutsideEveryWindowChangesNothing) {
    drag(cell(0), kOpenGround);
    drag(cell(1), kOpenGround);
    session.frames(5);
    EXPECT_TRUE(itemCalls().empty());
    // The drag is over: the next one and a right click act as usual.
    drag(cell(0), cell(4));
    rightClick(cell(0));
    EXPECT_EQ(itemCalls(), (std::vector<std::string>{
                               "hostMoveItem 0 15 0 19",
                               "hostItemAction 0 15 " + std::to_string(cell(0).first - 1) + " " +
                                   std::to_string(cell(0).second - 1),
                           }));
}

}  // namespace
}  // namespace tolvaren::host
