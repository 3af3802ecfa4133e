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
    // The host's answer is set before the page opens, so the first frame already sees the wanted
    // state. Recorded calls are dropped at the end to leave only those of the test.
    void open(std::int32_t state) {
        recorder.answer("hostGuildFeatureState", state);
        openPage(kSwitchService);
        ASSERT_EQ(npc->dialogKind(), 0xffed0021u);
        recorder.clear();
    }
    // The label colour of the option at dy; 0 when no label is drawn there.
    std::uint32_t labelColour(const std::vector<DrawEntry>& list, int dy, unsigned msg) const {
        // The label is searched 25 right of the option box and 4 below its top. None of the
        // expected colours is 0, so a missing label cannot pass as a match.
        for (const DrawEntry& e : list)
            if (e.x == npc->x() + 98 && e.y == npc->y() + dy + 4 && text(msg) == e.text) return e.mainColour;
        return 0;
    }
    bool markerAt(const std::vector<DrawEntry>& list, int dy) const {
        // The marker is drawn slightly up and left of the box, by 1 and 2 pixels. Its source
        // column at 100 is checked too, as the sheet alone would not tell which picture was used.
        for (const DrawEntry& e : spritesOf(list, kMarkerSheet))
            if (e.x == npc->x() + 71 && e.y == npc->y() + dy - 1 && e.sourceRect.left == 100) return true;
        return false;
    }
    // The option box is 17 by 17, so adding 8 to each offset hits its centre.
    void clickOption(int dy) { clickAt(73 + 8, dy + 8); }
};

TEST_F(GuildFeaturePageTest, StateDecidesMarkerColoursAndClicks) {
    // State 0 marks the second option and 5 the first, and the marked one cannot be clicked.
    // States 1 to 3 mark neither and allow both; state 4 greys out both and allows none.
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
        // The sound goes with the call: an option that cannot be chosen must stay silent too.
        EXPECT_EQ(recorder.countOf("hostPlaySound"), c.aCalls ? 1u : 0u);
        // Emptied between the clicks, so the check for hostGuildFeatureOn after the second click
        // shows that the lower option did not trigger the upper one.
        recorder.clear();
        clickOption(140);
        EXPECT_EQ(recorder.countOf("hostGuildFeatureOff"), c.bCalls ? 1u : 0u);
        EXPECT_EQ(recorder.countOf("hostPlaySound"), c.bCalls ? 1u : 0u);
        EXPECT_EQ(recorder.countOf("hostGuildFeatureOn"), 0u);
        EXPECT_TRUE(isOpen(windowid::kNpcDialogWindow));
    }
}

TEST_F(GuildFeaturePageTest, UnregisteredSwitchesIgnoreClicksWithoutSound) {
    // In state 2 both options could be clicked, so the silence below comes from the missing
    // callbacks and not from the state.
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

TEST_F(GuildFeaturePageTest, TitleBoxesAndLabelsAreDrawnInPlace) {
    // The box is missing exactly where the marker takes its place: the first option in state 5 and
    // the second in state 0. State 4 still draws both boxes although neither can be clicked.
    const struct Case {
        std::int32_t state;
        bool boxA, boxB;
    } kCases[] = {{2, true, true}, {4, true, true}, {5, false, true}, {0, true, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.state);
        open(c.state);
        const std::vector<DrawEntry> list = pass();
        bool title = false;
        // The full source rectangle is compared, 91 wide and 23 high, so a title cut from the
        // wrong part of the sheet would be noticed.
        for (const DrawEntry& e : spritesOf(list, 253))
            title |= e.x == npc->x() + 71 && e.y == npc->y() + 23 && e.sourceRect.left == 64 &&
                     e.sourceRect.top == 29 && e.sourceRect.right == 155 && e.sourceRect.bottom == 52;
        EXPECT_TRUE(title);
        const std::vector<DrawEntry> heading = textsOf(list, text(405));
        ASSERT_EQ(heading.size(), 1u);
        EXPECT_EQ(heading[0].align, 6u);
        EXPECT_EQ(heading[0].mainColour, 0xFFFFFFu);
        EXPECT_EQ(heading[0].outlined, 1);
        // Looks for the whole 17 by 17 picture from the sheet's corner at the option's exact
        // place.
        const auto boxAt = [&](int dy) {
            for (const DrawEntry& e : spritesOf(list, 90))
                if (e.x == npc->x() + 73 && e.y == npc->y() + dy && e.sourceRect.left == 0 && e.sourceRect.top == 0 &&
                    e.sourceRect.right == 17 && e.sourceRect.bottom == 17)
                    return true;
            return false;
        };
        EXPECT_EQ(boxAt(78), c.boxA);
        EXPECT_EQ(boxAt(140), c.boxB);
        for (unsigned msg : {406u, 407u}) {
            const std::vector<DrawEntry> label = textsOf(list, text(msg));
            ASSERT_EQ(label.size(), 1u);
            EXPECT_EQ(label[0].outlined, 1);
            // For outlined text the visible colour is in mainColour, which the state test checks;
            // this field is expected to be 0.
            EXPECT_EQ(label[0].colour, 0u);
            EXPECT_EQ(label[0].fontHeight, 12);
            EXPECT_EQ(label[0].align, 0u);
        }
        // No portrait, Talk or text of a standard page.
        EXPECT_TRUE(spritesOf(list, NpcDialogWindow::kPortraitSheet).empty());
        EXPECT_TRUE(buttonRowsAt(list, 125, 50).empty());
    }
}

TEST_F(GuildFeaturePageTest, HostStateIsAskedEveryFrame) {
    open(2);
    EXPECT_FALSE(markerAt(pass(), 78));
    // Only the answer changes and the dialog is not opened again, so the marker can appear in the
    // next draw only if the page asks the host anew.
    recorder.answer("hostGuildFeatureState", 5);
    std::vector<DrawEntry> list = pass();
    EXPECT_TRUE(markerAt(list, 78));
    EXPECT_EQ(labelColour(list, 78, 406), kRed);
    // The option just chosen cannot be chosen again, the other one can.
    clickOption(78);
    EXPECT_EQ(recorder.countOf("hostGuildFeatureOn"), 0u);
    recorder.answer("hostGuildFeatureState", 0);
    // Drawing once more lets the page take in the new answer before the click, which the first
    // option now has to accept again.
    list = pass();
    EXPECT_TRUE(markerAt(list, 140));
    EXPECT_FALSE(markerAt(list, 78));
    clickOption(78);
    EXPECT_EQ(recorder.countOf("hostGuildFeatureOn"), 1u);
}

TEST_F(GuildFeaturePageTest, HeldOptionDoesNotDragTheWindow) {
    open(2);
    // The position is saved before the press, because later offsets taken from a window that had
    // moved would hide the very movement being tested.
    const int x = npc->x();
    const int y = npc->y();
    press(npc->x() + 73 + 8, npc->y() + 78 + 8);
    // The pointer travels 30 right and 20 down with the button held, which takes it out of the
    // box. The window must neither move nor report that it is being dragged.
    moveTo(x + 73 + 38, y + 78 + 28);
    EXPECT_EQ(npc->x(), x);
    EXPECT_EQ(npc->y(), y);
    EXPECT_EQ(npc->dragging(), 0);
    // Released away from the box, it is no click.
    release(x + 73 + 38, y + 78 + 28);
    EXPECT_EQ(recorder.countOf("hostGuildFeatureOn"), 0u);
    EXPECT_EQ(clickSounds(), 0u);
}

}  // namespace
}  // namespace tolvaren::test
