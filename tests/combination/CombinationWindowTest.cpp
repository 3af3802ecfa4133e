// The combination window inside the module's frame: matching against the built-in recipes,
// the refusal, the mode titles, the host's result states, the close clean-up and dragging out
// of the grid.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "crafting/CombinationWindow.h"
#include "inventory_window/InventoryTestSupport.h"
#include "items/ItemDisplay.h"
#include "platform/Clock.h"
#include "toolkit/MessageTexts.h"

namespace tolvaren::test {
namespace {

constexpr int kPotionB = 175;
constexpr int kThread = 382;  // stacks; recipe 2's longer record takes one
constexpr int kSword = 1;
constexpr int kRecipeTool = 357;
constexpr int kClosingTool = 3124;
constexpr std::int32_t kBusyLocked = ItemSlot::kBusy | ItemSlot::kLocked;

class CombinationModuleTest : public InventoryModuleTest {
protected:
    void SetUp() override {
        InventoryModuleTest::SetUp();
        combination = mi.windows().combinationWindow;
        ASSERT_NE(combination, nullptr);
        // The window's own grid, not the fixture's stand-in.
        ItemDrag::partners().grid = &combination->grid();
    }

    CombinationGrid& cgrid() { return combination->grid(); }
    ItemSlot* gridSlot(int i) { return model->slot(InventoryModel::SlotArray::CombinationGrid, i); }
    // The tool used from the bag opens the window in its mode.
    void openWith(int bagSlot, int toolId) {
        put(bagSlot, toolId, 1);
        rightClick(cell(bagSlot - InventoryModel::kFirstBagSlot));
        frames(25);
        ASSERT_EQ(combination->visible(), 1);
        ASSERT_EQ(cgrid().toolSlot(), bagSlot);
        recorder.clear();
    }
    std::pair<int, int> gridCell(int i) const {
        const Button& b = combination->cellButton(i);
        return {b.x + 16, b.y + 16};
    }
    std::vector<host::RecordedCall> crafts() const { return recorder.callsOf("hostCraftFromGrid"); }
    // Draw entries whose place lies in the grid's 5 x 3 cells.
    static bool inGridArea(const DrawEntry& e, const WindowBase& w) {
        return e.x >= w.x() + 36 && e.x < w.x() + 36 + 175 && e.y >= w.y() + 157 &&
               e.y < w.y() + 157 + 105;
    }

    CombinationWindow* combination = nullptr;
};

TEST_F(CombinationModuleTest, ThreeEntriesMatchTheLongerRecordAndSendTheToolSlotInTheCountWord) {
    openWith(20, kRecipeTool);
    put(15, kPotion, 30);
    put(16, kPotionB, 30);
    put(17, kThread, 5);
    cgrid().addIngredient(slot(15), 7);
    cgrid().addIngredient(slot(16), 7);
    cgrid().addIngredient(slot(17), 1);

    EXPECT_EQ(combination->combineIngredients(), 1);
    const std::vector<host::RecordedCall> sent = crafts();
    ASSERT_EQ(sent.size(), 1u);
    const std::vector<host::RecordedArg>& a = sent[0].args;
    EXPECT_EQ(a[0].value, 2);
    EXPECT_EQ(a[1].value, 3 + 20 * 256);
    EXPECT_EQ(a[4].value, combination->x() + 130);
    EXPECT_EQ(a[5].value, combination->y() + 81);
    EXPECT_EQ(combination->combineTick(), platform::tickCount());

    // The grid is empty at once and the bag slots are free; the recipe tool stays locked and
    // in use.
    EXPECT_EQ(cgrid().entryCount(), 0);
    for (int s : {15, 16, 17}) {
        EXPECT_EQ(slot(s)->flags(), 0) << s;
        EXPECT_EQ(slot(s)->reserved(), 0) << s;
    }
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(gridSlot(i)->isEmpty()) << i;
    EXPECT_TRUE(slot(20)->isLocked());
    EXPECT_EQ(cgrid().toolSlot(), 20);
    EXPECT_EQ(cgrid().combineMode(), CombinationGrid::kModeRecipe);
}

TEST_F(CombinationModuleTest, UnequalAmountsMatchNothingAndTheBoxSaysSo) {
    openWith(20, kRecipeTool);
    put(15, kPotion, 30);
    put(16, kPotionB, 30);
    cgrid().addIngredient(slot(15), 7);
    cgrid().addIngredient(slot(16), 5);

    EXPECT_EQ(combination->combineIngredients(), 0);
    EXPECT_TRUE(crafts().empty());
    EXPECT_EQ(box->kind(), 0);
    EXPECT_STREQ(box->title(), std::string(messageText(538)).c_str());
    EXPECT_EQ(box->openState(), WindowBase::kOpen);
    EXPECT_EQ(box->frontRequest(), 1);
    EXPECT_EQ(combination->frontRequest(), 0);
    EXPECT_EQ(cgrid().entryCount(), 2);
    EXPECT_EQ(slot(15)->flags(), kBusyLocked);
    EXPECT_EQ(slot(16)->reserved(), 5);
    EXPECT_EQ(cgrid().toolSlot(), 20);
}

TEST_F(CombinationModuleTest, ModeTitlesAndTheFreeToolsIcon) {
    struct Case {
        std::int32_t mode;
        unsigned titleText;  // 0: no title
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1147}, Case{2, 1151}}) {
        SCOPED_TRACE(c.mode);
        cgrid().setCombineMode(c.mode);
        combination->setShown(WindowBase::kOpen, 0);
        frames(25);
        const std::vector<DrawEntry> drawn = pass();
        const std::int32_t x = combination->x();
        const std::int32_t y = combination->y();
        const std::string title = c.titleText != 0 ? messageText(c.titleText) : "";
        bool titleSeen = false;
        bool pieceSeen = false;
        for (const DrawEntry& e : drawn) {
            if (e.outlined != 0 && e.x == x + 130 && e.y == y + 26) {
                titleSeen = true;
                EXPECT_EQ(std::string(e.text), title);
                EXPECT_EQ(e.mainColour, 0xFFFFFFu);
                EXPECT_EQ(e.colour, 0u);
                EXPECT_EQ(e.align, 6u);
                EXPECT_EQ(e.fontHeight, 12);
            }
            if (e.surface == combination->background() && e.x == x + 92 && e.y == y + 25) {
                pieceSeen = true;
                EXPECT_EQ(e.sourceRect.left, 53);
                EXPECT_EQ(e.sourceRect.top, 116);
                EXPECT_EQ(e.sourceRect.right, 126);
                EXPECT_EQ(e.sourceRect.bottom, 129);
            }
        }
        EXPECT_EQ(titleSeen, c.titleText != 0);
        EXPECT_EQ(pieceSeen, c.titleText != 0);
        // Only the free tool shows its icon in the result cell.
        const Button& result = combination->resultButton();
        const bool iconSeen = std::any_of(drawn.begin(), drawn.end(), [&](const DrawEntry& e) {
            return e.surface == mi.renderer()->imageSlot(itemdisplay::kIconSheetSlot) &&
                   e.x == result.x && e.y == result.y;
        });
        EXPECT_EQ(iconSeen, c.mode == 1);
        combination->setShown(WindowBase::kClosed, 1);
        frames(1);
    }
}

TEST_F(CombinationModuleTest, HostReportStatesAndTheItemIdWidth) {
    openWith(18, kClosingTool);
    // The host reports on a request sent in this opening.
    put(16, kPotion, 30);
    put(17, kPotionB, 30);
    cgrid().addIngredient(slot(16), 2);
    cgrid().addIngredient(slot(17), 2);
    ASSERT_EQ(combination->combineIngredients(), 1);
    put(15, kSword, 1);
    cgrid().addIngredient(slot(15), 1);

    // The item id is taken as 16 bits.
    mi.setCombinationFields(1, 0x10000 + 1810, 4);
    EXPECT_EQ(combination->resultState(), 1);
    EXPECT_EQ(combination->resultItemId(), 1810);
    EXPECT_EQ(combination->resultAmount(), 4);
    mi.setCombinationFields(7, -1, 0);
    EXPECT_EQ(combination->resultItemId(), 0xFFFF);

    // A state without a meaning draws nothing in the grid area; state 0 draws the grid.
    auto gridEntries = [&] {
        const std::vector<DrawEntry> drawn = pass();
        return std::count_if(drawn.begin(), drawn.end(),
                             [&](const DrawEntry& e) { return inGridArea(e, *combination); });
    };
    EXPECT_EQ(gridEntries(), 0);
    mi.setCombinationFields(0, 0, 0);
    EXPECT_GT(gridEntries(), 0);
    // A result whose id names no item shows nothing and does not fail.
    cgrid().removeIngredient(gridSlot(0));
    cgrid().addIngredient(slot(16), 2);
    cgrid().addIngredient(slot(17), 2);
    ASSERT_EQ(combination->combineIngredients(), 1);
    mi.setCombinationFields(1, 0xFFFF, 1);
    frames(2);
    EXPECT_EQ(combination->visible(), 1);
    EXPECT_EQ(combination->sliding(), 0);

    // Finished: back to the grid, and in this mode the window closes with one click sound.
    recorder.clear();
    mi.setCombinationFields(2, 1810, 1);
    frames(1);
    EXPECT_EQ(combination->resultState(), 0);
    EXPECT_EQ(clickSounds(), 1u);
    EXPECT_EQ(combination->sliding(), 1);
    EXPECT_EQ(combination->opening(), 0);
    frames(30);
    EXPECT_EQ(combination->visible(), 0);
    EXPECT_EQ(clickSounds(), 1u);
}

TEST_F(CombinationModuleTest, CloseCleanUpByMode) {
    struct Case {
        int toolId;
        std::int32_t modeAfter;
        bool reported;  // a request answered before the close (the recipe tool stays locked)
    };
    for (const Case& c : {Case{kRecipeTool, 0, true}, Case{kFreeTool, 0, false},
                          Case{kClosingTool, 2, false}}) {
        SCOPED_TRACE(c.toolId);
        openWith(18, c.toolId);
        EXPECT_TRUE(slot(18)->isLocked());
        if (c.reported) {
            put(21, kPotion, 30);
            put(22, kPotionB, 30);
            cgrid().addIngredient(slot(21), 2);
            cgrid().addIngredient(slot(22), 2);
            ASSERT_EQ(combination->combineIngredients(), 1);
            mi.setCombinationFields(1, 1810, 2);
            EXPECT_EQ(combination->resultState(), 1);
            recorder.clear();
        }
        put(15, kPotion, 30);
        put(16, kSword, 1);
        // A recipe tool left locked elsewhere in the bag is freed as well.
        put(30, kRecipeTool, 1);
        slot(30)->changeSlotFlags(ItemSlot::kSetFlags, ItemSlot::kLocked);
        cgrid().addIngredient(slot(15), 9);
        cgrid().addIngredient(slot(16), 1);

        // Any close: the clean-up runs once the window is gone.
        manager->closeAllWindows();
        frames(30);
        EXPECT_EQ(combination->visible(), 0);
        EXPECT_EQ(cgrid().entryCount(), 0);
        for (int s : {15, 16, 18, 30}) {
            EXPECT_FALSE(slot(s)->isLocked()) << s;
            EXPECT_FALSE(slot(s)->isBusy()) << s;
            EXPECT_EQ(slot(s)->reserved(), 0) << s;
        }
        EXPECT_TRUE(gridSlot(0)->isEmpty());
        EXPECT_EQ(combination->resultState(), 0);
        EXPECT_EQ(combination->resultItemId(), 0);
        EXPECT_EQ(combination->resultAmount(), 0);
        EXPECT_EQ(cgrid().combineMode(), c.modeAfter);
        EXPECT_EQ(cgrid().toolSlot(), CombinationGrid::kNoToolSlot);
        EXPECT_FALSE(combination->wasVisible());
        EXPECT_TRUE(crafts().empty());
        window->setShown(WindowBase::kOpen, 0);
        frames(25);
    }
}

TEST_F(CombinationModuleTest, ItemsLeaveTheGridByDragAndADropEndsTheResultDisplay) {
    openWith(20, kRecipeTool);
    put(15, kSword, 1);
    put(16, kPotion, 30);
    drag(cell(0), gridCell(0));
    drag(cell(1), gridCell(1));
    answerAmount("6");
    frames(2);
    ASSERT_EQ(cgrid().entryCount(), 2);
    EXPECT_EQ(gridSlot(1)->amount(), 6);

    // The sword goes back whole, part of the stack through the amount question.
    drag(gridCell(0), cell(10));
    EXPECT_EQ(cgrid().entryCount(), 1);
    EXPECT_EQ(slot(15)->flags(), 0);
    EXPECT_EQ(gridSlot(0)->index(), 16);
    drag(gridCell(0), cell(10));
    answerAmount("4");
    frames(2);
    EXPECT_EQ(gridSlot(0)->amount(), 2);
    EXPECT_EQ(slot(16)->reserved(), 2);
    EXPECT_TRUE(itemCalls().empty());

    // A drop while the result shows puts the item in and ends the display.
    put(17, kPotionB, 30);
    cgrid().addIngredient(slot(17), 2);
    ASSERT_EQ(combination->combineIngredients(), 1);
    mi.setCombinationFields(1, 1810, 1);
    ASSERT_EQ(combination->resultState(), 1);
    drag(cell(0), gridCell(4));
    EXPECT_EQ(combination->resultState(), 0);
    EXPECT_EQ(combination->resultItemId(), 0);
    EXPECT_EQ(combination->resultAmount(), 0);
    EXPECT_EQ(cgrid().entryCount(), 1);
    EXPECT_EQ(cgrid().entry(0), slot(15));
}

TEST(CombinationGridClearTest, TheToolIsFreedOnlyOutsideTheRecipeModeAndOnlyIfItIsATool) {
    struct Case {
        std::int32_t mode;
        int toolId;
        bool unlocked;
    };
    const Case cases[] = {
        {CombinationGrid::kModeRecipe, kRecipeTool, false},
        {CombinationGrid::kModeFree, kFreeTool, true},
        {CombinationGrid::kModeClosing, kClosingTool, true},
        {CombinationGrid::kModeClosing, kSword, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toolId);
        auto inventory = std::make_unique<InventoryModel>();
        CombinationGrid grid(inventory.get());
        ItemSlot* tool = inventory->slot(InventoryModel::SlotArray::Player, 22);
        tool->setSlotItem(static_cast<std::uint32_t>(c.toolId), 1, 22);
        tool->changeSlotFlags(ItemSlot::kSetFlags, ItemSlot::kLocked);
        grid.setCombineMode(c.mode);
        grid.setToolSlot(22);
        grid.clearGrid();
        EXPECT_EQ(tool->isLocked(), !c.unlocked);
        EXPECT_EQ(grid.toolSlot(), CombinationGrid::kNoToolSlot);
        EXPECT_EQ(grid.combineMode(), c.mode);
    }
    // A tool slot outside the player's slots is no slot.
    auto inventory = std::make_unique<InventoryModel>();
    CombinationGrid grid(inventory.get());
    grid.setCombineMode(CombinationGrid::kModeFree);
    grid.setToolSlot(900);
    grid.clearGrid();
    EXPECT_EQ(grid.toolSlot(), CombinationGrid::kNoToolSlot);
}

}  // namespace
}  // namespace tolvaren::test
