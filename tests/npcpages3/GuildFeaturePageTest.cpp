// The guild feature switch through the host and the mouse: the host's state picks the marker,
// the label colours and which option may be clicked; unregistered switches ignore clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "npcdialog/NpcDialogTestSupport.h"

namespace tolvaren::test {
namespace {

constexpr std::int32_t kSwitchService = 122;
constexpr int kMarkerSheet = 248;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kGrey = 0xC0C0C0;
constexpr std::uint32_t kCyan = 0x00FFFF;

class GuildFeaturePageTest : public NpcDialogFixture {
protected:
    void open(std::int32_t state) {
        recorder.answer("hostGuildFeatureState", state);
        openPage(kSwitchService);
        ASSERT_EQ(npc->dialogKind(), 0xffed0021u);
        recorder.clear();
    }
    // The label colour of the option at dy; 0 when no label is drawn there.
    std::uint32_t labelColour(const std::vector<DrawEntry>& list, int dy, unsigned msg) const {
        for (const DrawEntry& e : list)
            if (e.x == npc->x() + 98 && e.y == npc->y() + dy + 4 && text(msg) == e.text) return e.mainColour;
        return 0;
    }
    bool markerAt(const std::vector<DrawEntry>& list, int dy) const {
        for (const DrawEntry& e : spritesOf(list, kMarkerSheet))
            if (e.x == npc->x() + 71 && e.y == npc->y() + dy - 1 && e.sourceRect.left == 100) return true;
        return false;
    }
    void clickOption(int dy) { clickAt(73 + 8, dy + 8); }
};

TEST_F(GuildFeaturePageTest, StateDecidesMarkerColoursAndClicks) {
    const struct Case {
        std::int32_t state;
        bool markA, markB;
        std::uint32_t colourA, colourB;
        bool aCalls, bCalls;
    } kCases[] = {
        {0, false, true, kCyan, kRed, true, false},   {1, false, false, kCyan, kCyan, true, true},
        {2, false, false, kCyan, kCyan, true, true},  {3, false, false, kCyan, kCyan, true, true},
        {4, false, false, kGrey, kGrey, false, false}, {5, true, false, kRed, kCyan, false, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.state);
        open(c.state);
        const std::vector<DrawEntry> list = pass();
        EXPECT_EQ(markerAt(list, 78), c.markA);
        EXPECT_EQ(markerAt(list, 140), c.markB);
        EXPECT_EQ(labelColour(list, 78, 406), c.colourA);
        EXPECT_EQ(labelColour(list, 140, 407), c.colourB);
        EXPECT_EQ(textsAt(list, 116, 30), std::vector<std::string>{text(405)});
        EXPECT_EQ(buttonRowsAt(list, 82, 185), std::vector<std::int32_t>{NpcDialogWindow::kCloseRow});
        EXPECT_FALSE(drawsButtonRow(list, NpcDialogWindow::kQuestRow));

        clickOption(78);
        EXPECT_EQ(recorder.countOf("hostGuildFeatureOn"), c.aCalls ? 1u : 0u);
        EXPECT_EQ(recorder.countOf("hostPlaySound"), c.aCalls ? 1u : 0u);
        recorder.clear();
        clickOption(140);
        EXPECT_EQ(recorder.countOf("hostGuildFeatureOff"), c.bCalls ? 1u : 0u);
        EXPECT_EQ(recorder.countOf("hostPlaySound"), c.bCalls ? 1u : 0u);
        EXPECT_EQ(recorder.countOf("hostGuildFeatureOn"), 0u);
        EXPECT_TRUE(isOpen(windowid::kNpcDialogWindow));
    }
}

TEST_F(GuildFeaturePageTest, UnregisteredSwitchesIgnoreClicksWithoutSound) {
    open(2);
    hostCallbacks().hostGuildFeatureOn = nullptr;
    hostCallbacks().hostGuildFeatureOff = nullptr;
    clickOption(78);
    clickOption(140);
    EXPECT_EQ(recorder.countOf("hostPlaySound"), 0u);
}

TEST_F(GuildFeaturePageTest, CloseShutsTheWindow) {
    open(2);
    clickAt(82 + 34, 185 + 11);
    settle();
    EXPECT_FALSE(isOpen(windowid::kNpcDialogWindow));
    EXPECT_EQ(recorder.countOf("hostGuildFeatureOn") + recorder.countOf("hostGuildFeatureOff"), 0u);
}

}  // namespace
}  // namespace tolvaren::test
