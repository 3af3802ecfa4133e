// The travel NPC's page through the host and the mouse: the travel button only for an NPC
// that offers travel, and the travel choice whose text and host code follow the zone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "npc/TravelChoicePage.h"
#include "npcpages4/FollowUpTestSupport.h"

namespace tolvaren::test {
namespace {

// A travel NPC as the host numbers it (numbers from 9000 on arrive raised by 3200).
constexpr std::int32_t kTravelNpc = 9645 + 3200;

// The choice page is reached only through a real click on the main page, so these tests also cover
// the way into it.
class TravelChoicePageTest : public FollowUpFixture {
protected:
    // A failed ASSERT here returns from this helper only, and the calling test runs on. The
    // recorder is emptied last, so that a test counts just the host calls made from the choice
    // page itself.
    void openChoice() {
        openPage(kFerryService, kTravelNpc);
        ASSERT_EQ(npc->dialogKind(), 0xffed0002u);
        ASSERT_EQ(npc->travelOffered(), 1);
        clickButton(82, 164);
        ASSERT_EQ(npc->pageState(), TravelChoicePage::kChoicePage);
        recorder.clear();
    }
};

TEST_F(TravelChoicePageTest, TravelButtonOnlyForAnNpcThatOffersTravel) {
    openPage(kFerryService, kTravelNpc);
    ASSERT_EQ(npc->travelOffered(), 1);
    std::vector<DrawEntry> list = pass();
    EXPECT_EQ(buttonRowsAt(list, 82, 164), std::vector<std::int32_t>{TravelChoicePage::kTravelRow});
    EXPECT_EQ(buttonRowsAt(list, 82, 187), std::vector<std::int32_t>{NpcDialogWindow::kCloseRow});
    EXPECT_EQ(textsAt(list, 64, 104), std::vector<std::string>{text(178)});
    // The list is scrolled first, so that the 0 expected after the click shows a reset and not
    // merely the starting value.
    npc->textList().firstRow = 2;
    clickButton(82, 164);
    EXPECT_EQ(npc->pageState(), TravelChoicePage::kChoicePage);
    EXPECT_EQ(npc->textList().firstRow, 0);

    // Same service type, other NPC number: the number alone decides whether travel is offered.
    openPage(kFerryService, kNpcNumber);
    ASSERT_EQ(npc->travelOffered(), 0);
    list = pass();
    EXPECT_FALSE(drawsButtonRow(list, TravelChoicePage::kTravelRow));
    const Button& hidden = npc->standardButton(3);
    // The button not offered is parked at a negative place with no size, so no click inside the
    // window can hit it.
    EXPECT_EQ(std::vector<std::int32_t>({hidden.x, hidden.y, hidden.width, hidden.height}),
              std::vector<std::int32_t>({-50, -50, 0, 0}));
    recorder.clear();
    // The point that opened the choice page above must now do nothing at all.
    clickButton(82, 164);
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
    EXPECT_EQ(clickSounds(), 0u);
    EXPECT_TRUE(isOpen(windowid::kNpcDialogWindow));
}

struct ZoneCase {
    std::int32_t zone;
    unsigned text;
    long long code;
};

class TravelChoiceZones : public TravelChoicePageTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(TravelChoiceZones, TextAndTravelCodeFollowTheZone) {
    const ZoneCase& c = GetParam();
    standIn(c.zone);
    openChoice();
    const std::vector<DrawEntry> list = pass();
    const std::string t = text(c.text);
    // Only the first line is compared. For a text without a newline, find gives npos and substr
    // keeps the whole text.
    EXPECT_EQ(std::string(npc->line(0)), t.substr(0, t.find('\n')));
    EXPECT_EQ(buttonRowsAt(list, 48, 187), std::vector<std::int32_t>{NpcDialogWindow::kOkRow});
    EXPECT_EQ(buttonRowsAt(list, 117, 187), std::vector<std::int32_t>{NpcDialogWindow::kBackRow});

    // The first button asks the host and keeps the choice; the second goes back.
    for (int i = 1; i <= 2; ++i) {
        // Pass i expects i equal calls, so each click sends exactly one: in zone 1 the second pass
        // wants code 12 twice.
        clickButton(48, 187);
        EXPECT_EQ(npc->pageState(), TravelChoicePage::kChoicePage);
        EXPECT_EQ(callsOf("hostNpcTravel"), std::vector<std::string>(static_cast<std::size_t>(i),
                                                                      call("hostNpcTravel", {c.code})));
    }
    clickButton(117, 187);
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
    // Still two calls: going back sends no travel request.
    EXPECT_EQ(callsOf("hostNpcTravel").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(TravelChoice, TravelChoiceZones,
                         ::testing::Values(ZoneCase{1, 1211, 12}, ZoneCase{3, 1212, 13}, ZoneCase{2, 1156, 9},
                                           ZoneCase{13, 1156, 9}),
                         [](const ::testing::TestParamInfo<ZoneCase>& info) {
                             // The zone makes the test name, and gtest needs names to be unique,
                             // so a second case for a zone would need another suffix.
                             return "Zone" + std::to_string(info.param.zone);
                         });

}  // namespace
}  // namespace tolvaren::test
