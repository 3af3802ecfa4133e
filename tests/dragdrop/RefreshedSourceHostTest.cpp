// Through the reference host with the module loaded as a library: the host refreshes the
// player's items while the player holds a dragged item. A drop, and the questions a drop asks,
// act on what the dragged cell holds after the refresh: an emptied cell or another item there
// sends nothing; a refresh that left the cell as it was lets the move go on.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/HostSession.h"
#include "items/ItemTable.h"
#include "platform/VirtualKeys.h"
#include "support/SessionFixture.h"
#include "tools/kit/SkinSizes.h"

namespace tolvaren::host {
namespace {

namespace pf = platform;
using Point = std::pair<int, int>;

constexpr int kSword = 1;      // a weapon, one piece per cell
constexpr int kSpear = 25;     // another weapon
constexpr int kPotion = 170;   // stacks

// The inventory's and the trade window's shown places, and the amount dialog's OK.
constexpr int kBagX = 543;
constexpr int kBagY = 43;
constexpr int kTradeX = 8;
constexpr int kTradeY = 43;
constexpr Point kAmountOk{330 + 21 + 24, 320 + 76 + 9};
constexpr Point kQuickSlot0{338, 522};
constexpr Point kDiscard{kBagX + 212 + 9, kBagY + 353 + 18};

Point bagCell(int slot) {
    const int k = slot - 15;
    return {kBagX + 38 + 35 * (k % 5) + 16, kBagY + 193 + 35 * (k / 5) + 16};
}
Point ownOfferCell(int i) { return {kTradeX + 46 + 35 * (i % 4) + 16, kTradeY + 227 + 35 * (i / 4) + 16}; }

enum class Change { kOtherCell, kEmptied, kReplaced };

class RefreshedSourceHostTest : public test::SessionFixture {
protected:
    void SetUp() override {
        const ItemTable& table = ItemTable::instance();
        ASSERT_FALSE(table.record(kSword).stackable());
        ASSERT_FALSE(table.record(kSpear).stackable());
        ASSERT_NE(kSword, kSpear);
        ASSERT_TRUE(table.record(kPotion).stackable());
        ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
        player().setLevel(70);
        player().setMoney(1000);
    }

    // The host's item list changed, then its refresh.
    void hostRefresh(int slot, int id, std::int32_t amount) {
        player().setItemAt(slot, static_cast<std::uint16_t>(id), 0, amount);
        loadItems();
    }
    void apply(Change change, int slot) {
        switch (change) {
            case Change::kOtherCell: hostRefresh(40, kPotion, 3); break;
            case Change::kEmptied: hostRefresh(slot, 0, 0); break;
            case Change::kReplaced: hostRefresh(slot, kSpear, 1); break;
        }
    }
    // Pressed on from, moved halfway; the host's refresh; released on to in the next frame.
    void dragOverRefresh(Point from, Point to, Change change, int slot) {
        moveTo(from);
        session.mousePress(false, from.first, from.second);
        session.frames(1);
        moveTo({(from.first + to.first) / 2, (from.second + to.second) / 2});
        apply(change, slot);
        session.mouseMove(to.first, to.second);
        session.mouseRelease(false, to.first, to.second);
        session.frames(3);
    }
    void openInventory() {
        tap(pf::kVkTab);
        session.frames(25);
    }
    // The question box's first button, the box centred on its skin.
    Point questionYes() const {
        const kit::ImageSize size = kit::SkinSizes::sizeOf("w023");
        const int x = 400 - size.width / 2;
        const int y = 450 - size.height;
        return {x + size.width / 2 - 52 + 19, y + 59 + 9};
    }
    std::vector<std::string> itemCalls() {
        return callsOf({"hostMoveItem", "hostMoveItemAmount", "hostOfferTradeItem", "hostOfferTradeAmount",
                        "hostInventoryItemActionB"});
    }
};

struct DropCase {
    const char* name;
    Change change;
    std::vector<std::string> bagMove;
    std::vector<std::string> tradeOffer;
};

const DropCase kDropCases[] = {
    {"another cell refreshed", Change::kOtherCell, {"hostMoveItem 0 17 0 20"}, {"hostOfferTradeItem 15 100"}},
    {"the cell emptied", Change::kEmptied, {}, {}},
    {"another item in the cell", Change::kReplaced, {}, {}},
};

TEST_F(RefreshedSourceHostTest, ABagMoveActsOnWhatTheCellHoldsAfterTheRefresh) {
    player().setItemAt(17, kSword, 0, 1);
    loadItems();
    session.frames(1);
    openInventory();
    for (const DropCase& c : kDropCases) {
        SCOPED_TRACE(c.name);
        hostRefresh(17, kSword, 1);
        hostRefresh(40, 0, 0);
        session.frames(2);
        session.recorder().clear();
        dragOverRefresh(bagCell(17), bagCell(20), c.change, 17);
        EXPECT_EQ(itemCalls(), c.bagMove);
        // The drag is over either way: a press and release elsewhere moves nothing.
        session.recorder().clear();
        drag({300, 300}, bagCell(21));
        EXPECT_TRUE(itemCalls().empty());
    }
}

TEST_F(RefreshedSourceHostTest, ATradeOfferActsOnWhatTheCellHoldsAfterTheRefresh) {
    player().setItemAt(15, kSword, 0, 1);
    loadItems();
    session.frames(1);
    // The trade command opens the trade and the inventory beside it.
    ASSERT_TRUE(session.call("updateTrade", {test::number(2)}).ok);
    session.frames(25);
    for (const DropCase& c : kDropCases) {
        SCOPED_TRACE(c.name);
        hostRefresh(15, kSword, 1);
        hostRefresh(40, 0, 0);
        session.frames(2);
        session.recorder().clear();
        dragOverRefresh(bagCell(15), ownOfferCell(0), c.change, 15);
        EXPECT_EQ(itemCalls(), c.tradeOffer);
    }
}

TEST_F(RefreshedSourceHostTest, TheAmountQuestionOfADropClosesWhenItsItemIsGone) {
    player().setItemAt(0, kPotion, 0, 30);
    loadItems();
    session.frames(1);
    openInventory();
    session.recorder().clear();

    // A stack out of a quick slot asks how many; the host takes the stack while it asks.
    drag(kQuickSlot0, bagCell(20));
    session.frames(2);
    hostRefresh(0, 0, 0);
    session.frames(2);
    typeChars("5");
    click(kAmountOk);
    session.frames(2);
    EXPECT_TRUE(itemCalls().empty());

    // The stack back: the same drag asks again and moves what was typed.
    hostRefresh(0, kPotion, 30);
    session.frames(2);
    drag(kQuickSlot0, bagCell(20));
    session.frames(2);
    typeChars("5");
    click(kAmountOk);
    session.frames(2);
    EXPECT_EQ(itemCalls(), std::vector<std::string>{"hostMoveItemAmount 0 0 0 20 5"});
}

TEST_F(RefreshedSourceHostTest, TheDiscardQuestionThrowsNothingAwayOnceItsItemIsGone) {
    // The sword in cell 17 dragged onto the discard, its amount given: the question is up.
    auto askDiscard = [this](std::uint16_t word) {
        player().setItemAt(17, kSword, word, 1);
        loadItems();
        session.frames(2);
        session.recorder().clear();
        drag(bagCell(17), kDiscard);
        typeChars("1");
        click(kAmountOk);
        session.frames(3);
    };
    auto answerYes = [this] {
        session.frames(2);
        click(questionYes());
        session.frames(3);
    };
    player().setItemAt(17, kSword, 0, 1);
    loadItems();
    session.frames(1);
    openInventory();
    for (Change change : {Change::kEmptied, Change::kReplaced}) {
        askDiscard(0);
        // The host takes the sword, or puts a spear there.
        apply(change, 17);
        answerYes();
        EXPECT_TRUE(itemCalls().empty());
    }
    // Another piece of the sword, with other options, is not the piece asked about.
    askDiscard(0x9000);
    player().setItemAt(17, kSword, 0xA000, 1);
    loadItems();
    answerYes();
    EXPECT_TRUE(itemCalls().empty());
    // With the sword where it was, Yes throws it away.
    askDiscard(0);
    answerYes();
    EXPECT_EQ(itemCalls(), std::vector<std::string>{"hostInventoryItemActionB 0 17 1 1"});
}

}  // namespace
}  // namespace tolvaren::host
