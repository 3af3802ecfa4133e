// The greeting NPC's page through the host and the mouse: its own skin and place without the
// active-window mark, the picture, the greeting or parting text by the NPC number the host
// gives, the character's name bounded by its field, and the host told once the window is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "npc/LetterPage.h"
#include "npcpages5/LaterKindsTestSupport.h"
#include "toolkit/TextFormatter.h"

namespace tolvaren::test {
namespace {

class LetterPageTest : public LaterKindsFixture {
protected:
    void open(std::int32_t number) {
        openPage(kLetterService, number);
        ASSERT_EQ(npc->dialogKind(), 0xffed005bu);
        ASSERT_TRUE(isOpen(windowid::kNpcDialogWindow));
        recorder.clear();
    }
    static std::string letter(unsigned id, const char* name) {
        char out[1024];
        formatText(out, text(id).c_str(), {name});
        return pagedLines(out, 180);
    }
    void clickOk() {
        clickAt(150 + 24, 136 + 9);
        frames(1);
    }
};

TEST_F(LetterPageTest, TheNpcNumberChoosesTheText) {
    // Numbers from 9000 on arrive raised; any number but 0 parts.
    const struct Case {
        std::int32_t number;
        std::int32_t pageState;
        unsigned text;
    } kCases[] = {{0, 0, 954}, {1, 1, 955}, {2, 2, 955}, {kNpcNumber, kNpcNumber, 955}, {9000 + kRaised, 9000, 955}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.number);
        open(c.number);
        EXPECT_EQ(npc->pageState(), c.pageState);
        const std::vector<DrawEntry> list = pass();
        EXPECT_EQ(npc->x(), 430);
        EXPECT_EQ(npc->y(), 43);
        EXPECT_EQ(shownLines(), letter(c.text, "Hero"));
        EXPECT_EQ(spritesOf(list, NpcDialogWindow::kWideSkin).size(), 1u);
        EXPECT_TRUE(spritesOf(list, NpcDialogWindow::kFrontMark).empty());
        const std::vector<DrawEntry> pictures = spritesOf(list, LetterPage::kPictureSlot);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].x, npc->x() + 21);
        EXPECT_EQ(pictures[0].y, npc->y() + 28);
        EXPECT_EQ(pictures[0].sourceRect.left, 0);
        EXPECT_EQ(pictures[0].sourceRect.top, 0);
        EXPECT_EQ(pictures[0].sourceRect.right, 95);
        EXPECT_EQ(pictures[0].sourceRect.bottom, 102);
        npc->setShown(WindowBase::kClosed, 1);
        settle();
    }
}

TEST_F(LetterPageTest, OkClosesAndTheHostHearsOnceTheSlideEnds) {
    open(0);
    const std::vector<DrawEntry> list = pass();
    std::vector<std::vector<std::int32_t>> ok;
    for (const DrawEntry& e : spritesOf(list, NpcDialogWindow::kSmallSheet))
        ok.push_back({e.x - npc->x(), e.y - npc->y(), e.sourceRect.top});
    EXPECT_EQ(ok, (std::vector<std::vector<std::int32_t>>{{150, 136, 0}}));
    clickOk();
    EXPECT_TRUE(closing());
    EXPECT_TRUE(callsOf("hostNpcPageClosed").empty());
    settle();
    EXPECT_FALSE(isOpen(windowid::kNpcDialogWindow));
    EXPECT_EQ(callsOf("hostNpcPageClosed"), std::vector<std::string>{call("hostNpcPageClosed", {})});
}

TEST_F(LetterPageTest, NameIsReadWithinItsFieldAndNotAsAFormat) {
    const struct Case {
        const char* name;
        std::string raw;  // the field's 34 bytes as the host left them
        std::string shown;
    } kCases[] = {
        // A full field without a terminator: the level after it is not part of the name.
        {"unterminated", std::string(34, 'A'), std::string(34, 'A')},
        {"placeholders", std::string("%s%d%n") + std::string(28, '\0'), "%s%d%n"},
    };
    player().setLevel(60);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        for (std::size_t i = 0; i < c.raw.size(); ++i)
            player().setU8(7 + i, static_cast<std::uint8_t>(c.raw[i]));
        open(0);
        pass();
        std::string joined;
        for (int i = 0; i < npc->lineCount(); ++i) joined += npc->line(i);
        std::string expected = text(954);
        expected.replace(expected.find("%s"), 2, c.shown);
        std::string expectedJoined;
        for (char ch : expected)
            if (ch != ' ' && ch != '\n') expectedJoined += ch;
        std::string shownJoined;
        for (char ch : joined)
            if (ch != ' ') shownJoined += ch;
        EXPECT_EQ(shownJoined, expectedJoined);
        npc->setShown(WindowBase::kClosed, 1);
        settle();
    }
}

}  // namespace
}  // namespace tolvaren::test
