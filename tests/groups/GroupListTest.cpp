// The group list from the host's list block: the page asked for in every visible frame, the
// arrows, the entries, joining, Create and Stop, and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GroupsTestSupport.h"

namespace tolvaren::test {
namespace {

// The low byte holds red in a ColorRef, so 0x0000FF is pure red, not blue.
constexpr platform::ColorRef kRed = 0x0000FF;

// Each test starts with the list already open for a level 10 player and with no recorded calls, so
// the counts in a test come from its own steps.
class GroupListTest : public GroupsTest {
protected:
    void SetUp() override {
        GroupsTest::SetUp();
        // A fatal assertion in the base SetUp ends just that function, so without this check the
        // code below would go on with a fixture that was not fully built.
        if (HasFatalFailure()) return;
        openGroups();
        ASSERT_TRUE(isOpen(GroupListWindow::kWindowId));
        // Drops what opening the list has sent, so that requests(4) and the click sounds start
        // from nothing.
        recorder.clear();
    }
    void selectRow(int k) { click(*groups()->rowButton(k)); }
};

TEST_F(GroupListTest, AsksForItsPageEveryFrameAndTheArrowsTurnIt) {
    frames(3);
    std::vector<std::string> asked = requests(4);
    // A lower bound, one request per frame at the least; the loop below then checks that each of
    // them names page 0.
    ASSERT_GE(asked.size(), 3u);
    for (const std::string& r : asked) EXPECT_EQ(r, call("hostRequest", {4, 0, 0, 0, 0}));

    // The host reports page 2 of 5. The right arrow makes the selector 3, and the next frame asks
    // for that page.
    records.setGroupListPages(2, 5);
    click(groups()->rightButton());
    EXPECT_EQ(groups()->pageSelector(), 3);
    frames(1);
    EXPECT_EQ(requests(4).back(), call("hostRequest", {4, 3, 0, 0, 0}));
    click(groups()->leftButton());
    // The host's block still says page 2 here, so the left arrow gives 2 - 1 = 1. Counting from
    // the selector's own 3 would give 2.
    EXPECT_EQ(groups()->pageSelector(), 1);
    records.setGroupListPages(0, 5);
    click(groups()->leftButton());
    EXPECT_EQ(groups()->pageSelector(), 0) << "nothing before the first page";
    // Three clicks, three sounds: the left arrow on the first page leaves the selector at 0 but
    // still plays its click.
    EXPECT_EQ(clickSounds(), 3u);

    // Closed by its Close button the window just stops asking.
    click(groups()->closeButton());
    // The closing has to finish before the requests are counted, otherwise one sent while the
    // window goes away would look like asking after the close.
    settle();
    const std::size_t sent = requests(4).size();
    frames(5);
    EXPECT_EQ(requests(4).size(), sent);
    // A request 4 with -1 is what Stop sends in the second mode. Closing by the Close button must
    // not send it.
    for (const std::string& r : requests(4)) EXPECT_NE(r, call("hostRequest", {4, -1, 0, 0, 0}));
}

// Both numbers from the host are zero. The page is counted from zero and shown plus one, and a
// page count of zero is shown as one, so the window reads 1 of 1.
TEST_F(GroupListTest, PageCountZeroReadsAsOneAndTheArrowsRest) {
    records.setGroupListPages(0, 0);
    const std::vector<DrawEntry> list = pass();
    const std::int32_t x = groups()->x();
    const std::int32_t y = groups()->y();
    int countShown = 0;
    int pageShown = 0;
    // Both numbers are the same text "1", so the position tells them apart: the count stands at x
    // + 282, the current page at x + 234 in its own colour.
    for (const DrawEntry& e : textsOf(list, "1")) {
        if (e.x == x + 282 && e.y == y + 34) ++countShown;
        if (e.x == x + 234 && e.y == y + 34 && e.mainColour == 0xF8FC00) ++pageShown;
    }
    EXPECT_EQ(countShown, 1);
    EXPECT_GE(pageShown, 1);
    click(groups()->rightButton());
    EXPECT_EQ(groups()->pageSelector(), 0);
    // With no page to turn to, the right arrow does not even click, unlike the left arrow on the
    // first page of several.
    EXPECT_EQ(clickSounds(), 0u);
}

TEST_F(GroupListTest, EntriesShowTheirFieldsAndEmptyRowsNothing) {
    // The numbers after the title are capacity, members, lowest and highest level: 8 and 3 are
    // shown as "3/8", 10 and 20 as "10 ~ 20". Row 1 is left empty between two filled ones.
    records.setGroupEntry(0, "Wolves", 501, "Hunting trip", 8, 3, 10, 20);
    records.setGroupEntry(2, "Owls", 502, "Night walk", 6, 1, 1, 100);
    const std::vector<DrawEntry> list = pass();
    const Button& row0 = *groups()->rowButton(0);
    struct Shown {
        const char* text;
        int dx;
    };
    // Each text is placed relative to its row's button: dx to the right of it and 7 pixels down.
    for (const Shown s : {Shown{"Wolves", 45}, Shown{"3/8", 105}, Shown{"10 ~ 20", 152},
                          Shown{"Hunting trip", 287}}) {
        SCOPED_TRACE(s.text);
        const std::vector<DrawEntry> found = textsOf(list, s.text);
        // Has to be fatal, because found[0] is read next.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].x, row0.x + s.dx);
        EXPECT_EQ(found[0].y, row0.y + 7);
    }
    EXPECT_EQ(textsOf(list, "Wolves")[0].mainColour, 0x00BE00u);
    const Button& row2 = *groups()->rowButton(2);
    ASSERT_EQ(textsOf(list, "Owls").size(), 1u);
    // The third row keeps its own place, so the empty row above it does not make the list close
    // up.
    EXPECT_EQ(textsOf(list, "Owls")[0].y, row2.y + 7);
    // "0/0" is what the members column would read if a row of zeros were drawn like a filled one.
    EXPECT_TRUE(textsOf(list, "0/0").empty()) << "empty rows draw nothing";
}

// The player is level 10. Row 0 admits exactly 10 to 10, so both ends of the range count as
// inside; row 1 starts at 11 and is refused with text 357; row 2 has no group and gets neither a
// request nor a notice.
TEST_F(GroupListTest, JoinChecksTheLevelRangeAndIgnoresEmptyRows) {
    records.setGroupEntry(0, "Exact", 601, "", 8, 1, 10, 10);
    records.setGroupEntry(1, "Higher", 602, "", 8, 1, 11, 20);
    // An empty row whose levels would admit the player.
    records.setGroupEntry(2, "", 0, "", 0, 0, 1, 100);
    struct Case {
        int row;
        std::vector<std::string> joins;
        std::string notice;
    };
    const Case cases[] = {
        {0, {call("hostRequest", {5, 601, 0, 0, 0})}, ""},
        {1, {}, text(357)},
        {2, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        recorder.clear();
        // The number of notices before the click is the baseline that shows a case without a
        // notice added none.
        const std::size_t notices = centreNoticeCount();
        selectRow(c.row);
        // An empty row can be selected like any other; it is Join that ignores it.
        EXPECT_EQ(groups()->selectedRow(), c.row);
        click(groups()->joinButton());
        EXPECT_EQ(requests(5), c.joins);
        if (c.notice.empty()) {
            EXPECT_EQ(centreNoticeCount(), notices);
        } else {
            EXPECT_EQ(lastCentreNotice(), c.notice);
            EXPECT_EQ(lastCentreColour(), kRed);
        }
        EXPECT_EQ(clickSounds(), 0u) << "Join and the rows play no sound";
    }
}

// Tests both sides of the limit: level 5 gets the same notice as a Join outside the level range,
// level 6 opens the form.
TEST_F(GroupListTest, CreateNeedsLevelSix) {
    player().setLevel(5);
    click(groups()->createButton());
    EXPECT_EQ(lastCentreNotice(), text(357));
    EXPECT_FALSE(isOpen(GroupCreateDialog::kWindowId));
    player().setLevel(6);
    click(groups()->createButton());
    frames(2);
    EXPECT_TRUE(isOpen(GroupCreateDialog::kWindowId));
    // The list gives up its front request when the form opens.
    EXPECT_EQ(groups()->frontRequest(), 0);
}

// Being in a party greys Join for everyone, the leader too, while Create is greyed just for a
// member who does not lead. Leader 101 is the mate that joinParty puts at row 1, as 100 + 1.
TEST_F(GroupListTest, PartyMembersFindCreateAndJoinGreyedOut) {
    struct Case {
        const char* what;
        std::int32_t leader;
        bool createWorks;
    };
    for (const Case c : {Case{"a member", 101, false}, Case{"the leader", kSelfId, true}}) {
        SCOPED_TRACE(c.what);
        joinParty(0, {1});
        leaderIs(c.leader);
        // The range 1 to 100 admits the player, so the level cannot be the reason why Join sends
        // nothing.
        records.setGroupEntry(0, "Wolves", 501, "", 8, 1, 1, 100);
        recorder.clear();
        const std::size_t notices = centreNoticeCount();
        const std::vector<DrawEntry> list = pass();
        int createGrey = 0;
        int joinGrey = 0;
        // The grey faces are known by the corner of their cell on sheet 74. Join's is also matched
        // by its x, so the same cell drawn elsewhere does not count.
        for (const DrawEntry& e : spritesOf(list, 74)) {
            createGrey += e.sourceRect.left == 130 && e.sourceRect.top == 66 ? 1 : 0;
            joinGrey += e.sourceRect.left == 131 && e.sourceRect.top == 88 &&
                                e.x == groups()->joinButton().x - 1
                            ? 1
                            : 0;
        }
        EXPECT_EQ(createGrey, c.createWorks ? 0 : 1);
        EXPECT_EQ(joinGrey, 1);
        click(groups()->joinButton());
        EXPECT_TRUE(requests(5).empty());
        click(groups()->createButton());
        frames(2);
        EXPECT_EQ(isOpen(GroupCreateDialog::kWindowId), c.createWorks);
        EXPECT_EQ(centreNoticeCount(), notices) << "greyed buttons refuse silently";
        // Puts the windows back for the next case, since the leader's case leaves the form open.
        form()->setShown(WindowBase::kClosed, 1);
        openGroups();
    }
}

// The entry would admit the player, so the refusal with text 993 comes from the list's mode and
// not from the level.
TEST_F(GroupListTest, SecondModeRefusesJoinAndStopEndsTheList) {
    records.setGroupListMode(1);
    records.setGroupEntry(0, "Wolves", 501, "", 8, 1, 1, 100);
    click(groups()->joinButton());
    EXPECT_EQ(lastCentreNotice(), text(993));
    EXPECT_TRUE(requests(5).empty());
    click(groups()->stopButton());
    // Page requests use code 4 as well, so the last one is checked right after the click: -1 in
    // place of a page number.
    EXPECT_EQ(requests(4).back(), call("hostRequest", {4, -1, 0, 0, 0}));
    settle();
    EXPECT_FALSE(isOpen(GroupListWindow::kWindowId));
}

// In the normal mode a click on Stop must neither close the window nor send the -1 request, the
// two things it does in the second mode.
TEST_F(GroupListTest, StopIsOffInTheNormalList) {
    click(groups()->stopButton());
    settle();
    EXPECT_TRUE(isOpen(GroupListWindow::kWindowId));
    for (const std::string& r : requests(4)) EXPECT_NE(r, call("hostRequest", {4, -1, 0, 0, 0}));
}

}  // namespace
}  // namespace tolvaren::test
