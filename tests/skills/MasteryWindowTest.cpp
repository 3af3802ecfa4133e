// The mastery window on the reference host: learned level counts, the first frame's clearing
// of stale quick slots, the grid of groups and levels, assigning levels to quick slots through
// hostMasteryAction with the host applying each call, grades and progress, the gauge page.
#include <string>
#include <vector>

#include "SkillsTestSupport.h"
#include "hud/MasterySlots.h"
#include "hud/MasteryWindow.h"

namespace tolvaren::test {
namespace {

// Checks how learned levels become grid cells, quick-slot assignments and gauges, mostly by
// reading the frame's draw list and the hostMasteryAction calls. Each fixture fills the host
// records in prepareMastery, before the module's first frame, because that frame already validates
// the quick slots. A cell click then goes from the window to a recorded call, and
// applyMasteryCalls writes that call back into the records, where slot() reads it. Grades and
// progress in the records count levels from 1, while cells and quick slots count from 0. The pair
// (4, 10) stands for an empty half of a slot.
constexpr int kMarkSlot = 92;          // w110
constexpr int kStripSlot = 143;        // w243
constexpr int kProgressSlot = 187;     // b007
constexpr int kGaugeBarSlot = 54;      // w301
constexpr int kGaugeCoverSlot = 55;    // w300
constexpr int kGaugeMarkSlot = 52;     // w303
constexpr int kSecondPageSlot = 207;   // w299

// The count is the level number a chain reaches, not how many levels are graded: {4, 5} gives 5.
// In these cases a chain may begin at 1, 4 or 5, while a lone 2 or 6 counts nothing. A gap ends
// it, so {1, 2, 5} gives 2. Level 7 missing is bridged when 8, 9 and 10 are all graded, but not
// when 8 alone is.
TEST(MasteryLearnedCount, HighestLevelOfAChain) {
    struct Case {
        std::vector<int> graded;
        int count;
    };
    const Case cases[] = {
        {{}, 0},           {{1}, 1},          {{2}, 0},           {{4, 5}, 5},
        {{1, 2, 5}, 2},    {{4}, 4},          {{5, 6}, 6},        {{6}, 0},        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10},
        {{1, 2, 3, 4, 5, 6, 8}, 6},           {{1, 2, 3, 4, 5, 6, 8, 9, 10}, 10},
    };
    for (const Case& c : cases) {
        // New records for each case, so grades from one case cannot lengthen the chain of the
        // next.
        host::HostRecords records;
        for (int k : c.graded) records.extended(0).setMasteryGrade(2, k, 1);
        // The grades went to character 0, so that character is selected before the address of the
        // record is taken.
        records.setSelectedCharacter(0);
        const CharacterExtendedRecord ext(static_cast<std::uint8_t*>(records.address("playerExt")));
        EXPECT_EQ(masteryLearnedCount(2, ext), c.count) << testing::PrintToString(c.graded);
        // Group 1 was given no grades, so a count above 0 here would mean the grades of group 2
        // leak across groups.
        EXPECT_EQ(masteryLearnedCount(1, ext), 0);
    }
}

class MasteryTest : public SkillsModuleTest {
protected:
    // Empties all four slots before the fixture's own preparation runs, so a fixture writes just
    // the slots it cares about. Calling prepareMastery first would wipe them.
    void prepareRecords() override {
        for (int s = 0; s < 4; ++s) setSlot(s, {4, 10}, {4, 10});
        prepareMastery();
    }
    virtual void prepareMastery() {}
    void SetUp() override {
        SkillsModuleTest::SetUp();
        window = mi.windows().masteryWindow;
        ASSERT_NE(window, nullptr);
    }
    using Pair = std::pair<int, int>;
    // Writes both pairs of slot s, each a group and a level counted from 0. Passing {4, 10} leaves
    // that half empty.
    void setSlot(int s, Pair p0, Pair p1) {
        character().setQuickSlotGroup(s, 0, static_cast<std::int16_t>(p0.first));
        character().setQuickSlotLevel(s, 0, static_cast<std::int16_t>(p0.second));
        character().setQuickSlotGroup(s, 1, static_cast<std::int16_t>(p1.first));
        character().setQuickSlotLevel(s, 1, static_cast<std::int16_t>(p1.second));
    }
    // Reads the record afresh on each call, so it shows what the host holds, not what the window
    // believes. After a click it is up to date once applyMasteryCalls has run.
    std::vector<Pair> slot(int s) {
        const CharacterRecord p(static_cast<std::uint8_t*>(records.address("player")));
        return {{p.quickSlotGroup(s, 0), p.quickSlotLevel(s, 0)}, {p.quickSlotGroup(s, 1), p.quickSlotLevel(s, 1)}};
    }
    // Group g learned to `levels` with grade 1, of kind byte kindByte.
    void learn(int g, int levels, std::uint8_t kindByte) {
        // Grades are numbered from 1, so learn(0, 3, ...) fills 1 to 3, which the grid shows as
        // cells 0 to 2.
        for (int k = 1; k <= levels; ++k) extended().setMasteryGrade(g, k, 1);
        // The byte is one above the kind the window reports: 8 gives kind 7 and 1 gives kind 0.
        extended().setMasteryGroupKind(g, kindByte);
    }
    // The host takes every new assignment the module sends.
    void applyMasteryCalls() {
        // The index applied counts within the recorder's current list. A test that empties the
        // recorder after clicking cells must also set applied back to 0. Otherwise, with applied
        // at 2 and one new call in the list, the loop would skip that call and the record would
        // stay old.
        const std::vector<host::RecordedCall> calls = recorder.callsOf("hostMasteryAction");
        for (std::size_t i = applied; i < calls.size(); ++i) {
            const auto& a = calls[i].args;
            const int s = static_cast<int>(a[0].value);
            // The call lists both groups before both levels: slot, group 0, group 1, level 0,
            // level 1. So "2 0 1 3 3" gives slot 2 the pairs (0, 3) and (1, 3).
            setSlot(s, {int(a[1].value), int(a[3].value)}, {int(a[2].value), int(a[4].value)});
        }
        applied = calls.size();
    }
    void open() { openWindow(MasteryWindow::kWindowId); }
    // Clicks the cell of group g and level n, counted from 0, then lets the host take the call
    // before the next frame, so the window's next frame runs on the new assignment. The window is
    // asked to the front first so the click reaches it.
    void clickCell(int g, int n) {
        window->setFrontRequest(1);
        clickButton(window->cellButton(g, n));
        applyMasteryCalls();
        frames(1);
    }
    // Picks which quick slot later cell clicks assign to. It applies no calls, since selecting
    // changes no assignment.
    void selectSlot(int s) {
        clickButton(window->slotButton(s));
        frames(1);
    }

    MasteryWindow* window = nullptr;
    std::size_t applied = 0;
};

class MasteryStale : public MasteryTest {
protected:
    // Group 0 has levels 0 to 2. Slot 0 holds level 2 and may stay. Slot 1 asks for level 5, which
    // is not learned. Slot 2 has a learned first pair but an unlearned second one, level 3, and
    // loses both. Slot 3 names group 7, which has no learned levels here.
    void prepareMastery() override {
        learn(0, 3, 1);
        setSlot(0, {0, 2}, {4, 10});
        setSlot(1, {0, 5}, {4, 10});
        setSlot(2, {0, 0}, {0, 3});
        setSlot(3, {7, 1}, {4, 10});
    }
};

TEST_F(MasteryStale, TheFirstFrameClearsSlotsBeyondTheLearnedLevels) {
    std::vector<std::string> calls;
    // The clearing happens while the module starts, so its calls are in startupCalls and not in
    // the recorder. Slot 0 is missing from the expected list because its pair is valid.
    for (const host::RecordedCall& c : startupCalls) {
        if (c.name == "hostMasteryAction") calls.push_back(host::CallRecorder::formatCall(c));
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"hostMasteryAction 1 4 4 10 10", "hostMasteryAction 2 4 4 10 10",
                                               "hostMasteryAction 3 4 4 10 10"}));
    EXPECT_EQ(window->validatePending(), 0);
    // The check does not wait for the window to be opened.
    EXPECT_EQ(window->visible(), 0);
    frames(5);
    // The test applies none of the clearing calls, yet five more frames send nothing: the check
    // runs once and is not repeated each frame.
    EXPECT_TRUE(callsOf("hostMasteryAction").empty());
}

class MasteryGrid : public MasteryTest {
protected:
    // The groups differ in what decides their display: three levels in group 0, three in a later
    // group, five in a later group, and none at all. Slot 1 holds level 4 of group 2, its fifth,
    // so the start-up check leaves it alone.
    void prepareMastery() override {
        learn(0, 3, 8);   // kind 7: 0xFF8400, name 180, label 660
        learn(1, 3, 1);   // kind 0
        learn(2, 5, 3);   // kind 2
        learn(3, 0, 4);   // no level: no kind
        setSlot(1, {2, 4}, {4, 10});
    }
};

TEST_F(MasteryGrid, GroupsLevelsLabelsAndMarks) {
    open();
    // Parks the pointer away from the cells, since hovering a level adds its own name and grade to
    // the draw list.
    moveTo(700, 550);
    const std::vector<DrawEntry> list = pass();
    const int x = window->x();
    const int y = window->y();
    EXPECT_EQ(window->group(0).levelCount, 3);
    EXPECT_EQ(window->group(2).levelCount, 5);
    EXPECT_EQ(window->groupKind(0), 7);
    EXPECT_EQ(window->groupKind(2), 2);
    // The kind byte of group 3 is set, but without a learned level the group reports no kind.
    EXPECT_EQ(window->groupKind(3), -1);
    const DrawEntry* label = findText(list, "Storm");
    ASSERT_NE(label, nullptr);
    // Labels stand 54 apart: 56 for group 0, 110 for group 1 and 164 for group 2.
    EXPECT_EQ(label->x, x + 56);
    EXPECT_EQ(label->y, y + 48);
    EXPECT_EQ(label->mainColour, 0xFF8400u);
    ASSERT_NE(findText(list, "Flame"), nullptr);   // kind 0, group 1
    EXPECT_EQ(findText(list, "Flame")->x, x + 110);
    EXPECT_EQ(findText(list, "Wind")->x, x + 164);  // kind 2, group 2
    // Cells: group 0 lists its levels; groups 1 and 2 only from level 4.
    const DrawEntry* cell = findText(list, "Storm 3");
    ASSERT_NE(cell, nullptr);
    // Cell text sits 20 right and 3 below its cell's corner. Rows are 21 high, so level 3 in row 2
    // starts at 99 + 2 * 21 = 141, and row 9 below at 99 + 189.
    EXPECT_EQ(cell->x, x + 37 + 20);
    EXPECT_EQ(cell->y, y + 99 + 42 + 3);
    EXPECT_NE(findText(list, "Storm 1"), nullptr);
    EXPECT_EQ(findText(list, "Storm 4"), nullptr);
    EXPECT_EQ(findText(list, "Flame 1"), nullptr);
    EXPECT_EQ(findText(list, "Flame 3"), nullptr);
    EXPECT_EQ(findText(list, "Wind 3"), nullptr);
    ASSERT_NE(findText(list, "Wind 4"), nullptr);
    EXPECT_EQ(findText(list, "Wind 4")->x, x + 146 + 20);
    EXPECT_NE(findText(list, "Wind 5"), nullptr);
    EXPECT_EQ(window->cellButton(3, 9).x, x + 199);
    EXPECT_EQ(window->cellButton(3, 9).y, y + 99 + 189);
    // Learned marks: 3 + 3 + 5 cells; slot 0 selected with nothing assigned.
    int learned = 0;
    int assigned = 0;
    // One sprite slot serves both marks and the source row tells them apart: top 0 for learned,
    // top 16 for assigned. The learned marks include group 1, although none of its levels is
    // listed by name.
    for (const DrawEntry* e : spritesOf(list, kMarkSlot)) {
        if (e->sourceRect.top == 0) ++learned;
        if (e->sourceRect.top == 16) ++assigned;
    }
    EXPECT_EQ(learned, 11);
    EXPECT_EQ(assigned, 0);
    const auto strip = spritesOf(list, kStripSlot);
    ASSERT_EQ(strip.size(), 1u);
    EXPECT_EQ(strip[0]->x, x + 32);
    EXPECT_EQ(strip[0]->sourceRect.top, 0);
    // Slot 1 holds (2, 4): its mark, and strip row 1.
    selectSlot(1);
    EXPECT_EQ(window->selectedSlot(), 1);
    moveTo(700, 550);
    const std::vector<DrawEntry> second = pass();
    std::vector<const DrawEntry*> marks;
    for (const DrawEntry* e : spritesOf(second, kMarkSlot)) {
        if (e->sourceRect.top == 16) marks.push_back(e);
    }
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->x, window->cellButton(2, 4).x);
    EXPECT_EQ(marks[0]->y, window->cellButton(2, 4).y);
    // The strip's source rows are 22 high, one per quick slot, so slot 1 starts at 22 and slot 3
    // at 66.
    EXPECT_EQ(spritesOf(second, kStripSlot)[0]->sourceRect.top, 22);
    selectSlot(3);
    moveTo(700, 550);
    EXPECT_EQ(spritesOf(pass(), kStripSlot)[0]->sourceRect.top, 66);
}

// A later group takes clicks under the same condition that lists its levels: three levels are too
// few, five are enough. Group 0 takes them with three.
TEST_F(MasteryGrid, ShortSecondChainsTakeNoClicks) {
    open();
    selectSlot(0);
    recorder.clear();
    clickCell(1, 2);   // group 1 has three levels only
    EXPECT_TRUE(callsOf("hostMasteryAction").empty());
    clickCell(0, 2);
    // On slot 0 the call repeats the clicked group and level for both pairs, where slot 2 would
    // leave the second pair at 4 and 10.
    EXPECT_EQ(callsOf("hostMasteryAction"), std::vector<std::string>{"hostMasteryAction 0 0 0 2 2"});
    EXPECT_EQ(slot(0)[0], (Pair{0, 2}));
    // The same cell again sends the same assignment again.
    clickCell(0, 2);
    EXPECT_EQ(callsOf("hostMasteryAction").size(), 2u);
    EXPECT_EQ(callsOf("hostMasteryAction")[1], "hostMasteryAction 0 0 0 2 2");
    // The recorder was emptied after the slot was selected, so these two sounds belong to the two
    // accepted clicks. The refused cell is silent.
    EXPECT_EQ(clickSounds(), 2u);
    // Slot 1 takes pair 0 only.
    selectSlot(1);
    recorder.clear();
    applied = 0;
    clickCell(2, 3);
    // Level 3 of group 2 is its fourth and so open to clicks. It replaces the pair (2, 4) that the
    // slot started with.
    EXPECT_EQ(callsOf("hostMasteryAction"), std::vector<std::string>{"hostMasteryAction 1 2 2 3 3"});
}

class MasteryCombine : public MasteryTest {
protected:
    // Slot 2 begins with (0, 3) and an empty second half, so a combinable level from another group
    // can join it at once.
    void prepareMastery() override {
        learn(0, 10, 1);
        learn(1, 10, 2);
        learn(3, 10, 3);
        setSlot(2, {0, 3}, {4, 10});
    }
};

TEST_F(MasteryCombine, SlotTwoCombinesLevelsThreeSevenAndNine) {
    open();
    selectSlot(2);
    recorder.clear();
    clickCell(1, 3);
    // The level of the new click equals the held one, so the second half is filled and (0, 3)
    // stays.
    EXPECT_EQ(callsOf("hostMasteryAction"), std::vector<std::string>{"hostMasteryAction 2 0 1 3 3"});
    EXPECT_EQ(slot(2), (std::vector<Pair>{{0, 3}, {1, 3}}));
    EXPECT_EQ(clickSounds(), 0u);  // combinable levels make no sound
    clickCell(1, 7);
    // Level 7 can be combined too, but not with level 3. Both old pairs go and the slot starts
    // over with (1, 7) alone.
    EXPECT_EQ(callsOf("hostMasteryAction").back(), "hostMasteryAction 2 1 4 7 10");
    EXPECT_EQ(slot(2), (std::vector<Pair>{{1, 7}, {4, 10}}));
    clickCell(1, 7);
    // Clicking an assigned combinable level again takes it off. As it was the last one, both
    // halves go back to the empty pair.
    EXPECT_EQ(callsOf("hostMasteryAction").back(), "hostMasteryAction 2 4 4 10 10");
    EXPECT_EQ(slot(2), (std::vector<Pair>{{4, 10}, {4, 10}}));
    EXPECT_EQ(window->slotCount(2), 0);
}

TEST_F(MasteryCombine, ExclusiveLevelsReplaceAndGroupThreeSendsTwice) {
    open();
    selectSlot(2);
    clickCell(1, 3);  // (0, 3) and (1, 3)
    recorder.clear();
    applied = 0;
    clickCell(0, 4);
    // An exclusive level takes the whole slot: both level 3 pairs go and the second half is sent
    // as empty.
    EXPECT_EQ(callsOf("hostMasteryAction"), std::vector<std::string>{"hostMasteryAction 2 0 4 4 10"});
    // Exclusive levels do sound, unlike the combinable ones. The recorder was emptied after the
    // earlier clicks, so one click gives one sound.
    EXPECT_EQ(clickSounds(), 1u);
    // A combinable level beside an exclusive one replaces it.
    clickCell(1, 9);
    EXPECT_EQ(callsOf("hostMasteryAction").back(), "hostMasteryAction 2 1 4 9 10");
    // Combined levels of one group: changing one pair's level to the other's keeps both.
    clickCell(0, 9);
    EXPECT_EQ(slot(2), (std::vector<Pair>{{1, 9}, {0, 9}}));
    clickCell(0, 3);
    // Both pairs held level 9, so choosing level 3 drops both and leaves the new pair alone.
    EXPECT_EQ(slot(2), (std::vector<Pair>{{0, 3}, {4, 10}}));
    // Removing the first of two pairs moves the second up.
    clickCell(1, 3);
    clickCell(0, 3);
    EXPECT_EQ(slot(2), (std::vector<Pair>{{1, 3}, {4, 10}}));
    // Group 3 on slot 2 with an exclusive level: two calls.
    recorder.clear();
    applied = 0;
    clickCell(3, 5);
    // The two calls differ in the second half, first a repeat of (3, 5) and then empty. They are
    // applied in order, so the slot ends as (3, 5) and the empty pair.
    EXPECT_EQ(callsOf("hostMasteryAction"),
              (std::vector<std::string>{"hostMasteryAction 2 3 3 5 5", "hostMasteryAction 2 3 4 5 10"}));
    // Slot 3 makes one call for group 3.
    selectSlot(3);
    recorder.clear();
    applied = 0;
    clickCell(3, 5);
    EXPECT_EQ(callsOf("hostMasteryAction"), std::vector<std::string>{"hostMasteryAction 3 3 4 5 10"});
}

class MasteryProgress : public MasteryTest {
protected:
    // Both levels get real progress. Level 5 must show none, and a value of zero there could not
    // tell a hidden gauge from an empty one.
    void prepareMastery() override {
        learn(0, 5, 6);   // kind 5: name 182 "Stone %d", colour 0x00E821
        extended().setMasteryGrade(0, 4, 4);
        extended().setMasteryProgress(0, 4, 50'000'000);
        extended().setMasteryGrade(0, 5, 2);
        extended().setMasteryProgress(0, 5, 100'000);
    }
};

TEST_F(MasteryProgress, HoveredLevelShowsGradeAndProgress) {
    open();
    // Cell 3 is the level the record calls 4, hence the name "Stone 4" and the grade and progress
    // stored under 4.
    hover(window->cellButton(0, 3));
    EXPECT_EQ(window->hoverGroup(), 0);
    EXPECT_EQ(window->hoverLevel(), 3);
    std::vector<DrawEntry> list = pass();
    const int x = window->x();
    const int y = window->y();
    const DrawEntry* name = nullptr;
    // The grid cell itself also reads "Stone 4", so the text alone is ambiguous. The x of 72 picks
    // the entry drawn for the hovered level.
    for (const DrawEntry& e : list) {
        if (std::string(e.text) == "Stone 4" && e.x == x + 72) name = &e;
    }
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->y, y + 336);
    EXPECT_EQ(name->mainColour, 0x00E821u);
    const DrawEntry* grade = findText(list, "4");
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->x, x + 186);
    EXPECT_EQ(grade->y, y + 338);
    EXPECT_EQ(grade->mainColour, 0xF8FC00u);
    const auto bar = spritesOf(list, kProgressSlot);
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0]->sourceRect.right, 75);
    EXPECT_EQ(bar[0]->x, x + 77);
    EXPECT_EQ(bar[0]->y, y + 362);
    const DrawEntry* percent = findText(list, "50.34%");
    ASSERT_NE(percent, nullptr);
    EXPECT_EQ(percent->x, x + 150);
    EXPECT_EQ(percent->mainColour, 0x48D8F8u);
    // Level 5 shows its grade but no progress.
    hover(window->cellButton(0, 4));
    list = pass();
    EXPECT_NE(findText(list, "2"), nullptr);
    EXPECT_TRUE(spritesOf(list, kProgressSlot).empty());
    // Looks for any text at the place of the percentage, so a value other than the 27.59% checked
    // below would be caught as well.
    for (const DrawEntry& e : list) {
        EXPECT_FALSE(e.x == x + 150 && e.y == y + 359) << e.text;
    }
    EXPECT_EQ(findText(list, "27.59%"), nullptr);
}

class MasteryGauges : public MasteryTest {
protected:
    // Points and levels are written separately and agree here: a level is the points divided by
    // 100 and rounded up, as 350 gives 4 and 201 gives 3.
    void prepareMastery() override {
        const std::uint16_t points[8] = {350, 120, 800, 1000, 990, 640, 201, 505};
        const std::uint8_t levels[8] = {4, 2, 8, 10, 10, 7, 3, 6};
        for (int i = 0; i < 8; ++i) {
            records.setMasteryPoints(i, points[i]);
            records.setMasteryLevel(i, levels[i]);
        }
    }
};

TEST_F(MasteryGauges, SecondPageShowsOneGaugePerKind) {
    open();
    // A page not on show is parked at kOffPage. Switching to it moves it to the window's own
    // corner, so the position tells whether the page is showing.
    EXPECT_EQ(window->masteryPagePosition().x, MasteryWindow::kOffPage);
    clickButton(window->secondPageButton());
    frames(1);
    ASSERT_EQ(window->pageId(), MasteryWindow::kSecondPage);
    EXPECT_EQ(window->masteryPagePosition().x, window->x());
    EXPECT_EQ(window->masteryPagePosition().y, window->y());
    moveTo(700, 550);
    std::vector<DrawEntry> list = pass();
    const int x = window->x();
    const int y = window->y();
    const auto page = spritesOf(list, kSecondPageSlot);
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0]->x, x);
    EXPECT_EQ(page[0]->sourceRect.bottom, 423);
    // Rows show entries 0, 2, 1, 3, 4, 5, 7, 6.
    const int widths[8] = {66, 152, 22, 190, 188, 121, 95, 38};
    const auto bars = spritesOf(list, kGaugeBarSlot);
    ASSERT_EQ(bars.size(), 8u);
    for (int r = 0; r < 8; ++r) {
        // Row r lies 32 below the one before and uses its own strip of the bar image, 5 high.
        EXPECT_EQ(bars[r]->y, y + 83 + 32 * r);
        EXPECT_EQ(bars[r]->sourceRect.top, 5 * r);
        // The width is the points times 190 over 1000, rounded down: 350 gives 66.5 and so 66, and
        // 1000 fills the 190. Row 6 shows entry 7, whose 505 points give 95, and row 7 shows entry
        // 6 with 201 and 38.
        EXPECT_EQ(bars[r]->sourceRect.right, widths[r]) << r;
    }
    // Covers from each row's level to 9: 6 + 2 + 8 + 0 + 0 + 3 + 4 + 7.
    EXPECT_EQ(spritesOf(list, kGaugeCoverSlot).size(), 30u);
    // The lowest points are 120: two marks.
    EXPECT_EQ(MasteryWindow::lowestGaugeLevel(), 2);
    const auto marks = spritesOf(list, kGaugeMarkSlot);
    ASSERT_EQ(marks.size(), 2u);
    // Marks are 19 apart, so ten of them span the 190 of a full bar.
    EXPECT_EQ(marks[1]->x, x + 50 + 19);
    EXPECT_EQ(marks[1]->y, y + 333);
    // Hovering row 1 shows entry 2's points and level.
    hover(MasteryWindow::gaugeArea(1));
    list = pass();
    // The second number is the level's upper end, 8 * 100 = 800, beside the 800 points of entry 2.
    const DrawEntry* hoverText = findText(list, "800/800");
    ASSERT_NE(hoverText, nullptr);
    EXPECT_EQ(hoverText->x, x + 142);
    EXPECT_EQ(hoverText->y, y + 80 + 32);
    EXPECT_EQ(hoverText->fontHeight, 11);
    // The page survives closing.
    window->setFrontRequest(1);
    clickButton(window->secondCloseButton());
    frames(25);
    EXPECT_EQ(window->visible(), 0);
    // Closing parks the page again, but the page id is kept and decides what the next opening
    // shows.
    EXPECT_EQ(window->masteryPagePosition().y, MasteryWindow::kOffPage);
    open();
    EXPECT_EQ(window->pageId(), MasteryWindow::kSecondPage);
    clickButton(window->firstPageButton());
    frames(1);
    EXPECT_EQ(window->pageId(), MasteryWindow::kFirstPage);
}

TEST_F(MasteryGauges, GaugeMarksStopAtTheGaugesEnd) {
    for (int i = 0; i < 8; ++i) records.setMasteryPoints(i, 60000);
    // The level comes from the points, not from the stored levels, whose lowest is still 2. With
    // 60000 / 100 exactly 600 and 120 giving 2, the division rounds up. The value itself is not
    // capped.
    EXPECT_EQ(MasteryWindow::lowestGaugeLevel(), 600);
    open();
    window->setPageId(MasteryWindow::kSecondPage);
    moveTo(700, 550);
    // The drawing holds the cap: 600 marks would run far past the bar, so ten are drawn.
    EXPECT_EQ(spritesOf(pass(), kGaugeMarkSlot).size(), 10u);
}

}  // namespace
}  // namespace tolvaren::test
