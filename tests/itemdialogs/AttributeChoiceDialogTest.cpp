// The attribute dialog opened by item 3393 from the inventory: the four kind icons from the
// extended record, the usable positions, the chosen kind's line, the answer, Cancel, the front
// rule and kind bytes without an icon.
#include "itemdialogs/ItemDialogTestSupport.h"

namespace tolvaren::test {
namespace {

using Dialog = AttributeChoiceDialog;

constexpr int kAttributeItem = 3393;

// Each test starts with one attribute item in the bag and must write its four kind bytes before
// opening the dialog, because they decide whether it opens and which positions can be chosen.
class AttributeChoiceDialogTest : public ItemDialogTest {
protected:
    void SetUp() override {
        ItemDialogTest::SetUp();
        // A fatal assertion in the base SetUp() only leaves that function, so this check stops the
        // derived setup from going on with a half-built fixture.
        if (HasFatalFailure()) return;
        ASSERT_FALSE(ItemTable::instance().record(kAttributeItem).notUsable());
        // Slot 15 is what the tests right-click as cell(0), and the same number comes back as
        // bagSlot() and in the recorded answer.
        put(15, kAttributeItem, 1);
    }
    void kinds(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
        const std::uint8_t bytes[4] = {a, b, c, d};
        for (int g = 0; g < 4; ++g) extended().setMasteryGroupKind(g, bytes[g]);
    }
    // Clears the recorder only after the dialog is up, so the counts of clicks and answers that
    // follow leave out whatever opening it caused.
    void openFromInventory() {
        rightClick(cell(0));
        frames(1);
        ASSERT_EQ(attribute->visible(), 1);
        recorder.clear();
    }
    const Button& position(int i) const { return attribute->attributeButton(i); }
    std::vector<std::string> itemActions() const { return callsOf({"hostItemAction"}); }
};

TEST_F(AttributeChoiceDialogTest, OpensFromTheItemShowsTheKindsAndSendsTheChosenOne) {
    kinds(2, 3, 4, 5);
    recorder.clear();
    openFromInventory();
    EXPECT_EQ(attribute->bagSlot(), 15);
    EXPECT_EQ(attribute->frontRequest(), 1);
    EXPECT_EQ(window->frontRequest(), 0);

    const int x = attribute->x();
    const int y = attribute->y();
    const std::vector<DrawEntry> idle = passAt(5, 5);
    const int icons[4] = {2, 1, 3, 4};  // bytes 2, 3, 4, 5
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Positions are 56 pixels apart from an inset of 35, so position 2 starts at x + 35 + 112
        // = x + 147.
        EXPECT_EQ(position(i).x, x + 35 + 56 * i);
        EXPECT_EQ(position(i).y, y + 25);
        // The sheet has one 28-pixel column per icon, with the pressed look in the top 37 rows and
        // the idle look below. Byte 2 gives icon 2, so its idle source is {56, 37, 84, 74}.
        EXPECT_TRUE(hasSprite(idle, 50, x + 35 + 56 * i, y + 25,
                              {28 * icons[i], 37, 28 * icons[i] + 28, 74}));
    }
    EXPECT_TRUE(spritesOf(idle, 49).empty());

    // A held position shows its pressed look.
    EXPECT_TRUE(hasSprite(holdOn(position(2)), 50, x + 147, y + 25, {84, 0, 112, 37}));
    click(position(2));
    EXPECT_EQ(attribute->selected(), 2);
    EXPECT_EQ(clickSounds(), 1u);
    const std::vector<DrawEntry> chosen = passAt(5, 5);
    // The mark of the chosen position sits one pixel inside its icon: 147 + 1 across and 25 + 1
    // down.
    EXPECT_TRUE(hasSprite(chosen, 49, x + 148, y + 26, {0, 0, 27, 34}));
    const DrawEntry* line = textAt(chosen, x + 134, y + 87);
    ASSERT_NE(line, nullptr);
    char expected[260];
    const std::string name = messageText(664);  // icon 3
    formatText(expected, messageText(1226), {name.c_str()});
    EXPECT_STREQ(line->text, expected);
    EXPECT_EQ(line->mainColour, 0x91FF7Fu);
    EXPECT_EQ(line->outlined, 1);
    EXPECT_EQ(line->align, 6u);

    click(attribute->okButton());
    // The last three values are the bag slot, the zero-based position and that position's kind
    // byte, not its icon index: position 2 holds byte 4, though its icon is 3.
    EXPECT_EQ(itemActions(), (std::vector<std::string>{call("hostItemAction", {0, 15, 2, 4})}));
    // The choice and the slot are already reset when the click returns, while the test allows two
    // frames for the window to disappear.
    EXPECT_EQ(attribute->selected(), -1);
    EXPECT_EQ(attribute->bagSlot(), -1);
    frames(2);
    EXPECT_EQ(attribute->visible(), 0);
}

// The 0 in third place ends the usable positions, so the 5 behind it is out of reach although it
// is a valid kind.
TEST_F(AttributeChoiceDialogTest, KindsTwoThreeZeroFiveLeaveOnlyTheFirstPositionAfterTheFixedOne) {
    kinds(2, 3, 0, 5);
    openFromInventory();
    const std::vector<DrawEntry> idle = passAt(5, 5);
    // The fourth kind still shows, though it cannot be chosen.
    EXPECT_TRUE(hasSprite(idle, 50, position(3).x, position(3).y, {112, 37, 140, 74}));
    // Bytes 2, 3 and 5 each draw one icon; the 0 draws none.
    EXPECT_EQ(spritesOf(idle, 50).size(), 3u);

    for (const int i : {2, 3}) {
        SCOPED_TRACE(i);
        recorder.clear();
        EXPECT_TRUE(spritesOf(holdOn(position(i)), 50).size() == 3u);
        click(position(i));
        EXPECT_EQ(attribute->selected(), -1);
        EXPECT_EQ(clickSounds(), 0u);
    }

    // The first position is fixed: a red notice and the click sound.
    const std::size_t before = centreNoticeCount();
    recorder.clear();
    click(position(0));
    EXPECT_EQ(centreNoticeCount(), before + 1);
    EXPECT_EQ(lastCentreNotice(), messageText(1227));
    // A COLORREF keeps red in its lowest byte, so 0x0000FF is red and not blue.
    EXPECT_EQ(lastCentreColour(), 0x0000FFu);
    EXPECT_EQ(clickSounds(), 1u);
    EXPECT_EQ(attribute->selected(), -1);

    click(position(1));
    ASSERT_EQ(attribute->selected(), 1);
    click(attribute->okButton());
    EXPECT_EQ(itemActions(), (std::vector<std::string>{call("hostItemAction", {0, 15, 1, 3})}));
}

TEST_F(AttributeChoiceDialogTest, OkWithoutAChoiceCancelAndThePressedLooks) {
    kinds(1, 8, 7, 6);
    openFromInventory();
    const int x = attribute->x();
    const int y = attribute->y();
    click(attribute->okButton());
    EXPECT_EQ(lastCentreNotice(), messageText(988));
    EXPECT_EQ(lastCentreColour(), 0x0000FFu);
    // OK with no choice only gives a notice; the dialog stays open so that a choice can still be
    // made.
    EXPECT_EQ(attribute->openState(), WindowBase::kOpen);
    EXPECT_TRUE(itemActions().empty());

    EXPECT_TRUE(hasSprite(holdOn(attribute->okButton()), 46, x + 54, y + 162, {65, 0, 130, 22}));
    EXPECT_TRUE(hasSprite(holdOn(attribute->cancelButton()), 53, x + 178, y + 164, {0, 0, 39, 20}));

    // Holding Cancel above did not close the dialog, since a position can still be chosen.
    // Choosing one first shows that Cancel drops a real choice instead of sending it.
    click(position(3));
    ASSERT_EQ(attribute->selected(), 3);
    recorder.clear();
    click(attribute->cancelButton());
    EXPECT_EQ(clickSounds(), 1u);
    EXPECT_EQ(attribute->selected(), -1);
    EXPECT_EQ(attribute->bagSlot(), -1);
    frames(2);
    EXPECT_EQ(attribute->visible(), 0);
    EXPECT_TRUE(itemActions().empty());
}

TEST_F(AttributeChoiceDialogTest, AnotherWindowInFrontClosesItWithoutAnAnswer) {
    kinds(4, 4, 4, 4);
    openFromInventory();
    click(position(1));
    ASSERT_EQ(attribute->selected(), 1);
    // A copy taken while the dialog is open, so the last click lands where OK used to be and shows
    // that the closed dialog no longer answers.
    const Button okThen = attribute->okButton();
    click(cell(9).first, cell(9).second);
    frames(1);
    EXPECT_EQ(attribute->visible(), 0);
    EXPECT_EQ(attribute->selected(), -1);
    EXPECT_EQ(attribute->bagSlot(), -1);
    EXPECT_EQ(window->frontRequest(), 1);
    recorder.clear();
    click(okThen);
    EXPECT_TRUE(itemActions().empty());
}

// The first position is fixed, so with a 0 in second place there is nothing to choose and the
// dialog stays closed.
TEST_F(AttributeChoiceDialogTest, WithoutASecondKindTheItemOpensNothing) {
    kinds(3, 0, 0, 0);
    rightClick(cell(0));
    frames(1);
    EXPECT_EQ(attribute->openState(), WindowBase::kClosed);
    EXPECT_TRUE(itemActions().empty());
}

TEST_F(AttributeChoiceDialogTest, KindBytesWithoutAnIconCannotBeChosen) {
    kinds(2, 9, 255, 4);
    openFromInventory();
    const std::vector<DrawEntry> idle = passAt(5, 5);
    // Only the icons that exist are drawn.
    EXPECT_EQ(spritesOf(idle, 50).size(), 2u);
    for (const int i : {1, 2}) {
        click(position(i));
        EXPECT_EQ(attribute->selected(), -1);
    }
    // A byte past them is still usable: only a 0 ends the positions.
    click(position(3));
    ASSERT_EQ(attribute->selected(), 3);

    // The host clears the chosen kind under the open dialog: nothing is chosen any more.
    extended().setMasteryGroupKind(3, 0);
    const std::vector<DrawEntry> after = passAt(5, 5);
    EXPECT_TRUE(spritesOf(after, 49).empty());
    recorder.clear();
    // With its kind now 0, the earlier choice counts as none: OK gives the same notice as an
    // untouched dialog and sends nothing.
    click(attribute->okButton());
    EXPECT_EQ(lastCentreNotice(), messageText(988));
    EXPECT_TRUE(itemActions().empty());
}

TEST(AttributeTables, KindByteToIconAndCode) {
    // The fields are int so that the trace prints the byte as a number; a std::uint8_t would be
    // streamed as a character.
    struct Row {
        int byte;
        int icon;
    };
    // Icon order differs from byte order: 2 and 3 swap places, as do 7 and 8. The rows 0, 9 and
    // 255 cover the values on either side of the valid range 1 to 8, which give -1.
    const Row rows[] = {{0, -1}, {1, 0}, {2, 2}, {3, 1}, {4, 3}, {5, 4},
                        {6, 5},  {7, 7}, {8, 6}, {9, -1}, {255, -1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.byte);
        const int icon = Dialog::iconIndex(static_cast<std::uint8_t>(r.byte));
        EXPECT_EQ(icon, r.icon);
        // Each kind's icon carries that kind's own code back to the host.
        if (icon >= 0) {
            // The code table must undo iconIndex(): byte 8 gives icon 6, and entry 6 must give 8
            // again. A change to one table needs the matching change in the other.
            EXPECT_EQ(Dialog::kAttributeCodes[icon], r.byte);
        }
    }
    EXPECT_EQ(Dialog::kNameTexts[0], 667u);
    // Counting down from 667 would give 661 here and 660 for the next entry; the table holds these
    // two the other way round.
    EXPECT_EQ(Dialog::kNameTexts[6], 660u);
    EXPECT_EQ(Dialog::kNameTexts[7], 661u);
}

}  // namespace
}  // namespace tolvaren::test
