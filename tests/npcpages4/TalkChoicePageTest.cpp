// The quartermaster's Talk through the host and the mouse: the choice it offers by the zone
// the player stands in, and the travel window, the production page or the goodbye it leads to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crafting/ProductionWindow.h"
#include "npc/TalkChoicePage.h"
#include "npcpages4/FollowUpTestSupport.h"

namespace tolvaren::test {
namespace {

class TalkChoicePageTest : public FollowUpFixture {
protected:
    void openTalk() {
        openPage(kQuartermasterService);
        ASSERT_EQ(npc->dialogKind(), 0xffed0051u);
        clickButton(125, 50);
        ASSERT_EQ(npc->pageState(), TalkChoicePage::kChoicePage);
        recorder.clear();
    }
    // The small-sheet cells queued at y+187, as (dx, cell top).
    std::vector<std::pair<std::int32_t, std::int32_t>> choiceCells(const std::vector<DrawEntry>& list) const {
        std::vector<std::pair<std::int32_t, std::int32_t>> out;
        for (const DrawEntry& e : spritesOf(list, NpcDialogWindow::kSmallSheet))
            if (e.y == npc->y() + 187) out.emplace_back(e.x - npc->x(), e.sourceRect.top);
        return out;
    }
    void clickChoice(std::int32_t dx) {
        clickAt(dx + 24, 187 + 9);
        frames(1);
    }
};

TEST_F(TalkChoicePageTest, TalkOffersTheChoiceOfTheZone) {
    const struct {
        std::int32_t zone;
        unsigned text;
    } kCases[] = {{13, TalkChoicePage::kFarZoneText}, {1, TalkChoicePage::kChoiceText}, {12, TalkChoicePage::kChoiceText}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.zone);
        standIn(c.zone);
        openTalk();
        for (int i = 0; i < 3; ++i) {
            const std::vector<DrawEntry> list = pass();
            EXPECT_EQ(choiceCells(list), (std::vector<std::pair<std::int32_t, std::int32_t>>{{31, 252}, {89, 234}, {147, 72}}));
        }
        // Nothing clicked: the choice stays.
        EXPECT_EQ(npc->pageState(), TalkChoicePage::kChoicePage);
        const std::string first = npc->line(0);
        const std::string whole = text(c.text);
        EXPECT_FALSE(first.empty());
        EXPECT_EQ(whole.rfind(first, 0), 0u);
        if (c.text == TalkChoicePage::kFarZoneText) {
            // The long text is broken to fit the page.
            EXPECT_LT(first.size(), whole.size());
            EXPECT_GT(npc->lineCount(), 1);
        }
        clickChoice(147);
        settle();
    }
}

TEST_F(TalkChoicePageTest, ChoicesOpenTheTravelWindowOrTheProductionPageOrSayGoodbye) {
    const struct {
        std::int32_t dx;
        std::uint32_t opens;  // 0: none
    } kCases[] = {{31, windowid::kNpcTravelWindow}, {89, windowid::kProductionWindow}, {147, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.dx);
        openTalk();
        clickChoice(c.dx);
        settle();
        EXPECT_FALSE(isOpen(windowid::kNpcDialogWindow));
        for (std::uint32_t id : {windowid::kNpcTravelWindow, windowid::kProductionWindow}) {
            EXPECT_EQ(isOpen(id), id == c.opens) << std::hex << id;
        }
        if (c.opens == windowid::kProductionWindow) {
            EXPECT_EQ(static_cast<ProductionWindow*>(window(windowid::kProductionWindow))->productionMode(),
                      TalkChoicePage::kProductionMode);
        }
        if (c.opens != 0) {
            window(c.opens)->setShown(WindowBase::kClosed, 0);
            settle();
        }
    }
}

}  // namespace
}  // namespace tolvaren::test
