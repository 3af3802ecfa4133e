// The party window from the host's party block: the rows, the member and leader actions, the
// charm answer, the mode choice and Create, and the way to the group list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GroupsTestSupport.h"

namespace tolvaren::test {
namespace {

// The row with the player's own name is drawn in this light green, the other members' rows in
// white.
constexpr platform::ColorRef kOwnColour = 0x91FF7F;
constexpr platform::ColorRef kWhite = 0xFFFFFF;

// Each test starts with the party window open, no party in the host's block and no recorded calls.
class PartyWindowTest : public GroupsTest {
protected:
    void SetUp() override {
        GroupsTest::SetUp();
        if (HasFatalFailure()) return;
        toggleParty();
        ASSERT_TRUE(isOpen(PartyWindow::kWindowId));
        recorder.clear();
    }
    // Sprites of a sheet cut with this cell.
    std::vector<DrawEntry> cells(const std::vector<DrawEntry>& list, int slot, platform::Rect cell) const {
        // All four edges are compared, so a cell that shares a corner with another but has a
        // different size is not taken for it.
        std::vector<DrawEntry> out;
        for (const DrawEntry& e : spritesOf(list, slot))
            if (e.sourceRect.left == cell.left && e.sourceRect.top == cell.top &&
                e.sourceRect.right == cell.right && e.sourceRect.bottom == cell.bottom)
                out.push_back(e);
        return out;
    }
};

TEST_F(PartyWindowTest, WithoutAPartyCreateWaitsForAModeThatClosingForgets) {
    const std::vector<DrawEntry> list = pass();
    // Text 1251 stands in the window while there is no party; text 1252 takes its place once there
    // is one.
    EXPECT_TRUE(hasText(list, text(1251)));
    EXPECT_FALSE(hasText(list, text(1252)));
    EXPECT_TRUE(requests(6).empty()) << "no leader question without a party";

    // No mode has been chosen yet, so Create plays its click but sends nothing.
    click(party()->createButton());
    EXPECT_TRUE(creates().empty());
    EXPECT_EQ(clickSounds(), 1u);

    click(*party()->modeButton(2));
    EXPECT_EQ(party()->partyMode(), 2);
    const std::vector<DrawEntry> marked = pass();
    // The mark on the chosen mode is a cell of 50 by 21 pixels on sheet 36; exactly one may be
    // drawn, at the place of button 2.
    const std::vector<DrawEntry> mark = cells(marked, 36, {248, 102, 298, 123});
    ASSERT_EQ(mark.size(), 1u);
    EXPECT_EQ(mark[0].x, party()->x() + 118);
    EXPECT_EQ(mark[0].y, party()->y() + 237);

    click(party()->createButton());
    // The option sent is the mode less one: mode 2 sends 1, and mode 1 below sends 0. The title,
    // levels and capacity stay empty, as this window has no fields for them.
    EXPECT_EQ(creates(), (std::vector<std::string>{createCall("", 0, 0, 0, 1)}));

    click(*party()->modeButton(1));
    click(party()->createButton());
    ASSERT_EQ(creates().size(), 2u);
    EXPECT_EQ(creates()[1], createCall("", 0, 0, 0, 0));

    click(party()->closeButton());
    EXPECT_FALSE(isOpen(PartyWindow::kWindowId));
    toggleParty();
    // Mode 0 means none is chosen. Closing has reset it, so the Create below sends nothing and the
    // count stays at two.
    EXPECT_EQ(party()->partyMode(), 0);
    click(party()->createButton());
    EXPECT_EQ(creates().size(), 2u);
}

// Members keep the row that the host gave them. Rows are 19 pixels apart, so row 2 is at 38 and
// row 5 at 95, and the number in the label is the row plus one.
TEST_F(PartyWindowTest, AbsentMembersKeepTheirRowsEmpty) {
    joinParty(0, {2, 5});
    leaderIs(kSelfId);
    const std::vector<DrawEntry> list = pass();
    const std::int32_t x = party()->x() + 70;
    const std::int32_t y = party()->y() + 58;
    struct Row {
        const char* label;
        int offset;
        platform::ColorRef colour;
    };
    for (const Row& r : {Row{"1 Hero", 0, kOwnColour}, Row{"3 Mate2", 38, kWhite},
                         Row{"6 Mate5", 95, kWhite}}) {
        SCOPED_TRACE(r.label);
        const std::vector<DrawEntry> found = textsOf(list, r.label);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].x, x);
        EXPECT_EQ(found[0].y, y + r.offset);
        EXPECT_EQ(found[0].mainColour, r.colour);
    }
    EXPECT_TRUE(hasText(list, text(1252)));
    EXPECT_FALSE(hasText(list, text(1251)));
    // Row 0 is the player's own and the others here are empty. Neither kind has a working button,
    // even though the player leads.
    for (int row : {0, 1, 3, 4, 6, 7}) {
        EXPECT_EQ(party()->actionButton(row)->enabled, 0) << row;
        EXPECT_EQ(party()->leaderButton(row)->enabled, 0) << row;
    }
    EXPECT_EQ(cells(list, 98, {234, 0, 272, 17}).size(), 2u) << "action faces on rows 2 and 5";
}

// The window has to show what the block holds now and keep no text from an earlier frame. A new
// name of equal length would slip past a check by length alone, and a shorter one must not keep
// the tail of the old.
TEST_F(PartyWindowTest, RowsFollowTheHostsChangesToThePartyBlock) {
    joinParty(0, {2});
    leaderIs(kSelfId);
    EXPECT_EQ(textsOf(pass(), "3 Mate2").size(), 1u);
    // The same row renamed, to a name as long and to a shorter one.
    records.setPartyMember(2, 1, "Rook2", 102, 0, 0);
    std::vector<DrawEntry> list = pass();
    EXPECT_TRUE(textsOf(list, "3 Mate2").empty());
    EXPECT_EQ(textsOf(list, "3 Rook2").size(), 1u);
    records.setPartyMember(2, 1, "Ro", 102, 0, 0);
    list = pass();
    EXPECT_TRUE(textsOf(list, "3 Rook2").empty());
    EXPECT_EQ(textsOf(list, "3 Ro").size(), 1u);
    // The member moved to another row is numbered by that row; the old row is empty.
    records.setPartyMember(2, 0, "", 0, 0, 0);
    records.setPartyMember(4, 1, "Ro", 102, 0, 0);
    list = pass();
    EXPECT_TRUE(textsOf(list, "3 Ro").empty());
    EXPECT_EQ(textsOf(list, "5 Ro").size(), 1u);
    EXPECT_EQ(textsOf(list, "1 Hero").size(), 1u);
}

// Request 10 carries the member's id, 100 + 3 for row 3, and goes out just when the player leads.
// Request 9 carries the row and the id, whoever leads.
TEST_F(PartyWindowTest, LeaderButtonsWorkOnlyForTheLeaderAndActionsForEveryone) {
    struct Case {
        const char* what;
        std::int32_t leader;
        std::size_t leaderCells;
        std::vector<std::string> leaderRequests;
    };
    const Case cases[] = {
        {"the player leads", kSelfId, 2, {call("hostRequest", {10, 103, 0, 0, 0})}},
        {"another member leads", 101, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one recorder, and each expects exactly one request 9, so the calls of
        // the case before must go first.
        recorder.clear();
        joinParty(0, {1, 3});
        leaderIs(c.leader);
        const std::vector<DrawEntry> list = pass();
        // The leader's view has one such face for each other member, rows 1 and 3, and none for
        // the player's own row.
        EXPECT_EQ(cells(list, 36, {248, 0, 286, 17}).size(), c.leaderCells);
        click(*party()->leaderButton(3));
        EXPECT_EQ(requests(10), c.leaderRequests);
        click(*party()->actionButton(1));
        EXPECT_EQ(requests(9), (std::vector<std::string>{call("hostRequest", {9, 1, 101, 0, 0})}));
        // The row is remembered after the click, which lets a later answer to the charm question
        // name the same member.
        EXPECT_EQ(party()->actionRow(), 1);
    }
}

// "hERO" must match the player's name "Hero", while "Heroine" must not: it begins with the same
// letters, so comparing just the length of the player's name would take it for the player.
TEST_F(PartyWindowTest, OwnRowIsFoundWhateverTheLetterCase) {
    records.setPartyMember(0, 1, "hERO", kSelfId, 0, 0);
    records.setPartyMember(1, 1, "Heroine", 101, 0, 0);
    const std::vector<DrawEntry> list = pass();
    const std::vector<DrawEntry> own = textsOf(list, "1 hERO");
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].mainColour, kOwnColour);
    EXPECT_EQ(party()->actionButton(0)->enabled, 0);
    const std::vector<DrawEntry> other = textsOf(list, "2 Heroine");
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].mainColour, kWhite);
    EXPECT_EQ(party()->actionButton(1)->enabled, 1);
}

TEST_F(PartyWindowTest, YesToTheCharmQuestionSendsOneRequestWithTheCharm) {
    // Gives the player the charm, item 3117, whose number has to come back in the second request.
    put(15, 3117);
    // Row 3 is empty, so the member at row 4 is the fourth one present. The request must name row
    // 4 and not a position among those present.
    joinParty(0, {1, 2, 4, 6});
    frames(1);
    click(*party()->actionButton(4));
    ASSERT_EQ(requests(9).size(), 1u);
    // The host answers request 9 with the charm question.
    mi.postSystemNotice(9904, 0, 0);
    frames(3);
    // Both checks are fatal, since clicking a box that is hidden or asks another question would
    // prove nothing.
    ASSERT_EQ(box->visible(), 1);
    ASSERT_EQ(box->subKind(), 21);
    click(box->firstButton());
    settle();
    // The answer repeats the row and member of the first request and adds the charm as the next
    // number. The exact list also shows that Yes sends it once.
    EXPECT_EQ(requests(9), (std::vector<std::string>{call("hostRequest", {9, 4, 104, 0, 0}),
                                                     call("hostRequest", {9, 4, 104, 3117, 0})}));
}

// Create works here without a chosen mode, because the option comes from the party's own value. 32
// sends 0; 0 and 33 send 1. As 33 contains the bit of 32, the case shows that the whole value is
// compared and not that bit.
TEST_F(PartyWindowTest, CreateInAPartySendsThePartysMode) {
    struct Case {
        std::int32_t value;
        int sent;
    };
    for (const Case c : {Case{32, 0}, Case{0, 1}, Case{33, 1}}) {
        SCOPED_TRACE(c.value);
        recorder.clear();
        joinParty(0, {1});
        records.setPartyDistribution(c.value);
        click(party()->createButton());
        EXPECT_EQ(creates(), (std::vector<std::string>{createCall("", 0, 0, 0, c.sent)}));
        // Mode buttons take no clicks in a party.
        EXPECT_EQ(party()->modeButton(1)->enabled, 0);
    }
}

TEST_F(PartyWindowTest, GroupListButtonOpensTheGroupList) {
    click(party()->groupListButton());
    settle();
    EXPECT_TRUE(isOpen(GroupListWindow::kWindowId));
    // The party window gives up its front request as the list opens.
    EXPECT_EQ(party()->frontRequest(), 0);
    EXPECT_GE(clickSounds(), 1u);
}

}  // namespace
}  // namespace tolvaren::test
