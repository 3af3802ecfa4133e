// Name tags, host texts and speech bubbles queued for the host; coloured texts routed by their
// top byte; the status bar's announcement and its chat line.
#include <cstring>
#include <string>

#include "hud/TopStatusBar.h"
#include "shell/HostTexts.h"
#include "chat/ServerNotice.h"
#include "HostTextsTestSupport.h"

namespace tolvaren::test {
namespace {

using HostDrawingTest = HostTextsModuleTest;

// Distinct values for the four colours make a swapped argument visible: the first of a line's pair
// ends up in mainColour, the second in colour. The second line stands 16 above the first, 300 - 16
// = 284.
TEST_F(HostDrawingTest, NameTagQueuesTwoCentredOutlinedLines) {
    flush();
    // Read before the call, since the upper 16 bits of an entry's key must hold the depth the
    // renderer had when the line was queued. The lower 16 bits are left unchecked.
    const std::int32_t depth = mi.renderer()->drawDepth();
    api().drawNameTag(400, 300, "Hero", "Guild", 0x00FF00, 0x000001, 0xFF0000, 0x000002);
    const std::vector<DrawEntry> e = queued();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_STREQ(e[0].text, "Hero");
    EXPECT_EQ(e[0].x, 400);
    EXPECT_EQ(e[0].y, 300);
    EXPECT_EQ(e[0].mainColour, 0x00FF00u);
    EXPECT_EQ(e[0].colour, 0x000001u);
    EXPECT_STREQ(e[1].text, "Guild");
    EXPECT_EQ(e[1].y, 284);
    EXPECT_EQ(e[1].mainColour, 0xFF0000u);
    EXPECT_EQ(e[1].colour, 0x000002u);
    for (const DrawEntry& d : e) {
        EXPECT_EQ(d.outlined, 1);
        EXPECT_EQ(d.fontHeight, 12);
        EXPECT_EQ(d.align, 6u);
        EXPECT_EQ(d.key >> 16, static_cast<std::uint32_t>(depth));
    }
}

// Entries come back in the order of the calls, so e[0] belongs to the first host text and e[1] to
// the name tag. The null host text between them leaves no entry.
TEST_F(HostDrawingTest, HostTextQueuesOneLineAndNullTextsNothing) {
    flush();
    api().drawHostText(10, 20, "Hi", 0x123456, 0x654321);
    api().drawHostText(10, 20, nullptr, 0x123456, 0x654321);
    // A null first line drops out alone. The second keeps its own place, 2 - 16 = -14, instead of
    // moving down to y 2, and the negative y is queued as it is.
    api().drawNameTag(1, 2, nullptr, "Only", 1, 2, 3, 4);
    const std::vector<DrawEntry> e = queued();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_STREQ(e[0].text, "Hi");
    EXPECT_EQ(e[0].mainColour, 0x123456u);
    EXPECT_EQ(e[0].colour, 0x654321u);
    EXPECT_STREQ(e[1].text, "Only");
    EXPECT_EQ(e[1].y, -14);
}

TEST_F(HostDrawingTest, LongHostTextsAreCutToTheEntryOnACharacterBoundary) {
    flush();
    // 258 single bytes and a two-byte character that would end at byte 260.
    std::string text(258, 'a');
    text += "\xC4\xE3";
    text += std::string(100, 'b');
    api().drawHostText(0, 0, text.c_str(), 1, 2);
    const std::vector<DrawEntry> e = queued();
    ASSERT_EQ(e.size(), 1u);
    // A plain cut at 259 bytes would keep the lead byte 0xC4 without its partner. Exactly 258
    // bytes shows that the character goes as a whole and that none of the 'b' bytes behind it move
    // up into the gap.
    EXPECT_EQ(std::string(e[0].text), std::string(258, 'a'));
}

// One bubble text with the lines it must be broken into, topmost first. An empty list means that
// nothing is queued.
struct BubbleCase {
    std::string text;
    std::vector<std::pair<std::string, std::int32_t>> lines;  // text, y relative to the call
};

// Lines break at 30 bytes, but the height of the first one follows another count: the expected
// offsets fit 100 plus 14 for each whole 20 bytes of text. So 45 bytes start at -(100 + 2 * 14) =
// -128 and 30 bytes at -114, and later lines follow 14 lower. The last line therefore need not end
// at -100.
TEST_F(HostDrawingTest, SpeechBubbleBreaksIntoLinesOfThirtyBytes) {
    const std::string a30(30, 'a');
    const std::string b15(15, 'b');
    const std::string two = "\xC4\xE3";
    const BubbleCase cases[] = {
        {a30 + b15, {{a30, -128}, {b15, -114}}},
        {"short", {{"short", -100}}},
        {a30, {{a30, -114}}},
        // A two-byte character across byte 30 makes the line 31 bytes long.
        {std::string(29, 'a') + two + "cc", {{std::string(29, 'a') + two, -114}, {"cc", -100}}},
        // A lead byte at the end has nothing to pair with and is dropped.
        {"ab\xC4", {{"ab", -100}}},
        {"", {}},
    };
    for (const BubbleCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Emptied per case, or the size check would also count the lines of the cases before.
        flush();
        api().drawSpeechBubble(300, 400, c.text.c_str(), 0x00FFFF);
        const std::vector<DrawEntry> e = queued();
        // Must stop the test on a mismatch, because the loop below indexes c.lines by the number
        // of queued entries.
        ASSERT_EQ(e.size(), c.lines.size());
        for (std::size_t i = 0; i < e.size(); ++i) {
            EXPECT_EQ(std::string(e[i].text), c.lines[i].first);
            EXPECT_EQ(e[i].y, 400 + c.lines[i].second);
            EXPECT_EQ(e[i].x, 300);
            EXPECT_EQ(e[i].mainColour, 0x00FFFFu);
            EXPECT_EQ(e[i].colour, 0u);
            EXPECT_EQ(e[i].align, 6u);
            EXPECT_EQ(e[i].outlined, 1);
        }
    }
    flush();
    api().drawSpeechBubble(300, 400, nullptr, 0x00FFFF);
    EXPECT_EQ(queued().size(), 0u);
}

// 200 / 20 = 10 steps of 14 put the first line at 1000 - 140 - 100 = 760. Seven lines follow from
// six full ones of 30 bytes and a rest of 20, so the last stands at 760 + 84 = 844.
TEST_F(HostDrawingTest, SpeechBubbleOfALongTextRisesByItsLength) {
    flush();
    const std::string text(200, 'x');
    api().drawSpeechBubble(0, 1000, text.c_str(), 1);
    const std::vector<DrawEntry> e = queued();
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e[0].y, 1000 - 10 * 14 - 100);
    EXPECT_EQ(e[6].y, e[0].y + 6 * 14);
    EXPECT_EQ(std::strlen(e[6].text), 20u);
}

// The word passed to the host call and the colour its receiver must store. Centre and server
// notices lose the top byte, while a chat line keeps the word whole, as 0x03ABCDEF shows.
struct ColourCase {
    std::uint32_t word;
    enum Target { Centre, Server, Chat } target;
    std::uint32_t colour;
};

TEST_F(HostDrawingTest, ColouredTextGoesWhereItsTopByteSays) {
    const ColourCase cases[] = {
        {0x01FF0000u, ColourCase::Centre, 0xFF0000u},
        {0x010000FFu, ColourCase::Centre, 0x0000FFu},
        {0x02123456u, ColourCase::Server, 0x123456u},
        {0x00FF0000u, ColourCase::Chat, 0x00FF0000u},
        {0x03ABCDEFu, ColourCase::Chat, 0x03ABCDEFu},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.word);
        // The log carries over from case to case, so the checks compare with the counts from
        // before the call.
        const std::size_t centres = centreCount();
        const std::size_t servers = log->rightNotices().size();
        const std::size_t chats = chatCount();
        // Server notices fill a template of their own number.
        api().showColouredText(c.target == ColourCase::Server ? "1,Ann,Bo,Cy" : "Hello", c.word);
        // Both counts are checked whatever the target, so a text that reached its own place and
        // the other one too would fail.
        EXPECT_EQ(centreCount(), centres + (c.target == ColourCase::Centre ? 1 : 0));
        EXPECT_EQ(chatCount(), chats + (c.target == ColourCase::Chat ? 1 : 0));
        switch (c.target) {
            case ColourCase::Centre:
                EXPECT_STREQ(centre().text, "Hello");
                EXPECT_EQ(centre().colour, c.colour);
                break;
            case ColourCase::Chat:
                EXPECT_STREQ(chat().text, "Hello");
                EXPECT_EQ(chat().colour, c.colour);
                break;
            case ColourCase::Server: {
                ServerNotice notice;
                // The expected text comes from ServerNotice itself. The case thus tests the
                // routing and the colour, and does not depend on the template's wording.
                ASSERT_TRUE(notice.parse("1,Ann,Bo,Cy"));
                char expected[ServerNotice::kTextBytes];
                ASSERT_TRUE(notice.format(expected, sizeof expected));
                ASSERT_EQ(log->rightNotices().size(), servers + 1);
                EXPECT_STREQ(log->rightNotices().front().text, expected);
                EXPECT_EQ(log->rightNotices().front().colour, c.colour);
                break;
            }
        }
    }
    // A null text is tried with top byte 1 and with 0, and must leave neither a centre notice nor
    // a chat line.
    const std::size_t centres = centreCount();
    const std::size_t chats = chatCount();
    api().showColouredText(nullptr, 0x01FFFFFF);
    api().showColouredText(nullptr, 0x00FFFFFF);
    EXPECT_EQ(centreCount(), centres);
    EXPECT_EQ(chatCount(), chats);
}

TEST_F(HostDrawingTest, TopBarNameIsKeptAndAZeroPositionAddsTheChatLine) {
    TopStatusBar* bar = mi.windows().topStatusBar;
    ASSERT_NE(bar, nullptr);
    const std::size_t chats = chatCount();
    // With both coordinates non-zero the bar takes the name and the position, and the chat gets
    // nothing.
    api().setTopBarName("Scout", 120, 340, 7);
    EXPECT_STREQ(bar->announceName(), "Scout");
    EXPECT_EQ(bar->announceX(), 120);
    EXPECT_EQ(bar->announceZ(), 340);
    EXPECT_EQ(chatCount(), chats);

    // One zero coordinate is enough for the chat line; the pairs cover x, z and both. The bar must
    // store the zeros too.
    for (const auto& [x, z] : {std::pair{0, 340}, std::pair{120, 0}, std::pair{0, 0}}) {
        const std::size_t before = chatCount();
        api().setTopBarName("Scout", x, z, 0);
        EXPECT_EQ(bar->announceX(), x);
        EXPECT_EQ(bar->announceZ(), z);
        ASSERT_EQ(chatCount(), before + 1);
        EXPECT_STREQ(chat().text, "T1266 Scout");
        EXPECT_EQ(chat().colour, 0xFFFFFFu);
    }
}

TEST_F(HostDrawingTest, TopBarNameIsBoundedAndANullNameIsEmpty) {
    TopStatusBar* bar = mi.windows().topStatusBar;
    const std::string longName(400, 'n');
    api().setTopBarName(longName.c_str(), 0, 5, 0);
    EXPECT_EQ(std::string(bar->announceName()), std::string(259, 'n'));
    // The chat line holds what fits of it.
    EXPECT_EQ(std::string(chat().text), ("T1266 " + std::string(249, 'n')));
    // Null replaces the long name with an empty one rather than leaving it, and the chat line
    // still comes, with its prefix alone.
    api().setTopBarName(nullptr, 0, 0, 0);
    EXPECT_STREQ(bar->announceName(), "");
    EXPECT_STREQ(chat().text, "T1266 ");
}

}  // namespace
}  // namespace tolvaren::test
