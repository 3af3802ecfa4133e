// The topic and service offer NPC's page through the host and the mouse: the main buttons,
// the topic list and texts, the requirement link at its one row, and the offers with their
// level refusal and the service offer window they open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "community/ServiceOfferWindow.h"
#include "npc/TopicOfferPage.h"
#include "npcdialog/NpcDialogTestSupport.h"

namespace tolvaren::test {
namespace {

constexpr std::int32_t kTopicService = 9;

struct Shown {
    std::string text;
    platform::ColorRef colour;
};

class TopicOfferPageTest : public NpcDialogFixture {
protected:
    void open() {
        refresh();
        openPage(kTopicService);
        ASSERT_EQ(npc->dialogKind(), 0xffed0008u);
        recorder.clear();
    }
    void button(int dy) {
        clickAt(82 + 34, dy + 11);
        frames(1);
    }
    // Everything the link topic asks for.
    void meetRequirements() {
        // One level and four items, two in slots 4 and 6 and two in cells 20 and 21. Together they
        // make requirementBits() return 31, which is five bits set.
        player().setLevel(33);
        put(4, 115);
        put(6, 17);
        put(20, 124);
        put(21, 167);
    }
    // The texts at a window offset with their colours.
    std::vector<Shown> shownAt(const std::vector<DrawEntry>& list, int dx, int dy) const {
        // Outlined texts carry their visible colour in mainColour and plain ones in colour, so the
        // right field is picked for each entry. Empty texts are left out.
        std::vector<Shown> out;
        for (const DrawEntry& e : list)
            if (e.text[0] != '\0' && e.x == npc->x() + dx && e.y == npc->y() + dy)
                out.push_back({e.text, e.outlined != 0 ? e.mainColour : e.colour});
        return out;
    }
    void openTopic(int topic) {
        button(141);
        ASSERT_EQ(npc->pageState(), TopicOfferPage::kTopicList);
        pass();
        // Topic rows are 14 high and start at 49, and the 7 aims at the middle of the row. Topic 3
        // is clicked at 49 + 42 + 7 = 98.
        clickAt(24 + 3, 49 + 14 * topic + 7);
        frames(1);
        ASSERT_EQ(npc->pageState(), TopicOfferPage::kTopicText);
        ASSERT_EQ(npc->topicIndex(), topic);
    }
    // The link over the list's last row, as drawn in this frame.
    std::vector<Shown> linkIn(const std::vector<DrawEntry>& list) const {
        // Row 8 of the list starts at 49 + 14 * 8 = 161. An ordinary text line can stand at the
        // same place, so only entries with message 170 count as the link.
        std::vector<Shown> out;
        for (const Shown& s : shownAt(list, 24, 161))
            if (s.text == text(170)) out.push_back(s);
        return out;
    }
    bool linkShownAt(int firstRow) {
        // Scrolls by setting the first row directly. The list keeps that position afterwards, so
        // the last call decides what later draws and clicks see.
        npc->textList().firstRow = firstRow;
        return !linkIn(pass()).empty();
    }
};

TEST_F(TopicOfferPageTest, MainPageButtonsAndSkills) {
    open();
    const std::vector<DrawEntry> list = pass();
    EXPECT_EQ(buttonRowsAt(list, 82, 118), std::vector<std::int32_t>{1035});
    EXPECT_EQ(buttonRowsAt(list, 82, 141), std::vector<std::int32_t>{0});
    EXPECT_EQ(buttonRowsAt(list, 82, 164), std::vector<std::int32_t>{1012});
    EXPECT_EQ(buttonRowsAt(list, 82, 187), std::vector<std::int32_t>{NpcDialogWindow::kCloseRow});
    EXPECT_EQ(textsAt(list, 64, 104), std::vector<std::string>{text(171)});
    // Leads away from the page: once everything has settled, the skill point window is open and
    // the dialog is gone.
    button(164);
    settle();
    EXPECT_TRUE(isOpen(windowid::kSkillPointWindow));
    EXPECT_FALSE(isOpen(windowid::kNpcDialogWindow));
}

TEST_F(TopicOfferPageTest, TopicListHighlightsAndPicksOnce) {
    open();
    button(141);
    // The pointer rests on row 2, and the loop below expects that row alone to change colour.
    moveTo(npc->x() + 24 + 3, npc->y() + 49 + 14 * 2 + 7);
    frames(1);
    const std::vector<DrawEntry> list = pass();
    for (int i = 0; i < TopicOfferPage::kTopics; ++i) {
        const std::vector<Shown> shown = shownAt(list, 24, 49 + 14 * i);
        ASSERT_EQ(shown.size(), 1u) << i;
        EXPECT_EQ(shown[0].text, std::string(npc->line(i)));
        EXPECT_EQ(shown[0].colour, i == 2 ? 0xFF0000u : 0xFFFFFFu) << i;
    }
    recorder.clear();
    // The count is taken before the click to show that picking a topic, unlike a plain click on
    // the window, does not bring the window forward again.
    const int before = frontCount();
    clickAt(24 + 3, 49 + 14 * 3 + 7);
    frames(1);
    EXPECT_EQ(npc->pageState(), TopicOfferPage::kTopicText);
    EXPECT_EQ(npc->topicIndex(), 3);
    // One sound for one click shows that the list does not handle the same press twice.
    EXPECT_EQ(clickSounds(), 1u);
    EXPECT_EQ(frontCount(), before);
    pass();
    EXPECT_EQ(std::string(npc->line(0)), text(209));
    // The button at 187 goes back one level at a time: from the text to the list, and with the
    // next click from the list to the main page.
    button(187);
    EXPECT_EQ(npc->pageState(), TopicOfferPage::kTopicList);
    button(187);
    EXPECT_EQ(npc->pageState(), 0);
}

TEST_F(TopicOfferPageTest, LinkShowsOnlyAtItsRowAndGoesToTheHost) {
    meetRequirements();
    open();
    EXPECT_EQ(TopicOfferPage::requirementBits(), 31);
    openTopic(TopicOfferPage::kLinkTopic);
    EXPECT_EQ(npc->textList().itemCount, npc->lineCount());
    // The rows on both sides of 59 are tried first and 59 last. The order matters, because the
    // colour check and the click below need the list to stay where the link is shown.
    EXPECT_FALSE(linkShownAt(58));
    EXPECT_FALSE(linkShownAt(60));
    EXPECT_TRUE(linkShownAt(59));
    const std::vector<Shown> idle = linkIn(pass());
    ASSERT_EQ(idle.size(), 1u);
    EXPECT_EQ(idle[0].colour, 0x00D8FFu);
    // click() takes screen positions, so the window's own position is added here; clickAt() works
    // with offsets from the window.
    click(npc->x() + 24 + 3, npc->y() + 161 + 7);
    EXPECT_EQ(callsOf("hostNpcRequirementLink").size(), 1u);
    settle();
    EXPECT_FALSE(isOpen(windowid::kNpcDialogWindow));
}

TEST_F(TopicOfferPageTest, BlockedRecordKeepsTheLinkTopicAt63Rows) {
    // Two ways to lose the link: the items are present but the value 169 is 1, or the value is 0
    // and the items are missing. Both must end in the same shortened list.
    const struct {
        const char* what;
        bool items;
        std::int16_t value169;
    } kCases[] = {{"items but blocked", true, 1}, {"no items", false, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        if (c.items) {
            meetRequirements();
        } else {
            // The first case put the items in place, so they have to be taken out again here. The
            // level set there stays at 33.
            for (int k : {4, 6, 20, 21}) put(k, 0, 0);
        }
        player().setValue169(c.value169);
        open();
        openTopic(TopicOfferPage::kLinkTopic);
        pass();
        EXPECT_EQ(npc->textList().itemCount, TopicOfferPage::kLockedRowCount);
        // The last row that can be scrolled to is 53, below the 59 that the link needs. The next
        // check forces 59 anyway and shows that the link is missing there as well.
        EXPECT_EQ(npc->textList().highestFirstRow, 53);
        EXPECT_FALSE(linkShownAt(59));
        npc->setShown(WindowBase::kClosed, 1);
        settle();
    }
}

TEST_F(TopicOfferPageTest, OffersNeedLevel30AndOpenTheOfferWindow) {
    auto* offers = static_cast<ServiceOfferWindow*>(window(windowid::kServiceOfferWindow));
    ASSERT_NE(offers, nullptr);
    // 29 is the highest level that is refused and 30 the lowest that is accepted.
    for (int level : {29, 30}) {
        SCOPED_TRACE(level);
        player().setLevel(static_cast<std::uint16_t>(level));
        open();
        button(118);
        ASSERT_EQ(npc->pageState(), TopicOfferPage::kOfferList);
        // Offer rows are 15 high and start at 47, so row 5 is pointed at with y 47 + 75 + 7 = 129.
        // Its star is drawn one pixel higher than its text.
        moveTo(npc->x() + 37 + 3, npc->y() + 47 + 15 * 5 + 7);
        frames(1);
        const std::vector<DrawEntry> list = pass();
        const std::vector<Shown> star = shownAt(list, 26, 46 + 15 * 5);
        ASSERT_EQ(star.size(), 1u);
        EXPECT_EQ(star[0].text, "*");
        EXPECT_EQ(star[0].colour, 0x00E821u);
        EXPECT_EQ(shownAt(list, 37, 47 + 15 * 5).at(0).colour, 0x00E821u);
        // The first offer is not under the pointer and must stay white, which proves that the
        // highlight covers only the hovered row.
        EXPECT_EQ(shownAt(list, 37, 47).at(0).colour, 0xFFFFFFu);
        // Notices may already exist from before, so the refusal is measured as one more than this
        // count.
        const std::size_t notices = centreNoticeCount();
        clickAt(37 + 3, 47 + 15 * 5 + 7);
        frames(1);
        if (level < 30) {
            EXPECT_EQ(centreNoticeCount(), notices + 1);
            EXPECT_EQ(lastCentreNotice(), text(985));
            EXPECT_EQ(npc->pageState(), TopicOfferPage::kOfferList);
            EXPECT_FALSE(isOpen(windowid::kServiceOfferWindow));
            // A refusal leaves the offer list open, so it is closed here to let level 30 start
            // with a fresh dialog.
            npc->setShown(WindowBase::kClosed, 1);
            settle();
        } else {
            settle();
            EXPECT_FALSE(isOpen(windowid::kNpcDialogWindow));
            EXPECT_TRUE(isOpen(windowid::kServiceOfferWindow));
            // The window's mode equals the index of the clicked row, 5.
            EXPECT_EQ(offers->mode(), 5);
        }
    }
}

}  // namespace
}  // namespace tolvaren::test
