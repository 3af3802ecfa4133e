// The combination window through the reference host with the module loaded as a library: the
// tool used from the inventory, bag items dragged onto the grid cells with mouse messages, the
// combine and close buttons clicked, the host's report given through its interface slot, and
// the recorded host calls and the screen checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "host/HostSession.h"
#include "support/SessionFixture.h"
#include "tests/combination/CombinationPlaces.h"
#include "items/ItemTable.h"
#include "platform/Clock.h"
#include "platform/PlatformTypes.h"
#include "platform/Surface.h"
#include "platform/UserWindows.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftTyping.h"

namespace tolvaren::host {
namespace {

namespace pf = platform;
using namespace combination;

constexpr int kPotionA = 170;  // recipe 2 takes any equal amounts of these two
constexpr int kPotionB = 175;
constexpr int kProduct = 1810;
constexpr int kSword = 1;      // does not stack
constexpr int kRecipeTool = 357;
constexpr int kFreeTool = 3116;
constexpr int kClosingTool = 3124;


constexpr Point kMessageBoxInside{400, 390};

constexpr Point kCombine{kGridX + 132 + 24, kGridY + 330 + 9};
constexpr Point kClose{kGridX + 187 + 24, kGridY + 330 + 9};
constexpr Point kWindowInside = combination::kGridInside;
// Around the result name, centred at (x + 129, y + 118).
constexpr int kNameLeft = kGridX + 129 - 110;
constexpr int kNameRight = kGridX + 129 + 110;
constexpr int kNameTop = kGridY + 118 - 14;
constexpr int kNameBottom = kGridY + 118 + 16;
constexpr std::uint16_t kScene = 0x29EA;
constexpr std::uint32_t kResultMs = 6000;


// What the host saw of each craft request, the arrays read while the call lasts.
struct CraftRequest {
    std::int32_t code = 0;
    std::int32_t countWord = 0;
    std::vector<std::int32_t> bagSlots;
    std::vector<std::int32_t> amounts;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t tick = 0;
};
std::vector<CraftRequest>& craftRequests() {
    static std::vector<CraftRequest> requests;
    return requests;
}

std::int32_t recordCraft(std::int32_t code, std::int32_t countWord, const std::int32_t* bagSlots,
                         const std::int32_t* amounts, std::int32_t x, std::int32_t y) {
    CraftRequest r{code, countWord, {}, {}, x, y, pf::tickCount()};
    // The entry count is the low byte in every mode; the grid holds at most 15.
    const int n = std::clamp(countWord & 0xFF, 0, 15);
    if (bagSlots != nullptr) r.bagSlots.assign(bagSlots, bagSlots + n);
    if (amounts != nullptr) r.amounts.assign(amounts, amounts + n);
    craftRequests().push_back(std::move(r));
    return CallRecorder::Thunks::hostCraftFromGrid(code, countWord, bagSlots, amounts, x, y);
}

class CombinationHostTest : public test::SessionFixture {
protected:
    void SetUp() override {
        craftRequests().clear();
        const ItemTable& table = ItemTable::instance();
        ASSERT_TRUE(table.record(kPotionA).stackable());
        ASSERT_TRUE(table.record(kPotionB).stackable());
        ASSERT_FALSE(table.record(kSword).stackable());
        ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
        session.module().setHostCraftFromGrid(&recordCraft);
        // The two newer tools ask for level 65.
        player().setLevel(70);
        player().setItemAt(15, kPotionA, 0, 30);
        player().setItemAt(16, kPotionB, 0, 30);
        player().setItemAt(17, kSword, 0, 1);
        loadItems();
        session.frames(1);
        tap(pf::kVkTab);
        session.frames(25);
        ASSERT_EQ(pixel(kWindowInside), kScene);
        session.recorder().clear();
    }

    void putTool(int slot, int id) {
        player().setItemAt(slot, static_cast<std::uint16_t>(id), 0, 1);
        loadItems();
    }
    void answerAmount(const char* digits) {
        typeChars(digits);
        click(kAmountOk);
    }
    // The tool used from the bag; the window has slid in afterwards.
    void openWith(int toolSlot) {
        rightClick(bagCell(toolSlot));
        session.frames(25);
        ASSERT_NE(pixel(kWindowInside), kScene);
    }
    void putStack(int bagSlot, int cell, const char* amount) {
        drag(bagCell(bagSlot), gridCell(cell));
        session.frames(1);
        answerAmount(amount);
    }

    // A bag item is locked exactly when a drag onto an empty bag cell sends nothing.
    bool movable(int bagSlot, int emptySlot) {
        const std::size_t before = session.recorder().countOf("hostMoveItem");
        drag(bagCell(bagSlot), bagCell(emptySlot));
        return session.recorder().countOf("hostMoveItem") > before;
    }

    // Green text, whatever the font's smoothing makes of its edges.
    int resultNamePixels() {
        return countPixels(kNameLeft, kNameTop, kNameRight, kNameBottom, [](std::uint16_t v) {
            return (v >> 11) < 6 && ((v >> 5) & 0x3F) > 48 && (v & 0x1F) < 6;
        });
    }

    // Frames while the next one would still draw less than `ms` after tick. Bag cells 30 to 34
    // stay empty.
    void runUntilJustBefore(std::uint32_t tick, std::uint32_t ms) {
        while (pf::tickCount() + HostSession::kFrameMs - tick < ms) session.frames(1);
    }
};

TEST_F(CombinationHostTest, RecipeToolCombinesShowsTheResultAndClosesClean) {
    putTool(20, kRecipeTool);
    openWith(20);
    putStack(15, 0, "7");
    putStack(16, 1, "7");
    // Both stacks now lie in the grid, locked in the bag.
    EXPECT_FALSE(movable(15, 30));
    EXPECT_FALSE(movable(16, 30));
    EXPECT_EQ(session.recorder().countOf("hostCraftFromGrid"), 0u);

    session.recorder().clear();
    click(kCombine);
    ASSERT_EQ(craftRequests().size(), 1u);
    const CraftRequest& r = craftRequests()[0];
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.countWord, 2 + 256 * 20);
    EXPECT_EQ(r.bagSlots, (std::vector<std::int32_t>{15, 16}));
    EXPECT_EQ(r.amounts, (std::vector<std::int32_t>{7, 7}));
    EXPECT_EQ(r.x, kGridX + 130);
    EXPECT_EQ(r.y, kGridY + 81);
    EXPECT_EQ(clickSounds(), 1u);
    // The request empties the grid at once: the stacks are free again.
    EXPECT_TRUE(movable(15, 30));

    // Nothing shows until the host reports; then the product until 6000 ms after the request.
    EXPECT_EQ(resultNamePixels(), 0);
    session.module().setCombinationFields(1, kProduct, 1);
    session.frames(1);
    EXPECT_GT(resultNamePixels(), 10);
    runUntilJustBefore(r.tick, kResultMs);
    EXPECT_LT(pf::tickCount() - r.tick, kResultMs);
    EXPECT_GT(resultNamePixels(), 10);
    session.frames(1);
    EXPECT_GE(pf::tickCount() - r.tick, kResultMs);
    EXPECT_EQ(resultNamePixels(), 0);
    // Mode 0 stays open.
    session.frames(30);
    EXPECT_NE(pixel(kWindowInside), kScene);

    // Dropping another item ends the result display and fills the grid again; closing gives
    // it back and unlocks the tool.
    drag(bagCell(17), gridCell(0));
    EXPECT_FALSE(movable(17, 31));
    EXPECT_FALSE(movable(20, 31));
    session.recorder().clear();
    click(kClose);
    EXPECT_EQ(clickSounds(), 1u);
    session.frames(30);
    EXPECT_EQ(pixel(kWindowInside), kScene);
    EXPECT_TRUE(movable(17, 31));
    EXPECT_TRUE(movable(20, 32));
    EXPECT_EQ(craftRequests().size(), 1u);
}

TEST_F(CombinationHostTest, ASecondCombinationInOneOpeningNamesTheToolAgain) {
    putTool(20, kRecipeTool);
    openWith(20);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        putStack(15, 0, "7");
        putStack(16, 1, "7");
        click(kCombine);
        ASSERT_EQ(craftRequests().size(), static_cast<std::size_t>(round + 1));
        EXPECT_EQ(craftRequests().back().countWord, 2 + 256 * 20);
    }
    // The tool is still in use, so still locked.
    EXPECT_FALSE(movable(20, 31));
}

TEST_F(CombinationHostTest, NoMatchingRecipeOpensTheMessageBoxAndKeepsTheGrid) {
    putTool(20, kRecipeTool);
    openWith(20);
    // A sword goes in whole, without the amount question.
    drag(bagCell(17), gridCell(0));
    EXPECT_EQ(pixel(kMessageBoxInside), kScene);
    putStack(15, 1, "7");
    session.recorder().clear();
    click(kCombine);
    EXPECT_TRUE(craftRequests().empty());
    EXPECT_EQ(clickSounds(), 1u);
    session.frames(25);
    EXPECT_NE(pixel(kMessageBoxInside), kScene);
    // Still in the grid, so still locked in the bag.
    EXPECT_FALSE(movable(17, 30));
    EXPECT_FALSE(movable(15, 30));
    EXPECT_EQ(session.recorder().countOf("hostCraftFromGrid"), 0u);
}

TEST_F(CombinationHostTest, ClosingToolClosesTheWindowOnceWhenTheResultEnds) {
    putTool(18, kClosingTool);
    openWith(18);
    putStack(15, 0, "4");
    putStack(16, 1, "4");
    click(kCombine);
    ASSERT_EQ(craftRequests().size(), 1u);
    const CraftRequest& r = craftRequests()[0];
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.countWord, 2 + 256 * 18);
    EXPECT_EQ(r.amounts, (std::vector<std::int32_t>{4, 4}));
    session.module().setCombinationFields(1, kProduct, 3);

    runUntilJustBefore(r.tick, kResultMs);
    EXPECT_GT(resultNamePixels(), 10);
    session.recorder().clear();
    session.frames(1);
    EXPECT_EQ(resultNamePixels(), 0);
    EXPECT_EQ(clickSounds(), 1u);
    // The slide's frames neither close again nor sound again.
    session.frames(30);
    EXPECT_EQ(clickSounds(), 1u);
    EXPECT_EQ(pixel(kWindowInside), kScene);
    EXPECT_TRUE(movable(18, 30));
}

TEST_F(CombinationHostTest, FreeToolSendsItsSlotAndThePlainCountAndClosesAtOnce) {
    putTool(17, kFreeTool);
    // The recipe tool may go into the grid in this mode.
    putTool(19, kRecipeTool);
    openWith(17);
    drag(bagCell(19), gridCell(0));
    putStack(15, 1, "3");
    session.recorder().clear();
    click(kCombine);
    ASSERT_EQ(craftRequests().size(), 1u);
    const CraftRequest& r = craftRequests()[0];
    EXPECT_EQ(r.code, 1017);
    EXPECT_EQ(r.countWord, 2);
    EXPECT_EQ(r.bagSlots, (std::vector<std::int32_t>{19, 15}));
    EXPECT_EQ(r.amounts, (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(clickSounds(), 2u);
    session.frames(25);
    EXPECT_EQ(pixel(kWindowInside), kScene);
    for (int s : {15, 17, 19}) EXPECT_TRUE(movable(s, 30 + (s - 15) / 2)) << s;
}

TEST_F(CombinationHostTest, ALateReportForTheFreeToolNeverReachesTheNextOpening) {
    struct Case {
        const char* when;
        bool beforeReopening;  // else the report comes once the next window is open
    };
    const Case cases[] = {
        {"while the window is closed", true},
        {"after the next opening", false},
    };
    player().setItemAt(16, kSword, 0, 1);
    player().setItemAt(19, kPotionB, 0, 30);
    putTool(17, kFreeTool);
    putTool(18, kClosingTool);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        openWith(17);
        drag(bagCell(16), gridCell(0));
        click(kCombine);
        const CraftRequest r = craftRequests().back();
        EXPECT_EQ(r.code, 1017);
        EXPECT_EQ(r.countWord, 1);
        EXPECT_EQ(r.bagSlots, std::vector<std::int32_t>{16});
        EXPECT_EQ(r.amounts, std::vector<std::int32_t>{1});
        session.frames(25);
        ASSERT_EQ(pixel(kWindowInside), kScene);

        // Slower than the slide: the answer comes when the window has gone.
        if (c.beforeReopening) session.module().setCombinationFields(1, kProduct, 1);
        openWith(18);
        if (!c.beforeReopening) session.module().setCombinationFields(1, kProduct, 1);
        session.frames(1);
        ASSERT_LT(pf::tickCount() - r.tick, kResultMs);
        EXPECT_EQ(resultNamePixels(), 0);

        // The 6 s of the earlier request end and the window stays for the player to fill.
        session.recorder().clear();
        runUntilJustBefore(r.tick, kResultMs);
        session.frames(30);
        EXPECT_NE(pixel(kWindowInside), kScene);
        EXPECT_EQ(clickSounds(), 0u);
        putStack(15, 0, "4");
        putStack(19, 1, "4");
        click(kCombine);
        EXPECT_EQ(craftRequests().back().code, 2);
        EXPECT_EQ(craftRequests().back().countWord, 2 + 256 * 18);

        // Its own report shows, then the window closes as this mode does.
        session.module().setCombinationFields(1, kProduct, 1);
        session.frames(1);
        EXPECT_GT(resultNamePixels(), 10);
        runUntilJustBefore(craftRequests().back().tick, kResultMs);
        session.frames(30);
        EXPECT_EQ(pixel(kWindowInside), kScene);
    }
}

}  // namespace
}  // namespace tolvaren::host
