// A host refresh while an item is dragged, for every window a drag starts in and every place it
// ends: the drop acts on what the source cell holds in that frame's records, and only while the
// window it came from is still open. A refresh that
// leaves the item where it was (another cell changed, the same item worn down or a stack used)
// lets the drop go on; one that empties the cell or puts another item there ends the drag with
// no call. The items are laid in as a host fills its records: one piece per cell for an item
// that does not stack.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "crafting/CombinationWindow.h"
#include "hud/BarButtons.h"
#include "hud/CharacterWindow.h"
#include "hud/CompanionEquipWindow.h"
#include "hud/CompanionStatusWindow.h"
#include "hud/MainMenuBar.h"
#include "items/CombinationGrid.h"
#include "items/InventoryModel.h"
#include "items/InventoryWindow.h"
#include "items/ItemDrag.h"
#include "items/ItemRules.h"
#include "items/ItemTable.h"
#include "items/PersonalShopWindow.h"
#include "items/TradeWindow.h"
#include "support/ModuleFixture.h"

namespace tolvaren::test {
namespace {

using Companion = host::HostRecords::Companion;

// What the host does to the dragged item's cell between the press and the release.
enum class Change {
    kOtherCell,  // refreshes after another cell changed: the dragged one is as it was
    kUsed,       // the same item, worn down (a piece) or one used (a stack)
    kEmptied,
    kReplaced,   // another item of the same kind in its place
    kSourceClosing,  // the window the item came from starts to close (the stall by the host)
    kSourceClosed,   // the same, and the button held until its slide has ended
};
const char* nameOf(Change c) {
    switch (c) {
        case Change::kOtherCell: return "OtherCell";
        case Change::kUsed: return "Used";
        case Change::kEmptied: return "Emptied";
        case Change::kReplaced: return "Replaced";
        case Change::kSourceClosing: return "SourceClosing";
        case Change::kSourceClosed: return "SourceClosed";
    }
    return "?";
}
bool dropGoesOn(Change c) { return c == Change::kOtherCell || c == Change::kUsed; }

// The host record a source cell is filled from.
enum class Record { kPlayer, kCompanionA, kCompanionB, kCompanionC, kStall };

// A place on the screen: a cell of one of the windows.
enum class Where {
    kBag,         // inventory bag cell of player slot n (first row shown)
    kWorn,        // inventory worn slot of player slot n
    kQuick,       // menu bar quick slot n
    kDiscard,     // the inventory's discard button
    kTradeOwn,    // the trade's own offer cell n
    kStallCell,   // the personal shop's cell n
    kGridCell,    // the combination grid's cell n
    kEquipBag,    // companion A's bag cell of slot n
    kEquipWorn,   // companion A's worn slot of slot n
    kCharCell,    // companion B's cell of slot n, on the character window
    kStatusCell,  // companion C's cell of slot n, on the status window
};
struct Place {
    Where where;
    int n;
};

// Items of the built-in table, chosen by what the rows need of them.
int firstItem(const std::function<bool(int, const ItemRecord&)>& pred, int after = 0) {
    for (int id = after + 1; id <= ItemTable::kLastItemId; ++id) {
        if (pred(id, ItemTable::instance().record(id))) return id;
    }
    return 0;
}
// A weapon the player may wear at any level.
int playerWeapon(int after = 0) {
    return firstItem([](int id, const ItemRecord& r) {
        return r.equipCode() == 102 && !r.stackable() && InventoryWindow::equipRequirementIndex(id) < 0;
    }, after);
}
// A usable stack that goes into a quick slot.
int usableStack(int after = 0) {
    return firstItem([](int id, const ItemRecord& r) {
        return r.stackable() && !r.notUsable() && skipsAmountEntry(id) == 0 && id != 1611 &&
               id != 1612 && id != 745 && id != 662;
    }, after);
}
// A companion weapon a level-55 companion wears.
int companionWeapon(int after = 0) {
    return firstItem([](int id, const ItemRecord& r) {
        return r.equipCode() == 202 && !r.stackable() && itemCategory(id) == 2;
    }, after);
}
// A piece that is no gear of the player's.
int plainPiece(int after = 0) {
    return firstItem([](int id, const ItemRecord& r) {
        return !r.stackable() && !r.notUsable() && isPlayerGearCode(r.equipCode()) == 0 &&
               skipsAmountEntry(id) == 0 && id != 357 && id != 3124 && id != 3116;
    }, after);
}

struct Row {
    const char* name;
    Record record;
    int slot;  // the source cell's slot number in its record
    std::function<int(int after)> item;
    Place from;
    Place to;
    const char* amount;  // typed into the amount question, when one is asked
    // The call the drop makes while the cell holds what was picked up; {ITEM} stands for the id.
    std::string expected;
};

const Row kRows[] = {
    {"BagToBag", Record::kPlayer, 17, playerWeapon, {Where::kBag, 17}, {Where::kBag, 20}, nullptr,
     "hostMoveItem 0 17 0 20"},
    {"WornToBag", Record::kPlayer, 5, playerWeapon, {Where::kWorn, 5}, {Where::kBag, 20}, nullptr,
     "hostMoveItem 0 5 0 20"},
    {"BagToWorn", Record::kPlayer, 17, playerWeapon, {Where::kBag, 17}, {Where::kWorn, 5}, nullptr,
     "hostMoveItem 0 17 0 5"},
    {"QuickSlotToBag", Record::kPlayer, 0, usableStack, {Where::kQuick, 0}, {Where::kBag, 20}, "4",
     "hostMoveItemAmount 0 0 0 20 4"},
    {"BagToQuickSlot", Record::kPlayer, 17, usableStack, {Where::kBag, 17}, {Where::kQuick, 1}, nullptr,
     "hostMoveItem 0 17 0 1"},
    {"BagToTrade", Record::kPlayer, 17, playerWeapon, {Where::kBag, 17}, {Where::kTradeOwn, 0}, nullptr,
     "hostOfferTradeItem 17 100"},
    {"BagToStall", Record::kPlayer, 17, playerWeapon, {Where::kBag, 17}, {Where::kStallCell, 0}, nullptr,
     "hostAddShopItem 17 1"},
    {"BagToGrid", Record::kPlayer, 17, plainPiece, {Where::kBag, 17}, {Where::kGridCell, 0}, nullptr,
     "grid entry 17 1"},
    {"BagToDiscard", Record::kPlayer, 17, playerWeapon, {Where::kBag, 17}, {Where::kDiscard, 0}, "1",
     "hostInventoryItemActionB 0 17 {ITEM} 1"},
    {"StallToBag", Record::kStall, 0, playerWeapon, {Where::kStallCell, 0}, {Where::kBag, 20}, nullptr,
     "hostTakeShopItem 0 20 1"},
    {"CompanionA", Record::kCompanionA, 15, companionWeapon, {Where::kEquipBag, 15},
     {Where::kEquipWorn, 5}, nullptr, "hostMoveItem 1 15 1 5"},
    {"CompanionB", Record::kCompanionB, 15, plainPiece, {Where::kCharCell, 15}, {Where::kCharCell, 16},
     nullptr, "hostMoveItem 2 15 2 16"},
    {"CompanionC", Record::kCompanionC, 15, plainPiece, {Where::kStatusCell, 15},
     {Where::kStatusCell, 17}, nullptr, "hostMoveItem 6 15 6 17"},
};

struct Case {
    const Row* row;
    Change change;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.row->name << " " << nameOf(c.change); }

class RefreshedSourceFixture : public ModuleFixture {
protected:
    int framesAfterClick() const override { return 2; }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ModuleFixture::SetUp());
        bindCompanionRecords();
        mi.bindSpecialEffectRecord(records.specialEffect().data());
        inFront();
        player().setLevel(70);
        player().setClassCode(101);
        for (Companion c : {Companion::kCompanionA, Companion::kCompanionB, Companion::kCompanionC}) {
            companion(c).setActive(1);
            companion(c).setLevel(55);
            companion(c).setHp(50);
            companion(c).setMaxHp(100);
        }
        refresh();
        frames(2);
    }

    const WindowRegistry& w() const { return mi.windows(); }
    host::CharacterFields companion(Companion c) { return records.companion(c, 0); }

    // The cell written as the host writes it, then the host's refresh of that record (the stall's
    // cells are read from the host's block in place: nothing to call).
    void write(Record record, int slot, int id, std::int32_t amount, std::uint16_t word = 0) {
        const auto id16 = static_cast<std::uint16_t>(id);
        switch (record) {
            case Record::kPlayer:
                player().setItemAt(slot, id16, word, amount);
                mi.loadPlayerItems(0);
                return;
            case Record::kCompanionA:
                companion(Companion::kCompanionA).setItemAt(slot, id16, word, amount);
                mi.loadCompanionAItems(0);
                return;
            case Record::kCompanionB:
                companion(Companion::kCompanionB).setItemAt(slot, id16, word, amount);
                mi.loadCompanionBItems(0);
                return;
            case Record::kCompanionC:
                companion(Companion::kCompanionC).setItemAt(slot, id16, word, amount);
                mi.loadCompanionCItems();
                return;
            case Record::kStall:
                records.setPersonalShopItem(slot, id16, word, amount);
                return;
        }
    }
    ItemSlot* sourceSlot(Record record, int slot) {
        InventoryModel* model = mi.inventory();
        switch (record) {
            case Record::kPlayer: return model->containerSlot(InventoryModel::kPlayerKind, slot);
            case Record::kCompanionA: return model->containerSlot(InventoryModel::kCompanionAKind, slot);
            case Record::kCompanionB: return model->containerSlot(InventoryModel::kCompanionBKind, slot);
            case Record::kCompanionC:
                return model->containerSlot(InventoryModel::kCompanionCKind,
                                            slot - InventoryModel::kFirstCompanionCSlot);
            case Record::kStall: return model->containerSlot(InventoryModel::kPersonalShopKind, slot);
        }
        return nullptr;
    }

    // The window a place lies in, opened the way its host or player opens it.
    WindowBase* windowOf(Where where) {
        switch (where) {
            case Where::kBag:
            case Where::kWorn:
            case Where::kDiscard: return w().inventoryWindow;
            case Where::kQuick: return w().mainMenuBar;
            case Where::kTradeOwn: return w().tradeWindow;
            case Where::kStallCell: return w().personalShopWindow;
            case Where::kGridCell: return w().combinationWindow;
            case Where::kEquipBag:
            case Where::kEquipWorn: return w().companionEquipWindow;
            case Where::kCharCell: return w().characterWindow;
            case Where::kStatusCell: return w().companionStatusWindow;
        }
        return nullptr;
    }
    void open(Where where) {
        switch (where) {
            case Where::kQuick: return;
            case Where::kTradeOwn:
                mi.updateTrade(TradeWindow::kTradeStart);
                break;
            case Where::kStallCell:
                records.setPersonalShopKind(0);
                records.setPersonalShopMode(static_cast<std::uint8_t>(PersonalShopWindow::kModeSetUp));
                mi.openShop(0, 0);
                break;
            case Where::kCharCell:
                w().characterWindow->setPageId(CharacterWindow::kCompanionBPage);
                w().characterWindow->setShown(WindowBase::kOpen, 0);
                break;
            default:
                windowOf(where)->setShown(WindowBase::kOpen, 0);
                break;
        }
        settle();
        ASSERT_EQ(windowOf(where)->visible(), 1);
    }

    Point point(Place p) {
        const InventoryWindow* inventory = w().inventoryWindow;
        switch (p.where) {
            case Where::kBag: {
                const int k = p.n - InventoryModel::kFirstBagSlot;
                return {inventory->bagCellX(k) + 16, inventory->bagCellY(k) + 16};
            }
            case Where::kWorn: {
                const int j = p.n - InventoryModel::kFirstWornSlot;
                return {inventory->wornSlotX(j) + 14, inventory->wornSlotY(j) + 15};
            }
            case Where::kDiscard: return {inventory->x() + 221, inventory->y() + 371};
            case Where::kQuick: return centreOf(barButtons().quickSlotButtons[p.n]);
            case Where::kTradeOwn: return centreOf(w().tradeWindow->ownCell(p.n));
            case Where::kStallCell: return centreOf(w().personalShopWindow->cellButton(p.n));
            case Where::kGridCell: return centreOf(w().combinationWindow->cellButton(p.n));
            case Where::kEquipBag: {
                const CompanionEquipWindow* equip = w().companionEquipWindow;
                return {equip->bagCellX(p.n - 15) + 16, equip->bagCellY() + 16};
            }
            case Where::kEquipWorn: {
                const CompanionEquipWindow* equip = w().companionEquipWindow;
                return {equip->wornSlotX(p.n - 4) + 14, equip->wornSlotY(p.n - 4) + 15};
            }
            case Where::kCharCell: return centreOf(w().characterWindow->cellButton(p.n - 15));
            case Where::kStatusCell: return centreOf(w().companionStatusWindow->cell(p.n - 15));
        }
        return {0, 0};
    }

    // What the drop asked of the host, and what the grid took in.
    std::vector<std::string> outcome() const {
        std::vector<std::string> out =
            callsOf({"hostMoveItem", "hostMoveItemAmount", "hostOfferTradeItem", "hostOfferTradeAmount",
                     "hostAddShopItem", "hostTakeShopItem", "hostInventoryItemActionB"});
        const CombinationGrid& grid = w().combinationWindow->grid();
        for (int i = 0; i < grid.entryCount(); ++i) {
            const ItemSlot* cell = mi.inventory()->slot(InventoryModel::SlotArray::CombinationGrid, i);
            out.push_back("grid entry " + std::to_string(cell->index()) + " " + std::to_string(cell->amount()));
        }
        return out;
    }
};

class RefreshedSourceTest : public RefreshedSourceFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(RefreshedSourceTest, TheDropActsOnWhatTheCellHoldsNow) {
    const Row& row = *GetParam().row;
    const Change change = GetParam().change;
    const int item = row.item(0);
    const int other = row.item(item);
    ASSERT_GT(item, 0);
    ASSERT_GT(other, 0);
    const bool stacks = ItemTable::instance().record(item).stackable();
    ASSERT_EQ(ItemTable::instance().record(other).stackable(), stacks);
    const std::int32_t amount = stacks ? 30 : 1;
    // A piece with its durability in the word, as worn gear has it.
    const std::uint16_t word = stacks ? 0 : 5000;

    write(row.record, row.slot, item, amount, word);
    open(row.to.where);
    open(row.from.where);
    manager->clearFrontRequests();
    windowOf(row.from.where)->setFrontRequest(1);
    frames(1);
    recorder.clear();

    const Point from = point(row.from);
    const Point to = point(row.to);
    press(from);
    moveTo({(from.first + to.first) / 2, (from.second + to.second) / 2});
    ASSERT_EQ(manager->itemDrag().dragging, 1);
    ItemSlot* source = sourceSlot(row.record, row.slot);
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->dragged(), 1);

    switch (change) {
        case Change::kOtherCell:
            write(row.record, row.record == Record::kPlayer ? 40 : row.record == Record::kStall ? 3 : 18,
                  other, amount, word);
            break;
        case Change::kUsed:
            write(row.record, row.slot, item, stacks ? amount - 1 : amount, stacks ? 0 : 4000);
            break;
        case Change::kEmptied: write(row.record, row.slot, 0, 0); break;
        case Change::kReplaced: write(row.record, row.slot, other, amount, word); break;
        case Change::kSourceClosing:
        case Change::kSourceClosed:
            if (row.from.where == Where::kStallCell) {
                mi.closeShops();
            } else {
                windowOf(row.from.where)->setShown(WindowBase::kClosed, 0);
            }
            frames(change == Change::kSourceClosing ? 1 : 30);
            break;
    }
    // Released in the first frame after the refresh, or once the source window has had its frames.
    message(kMouseMove, 1, to.first, to.second);
    message(kLeftUp, 0, to.first, to.second);
    frames(2);
    if (row.amount != nullptr && dialog->visible() != 0) {
        typeAmountAndOk(row.amount);
        frames(2);
        // The discard question: its Yes.
        if (box->visible() != 0) {
            click(centreOf(box->firstButton()));
            frames(2);
        }
    }

    std::vector<std::string> expected;
    if (dropGoesOn(change)) {
        std::string call = row.expected;
        if (const auto at = call.find("{ITEM}"); at != std::string::npos) call.replace(at, 6, std::to_string(item));
        expected.push_back(call);
    }
    EXPECT_EQ(outcome(), expected);
    EXPECT_EQ(manager->itemDrag().dragging, 0);
    EXPECT_EQ(source->dragged(), 0);
    EXPECT_EQ(dialog->visible(), 0);
}

// What the mouse carries is the picked-up item: once a refresh put another item in the cell the
// drag is over at the end of that frame, the cell is no longer marked and nothing is drawn at
// the mouse; the release after it moves nothing.
TEST_F(RefreshedSourceFixture, TheMouseCarriesNothingOnceTheCellHoldsAnotherItem) {
    const int sword = playerWeapon();
    const int spear = playerWeapon(sword);
    ASSERT_GT(spear, 0);
    constexpr int kIconSheetSlot = 7;
    write(Record::kPlayer, 17, sword, 1, 5000);
    open(Where::kBag);
    recorder.clear();
    const Point from = point({Where::kBag, 17});
    const Point to = point({Where::kBag, 20});
    const auto carriedAt = [&](const std::vector<DrawEntry>& list, Point mouse) {
        int n = 0;
        for (const DrawEntry& e : spritesOf(list, kIconSheetSlot)) {
            n += e.x == mouse.first - 15 && e.y == mouse.second - 15 ? 1 : 0;
        }
        return n;
    };
    press(from);
    const Point halfway{(from.first + to.first) / 2, from.second + 20};
    message(kMouseMove, 1, halfway.first, halfway.second);
    EXPECT_GT(carriedAt(pass(), halfway), 0);

    write(Record::kPlayer, 17, spear, 1, 5000);
    const Point further{halfway.first + 5, halfway.second + 5};
    message(kMouseMove, 1, further.first, further.second);
    EXPECT_EQ(carriedAt(pass(), further), 0);
    EXPECT_EQ(manager->itemDrag().dragging, 0);
    EXPECT_EQ(sourceSlot(Record::kPlayer, 17)->dragged(), 0);
    release(to);
    frames(2);
    EXPECT_TRUE(outcome().empty());
}

// Items of one id differ by their option sockets: a sword whose options differ from the picked-up
// one's is another sword, while one whose durability alone changed is the same.
TEST_F(RefreshedSourceFixture, OptionsTellTwoPiecesOfOneItemApart) {
    const int sword = playerWeapon();
    open(Where::kBag);
    const struct {
        std::uint16_t picked, refreshed;
        bool moves;
    } cases[] = {
        {0x9000, 0x9000, true},   // refreshed as it was
        {0x9000, 0xA000, false},  // another level in the first socket
        {0x9000, 0x1000, false},  // no options, a durability instead
        {5000, 0x9000, false},
        {5000, 100, true},        // worn down
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.picked << " -> " << c.refreshed);
        write(Record::kPlayer, 17, sword, 1, c.picked);
        frames(1);
        recorder.clear();
        const Point from = point({Where::kBag, 17});
        const Point to = point({Where::kBag, 20});
        press(from);
        moveTo({from.first, from.second + 20});
        write(Record::kPlayer, 17, sword, 1, c.refreshed);
        message(kMouseMove, 1, to.first, to.second);
        message(kLeftUp, 0, to.first, to.second);
        frames(2);
        EXPECT_EQ(outcome(), c.moves ? std::vector<std::string>{"hostMoveItem 0 17 0 20"}
                                     : std::vector<std::string>{});
    }
}

std::vector<Case> allCases() {
    std::vector<Case> out;
    for (const Row& row : kRows) {
        for (Change c : {Change::kOtherCell, Change::kUsed, Change::kEmptied, Change::kReplaced,
                         Change::kSourceClosing, Change::kSourceClosed}) {
            out.push_back({&row, c});
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(EverySource, RefreshedSourceTest, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.row->name) + "_" + nameOf(info.param.change);
                         });

}  // namespace
}  // namespace tolvaren::test
