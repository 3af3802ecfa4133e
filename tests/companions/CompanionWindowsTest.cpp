// Companion frames, the effect icon bar, companion A's equipment and companion C's status and
// training, driven by host records and mouse messages; host calls and draw entries checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "hud/CompanionFrameA.h"
#include "hud/CompanionFrameB.h"
#include "hud/CompanionFrameC.h"
#include "hud/CompanionStatusWindow.h"
#include "hud/CompanionTrainingWindow.h"
#include "hud/EffectIconBar.h"
#include "hud/EffectItemIds.h"
#include "hud/CompanionEquipWindow.h"
#include "items/InventoryModel.h"
#include "items/ItemRules.h"
#include "items/ItemTable.h"
#include "platform/UserWindows.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftKeyboard.h"
#include "platform/soft/SoftTyping.h"
#include "tests/companions/CompanionTestSupport.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"

namespace tolvaren::test {
namespace {

// Top left corners of frames A and C on the screen. Clicks add a button's offset in the frame plus
// a few pixels to land inside it: the equipment button of frame A is clicked at (2 + 54 + 12, 30 +
// 3 + 12) = (68, 45).
constexpr int kFrameAX = 2, kFrameAY = 30;
constexpr int kFrameCX = 2, kFrameCY = 94;

// Scans the table from id 1 and returns the first non-stacking item of the category, or 0 if there
// is none, so callers have to check for 0. The comparison is between opposites: with usable true
// it accepts a record whose notUsable() is false, with usable false the reverse.
int itemOfCategory(int category, bool usable = true) {
    for (int id = 1; id <= ItemTable::kLastItemId; ++id) {
        const ItemRecord r = ItemTable::instance().record(id);
        if (itemCategory(id) == category && !r.stackable() && r.notUsable() != usable) return id;
    }
    return 0;
}

class CompanionWindowsTest : public CompanionModuleTest {
protected:
    // A click on the box's first button, where its kind lays it out.
    void answerYes() {
        // The buttons are placed from the middle of the box, and kind 2 has them further left and
        // higher than the other kinds. The kind is read at the time of the click, so the box must
        // already be open with its question.
        const int cx = box()->x() + box()->width() / 2;
        if (box()->kind() == 2) {
            click(cx - 49 + 19, box()->y() + 55 + 9);
        } else {
            click(cx - 39 + 19, box()->y() + 62 + 9);
        }
    }
    CompanionEquipWindow* equip() { return mi.windows().companionEquipWindow; }
    CompanionStatusWindow* status() { return mi.windows().companionStatusWindow; }
    CompanionTrainingWindow* training() { return mi.windows().companionTrainingWindow; }
    MessageBoxWindow* box() { return mi.windows().messageBoxWindow; }
    // Opens the equipment window the way a player does, through the button of frame A. The first
    // 25 frames let the frame appear before it is clicked, the next 25 let the window open. The
    // recorder is cleared last, so a test sees only the calls it causes itself.
    void openEquip() {
        bringOut(Companion::kCompanionA);
        frames(25);
        click(kFrameAX + 54 + 12, kFrameAY + 3 + 12);
        frames(25);
        ASSERT_EQ(equip()->visible(), 1);
        recorder.clear();
    }
    // Writes the item into the host's record and then has the module load the record, since the
    // window works on the module's inventory. Slot k counts from the start of the record: the
    // first bag cell is slot 15.
    void putCompanionA(int k, int id) {
        companion(Companion::kCompanionA).setItemAt(k, static_cast<std::uint16_t>(id), 0, 1);
        mi.loadCompanionAItems(0);
    }
    // Bag cell i shows slot 15 + i, and the cells lie in one row, so only x depends on i.
    std::pair<int, int> equipBag(int i) { return {equip()->bagCellX(i) + 16, equip()->bagCellY() + 16}; }
    // Worn cells have their own numbering, which is not the slot number: a drop on cell 1 is sent
    // to the host as slot 5.
    std::pair<int, int> equipWorn(int k) { return {equip()->wornSlotX(k) + 14, equip()->wornSlotY(k) + 15}; }
};

TEST_F(CompanionWindowsTest, FramesFollowTheActiveWordsAndTakeTheirWindowsAlong) {
    bringOut(Companion::kCompanionA);
    bringOut(Companion::kCompanionC);
    frames(25);
    EXPECT_EQ(mi.windows().companionFrameA->visible(), 1);
    EXPECT_EQ(mi.windows().companionFrameB->visible(), 0);
    EXPECT_EQ(mi.windows().companionFrameC->visible(), 1);

    click(kFrameCX + 29 + 10, kFrameCY + 57 + 10);  // training
    frames(25);
    EXPECT_EQ(training()->visible(), 1);
    // Opened directly, without its button, so that both windows of companion C are open when its
    // value falls to 0.
    status()->setShown(WindowBase::kOpen, 0);
    frames(25);
    EXPECT_EQ(status()->visible(), 1);

    // A value of 0 closes the status and training windows, but the frame stays as long as the
    // active word is 1. Only clearing that word, below, takes the frame away.
    companion(Companion::kCompanionC).setHp(0);
    frames(25);
    EXPECT_EQ(status()->visible(), 0);
    EXPECT_EQ(training()->visible(), 0);
    EXPECT_EQ(mi.windows().companionFrameC->visible(), 1);
    companion(Companion::kCompanionC).setActive(0);
    frames(25);
    EXPECT_EQ(mi.windows().companionFrameC->visible(), 0);
}

TEST_F(CompanionWindowsTest, SwitchButtonsAskTheHostByState) {
    bringOut(Companion::kCompanionC);
    bringOut(Companion::kCompanionA);
    frames(25);
    recorder.clear();
    click(kFrameCX + 54 + 10, kFrameCY + 57 + 10);
    // The first click found no switched-on state and asked for on. With the answer 1 the same
    // button asks for off. The answer belongs to companion C alone, so companion A's button still
    // asks for on.
    recorder.answer("hostCompanionCSwitchState", 1);
    click(kFrameCX + 54 + 10, kFrameCY + 57 + 10);
    click(kFrameAX + 54 + 12, kFrameAY + 28 + 12);
    EXPECT_EQ(callsOf({"hostCompanionCSwitchOn", "hostCompanionCSwitchOff", "hostCompanionASwitchOn",
                       "hostCompanionASwitchOff"}),
              (std::vector<std::string>{"hostCompanionCSwitchOn", "hostCompanionCSwitchOff",
                                        "hostCompanionASwitchOn"}));
}

TEST_F(CompanionWindowsTest, EquipmentOpensOnlyNearAndClosesAtTheDistance) {
    bringOut(Companion::kCompanionA);
    // The limit is exclusive: at 1800 the window does not open, at 1799 it does. The refused click
    // still plays exactly one sound.
    companion(Companion::kCompanionA).setWorldX(1800);
    frames(25);
    recorder.clear();
    click(kFrameAX + 54 + 12, kFrameAY + 3 + 12);
    frames(25);
    EXPECT_EQ(equip()->visible(), 0);
    EXPECT_EQ(recorder.countOf("hostPlaySound"), 1u);

    companion(Companion::kCompanionA).setWorldX(1799);
    click(kFrameAX + 54 + 12, kFrameAY + 3 + 12);
    frames(25);
    EXPECT_EQ(equip()->visible(), 1);
    // The distance is also checked while the window is open, so the companion moving one unit
    // further away closes it without a click.
    companion(Companion::kCompanionA).setWorldX(1800);
    frames(25);
    EXPECT_EQ(equip()->visible(), 0);
}

TEST_F(CompanionWindowsTest, EffectTooltipsShowHoursForKindsFiveAndSix) {
    bringOut(Companion::kCompanionA);
    frames(25);
    // Kinds 5 and 6 split the minutes into hours and leave out a part that is zero: 125 gives 2 h
    // 5 min, 120 gives 2 h, 45 gives 45 min. Kind 9 stays in minutes, even at 125.
    struct Case {
        std::uint8_t kind;
        std::uint32_t minutes;
        const char* text;
    } cases[] = {{5, 125, "2 h 5 min left"}, {5, 120, "2 h left"}, {5, 45, "45 min left"},
                 {6, 61, "1 h 1 min left"}, {9, 125, "125 min left"}};
    // The pointer rests on the first effect icon of row A for the whole test. Only the effect
    // under it changes.
    moveTo(kFrameAX + 87 + 15, kFrameAY + 13 + 15);
    for (const Case& c : cases) {
        // The minute under way counts: m = time / 60000 + 1.
        records.setCompanionAEffect(0, 1, c.kind, (c.minutes - 1) * 60000 + 5);
        const std::vector<DrawEntry> list = pass();
        EXPECT_NE(findText(list, c.text), nullptr) << c.text;
    }
    // With 7 instead of 1 as the second argument, the tooltip carries message 1245.
    records.setCompanionAEffect(0, 7, 1, 60000);
    EXPECT_NE(findText(pass(), messageText(1245)), nullptr);
}

TEST_F(CompanionWindowsTest, EffectTooltipShowsOnHoverNotWhilePressed) {
    bringOut(Companion::kCompanionA);
    frames(25);
    // 599000 / 60000 is 9 in whole minutes, and the minute under way makes it 10.
    records.setCompanionAEffect(0, 1, 9, 599000);
    const Point icon{kFrameAX + 87 + 15, kFrameAY + 13 + 15};
    moveTo(icon);
    EXPECT_NE(findText(pass(), "10 min left"), nullptr);
    press(icon);
    EXPECT_EQ(findText(pass(), "10 min left"), nullptr);
    release(icon);
    EXPECT_NE(findText(pass(), "10 min left"), nullptr);
}

TEST_F(CompanionWindowsTest, BorderBlinksOnlyBelowFourMinutes) {
    bringOut(Companion::kCompanionA);
    frames(25);
    // Counts draws of the lit border piece, known by its source columns 261 to 290, over 80
    // passes. The result is a number of draw entries, not of frames, so one frame can add more
    // than one.
    auto blinkFrames = [&](std::uint32_t ms) {
        records.setCompanionAEffect(0, 1, 3, ms);
        int blinking = 0;
        for (int i = 0; i < 80; ++i) {
            for (const DrawEntry& e : pass()) {
                if (e.surface != nullptr && e.sourceRect.left == 261 && e.sourceRect.right == 290) ++blinking;
            }
        }
        return blinking;
    };
    // 239000 ms is 3 whole minutes plus the one under way, so m = 4 and the border must never
    // light. One minute less gives m = 3, the highest value that blinks.
    EXPECT_EQ(blinkFrames(3 * 60000 + 59000), 0);  // m = 4
    const int blinking = blinkFrames(2 * 60000 + 59000);  // m = 3
    // Two draws in each of 80 frames would give 160 if the border were steadily lit, and about 80
    // when it blinks. The wide limits rule out both steady states without depending on where in
    // the blink the count starts.
    EXPECT_GT(blinking, 20);
    EXPECT_LT(blinking, 140);  // two rows' draws per frame, about half of them lit
}

TEST_F(CompanionWindowsTest, TooltipNearTheRightEdgeEndsAt795) {
    EffectIconBar* bar = nullptr;
    bringOut(Companion::kCompanionA);
    frames(2);
    // The bar is reached through frame A.
    bar = mi.windows().companionFrameA->effectIconBar();
    ASSERT_NE(bar, nullptr);
    records.setCompanionAEffect(0, 1, 9, 599000);
    // The pointer is put on the icon's place for a row at x = 700, y = 0, which is where the row
    // is moved below. The same offsets 87 + 15 and 13 + 15 are used as for the row in its usual
    // place.
    message(kMouseMove, 0, 700 + 87 + 15, 13 + 15);
    soft::advanceTicks(16);
    Renderer* renderer = mi.renderer();
    bar->setRowPosition(EffectIconBar::kRowA, 700, 0);
    // Row C is hidden, so that row A's tooltip is the one measured.
    bar->setRowPosition(EffectIconBar::kRowC, EffectIconBar::kHiddenPosition,
                        EffectIconBar::kHiddenPosition);
    bar->drawEffectIcons(renderer);
    const char* description = itemDescription(effectItemId(9) - 1);
    const std::size_t longer = std::max(std::strlen(description), std::strlen(messageText(266)));
    // The width follows the longer of the two texts, at 6 pixels for every 2 characters, with an
    // odd character dropped: 41 characters give 20 * 6 = 120, and the tooltip then starts at 795 -
    // 120 = 675.
    const int width = static_cast<int>(longer / 2) * 6;
    bool found = false;
    for (int i = 0; i < renderer->entryCount(); ++i) {
        const DrawEntry* e = renderer->entry(i);
        if (std::strcmp(e->text, "10 min left") == 0) {
            found = true;
            EXPECT_EQ(e->x, 795 - width);
        }
    }
    EXPECT_TRUE(found);
    // The bar was drawn outside a normal pass, so the test flushes the list itself, after the loop
    // has read the entries.
    renderer->flushDrawList(host.displayDevice());
}

TEST(CompanionFrameCFlash, StaysOnWhileFallingAndEndsAfterThreeSteps) {
    CompanionFrameC::DamageFlash flash;
    std::uint32_t now = 1000;
    // The first step only gives the flash a value to compare with; there is no earlier value to
    // fall from, so the counter stays 0.
    CompanionFrameC::stepDamageFlash(flash, 100, now);
    EXPECT_EQ(flash.counter, 0);
    // Each fall sets the counter back to 3, so repeated damage at 16 ms steps keeps the flash on
    // instead of letting it run down.
    for (std::int16_t v : {90, 80, 70}) {
        now += 16;
        CompanionFrameC::stepDamageFlash(flash, v, now);
        EXPECT_EQ(flash.counter, 3);
    }
    const std::uint32_t lastDrop = now;
    // The value now holds at 70 for 400 ms, 25 steps of 16 ms, within which the counter must reach
    // 0.
    while (now < lastDrop + 400) {
        now += 16;
        CompanionFrameC::stepDamageFlash(flash, 70, now);
    }
    EXPECT_EQ(flash.counter, 0);
}

TEST_F(CompanionWindowsTest, CompanionLevelDecidesWhatItMayWear) {
    const int weapon = itemOfCategory(2);
    ASSERT_NE(weapon, 0);
    // Pins the kind of weapon that was found, because the levels 54 and 55 used below hold for
    // this equip code.
    ASSERT_EQ(ItemTable::instance().record(weapon).equipCode(), 202);
    openEquip();
    putCompanionA(15, weapon);
    companion(Companion::kCompanionA).setLevel(54);
    drag(equipBag(0).first, equipBag(0).second, equipWorn(1).first, equipWorn(1).second);
    // The refused drop sends nothing and leaves the item in bag cell 0, so the second drag can
    // start from the same place.
    EXPECT_TRUE(callsOf({"hostMoveItem"}).empty());
    EXPECT_EQ(equip()->canCompanionUseItem(weapon, 0), 0);
    companion(Companion::kCompanionA).setLevel(55);
    drag(equipBag(0).first, equipBag(0).second, equipWorn(1).first, equipWorn(1).second);
    EXPECT_EQ(callsOf({"hostMoveItem"}), (std::vector<std::string>{"hostMoveItem 1 15 1 5"}));
}

TEST_F(CompanionWindowsTest, RightClicksUseItemsExceptTheSilentOnes) {
    openEquip();
    putCompanionA(15, 747);
    click(equipBag(0).first, equipBag(0).second, true);
    EXPECT_TRUE(callsOf({"hostItemAction"}).empty());

    const int potion = 170;
    putCompanionA(16, potion);
    click(equipBag(1).first, equipBag(1).second, true);
    // The position sent is the cell's corner plus 15, while the click is at plus 16: it comes from
    // the cell, not from the pointer.
    EXPECT_EQ(callsOf({"hostItemAction"}),
              (std::vector<std::string>{"hostItemAction 1 16 " + std::to_string(equip()->bagCellX(1) + 15) +
                                        " " + std::to_string(equip()->bagCellY() + 15)}));
}

TEST_F(CompanionWindowsTest, LockedMaskAsksToTakeItOffAndSendsOnYes) {
    constexpr int kMask = 1338;
    openEquip();
    companion(Companion::kCompanionA).setLevel(70);
    putCompanionA(15, kMask);
    ItemSlot* slot = mi.inventory()->slot(InventoryModel::SlotArray::CompanionA, 15);
    // The lock is a flag of the module's slot, not part of the host's record, so it is set on the
    // slot after the item has been loaded.
    slot->changeSlotFlags(ItemSlot::kSetFlags, ItemSlot::kLocked);
    click(equipBag(0).first, equipBag(0).second, true);
    frames(2);
    ASSERT_EQ(box()->visible(), 1);
    EXPECT_EQ(box()->subKind(), CompanionEquipWindow::kSubKindMaskQuestion);
    EXPECT_STREQ(box()->text(), messageText(609));
    answerYes();
    frames(2);
    // Yes does three things: it frees the slot, remembers it as the last mask slot and sends the
    // item action that the right click held back for the question.
    EXPECT_FALSE(slot->isLocked());
    EXPECT_EQ(equip()->lastMaskSlot(), 15);
    EXPECT_EQ(callsOf({"hostItemAction"}),
              (std::vector<std::string>{"hostItemAction 1 15 " + std::to_string(equip()->bagCellX(0) + 15) +
                                        " " + std::to_string(equip()->bagCellY() + 15)}));
}

class CompanionStatusTest : public CompanionWindowsTest {
protected:
    void SetUp() override {
        CompanionWindowsTest::SetUp();
        bringOut(Companion::kCompanionC, 40, 120);
        companion(Companion::kCompanionC).setName("Rover");
        frames(25);
        click(kFrameCX + 4 + 10, kFrameCY + 57 + 10);
        frames(25);
        ASSERT_EQ(status()->visible(), 1);
        recorder.clear();
    }
};

TEST_F(CompanionStatusTest, TrainedValueSplitsTheBonusAndGaugesClamp) {
    // The value 58 is shown as 50 + 8, the 8 being what training level 3 adds in row 0, so base
    // and bonus are drawn as separate texts.
    companion(Companion::kCompanionC).setCompanionValue(0, 58);
    records.setCompanionCTraining(0, 3);
    companion(Companion::kCompanionC).setLevel(37);
    companion(Companion::kCompanionC).setExperience(12345);
    // 12345 of 10000 is 123.45 percent. The text beside the level shows it as it is, while the
    // gauge's own text stops at 100.00%. The gauge set to 150 stops at 100% in the same way.
    companion(Companion::kCompanionC).setExperienceNeeded(10000);
    companion(Companion::kCompanionC).setGauge131(150);
    const std::vector<DrawEntry> list = pass();
    const DrawEntry* base = findText(list, "50");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->x, status()->x() + 162);
    EXPECT_NE(findText(list, "+"), nullptr);
    EXPECT_NE(findText(list, "8"), nullptr);
    EXPECT_NE(findText(list, "100.00%"), nullptr);
    EXPECT_NE(findText(list, "37 (123.45%)"), nullptr);
    EXPECT_NE(findText(list, "100%"), nullptr);
    EXPECT_NE(findText(list, "Rover"), nullptr);
}

TEST_F(CompanionStatusTest, ANextLevelAmountOfZeroShowsZeroPercent) {
    companion(Companion::kCompanionC).setLevel(37);
    // A needed amount of 0 cannot be divided by, so the share must be 0 whether or not there is
    // experience.
    companion(Companion::kCompanionC).setExperienceNeeded(0);
    for (const std::uint32_t experience : {0u, 500u}) {
        SCOPED_TRACE(experience);
        companion(Companion::kCompanionC).setExperience(experience);
        const std::vector<DrawEntry> list = pass();
        EXPECT_NE(findText(list, "37 ( 0.00%)"), nullptr);
        EXPECT_NE(findText(list, " 0.00%"), nullptr);
        // The bar is a plain filled entry with neither surface nor text, so it is found by its
        // place in the window. Its width is in the right edge of the source rectangle.
        const auto bar = std::find_if(list.begin(), list.end(), [&](const DrawEntry& e) {
            return e.surface == nullptr && e.text[0] == '\0' && e.x == status()->x() + 62 &&
                   e.y == status()->y() + 63;
        });
        ASSERT_NE(bar, list.end());
        EXPECT_EQ(bar->sourceRect.right, 0) << "an empty experience bar";
    }
}

TEST_F(CompanionStatusTest, RenameSubmitsByEnterAndRefusesBadNames) {
    const int bx = status()->x() + 27 + 21;
    const int by = status()->y() + 21 + 9;
    click(bx, by);
    ASSERT_TRUE(status()->renameMode());
    for (const char* p = "Rex"; *p != '\0'; ++p) {
        platform::soft::typeChar(platform::getFocus(), static_cast<std::uint8_t>(*p));
    }
    frames(1);
    // Enter is held for one frame so that the window sees it, then released for another before the
    // next rename begins.
    platform::soft::setKeyDown(platform::kVkReturn, true);
    frames(1);
    platform::soft::setKeyDown(platform::kVkReturn, false);
    frames(1);
    EXPECT_FALSE(status()->renameMode());

    click(bx, by);  // again: the field starts empty
    for (const char* p = "a b"; *p != '\0'; ++p) {
        platform::soft::typeChar(platform::getFocus(), static_cast<std::uint8_t>(*p));
    }
    frames(1);
    click(bx, by);  // leaving rename mode submits
    // The name with a space is refused without a call, so only the first rename reached the host.
    EXPECT_EQ(callsOf({"hostRenameCompanionC"}),
              (std::vector<std::string>{"hostRenameCompanionC \"Rex\""}));
}

TEST_F(CompanionStatusTest, CellsUseItemsThatAreUsable) {
    const int unusable = itemOfCategory(itemCategory(1), false);
    companion(Companion::kCompanionC).setItemAt(15, 170, 0, 3);
    // If the table has no such item the second cell stays empty, and the right click on it must
    // send nothing just the same.
    if (unusable != 0) companion(Companion::kCompanionC).setItemAt(16, static_cast<std::uint16_t>(unusable), 0, 1);
    mi.loadCompanionCItems();
    const int cx = status()->x() + 32;
    const int cy = status()->y() + 239;
    click(cx + 16, cy + 16, true);
    click(cx + 35 + 16, cy + 16, true);
    EXPECT_EQ(callsOf({"hostItemAction"}),
              (std::vector<std::string>{"hostItemAction 6 15 " + std::to_string(cx + 15) + " " +
                                        std::to_string(cy + 15)}));
}

class CompanionTrainingTest : public CompanionWindowsTest {
protected:
    void SetUp() override {
        CompanionWindowsTest::SetUp();
        bringOut(Companion::kCompanionC);
        // Level 19 with 3 points spent leaves exactly one point, which the first learning test
        // checks before it uses it.
        companion(Companion::kCompanionC).setLevel(19);
        records.setCompanionCPointsSpent(3);
        frames(25);
        click(kFrameCX + 29 + 10, kFrameCY + 57 + 10);
        frames(25);
        ASSERT_EQ(training()->visible(), 1);
        recorder.clear();
    }
    // Row r, place k stands for training level k + 1 of that row. Cells are numbered r * 4 + k, so
    // (1, 1) is 5 and (3, 0) is 12.
    void cellClick(int r, int k) { click(training()->cellX(r, k) + 19, training()->cellY(r) + 19); }
    void learn() { click(training()->x() + 124 + 19, training()->y() + 385 + 10); }
    void lower() { click(training()->x() + 34 + 30, training()->y() + 385 + 10); }
    void yes() {
        frames(2);
        ASSERT_EQ(box()->visible(), 1);
        answerYes();
        frames(2);
    }
};

TEST_F(CompanionTrainingTest, LearnsWithAPointAndRefusesWithout) {
    EXPECT_EQ(CompanionTrainingWindow::trainingPoints(), 1);
    learn();
    EXPECT_EQ(box()->subKind(), CompanionTrainingWindow::kSubKindLearn);
    yes();
    // The arguments are 1 for learning, the row and the level: cell 0, selected on opening, is row
    // 0 at level 1.
    EXPECT_EQ(callsOf({"hostTrainCompanionC"}), (std::vector<std::string>{"hostTrainCompanionC 1 0 1"}));

    recorder.clear();
    records.setCompanionCTraining(1, 1);
    frames(1);
    // Row 1 is at level 1, so its level 2 can be selected, yet learning it opens no question and
    // sends nothing.
    cellClick(1, 1);
    EXPECT_EQ(training()->selectedCell(), 5);
    learn();
    frames(2);
    EXPECT_EQ(box()->visible(), 0);
    EXPECT_TRUE(callsOf({"hostTrainCompanionC"}).empty());
}

TEST_F(CompanionTrainingTest, LowersOnlyTheHighestLevel) {
    records.setCompanionCTraining(3, 2);
    frames(1);
    cellClick(3, 1);
    lower();
    EXPECT_EQ(box()->subKind(), CompanionTrainingWindow::kSubKindLower);
    yes();
    // The leading 0 means lowering, and the level sent is the one given up, 2, not the one that
    // remains.
    EXPECT_EQ(callsOf({"hostTrainCompanionC"}), (std::vector<std::string>{"hostTrainCompanionC 0 3 2"}));

    recorder.clear();
    // Level 1 lies under the level 2 the row has reached. It can be selected, but lowering it
    // opens no question.
    cellClick(3, 0);
    lower();
    frames(2);
    EXPECT_EQ(box()->visible(), 0);
    // Place 3 is level 4, while the row's next level is 3, so the click leaves the selection on 3
    // * 4 + 0 = 12.
    cellClick(3, 3);  // above the next level: not selectable
    EXPECT_EQ(training()->selectedCell(), 12);
    EXPECT_TRUE(callsOf({"hostTrainCompanionC"}).empty());

    // Opening the window again puts the selection back on cell 0 instead of keeping 12.
    training()->setShown(WindowBase::kClosed, 0);
    frames(25);
    training()->setShown(WindowBase::kOpen, 0);
    EXPECT_EQ(training()->selectedCell(), 0);
}

}  // namespace
}  // namespace tolvaren::test
