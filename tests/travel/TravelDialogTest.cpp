// The travel dialog as the host opens it: the destinations of each zone, the one sent with OK,
// the arrows' wrap, what is drawn, and closing without an answer.
#include <cstdint>
#include <vector>

#include "hud/TopStatusBar.h"
#include "items/InventoryWindow.h"
#include "npc/TravelDialog.h"
#include "travel/TravelTestSupport.h"

namespace tolvaren::test {
namespace {

// These tests place the player by world position, open the travel dialog through the module's API,
// click fixed spots inside it and compare the codes recorded for hostTravelTo. The player has to
// stand in the zone before the dialog opens, and the recorder is emptied before an OK whose calls
// are counted. Most checks go through codeAfter, which runs one whole showing from opening to
// answer. The last test needs no window and asks the list builder directly.
class TravelDialogTest : public TravelModuleTest {
protected:
    void SetUp() override {
        // The base starts the module, so the window registry can be read after it.
        TravelModuleTest::SetUp();
        dialog = mi.windows().travelDialog;
        ASSERT_NE(dialog, nullptr);
    }
    // A failed ASSERT here leaves this helper alone; the calling test carries on.
    void open() {
        api().showTravelDialog();
        frames(1);
        ASSERT_EQ(dialog->visible(), 1);
        ASSERT_EQ(dialog->x(), 400 - dialog->width() / 2);
        ASSERT_EQ(dialog->y(), 300 - dialog->height() / 2);
    }
    // Offsets count from the dialog's top left corner, since clickIn adds its position.
    void ok() { clickIn(dialog, 100, 168); }
    void left() { clickIn(dialog, 40, 90); }
    void right() { clickIn(dialog, 185, 90); }
    // The code OK sends after `steps` clicks of the right arrow.
    std::int64_t codeAfter(int steps) {
        open();
        for (int i = 0; i < steps; ++i) right();
        // Earlier showings in the same test have sent codes too; without this they would be
        // counted with this one.
        recorder.clear();
        ok();
        frames(1);
        const std::vector<std::int64_t> sent = firstArgs("hostTravelTo");
        EXPECT_EQ(dialog->visible(), 0);
        // Anything but exactly one call gives a value no destination has: -100 for none, -102 for
        // two.
        return sent.size() == 1 ? sent[0] : -100 - static_cast<std::int64_t>(sent.size());
    }

    // Borrowed from the window registry in SetUp and not deleted here.
    TravelDialog* dialog = nullptr;
};

TEST_F(TravelDialogTest, EachZoneOffersTheOtherDestinationsInCodeOrderAndWraps) {
    struct Case {
        std::int32_t zone;
        std::vector<std::int64_t> codes;
    };
    // The code left out is not simply the zone less one: zones 1 to 3 miss 0 to 2, but zone 4
    // misses 4 and zone 5 misses 3. Zones 13 and 14 miss none.
    const Case cases[] = {
        {1, {1, 2, 3, 4, 5, 6}},    {2, {0, 2, 3, 4, 5, 6}},    {3, {0, 1, 3, 4, 5, 6}},
        {4, {0, 1, 2, 3, 5, 6}},    {5, {0, 1, 2, 4, 5, 6}},    {8, {0, 1, 2, 3, 5, 6}},
        {13, {0, 1, 2, 3, 4, 5, 6}}, {14, {0, 1, 2, 3, 4, 5, 6}}, {16, {0, 1, 2, 3, 4, 6}},
        {17, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        placeInZone(c.zone);
        // Each call opens the dialog anew at its first entry, so i clicks reach entry i.
        for (std::size_t i = 0; i < c.codes.size(); ++i) EXPECT_EQ(codeAfter(static_cast<int>(i)), c.codes[i]) << i;
        // One step past the last entry is the first again.
        EXPECT_EQ(codeAfter(static_cast<int>(c.codes.size())), c.codes.front());
    }
}

TEST_F(TravelDialogTest, FirstEntryOfZoneOneIsDrawnWithItsNameAndPicture) {
    placeInZone(1);
    open();
    const std::vector<DrawEntry> list = pass();
    const int x = dialog->x();
    const int y = dialog->y();
    const DrawEntry* title = textAt(list, x + 115, y + 28);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(std::string(title->text), text(688));
    EXPECT_EQ(title->mainColour, 0x48D8F8u);
    const DrawEntry* name = textAt(list, x + 115, y + 141);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(std::string(name->text), text(244));
    EXPECT_EQ(name->mainColour, 0x00FF00u);
    EXPECT_EQ(name->align, 6u);
    const DrawEntry* picture = spriteAt(list, x + 78, y + 61, 148);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->sourceRect.top, 0);
    EXPECT_EQ(picture->sourceRect.bottom, 64);
    EXPECT_EQ(picture->sourceRect.right, 76);
    // The title highlight while the dialog is in front.
    EXPECT_NE(spriteAt(list, x + 84, y + 3, 176), nullptr);
}

TEST_F(TravelDialogTest, LeftFromTheFirstOfSevenIsTheSeventh) {
    placeInZone(13);
    open();
    left();
    // The choice is an index into the list, not a code; in zone 13 the two agree because nothing
    // is left out.
    EXPECT_EQ(dialog->travelChoice(), 6);
    const std::vector<DrawEntry> list = pass();
    const DrawEntry* name = textAt(list, dialog->x() + 115, dialog->y() + 141);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(std::string(name->text), text(1330));
    const DrawEntry* picture = spriteAt(list, dialog->x() + 78, dialog->y() + 61, 148);
    ASSERT_NE(picture, nullptr);
    // The picture's row is not the list index: entry 6 is cut from row 7, at 448.
    EXPECT_EQ(picture->sourceRect.top, 64 * 7);
    recorder.clear();
    ok();
    EXPECT_EQ(firstArgs("hostTravelTo"), std::vector<std::int64_t>{6});
    EXPECT_EQ(clickSounds(), 1);
}

TEST_F(TravelDialogTest, LastEntryOfZoneSixteenIsTheFarNorth) {
    placeInZone(16);
    open();
    // Six entries here, so left wraps from index 0 to 5, which holds code 6 because 5 is left out.
    left();
    EXPECT_EQ(std::string(textAt(pass(), dialog->x() + 115, dialog->y() + 141)->text), text(1330));
    ok();
    EXPECT_EQ(firstArgs("hostTravelTo"), std::vector<std::int64_t>{6});
}

TEST_F(TravelDialogTest, TheMiddleBandIsRefinedByTheStatusBarsArea) {
    TopStatusBar* strip = mi.windows().topStatusBar;
    ASSERT_NE(strip, nullptr);
    // A position of zone 15 that names none of the three special places.
    player().setWorldX(40080);
    player().setWorldZ(89040);
    ASSERT_EQ(zoneAt(40080, 89040), 15);
    frames(2);
    // This half must come first: once the bar has taken an area, it keeps it in zone 15.
    ASSERT_EQ(strip->specialPlace(), 0);
    EXPECT_EQ(codeAfter(0), 0);
    EXPECT_EQ(codeAfter(1), 2);  // destination 1 left out, as in zone 2

    // The third special place, then back into zone 15: the bar keeps the area.
    player().setWorldX(160 * 350 + 80);
    // The position works out to x 56080, z 83280.
    player().setWorldZ(64000 + 160 * 120 + 80);
    frames(2);
    ASSERT_EQ(strip->specialPlace(), 3);
    player().setWorldX(40080);
    player().setWorldZ(89040);
    frames(30);
    ASSERT_EQ(strip->specialPlace(), 3);
    // Same position as before, other offer: the kept area 3 now decides, giving 0, 1, 3.
    EXPECT_EQ(codeAfter(1), 1);
    EXPECT_EQ(codeAfter(2), 3);  // destination 2 left out, as in zone 3
}

TEST_F(TravelDialogTest, WalkingIntoAnotherZoneChangesTheOfferAtOnce) {
    placeInZone(13);
    open();
    left();
    ASSERT_EQ(dialog->travelChoice(), 6);
    // Six entries now: the seventh is past the end and becomes the first.
    placeInZone(1);
    frames(1);
    // The index goes back to 0 rather than to the last entry, 5.
    EXPECT_EQ(dialog->travelChoice(), 0);
    ok();
    EXPECT_EQ(firstArgs("hostTravelTo"), std::vector<std::int64_t>{1});
}

TEST_F(TravelDialogTest, ClosesWithoutAnAnswerOnCancelOrWhenAnotherWindowIsClicked) {
    placeInZone(1);
    open();
    clickIn(dialog, 160, 168);
    frames(1);
    EXPECT_EQ(dialog->visible(), 0);

    InventoryWindow* inventory = mi.windows().inventoryWindow;
    ASSERT_NE(inventory, nullptr);
    inventory->setShown(WindowBase::kOpen, 0);
    frames(30);
    ASSERT_EQ(inventory->visible(), 1);
    open();
    right();
    ASSERT_EQ(dialog->frontRequest(), 1);
    click(inventory->x() + 120, inventory->y() + 20);
    frames(1);
    EXPECT_EQ(dialog->visible(), 0);
    // The recorder was last emptied in SetUp, so this covers the Cancel click as well.
    EXPECT_TRUE(recorder.callsOf("hostTravelTo").empty());
    // A new showing starts at the first entry.
    open();
    // The right arrow had moved the earlier showing to its second entry, so a kept choice would
    // show here.
    EXPECT_EQ(dialog->travelChoice(), 0);
}

TEST(TravelDestinations, ZoneFifteenTakesTheAreasZoneOnlyForAreasOneToThree) {
    struct Case {
        std::int32_t zone;
        std::int32_t area;
        std::int32_t leftOut;
    };
    // A leftOut of -1 means all seven are offered. Zone 15 with area 0 or 4 falls back to missing
    // 1, as zone 2 does; the rows for zones 2 and 13 show the area ignored elsewhere.
    const Case cases[] = {{15, 0, 1}, {15, 1, 0}, {15, 2, 1}, {15, 3, 2}, {15, 4, 1},
                          {2, 3, 1},  {13, 1, -1}, {9, 0, 4}, {0, 0, 4}};
    for (const Case& c : cases) {
        const TravelDialog::List list = TravelDialog::destinationsFor(c.zone, c.area);
        EXPECT_EQ(list.count, c.leftOut < 0 ? 7 : 6) << c.zone << "/" << c.area;
        for (int i = 0; i < list.count; ++i) {
            EXPECT_NE(list.entries[i].code, c.leftOut);
            if (i > 0) {
                // Strictly rising, so a repeated code fails as well as a wrong order.
                EXPECT_LT(list.entries[i - 1].code, list.entries[i].code);
            }
        }
    }
}

}  // namespace
}  // namespace tolvaren::test
