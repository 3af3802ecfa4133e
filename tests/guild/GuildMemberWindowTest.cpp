// The guild member window over the host's guild record: names, the member list with its scroll
// bar, the notice lines, the emblem for members only, and its tabs.
#include "guild/GuildTestSupport.h"

namespace tolvaren::test {
namespace {

constexpr int kListX = GuildModuleTest::kX + 33;
constexpr int kNoticeX = GuildModuleTest::kX + 36;
constexpr pf::ColorRef kOnline = 0x00FF33;
constexpr pf::ColorRef kWhite = 0xFFFFFF;

class GuildMemberWindowTest : public GuildModuleTest {
protected:
    void showMemberList() {
        open(member);
        click(centreOf(member->memberListTab()));
        ASSERT_EQ(member->memberListShown(), 1);
        ASSERT_EQ(member->noticeShown(), 0);
    }
};

TEST_F(GuildMemberWindowTest, ListShowsTenEntriesFromTheSecondAndScrollsToTheLast) {
    setMembers(11);
    showMemberList();
    std::vector<DrawEntry> list = pass();
    EXPECT_EQ(namesAt(list, kListX), memberNames(1, 10));
    const DrawEntry* first = findText(list, "member1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->y, kY + 180);
    EXPECT_EQ(first->outlined, 0);
    EXPECT_EQ(findText(list, "member2")->y, kY + 196);
    // Entry 1 has bit 0 clear, entry 2 has it set.
    EXPECT_EQ(first->colour, kWhite);
    EXPECT_EQ(findText(list, "member2")->colour, kOnline);

    // Eleven rows hold entries 0 to 10, so the down arrow has nowhere to go: the last entry
    // is already in view.
    click({kX + 192 + 5, kY + 341 + 6});
    EXPECT_EQ(namesAt(pass(), kListX), memberNames(1, 10));

    setMembers(12);
    click({kX + 192 + 5, kY + 341 + 6});
    EXPECT_EQ(namesAt(pass(), kListX), memberNames(2, 11));
}

TEST_F(GuildMemberWindowTest, NoOneIsListedForNoneOrOneMemberAndTheHostCountIsBounded) {
    struct Case {
        int count;
        std::size_t listed;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {2, 1}, {255, 10}};
    showMemberList();
    for (const Case& c : cases) {
        setMembers(c.count);
        EXPECT_EQ(namesAt(pass(), kListX).size(), c.listed) << c.count;
    }
    // The host's 255 against the record's 100 entries: the list ends with the record, so
    // scrolled to the end the last row is entry 99.
    for (int i = 0; i < 95; ++i) click({kX + 192 + 5, kY + 341 + 6});
    const std::vector<std::string> names = namesAt(pass(), kListX);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "member99");
}

TEST_F(GuildMemberWindowTest, GuildNamesAreCutBeforeALeadByteWithoutItsTrail) {
    // Both names fill their fields up to the terminator; the first ends on a lead byte.
    records.setGuildName(std::string(15, 'g') + "\xC4");
    records.setGuildSecondName(std::string(14, 's') + "\xC4\xE3");
    open(member);
    const std::vector<DrawEntry> list = pass();
    const DrawEntry* name = textAt(list, kX + 146, kY + 64);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(std::string(name->text), std::string(15, 'g'));
    const DrawEntry* second = textAt(list, kX + 145, kY + 89);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(std::string(second->text), std::string(14, 's') + "\xC4\xE3");
}

TEST_F(GuildMemberWindowTest, NamesTheRightsLineAndTheEmblemFollowTheRecords) {
    struct Case {
        std::uint8_t flags;
        std::uint8_t role;
        bool rightsLine;
        bool emblem;
    };
    const Case cases[] = {{0x10, 2, true, true}, {0x00, 2, false, true}, {0x10, 0, true, false},
                          {0x00, 1, false, false}};
    open(member);
    for (const Case& c : cases) {
        records.setGuildFlags(c.flags);
        records.character(0).setGuildRole(c.role);
        recorder.clear();
        frames(1);
        const std::vector<DrawEntry> list = pass();
        const DrawEntry* name = findText(list, "Ashford");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->x, kX + 146);
        EXPECT_EQ(name->y, kY + 64);
        EXPECT_EQ(name->outlined, 1);
        EXPECT_EQ(name->align, 6u);
        const DrawEntry* second = findText(list, "Riverguard");
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->x, kX + 145);
        EXPECT_EQ(second->y, kY + 89);
        const DrawEntry* rights = textAt(list, kX + 145, kY + 114);
        EXPECT_EQ(rights != nullptr, c.rightsLine) << int(c.flags);
        if (rights != nullptr) {
            EXPECT_EQ(rights->text, text(244));
        }
        const std::vector<std::string> emblems = callsOf("hostDrawGuildEmblem");
        EXPECT_EQ(!emblems.empty(), c.emblem) << int(c.role);
        if (!emblems.empty()) {
            const std::string place =
                "hostDrawGuildEmblem " + std::to_string(kX + 78) + " " + std::to_string(kY + 59) + " ";
            EXPECT_EQ(emblems.back().rfind(place, 0), 0u);
        }
    }
}

TEST_F(GuildMemberWindowTest, NoticeIsCutIntoLinesWithoutSplittingACharacter) {
    struct Case {
        std::string notice;
        std::vector<std::string> lines;
    };
    const std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
    // A two-byte character starting at byte 23 makes the first line 25 bytes long.
    const std::string wide = std::string(23, 'a') + "\xC4\xE3" + "bcd";
    // A lead byte at the notice's very end has no trail and is dropped.
    const std::string cut = "xyz\xC4";
    const Case cases[] = {
        {thirty, {thirty.substr(0, 24), thirty.substr(24)}},
        {wide, {wide.substr(0, 25), "bcd"}},
        {std::string(48, 'q'), {std::string(24, 'q'), std::string(24, 'q')}},
        {cut, {"xyz"}},
        {"", {}},
    };
    open(member);
    for (const Case& c : cases) {
        records.setGuildNotice(c.notice);
        const std::vector<DrawEntry> list = pass();
        const std::vector<const DrawEntry*> drawn = textsAt(list, kNoticeX);
        ASSERT_EQ(drawn.size(), c.lines.size()) << c.notice;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i]->text, c.lines[i]);
            EXPECT_EQ(drawn[i]->y, kY + 178 + 14 * static_cast<int>(i));
            EXPECT_EQ(drawn[i]->outlined, 1);
        }
    }
}

TEST_F(GuildMemberWindowTest, TabsShowOnePageAndASecondClickHidesBoth) {
    records.setGuildNotice("the notice");
    setMembers(3);
    open(member);
    EXPECT_NE(findText(pass(), "the notice"), nullptr);
    EXPECT_EQ(spritesAt(pass(), 86, kX + 23, kY + 142), 1);

    click(centreOf(member->memberListTab()));
    std::vector<DrawEntry> list = pass();
    EXPECT_EQ(findText(list, "the notice"), nullptr);
    EXPECT_NE(findText(list, "member1"), nullptr);
    EXPECT_EQ(spritesAt(list, 86, kX + 93, kY + 142), 1);
    EXPECT_EQ(spritesAt(list, 86, kX + 23, kY + 142), 0);
    EXPECT_EQ(callsOf("hostPlaySound"), std::vector<std::string>{"hostPlaySound 2 9"});

    click(centreOf(member->memberListTab()));
    list = pass();
    EXPECT_EQ(findText(list, "member1"), nullptr);
    EXPECT_EQ(findText(list, "the notice"), nullptr);

    // The pages survive a close.
    click(centreOf(member->noticeTab()));
    click(centreOf(member->closeButton()));
    EXPECT_EQ(member->opening(), 0);
    frames(30);
    EXPECT_EQ(member->openState(), WindowBase::kClosed);
    EXPECT_EQ(member->visible(), 0);
    open(member);
    EXPECT_EQ(member->noticeShown(), 1);
    EXPECT_NE(findText(pass(), "the notice"), nullptr);
    // Nothing but sounds reaches the host.
    for (const host::RecordedCall& c : recorder.calls())
        EXPECT_TRUE(c.name == "hostPlaySound" || c.name == "hostDrawGuildEmblem") << c.name;
}

}  // namespace
}  // namespace tolvaren::test
