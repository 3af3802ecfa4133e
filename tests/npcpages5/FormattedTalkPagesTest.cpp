// The eleven later service pages with a formatted talk text, through the host and the mouse:
// each page's column, title and portrait, the talk text broken at its width, no Quest button,
// and what each service button does.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "crafting/ProductionWindow.h"
#include "npc/NpcShopWindow.h"
#include "npcpages5/LaterKindsTestSupport.h"

namespace tolvaren::test {
namespace {

// What a click on a service button must lead to. The two companion values differ only in the
// number sent to the host, 0 or 1.
enum class Does { Skills, FirstCompanion, SecondCompanion, Shop, Make, Storage };

// One service button. They all stand at x 82 in the window, so only the height is kept; row is the
// top of the button's picture in the button sheet.
struct Slot {
    int dy;
    std::int32_t row;
    Does does;
    // Stays 0 where the action has no code to check.
    std::uint32_t arg;  // shop code or production mode
};

// Everything that differs between the pages, so that one set of tests serves them all. A new page
// needs only a new entry here and a quest step at its NPC in the shared quest script.
struct TalkPage {
    const char* name;
    std::int32_t service;
    std::uint32_t kind;
    unsigned title;
    std::vector<std::int32_t> portrait;
    unsigned talk;
    int width;
    std::vector<Slot> slots;
    std::uint32_t questHere;  // a quest whose step 1 is at this page's NPC
};

// Buttons are 23 high and stacked without gaps: 118, 141, 164, then Close at 187. Shorter columns
// fill from the bottom, so a single service stands at 164.
const std::vector<Slot> kCompanionColumn = {{118, 1012, Does::Skills, 0},
                                            {141, 759, Does::FirstCompanion, 0},
                                            {164, 782, Does::SecondCompanion, 0}};
const std::vector<Slot> kStorageColumn = {{164, 391, Does::Storage, 0}};
const std::vector<Slot> kRepairColumn = {{164, 184, Does::Make, 0xfff1000cu}};

// The shop button is always the upper one, directly above the production button.
std::vector<Slot> shopAndMake(std::uint32_t shop, std::uint32_t mode) {
    return {{141, 23, Does::Shop, shop}, {164, 46, Does::Make, mode}};
}

// Test names and messages show the case by its name.
void PrintTo(const TalkPage& c, std::ostream* os) { *os << c.name; }

// The entries copy the columns above while static objects are initialised, which runs in order of
// definition within a file, so the columns must stay defined before this table. The last number
// follows the position: the first page has quest 10, the eleventh quest 20.
const TalkPage kPages[] = {
    {"Page97", 396, 0xffed0097u, 1336, {2, 11}, 1187, 190, kCompanionColumn, 10},
    {"Page78", 372, 0xffed0078u, 1190, {4, 9}, 1187, 190, kCompanionColumn, 11},
    {"Page96", 397, 0xffed0096u, 1337, {3, 11}, 1186, 190, shopAndMake(0xfffc0082u, 0xfff10016u), 12},
    {"Page77", 371, 0xffed0077u, 1189, {1, 11}, 1186, 190, shopAndMake(0xfffc0081u, 0xfff10014u), 13},
    {"Page74", 162, 0xffed0074u, 1074, {4, 8}, 1069, 188, shopAndMake(0xfffc0074u, 0xfff10012u), 14},
    {"Page95", 398, 0xffed0095u, 1338, {4, 11}, 1185, 190, kStorageColumn, 15},
    {"Page76", 370, 0xffed0076u, 1188, {0, 11}, 1185, 190, kStorageColumn, 16},
    {"Page72", 160, 0xffed0072u, 1072, {4, 6}, 1067, 190, kStorageColumn, 17},
    {"Page94", 399, 0xffed0094u, 1339, {0, 12}, 1068, 188, kRepairColumn, 18},
    {"Page73", 161, 0xffed0073u, 1073, {4, 7}, 1068, 188, kRepairColumn, 19},
    {"Page5C", 158, 0xffed005cu, 972, {4, 4}, 973, 180, {{164, 23, Does::Shop, 0xfffc0033u}}, 20},
};

class FormattedTalkPages : public LaterKindsFixture, public ::testing::WithParamInterface<TalkPage> {
protected:
    // The kind is checked first, so a service type that opens the wrong page fails here and not in
    // some later comparison.
    void open() {
        openPage(GetParam().service);
        ASSERT_EQ(npc->dialogKind(), GetParam().kind);
        ASSERT_TRUE(isOpen(windowid::kNpcDialogWindow));
        recorder.clear();
    }
};

TEST_P(FormattedTalkPages, MainPageShowsItsColumnTitleAndNoQuestButton) {
    const TalkPage& p = GetParam();
    // A step ready at this NPC would show a Quest button on a page that had one.
    takeQuest(0, p.questHere);
    open();
    // The flag is on although no Quest button is drawn, so its absence below comes from the page
    // and not from a missing quest.
    EXPECT_EQ(npc->questButtonEnabled(), 1);
    const std::vector<DrawEntry> list = pass();
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
    // Built in drawing order, which the comparison includes: Talk, the services from top to
    // bottom, then Close.
    std::vector<std::vector<std::int32_t>> expected = {{125, 50, NpcDialogWindow::kTalkRow}};
    for (const Slot& s : p.slots) expected.push_back({82, s.dy, s.row});
    expected.push_back({82, 187, NpcDialogWindow::kCloseRow});
    EXPECT_EQ(buttonsOf(list), expected);
    EXPECT_EQ(portraitOf(list), p.portrait);
    EXPECT_EQ(titleOf(list), std::vector<std::string>{text(p.title)});
    // Without this, a missing message would let an empty title match an empty expectation.
    EXPECT_FALSE(text(p.title).empty());
    EXPECT_TRUE(buttonRowsAt(list, 125, 73).empty());
}

TEST_P(FormattedTalkPages, TalkShowsTheFormattedTextBrokenAtItsWidthUntilOk) {
    const TalkPage& p = GetParam();
    open();
    clickButton(125, 50);
    ASSERT_EQ(npc->pageState(), NpcDialogWindow::kTalkPage);
    const std::vector<DrawEntry> list = pass();
    EXPECT_TRUE(drawsTextFrame(list));
    EXPECT_EQ(buttonsOf(list), (std::vector<std::vector<std::int32_t>>{{82, 187, NpcDialogWindow::kOkRow}}));
    // The expected text goes through the same wrapping function with the page's own width, so a
    // page that breaks at 190 instead of 188 fails wherever that moves a break.
    const std::string expected = pagedLines(text(p.talk), p.width);
    EXPECT_EQ(shownLines(), expected);
    // Broken, not shown as the message holds it.
    EXPECT_NE(expected, pagedLines(text(p.talk)));
    clickOkOrBack();
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
    EXPECT_TRUE(isOpen(windowid::kNpcDialogWindow));
}

TEST_P(FormattedTalkPages, ServicesActAndCloseClosesThePage) {
    const TalkPage& p = GetParam();
    // The page is opened anew for each button, because most services close it.
    for (const Slot& s : p.slots) {
        SCOPED_TRACE(s.dy);
        open();
        clickButton(82, s.dy);
        switch (s.does) {
        case Does::Skills:
            EXPECT_TRUE(closing());
            EXPECT_TRUE(isOpen(windowid::kSkillPointWindow));
            break;
        case Does::FirstCompanion:
        case Does::SecondCompanion:
            EXPECT_EQ(callsOf("hostNpcCompanionService"),
                      std::vector<std::string>{call("hostNpcCompanionService", {s.does == Does::FirstCompanion ? 0 : 1})});
            // Companion services only tell the host; unlike the others they leave the page open.
            EXPECT_TRUE(isOpen(windowid::kNpcDialogWindow));
            break;
        case Does::Shop:
            EXPECT_TRUE(closing());
            ASSERT_TRUE(isOpen(windowid::kNpcShopWindow));
            // Several pages open the same shop window, so only the code shows that the right shop
            // was asked for.
            EXPECT_EQ(static_cast<NpcShopWindow*>(window(windowid::kNpcShopWindow))->shopCode(), s.arg);
            break;
        case Does::Make: {
            EXPECT_TRUE(closing());
            ASSERT_TRUE(isOpen(windowid::kProductionWindow));
            const auto* production = static_cast<ProductionWindow*>(window(windowid::kProductionWindow));
            // The mode is held signed, while the table has it unsigned: 0xfff1000c is compared as
            // -983028.
            EXPECT_EQ(production->productionMode(), static_cast<std::int32_t>(s.arg));
            EXPECT_EQ(production->priceMultiplier(), 0);
            break;
        }
        case Does::Storage:
            EXPECT_TRUE(closing());
            EXPECT_TRUE(isOpen(windowid::kStorageWindow));
            break;
        }
        // Windows opened by this service are shut, so that the next button's isOpen check cannot
        // be met by a leftover.
        closeOthers();
    }
    open();
    clickButton(82, 187);
    EXPECT_TRUE(closing());
    // The close click only starts the slide; the window counts as open until that has ended.
    settle();
    EXPECT_FALSE(isOpen(windowid::kNpcDialogWindow));
}

// The name field becomes the test's suffix, so it must be unique and may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(LaterKinds, FormattedTalkPages, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<TalkPage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tolvaren::test
