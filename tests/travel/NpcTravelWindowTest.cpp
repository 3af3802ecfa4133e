// The NPC travel window: the offer of each zone, the rule OK checks before it asks the host,
// the refusal box, and the description list.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "npc/NpcTravelOffers.h"
#include "npc/NpcTravelWindow.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/TextWrap.h"
#include "travel/TravelTestSupport.h"

namespace tolvaren::test {
namespace {

// Checks the travel window as a player uses it, and the rule behind its OK button on its own. The
// fixture tests place the player in a zone, open the window, step through the entries with the
// arrows and read the result from the draw list, the recorded hostNpcTravel call or the message
// box. Cases in a loop share one module and its windows, so each case closes what it opened before
// the next begins. The last test calls NpcTravelOffers::allows directly, without a window.
constexpr int kTicket = NpcTravelOffers::kTicketItem;

// The window and the box belong to the module; the fixture looks them up again for each test and
// never frees them.
class NpcTravelWindowTest : public TravelModuleTest {
protected:
    void SetUp() override {
        TravelModuleTest::SetUp();
        window = mi.windows().npcTravelWindow;
        box = mi.windows().messageBoxWindow;
        ASSERT_NE(window, nullptr);
        ASSERT_NE(box, nullptr);
    }
    // As the NPC page opens it.
    void open() {
        window->setShown(WindowBase::kOpen, 0);
        window->setFrontRequest(1);
        frames(30);
        ASSERT_EQ(window->visible(), 1);
        // After thirty frames the window must stand at (8, 43).
        ASSERT_EQ(window->x(), 8);
        ASSERT_EQ(window->y(), 43);
    }
    void ok() {
        clickIn(window, 100, 337);
        frames(1);
    }
    void left() { clickIn(window, 40, 260); }
    void right() { clickIn(window, 185, 260); }
    bool refused() const {
        // All three conditions are needed: the box can carry other messages, so being visible
        // alone does not prove a refusal.
        return box->visible() == 1 && box->kind() == 0 && std::string(box->title()) == text(538);
    }

    NpcTravelWindow* window = nullptr;
    MessageBoxWindow* box = nullptr;
};

TEST_F(NpcTravelWindowTest, OkChecksTheTicketLevelAndMoneyOfTheShownEntry) {
    struct Case {
        const char* what;
        std::int32_t zone;
        int entry;
        std::uint16_t level;
        // Cells 15, 20, 30 and 64 count as the bag in these cases, while a ticket in cell 0 or 5
        // is refused.
        int ticketCell;  // -1: none
        std::uint32_t money;
        // Subtracted from the money held: 120000 less 30000 leaves 90000, short of 100000, while
        // 130000 less 30000 just reaches it. With 1000 held and 5000 in the trade, a plain
        // unsigned difference would wrap to 4294963296 and pass, so that case must be refused.
        std::int32_t inTrade;
        // Zero is a real code, sent for zone 5's first entry, so a refusal needs a value outside
        // the codes.
        std::int64_t code;  // -1: refused
    };
    // Many cases come in pairs on either side of a limit, such as 49999 and 50000, or level 55 and
    // 56. In zone 2's far entry the price depends on the level: free at 67, but 300000 at 70.
    const Case cases[] = {
        {"zone 13 short by one", 13, 0, 80, 20, 49999, 0, -1},
        {"zone 13", 13, 0, 1, 20, 50000, 0, 4},
        {"zone 13 without the ticket", 13, 0, 80, -1, 1000000, 0, -1},
        {"ticket worn only", 13, 0, 80, 5, 1000000, 0, -1},
        {"ticket in a quick slot only", 13, 0, 80, 0, 1000000, 0, -1},
        {"ticket in the last bag cell", 13, 0, 80, 64, 50000, 0, 4},
        {"zone 3 far entry at 55", 3, 1, 55, 30, 1000000, 0, -1},
        {"zone 3 far entry at 56", 3, 1, 56, 30, 100000, 0, 10},
        {"zone 3 far entry at 56 short", 3, 1, 56, 30, 99999, 0, -1},
        {"zone 3 near entry at 65", 3, 0, 65, 30, 0, 0, 2},
        {"zone 16 at 56", 16, 0, 56, 15, 100000, 0, 11},
        {"zone 16 at 55", 16, 0, 55, 15, 1000000, 0, -1},
        {"zone 2 far entry at 67 without money", 2, 1, 67, 15, 0, 0, 14},
        {"zone 2 far entry at 70 short", 2, 1, 70, 15, 299999, 0, -1},
        {"zone 2 far entry at 70", 2, 1, 70, 15, 300000, 0, 14},
        {"zone 2 near entry at 64", 2, 0, 64, 15, 1000000, 0, -1},
        {"zone 17 at 69", 17, 0, 69, 15, 0, 0, 15},
        {"zone 17 at 70", 17, 0, 70, 15, 300000, 0, 15},
        {"zone 17 at 64", 17, 0, 64, 15, 1000000, 0, -1},
        {"zone 5 first entry short", 5, 0, 65, 15, 999, 0, -1},
        {"zone 5 first entry", 5, 0, 65, 15, 1000, 0, 0},
        {"zone 5 second entry without money", 5, 1, 65, 15, 0, 0, 1},
        {"zone 5 second entry without the ticket", 5, 1, 65, -1, 0, 0, -1},
        {"other zone at level 1", 4, 0, 1, 15, 100000, 0, 3},
        {"other zone without the ticket", 4, 0, 1, -1, 100000, 0, -1},
        {"money in a trade counts against", 4, 0, 1, 15, 120000, 30000, -1},
        {"money left after the trade", 8, 0, 1, 15, 130000, 30000, 3},
        {"more in the trade than held", 4, 0, 1, 15, 1000, 5000, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a fresh start, the ticket left in cell 20 by the second case would still be
        // there for the third, which expects none.
        records.clear();
        placeInZone(c.zone);
        player().setLevel(c.level);
        player().setMoney(c.money);
        records.setTradeOwnMoney(c.inTrade);
        if (c.ticketCell >= 0) player().setItemAt(c.ticketCell, kTicket, 0, 1);
        open();
        // A new showing starts at entry 0, so this many clicks on the right arrow reach the wanted
        // entry; the assertion below confirms it.
        for (int i = 0; i < c.entry; ++i) right();
        ASSERT_EQ(window->travelChoice(), c.entry);
        // Cleared after the arrow clicks, so that only what OK causes is counted.
        recorder.clear();
        ok();
        if (c.code < 0) {
            EXPECT_TRUE(recorder.callsOf("hostNpcTravel").empty());
            EXPECT_TRUE(refused());
        } else {
            EXPECT_EQ(firstArgs("hostNpcTravel"), std::vector<std::int64_t>{c.code});
            EXPECT_FALSE(refused());
        }
        EXPECT_EQ(clickSounds(), 1);
        // The window stays open whatever the answer.
        EXPECT_EQ(window->visible(), 1);
        // Neither closes by itself after OK, and a refusal box left open would make refused() true
        // in the next case.
        box->setShown(WindowBase::kClosed, 1);
        window->setShown(WindowBase::kClosed, 1);
        frames(1);
    }
}

TEST_F(NpcTravelWindowTest, EachZoneShowsItsEntriesWithNameAndPicture) {
    struct Case {
        std::int32_t zone;
        std::vector<std::pair<unsigned, int>> entries;  // name text, picture row
    };
    const Case cases[] = {
        {2, {{579, 2}, {1330, 7}}}, {3, {{579, 2}, {1191, 6}}}, {5, {{244, 0}, {454, 1}}},
        {13, {{679, 3}}},           {16, {{454, 3}}},           {17, {{244, 0}}},
        {1, {{676, 3}}},            {15, {{676, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        placeInZone(c.zone);
        open();
        // With two entries i runs 0, 1, 2 and the entries checked are 0, 1, 0; with one entry it
        // is checked twice.
        for (std::size_t i = 0; i <= c.entries.size(); ++i) {
            // One past the last entry is the first again.
            const auto& [name, row] = c.entries[i % c.entries.size()];
            const std::vector<DrawEntry> list = pass();
            const DrawEntry* drawn = textAt(list, window->x() + 115, window->y() + 310);
            ASSERT_NE(drawn, nullptr);
            EXPECT_EQ(std::string(drawn->text), text(name));
            const DrawEntry* picture = spriteAt(list, window->x() + 78, window->y() + 230, 148);
            ASSERT_NE(picture, nullptr);
            // Pictures are 64 rows apart in the sheet, so picture row 7 starts at 448.
            EXPECT_EQ(picture->sourceRect.top, 64 * row);
            const DrawEntry* title = textAt(list, window->x() + 115, window->y() + 46);
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(std::string(title->text), text(570));
            right();
        }
        window->setShown(WindowBase::kClosed, 1);
        frames(1);
    }
}

TEST_F(NpcTravelWindowTest, BothArrowsKeepTheOnlyEntry) {
    placeInZone(13);
    player().setItemAt(20, kTicket, 0, 1);
    player().setMoney(50000);
    open();
    // A step back from entry 0 must come round to 0 and not leave -1; the OK at the end shows that
    // the choice still leads to zone 13's code.
    left();
    EXPECT_EQ(window->travelChoice(), 0);
    right();
    EXPECT_EQ(window->travelChoice(), 0);
    ok();
    EXPECT_EQ(firstArgs("hostNpcTravel"), std::vector<std::int64_t>{4});
}

TEST_F(NpcTravelWindowTest, TheRefusalGoesAwayWhenThePlayerClicksElsewhere) {
    // No ticket is placed in the bag, so OK is refused.
    placeInZone(13);
    open();
    ok();
    ASSERT_TRUE(refused());
    // The refusal is told by the title alone.
    EXPECT_EQ(std::string(box->text()), "");
    // The box must survive frames without input, so that its closing below can be put down to the
    // click.
    frames(3);
    EXPECT_TRUE(refused());
    EXPECT_EQ(box->frontRequest(), 1);
    EXPECT_EQ(window->frontRequest(), 0);
    // A click on the travel window takes the front from the box, which then closes.
    clickIn(window, 120, 20);
    frames(2);
    EXPECT_EQ(box->visible(), 0);
    EXPECT_EQ(window->visible(), 1);
    EXPECT_TRUE(recorder.callsOf("hostNpcTravel").empty());
}

TEST_F(NpcTravelWindowTest, DescriptionLinesAreListedWithTheirHighlights) {
    placeInZone(2);
    open();
    const std::vector<DrawEntry> list = pass();
    // Text 1401 filled with text 244, not wrapped: eight lines, 4, 6 and 7 highlighted.
    std::vector<std::string> lines;
    {
        std::string all = text(1401);
        const std::string fill = text(244);
        // Replaces the two characters of the placeholder. If the text had none, find would return
        // npos and replace would throw.
        all.replace(all.find("%s"), 2, fill);
        std::size_t start = 0;
        while (start <= all.size()) {
            // Past the last newline find returns npos, the largest size_t, and min turns that into
            // the end of the text.
            const std::size_t nl = std::min(all.find('\n', start), all.size());
            if (nl > start) lines.push_back(all.substr(start, nl - start));
            start = nl + 1;
        }
    }
    ASSERT_EQ(lines.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        // Rows are 14 pixels apart: row 0 is at 71 and row 7 at 169 below the window's top.
        const DrawEntry* row = textAt(list, window->x() + 27, window->y() + 71 + 14 * i);
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(std::string(row->text), lines[static_cast<std::size_t>(i)]);
        // Counted from 0, so these are the fifth, seventh and eighth lines.
        const bool lit = i == 4 || i == 6 || i == 7;
        EXPECT_EQ(row->mainColour, lit ? 0x00AEFFu : 0xFFFFFFu) << i;
        EXPECT_EQ(row->align, 0u);
    }
    EXPECT_EQ(window->descriptionList().itemCount, 8);
}

TEST_F(NpcTravelWindowTest, WrappedDescriptionsKeepEveryWordInRowsOfTheWrapWidth) {
    for (std::int32_t zone : {13, 16, 17}) {
        SCOPED_TRACE(zone);
        placeInZone(zone);
        open();
        pass();
        const TextRows& rows = window->descriptionRows();
        // Keeps the comparisons below from passing on an empty or unwrapped description.
        ASSERT_GT(rows.count(), 3);
        const NpcTravelOffers::Entry& entry = NpcTravelOffers::forZone(zone).entries[0];
        std::string expected = text(entry.descriptionText);
        // A fillText of 0 marks a description with nothing to fill in.
        if (entry.fillText != 0) expected.replace(expected.find("%s"), 2, text(entry.fillText));
        // The rows are the lines the toolkit's wrap at 172 pixels gives.
        TextRows wrapped;
        // The expected rows come from the toolkit's own wrap, so this comparison checks the text
        // and the width passed to it, not the wrap itself. The word comparison below covers that.
        wrapped.split(wrapText(expected.c_str(), -1, 172, nullptr));
        ASSERT_EQ(rows.count(), wrapped.count());
        std::string joined;
        for (int i = 0; i < rows.count(); ++i) {
            EXPECT_EQ(std::string(rows.row(i)), wrapped.row(i));
            joined += rows.row(i);
        }
        // Breaking lines can drop or move spaces and newlines, so both sides are compared without
        // them. Any other character lost, repeated or out of order still shows.
        const auto noSpaces = [](std::string s) {
            s.erase(std::remove_if(s.begin(), s.end(), [](char ch) { return ch == ' ' || ch == '\n'; }),
                    s.end());
            return s;
        };
        EXPECT_EQ(noSpaces(joined), noSpaces(expected));
        window->setShown(WindowBase::kClosed, 1);
        frames(1);
    }
}

TEST_F(NpcTravelWindowTest, CancelClosesAndANewShowingStartsAtTheFirstEntry) {
    placeInZone(3);
    open();
    right();
    ASSERT_EQ(window->travelChoice(), 1);
    clickIn(window, 160, 337);
    frames(30);
    EXPECT_EQ(window->visible(), 0);
    // The same window object is shown again, so a choice of 1 kept from before would show up here.
    open();
    EXPECT_EQ(window->travelChoice(), 0);
    EXPECT_EQ(window->descriptionList().firstRow, 0);
    EXPECT_TRUE(recorder.callsOf("hostNpcTravel").empty());
}

TEST(NpcTravelRule, LevelThresholdsOfEachRule) {
    struct Case {
        std::int32_t zone;
        std::int32_t entry;
        std::int32_t level;
        bool ticket;
        std::uint32_t money;
        bool allowed;
    };
    // Levels -5 and -1 pass in zones 13 and 9, where only the ticket and the money decide. The
    // last case holds the largest 32-bit amount, which would read as -1 and be refused if money
    // were compared as signed.
    const Case cases[] = {
        {13, 0, -5, true, 50000, true},   {13, 0, 99, true, 49999, false},
        {3, 1, 56, true, 100000, true},   {3, 1, 64, false, 100000, false},
        {16, 0, 65, true, 99999, false},  {2, 1, 69, true, 0, true},
        {2, 1, 70, true, 0, false},       {17, 0, 64, true, 999999, false},
        {5, 0, 65, true, 1000, true},     {5, 1, 64, true, 1000, false},
        {9, 0, -1, true, 100000, true},   {9, 0, 100, true, 99999, false},
        {0, 0, 1, true, 0xFFFFFFFFu, true},
    };
    // A failed expectation does not stop the loop; the streamed values tell which case it was.
    for (const Case& c : cases)
        EXPECT_EQ(NpcTravelOffers::allows(c.zone, c.entry, c.level, c.ticket, c.money), c.allowed)
            << c.zone << "/" << c.entry << " level " << c.level << " money " << c.money;
}

}  // namespace
}  // namespace tolvaren::test
