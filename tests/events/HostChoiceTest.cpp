// The host choice window and the named notice dialog, opened by their host operations.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "community/HostChoiceWindow.h"
#include "community/NamedNoticeDialog.h"
#include "events/EventsTestSupport.h"

namespace tolvaren::test {
namespace {

// Image slot of the mark drawn on the picked position; the test finds the mark by comparing
// surfaces with this slot.
constexpr int kChoiceMarkSlot = 49;

class HostChoiceTest : public EventsModuleTest {
protected:
    HostChoiceWindow& choice() { return *windows().hostChoiceWindow; }
    // Opens the window and drops the calls made while opening. A failed assertion in here leaves
    // this helper only, not the test that called it.
    void open() {
        mi.showHostChoice();
        frames(2);
        ASSERT_EQ(choice().visible(), 1);
        recorder.clear();
    }
    void pick(int k) { click(centreOf(*choice().choiceButton(k))); }
    void ok() { click(centreOf(choice().okButton())); }
    std::vector<std::string> chosenRows() { return callsOf({"hostChooseHostRow"}); }
};

TEST_F(HostChoiceTest, PositionsSendTheirGaugeIndexPlusOne) {
    struct Case {
        int position;
        std::int64_t sent;
    };
    // Positions on the window are not in gauge order. Position 1 stands for gauge 2 and sends 3,
    // position 2 stands for gauge 1 and sends 2, position 7 stands for gauge 6 and sends 7.
    const Case cases[] = {{1, 3}, {6, 8}, {0, 1}, {2, 2}, {7, 7}};
    // Every gauge gets a level, because a gauge at level 0 is refused and would send nothing.
    for (int g = 0; g < 8; ++g) records.setMasteryLevel(g, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        open();
        pick(c.position);
        const std::vector<DrawEntry> drawn = pass();
        const auto marks = spritesOf(drawn, slot(kChoiceMarkSlot));
        // Exactly one mark, one pixel right of the picked button's left edge, shows that the pick
        // went to this position and no other.
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_EQ(marks[0]->x, choice().choiceButton(c.position)->x + 1);
        ok();
        frames(2);
        EXPECT_EQ(chosenRows(), std::vector<std::string>{call("hostChooseHostRow", {c.sent})});
        EXPECT_EQ(choice().visible(), 0);
        // A confirmed pick is forgotten, so the next case starts with nothing chosen.
        EXPECT_EQ(choice().chosen(), HostChoiceWindow::kNone);
    }
}

TEST_F(HostChoiceTest, RefusalsNoPickNoLevelAndFullGauge) {
    // The records are indexed by gauge and the picks by position, so gauge 2 is reached through
    // position 1. Gauges 3 and 4 differ by one point, which puts the limit between them: 300
    // counts as full, 299 is still accepted.
    records.setMasteryLevel(2, 0);     // position 1
    records.setMasteryLevel(3, 3);     // position 3
    records.setMasteryPoints(3, 300);
    records.setMasteryLevel(4, 3);     // position 4
    records.setMasteryPoints(4, 299);
    open();
    ok();
    EXPECT_EQ(centreNotices().front(), text(988));
    pick(1);
    // Cleared after the pick, so the notice read next belongs to this ok() and not to the refusal
    // before it.
    recorder.clear();
    ok();
    EXPECT_EQ(centreNotices().front(), text(987));
    pick(3);
    recorder.clear();
    ok();
    EXPECT_EQ(centreNotices().front(), text(989));
    EXPECT_TRUE(callsOf({"hostPlaySound", "hostChooseHostRow"}).empty());  // refusals are silent
    EXPECT_EQ(choice().visible(), 1);
    // A refusal leaves the window open, so another position can be picked without opening it
    // again.
    pick(4);
    ok();
    EXPECT_EQ(chosenRows(), std::vector<std::string>{call("hostChooseHostRow", {5})});
}

TEST_F(HostChoiceTest, LosingTheFrontClosesAndClearsThePick) {
    records.setMasteryLevel(0, 1);
    open();
    pick(0);
    ASSERT_EQ(choice().chosen(), 0);
    // A click away from the window takes the front from it, which closes it without sending the
    // pick.
    click({20, 560});
    frames(2);
    EXPECT_EQ(choice().visible(), 0);
    EXPECT_EQ(choice().chosen(), HostChoiceWindow::kNone);
    open();
    // The old pick did not survive the closing: the reopened window answers with the notice for no
    // pick.
    ok();
    EXPECT_EQ(centreNotices().front(), text(988));

    pick(0);
    click(centreOf(choice().closeButton()));
    frames(2);
    EXPECT_EQ(choice().visible(), 0);
    EXPECT_TRUE(chosenRows().empty());
}

class NamedNoticeTest : public EventsModuleTest {
protected:
    NamedNoticeDialog& dialog() { return *windows().namedNoticeDialog; }
    void open() {
        mi.showNamedNotice();
        frames(2);
        ASSERT_EQ(dialog().visible(), 1);
        ASSERT_EQ(dialog().frontRequest(), 1);
        recorder.clear();
    }
};

TEST_F(NamedNoticeTest, ShowsTheSelectedCharactersNameAndBothButtonsClose) {
    records.character(0).setName("Aldric");
    records.character(1).setName("Brena");
    open();
    // The list is kept in a variable because the entries found below point into it.
    std::vector<DrawEntry> list = pass();
    const DrawEntry* notice = findText(list, text(687));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->x, dialog().x() + 115);
    EXPECT_EQ(notice->mainColour, 0x48D8F8u);
    const DrawEntry* name = findText(list, "Aldric");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->y, dialog().y() + 110);
    EXPECT_EQ(name->mainColour, 0x00FF00u);

    records.setSelectedCharacter(1);
    // The dialog stayed open while the selection changed, so the name is looked up for each
    // drawing and not once at opening.
    EXPECT_NE(findText(pass(), "Brena"), nullptr);

    click(centreOf(dialog().okButton()));
    frames(2);
    EXPECT_EQ(dialog().visible(), 0);
    open();
    click(centreOf(dialog().closeButton()));
    frames(2);
    EXPECT_EQ(dialog().visible(), 0);
    EXPECT_EQ(callsOf({"hostPlaySound"}).size() >= 1u, true);
    // Since open() cleared the recorder, this covers the closing by the close button: sounds are
    // the only calls the host gets.
    for (const host::RecordedCall& c : recorder.calls()) EXPECT_EQ(c.name, "hostPlaySound");
}

TEST_F(NamedNoticeTest, ANameFieldEndingOnALeadByteIsCutBeforeIt) {
    // The name fills the character record's field up to the terminator; its last is a lead byte.
    records.character(0).setName(std::string(32, 'k') + "\xC4");
    records.character(1).setName("Brena\xB0");
    open();
    // findText() compares whole strings, so a leftover lead byte after the 32 letters would make
    // the search fail. The shorter second name shows that the cut does not depend on the field
    // being full.
    EXPECT_NE(findText(pass(), std::string(32, 'k')), nullptr);
    records.setSelectedCharacter(1);
    EXPECT_NE(findText(pass(), "Brena"), nullptr);
}

}  // namespace
}  // namespace tolvaren::test
