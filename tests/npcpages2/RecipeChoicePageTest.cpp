// The weapon upgrade NPC's page through the host and the mouse: the class's recipes in the
// description, the local checks before the request, and the refusal notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "items/ItemRules.h"
#include "npcdialog/NpcDialogTestSupport.h"
#include "support/HostBag.h"
#include "npc/RecipeChoicePage.h"
#include "toolkit/NoticeBox.h"
#include "toolkit/TextUtils.h"

namespace tolvaren::test {
namespace {

constexpr std::int32_t kUpgradeService = 150;
constexpr int kWeaponSlot = 5;

struct Pair {
    int id;
    int count;
};
// Pairs of item id and count. The three lists are the exact amounts the tests put into the bag,
// with nothing to spare.
const std::vector<Pair> kMaterialsA = {{1805, 1}, {1806, 3}, {1807, 3}, {674, 3},
                                       {506, 1},  {821, 1},  {1613, 1}};
const std::vector<Pair> kMaterialsC = {{1808, 1}, {1809, 1}, {674, 1},  {1946, 1}, {506, 1},
                                       {821, 1},  {1613, 1}, {1950, 1}, {2680, 25}};
const std::vector<Pair> kMaterialsB = {{1808, 5}, {1809, 5}, {674, 5},  {1946, 5}, {506, 2},
                                       {821, 2},  {1613, 2}, {1950, 1}, {2680, 50}};

// Item ids count from 1 while the name lookup counts from 0, so id 1636 reads the name at 1635.
std::string nameOf(int id) { return itemName(id - 1); }

class RecipeChoicePageTest : public NpcDialogFixture {
protected:
    // Level and money start high enough for a request to succeed, so a refusal comes from what a
    // test changes. The 1000000 covers the larger of the two prices in the description, 500000.
    void SetUp() override {
        NpcDialogFixture::SetUp();
        player().setLevel(70);
        player().setMoney(1000000);
    }
    // Level, class and items must be set before this call, since refresh() runs ahead of the
    // opening. The recorder is emptied last, so later checks see only calls made by the test's own
    // clicks.
    void open() {
        refresh();
        openPage(kUpgradeService);
        ASSERT_EQ(npc->dialogKind(), 0xffed0056u);
        recorder.clear();
    }
    // The bag decides how the amounts are spread over slots from 15 on, then each slot is written
    // with put(). Nothing is removed, so items from an earlier call remain unless the test clears
    // the cells itself.
    void hold(const std::vector<Pair>& materials) {
        HostBag bag(15, 64);
        for (const Pair& p : materials) ASSERT_TRUE(bag.add(p.id, p.count)) << p.id;
        bag.writeTo([this](int slot, std::uint16_t id, std::int32_t amount) { put(slot, id, amount); });
    }
    void wear(int id) { put(kWeaponSlot, id, 1); }
    void request() {
        clickAt(82 + 34, 164 + 11);
        frames(1);
    }
    std::vector<std::string> choices() const { return callsOf("hostNpcRecipeChoice"); }
    bool noticeShown() const { return isOpen(windowid::kNoticeBox); }
    // Goes to the description through its button and draws it once before copying the lines. The
    // copies stay valid when the page changes later.
    std::vector<std::string> descriptionLines() {
        clickAt(82 + 34, 141 + 11);
        frames(1);
        EXPECT_EQ(npc->pageState(), RecipeChoicePage::kDescriptionPage);
        pass();
        std::vector<std::string> out;
        for (int i = 0; i < npc->lineCount(); ++i) out.emplace_back(npc->line(i));
        return out;
    }
};

TEST_F(RecipeChoicePageTest, MainPageShowsPortraitTalkAndButtons) {
    open();
    const std::vector<DrawEntry> list = pass();
    EXPECT_EQ(buttonRowsAt(list, 82, 141), std::vector<std::int32_t>{920});
    EXPECT_EQ(buttonRowsAt(list, 82, 164), std::vector<std::int32_t>{805});
    EXPECT_EQ(buttonRowsAt(list, 82, 187), std::vector<std::int32_t>{NpcDialogWindow::kCloseRow});
    EXPECT_FALSE(drawsButtonRow(list, NpcDialogWindow::kQuestRow));
    EXPECT_EQ(textsAt(list, 64, 104), std::vector<std::string>{text(601)});
    // Sheet, position and source corner must match together, because the portrait sheet holds more
    // than one picture and the wrong one could be drawn at the right place.
    bool portrait = false;
    for (const DrawEntry& e : spritesOf(list, NpcDialogWindow::kPortraitSheet))
        portrait |= e.x == npc->x() + 24 && e.y == npc->y() + 22 && e.sourceRect.left == 320 &&
                    e.sourceRect.top == 800;
    EXPECT_TRUE(portrait);
    clickAt(82 + 34, 187 + 11);
    settle();
    EXPECT_FALSE(isOpen(windowid::kNpcDialogWindow));
}

TEST_F(RecipeChoicePageTest, DescriptionNamesTheClassRecipesAndMoney) {
    player().setClassCode(103);
    open();
    const std::vector<std::string> lines = descriptionLines();
    // Product names stand inside longer lines with brackets and extra text, so they are searched
    // as parts of a line. The requirements below must fill a whole line on their own.
    const auto has = [&lines](const std::string& s) {
        for (const std::string& l : lines)
            if (l.find(s) != std::string::npos) return true;
        return false;
    };
    for (int product : {1636, 2050, 2057}) EXPECT_TRUE(has(nameOf(product))) << product;
    for (int requirement : {1405, 1406, 1644, 1645}) {
        const std::string n = nameOf(requirement);
        EXPECT_TRUE(std::find(lines.begin(), lines.end(), n) != lines.end()) << requirement;
    }
    EXPECT_TRUE(has("<+7" + nameOf(1636) + text(700) + ">"));
    EXPECT_TRUE(has("<" + text(705) + nameOf(2050) + text(700) + ">"));
    // The money line is the name of item 352 followed by the amount in brackets, with 120000 and
    // 500000 written by formatThousands().
    const std::string moneyA = nameOf(352) + "(" + formatThousands(120000) + ")";
    const std::string moneyB = nameOf(352) + "(" + formatThousands(500000) + ")";
    // Exactly two lines per amount are expected, so both a missing and a repeated recipe block
    // would be noticed.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), moneyA), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), moneyB), 2);
    // OK leads back to the main page.
    clickAt(82 + 34, 187 + 11);
    frames(1);
    EXPECT_EQ(npc->pageState(), 0);
}

TEST_F(RecipeChoicePageTest, RequestGoesToTheHostByWornWeapon) {
    // The refused cases each change one thing from the first row: level 69 instead of 70, an empty
    // bag, or weapon 1377. This way each local check is shown to refuse by itself.
    const struct Case {
        const char* what;
        int level;
        int worn;
        std::vector<Pair> materials;
        const char* choice;  // null: no host call
        bool notice;
    } kCases[] = {
        {"A first weapon", 70, 1375, kMaterialsA, "hostNpcRecipeChoice 0", false},
        {"A second weapon", 70, 1376, kMaterialsA, "hostNpcRecipeChoice 0", false},
        {"C weapon", 70, 1635, kMaterialsC, "hostNpcRecipeChoice 1", false},
        {"B weapon", 70, 1634, kMaterialsB, "hostNpcRecipeChoice 1", false},
        {"level 69", 69, 1375, kMaterialsA, nullptr, true},
        {"nothing held", 70, 1375, {}, nullptr, true},
        {"other weapon", 70, 1377, kMaterialsA, nullptr, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Cells 15 to 29 are emptied because hold() only adds. Without it, the case with nothing
        // held would still have the materials of the level 69 case.
        for (int cell = 15; cell < 30; ++cell) put(cell, 0, 0);
        player().setLevel(c.level);
        wear(c.worn);
        hold(c.materials);
        open();
        request();
        if (c.choice != nullptr) {
            // A recorded call reads as the name followed by its argument. After it the dialog
            // closes, while a refusal below leaves it open.
            EXPECT_EQ(choices(), std::vector<std::string>{c.choice});
            settle();
            EXPECT_FALSE(isOpen(windowid::kNpcDialogWindow));
        } else {
            EXPECT_TRUE(choices().empty());
            EXPECT_TRUE(isOpen(windowid::kNpcDialogWindow));
        }
        EXPECT_EQ(noticeShown(), c.notice);
        if (c.notice) {
            auto* box = static_cast<NoticeBox*>(window(windowid::kNoticeBox));
            EXPECT_EQ(std::string(box->upperLine()), text(157));
            EXPECT_EQ(std::string(box->lowerLine()), "");
            EXPECT_EQ(npc->frontRequest(), 0);
            // The notice is closed by hand; left open, it would make noticeShown() true in the
            // next refused case even if no new notice came up.
            box->setShown(WindowBase::kClosed, 1);
        }
        // Refused cases leave the dialog open, so it is shut here for every case before the next
        // one opens it.
        npc->setShown(WindowBase::kClosed, 1);
        settle();
    }
}

// The B list covers the C list in each item, for example 5 against 1 of 1808 and 50 against 25 of
// 2680. The surplus must not stop the request for the worn weapon 1635.
TEST_F(RecipeChoicePageTest, WornCItemAsksForCEvenWithBMaterials) {
    wear(1635);
    hold(kMaterialsB);
    open();
    request();
    EXPECT_EQ(choices(), std::vector<std::string>{"hostNpcRecipeChoice 1"});
}

}  // namespace
}  // namespace tolvaren::test
