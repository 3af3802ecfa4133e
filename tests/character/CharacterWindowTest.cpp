// The character window on the reference host: the pages of the player and of companions A and
// B read from the host's records, points spent, names changed and companions switched through
// the host, and companion B's carried items used, dragged and dropped.
#include "tests/character/CharacterTestSupport.h"

#include <cstring>
#include <tuple>

#include "items/ItemTable.h"
#include "toolkit/MessageTexts.h"

namespace tolvaren::test {
namespace {

// Drives the character window as a user and a host would, then checks what it drew and what it
// asked of the host. A case writes values into the host's records, runs frames or presses buttons,
// and reads the draw list that pass() hands back, finding texts and bars by their offset from the
// window's corner. Calls to the host are looked up by name in the recorder, which is cleared just
// before the action under test so that opening or changing a page does not count. The window must
// be opened, and the wanted page shown, before its contents can be read.
constexpr int kTabSlot = 80;
constexpr int kSwitchSheetSlot = 103;
constexpr int kNameBackSlot = 166;
constexpr int kIconSheetSlot = 7;
// The lowest byte of a ColorRef is red and the third is blue, so 0x00FF00 is green and 0xFF9600
// further down is a blue, not an orange.
constexpr platform::ColorRef kRed = 0x0000FF;

// Copies the bytes instead of casting the pointer, since a field inside a raw record need not be
// aligned for a 32-bit read.
std::int32_t readI32(const std::uint8_t* p) {
    std::int32_t v = 0;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// A usable, non-stacking item that a right click in companion B's cells sends to the host.
int usableItem() {
    // The first match in id order wins. 0 means the table has none, which the fixture asserts
    // against before using the id.
    for (int id = 100; id <= ItemTable::kLastItemId; ++id) {
        const ItemRecord r = ItemTable::instance().record(id);
        if (!r.notUsable() && !r.stackable() && id != 267 && id != 495 && id != 533) return id;
    }
    return 0;
}
// The counterpart for the refused right click: an item flagged as not usable, again non-stacking,
// or 0 if there is none.
int unusableItem() {
    for (int id = 100; id <= ItemTable::kLastItemId; ++id) {
        const ItemRecord r = ItemTable::instance().record(id);
        if (r.notUsable() && !r.stackable()) return id;
    }
    return 0;
}

// Starts with both companions active, so their tabs can be opened. The base fixture's level of 30
// is above the 24 that companion A needs, so its flag survives the frames that follow.
class CharacterWindowTest : public CharacterModuleTest {
protected:
    void SetUp() override {
        CharacterModuleTest::SetUp();
        companionA().setActive(1);
        companionB().setActive(1);
    }
    std::vector<std::string> raiseCalls() { return callsOf("hostRaiseAttribute"); }
    // Asked for at each use rather than kept, so expected places follow the window if it moves.
    std::int32_t x() const { return window->x(); }
    std::int32_t y() const { return window->y(); }
};

// Checks both sides of the limit: at 23 the flag is cleared in the host's own record and the tab
// does not change the page, at 24 the flag stays and the tab works.
TEST_F(CharacterWindowTest, CompanionAIsKeptOffBelowLevel24AndItsTabDoesNothing) {
    ASSERT_EQ(window->visible(), 0);
    character().setLevel(23);
    frames(1);
    // Read from the raw record to show that the module writes into the host's memory; offset 756
    // is where setActive's value lands.
    EXPECT_EQ(readI32(companionARecord() + 756), 0);
    companionA().setActive(1);
    frames(1);
    EXPECT_EQ(readI32(companionARecord() + 756), 0) << "written again in every frame";

    openCharacter();
    recorder.clear();
    press(window->tabButton(1));
    EXPECT_EQ(window->pageId(), CharacterWindow::kPlayerPage);
    // The click is heard although the tab refuses to change the page.
    EXPECT_EQ(clickSounds(), 1);

    character().setLevel(24);
    // Raising the level does not bring the flag back, because the earlier frames overwrote it with
    // 0; the host has to set it again.
    companionA().setActive(1);
    frames(2);
    EXPECT_EQ(readI32(companionARecord() + 756), 1);
    press(window->tabButton(1));
    EXPECT_EQ(window->pageId(), CharacterWindow::kCompanionAPage);
}

// Gives the fields mostly different values so that a text drawn from the wrong field shows up,
// then compares the same places on companion A's page.
TEST_F(CharacterWindowTest, PlayerPageShowsTheRecordsAndTheLearnedAttributeNodes) {
    auto c = character();
    c.setFirstIdentity("Iron Road");
    c.setName("Talia");
    c.setSecondIdentity("Scout");
    records.setGuildName("Wardens");
    c.setHp(120);
    c.setMaxHp(150);
    c.setMp(40);
    c.setMaxMp(60);
    c.setBaseAttribute(0, 10);
    c.setBaseAttribute(1, 20);
    c.setBaseAttribute(2, 30);
    c.setAddedAttribute(0, 5);
    c.setAddedAttribute(2, 1);
    c.setFirstPool(2);
    c.setSecondPool(3);
    c.setLevelSideValue(77);
    c.setExperience(50);
    c.setExperienceNeeded(200);
    c.setStanding(-5);
    // Class 101's attribute row: levels 1 and 2 are group 8, level 3 group 9; level 1 learned.
    extended().setAttributeNodes(0x01);
    // The same base of 10 as the player's, so the two pages differ just by the added points and
    // the learned node: 16 there, 10 here.
    companionA().setBaseAttribute(0, 10);
    companionA().setLevel(30);
    openCharacter();

    const std::vector<DrawEntry> list = pass();
    EXPECT_EQ(textOf(list, x() + 131, y() + 23), "Iron Road");
    EXPECT_EQ(textOf(list, x() + 131, y() + 45), "Talia");
    EXPECT_EQ(colourOf(*textAt(list, x() + 131, y() + 45)), 0x00FF00u);
    EXPECT_EQ(textOf(list, x() + 131, y() + 65), "Scout");
    EXPECT_EQ(textOf(list, x() + 131, y() + 86), "Wardens");
    EXPECT_EQ(textOf(list, x() + 85, y() + 112), "120");
    EXPECT_EQ(textOf(list, x() + 91, y() + 112), "150");
    // "40" is queued at the same x as "120" above, so the expected x does not shift with the
    // length of the number.
    EXPECT_EQ(textOf(list, x() + 85, y() + 133), "40");
    EXPECT_EQ(textOf(list, x() + 88, y() + 176), "2");
    EXPECT_EQ(textAt(list, x() + 88, y() + 176)->outlined, 0) << "the pools are plain text";
    EXPECT_EQ(textOf(list, x() + 88, y() + 199), "16") << "10 + 5 + the learned node";
    EXPECT_EQ(textOf(list, x() + 88, y() + 220), "20");
    // 30 base + 1 added. The learned node raises the first attribute and leaves this one alone.
    EXPECT_EQ(textOf(list, x() + 88, y() + 241), "31");
    EXPECT_EQ(textOf(list, x() + 88, y() + 263), "3");
    EXPECT_EQ(textOf(list, x() + 182, y() + 142), "77");
    // 30 x 16 / 40 + 16 / 2 and 30 x 20 / 22 + 20 - 7.
    EXPECT_EQ(textOf(list, x() + 182, y() + 188), "20");
    // The division drops its remainder: 600 / 22 is 27, and 27 + 13 gives 40.
    EXPECT_EQ(textOf(list, x() + 182, y() + 234), "40");
    // The level, then experience over experience needed: 50 / 200.
    EXPECT_EQ(textOf(list, x() + 161, y() + 287), "30 (25.00%)");
    EXPECT_EQ(textOf(list, x() + 161, y() + 309), "-5");
    EXPECT_EQ(colourOf(*textAt(list, x() + 161, y() + 309)), kRed);
    EXPECT_EQ(spritesOf(list, kTabSlot).size(), 1u);

    showPage(1);
    const std::vector<DrawEntry> page = pass();
    EXPECT_EQ(textOf(page, x() + 88, y() + 199), "10") << "no skill bonus for a companion";
    EXPECT_EQ(textOf(page, x() + 182, y() + 142), "<none>");
}

// Guards against a text that is kept from an earlier frame after its number has changed. The last
// step returns to the first values, so a text remembered from the start must also be right again.
TEST_F(CharacterWindowTest, NumbersFollowTheRecordsFromFrameToFrame) {
    auto c = character();
    c.setHp(120);
    c.setMaxHp(150);
    c.setBaseAttribute(0, 10);
    c.setExperience(50);
    c.setExperienceNeeded(200);
    c.setStanding(-5);
    openCharacter();
    struct Step {
        std::int16_t hp, maxHp, base, standing;
        std::uint32_t experience;
        const char *hpText, *maxHpText, *totalText, *levelText, *standingText;
    };
    // Each value changed alone, then all of them back to where they started.
    const Step steps[] = {
        {120, 150, 10, -5, 50, "120", "150", "10", "30 (25.00%)", "-5"},
        {121, 150, 10, -5, 50, "121", "150", "10", "30 (25.00%)", "-5"},
        {121, 999, 10, -5, 50, "121", "999", "10", "30 (25.00%)", "-5"},
        {121, 999, 11, -5, 50, "121", "999", "11", "30 (25.00%)", "-5"},
        {121, 999, 11, 7, 50, "121", "999", "11", "30 (25.00%)", "7"},
        {121, 999, 11, 7, 51, "121", "999", "11", "30 (25.50%)", "7"},
        {120, 150, 10, -5, 50, "120", "150", "10", "30 (25.00%)", "-5"},
    };
    // All five values are written in every step, though in the middle steps just one differs from
    // the step before. A stale text therefore points to the value that was missed. 51 of 200 gives
    // the 25.50%.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.hpText + std::string("/") + s.maxHpText);
        c.setHp(s.hp);
        c.setMaxHp(s.maxHp);
        c.setBaseAttribute(0, s.base);
        c.setStanding(s.standing);
        c.setExperience(s.experience);
        const std::vector<DrawEntry> list = pass();
        EXPECT_EQ(textOf(list, x() + 85, y() + 112), s.hpText);
        EXPECT_EQ(textOf(list, x() + 91, y() + 112), s.maxHpText);
        EXPECT_EQ(textOf(list, x() + 88, y() + 199), s.totalText);
        EXPECT_EQ(textOf(list, x() + 161, y() + 287), s.levelText);
        EXPECT_EQ(textOf(list, x() + 161, y() + 309), s.standingText);
    }
    // Companion A's page draws its own values in the same places.
    companionA().setHp(33);
    // Differs from the player's final 120 and 150, so a text carried over from the player's page
    // would be noticed.
    companionA().setMaxHp(44);
    showPage(1);
    const std::vector<DrawEntry> page = pass();
    EXPECT_EQ(textOf(page, x() + 85, y() + 112), "33");
    EXPECT_EQ(textOf(page, x() + 91, y() + 112), "44");
}

// The number sent is tab x 5 + button + 1: button 2 on the player's page sends 3, button 4 on
// companion A's page sends 5 + 4 + 1 = 10. Buttons 0 and 1 draw on the first pool, 2 and 4 on the
// second, so points in the other pool do not help.
TEST_F(CharacterWindowTest, RaiseButtonsSpendAPoolThroughTheHostOnlyWhileItHasPoints) {
    struct Case {
        int tab, button;
        std::int16_t firstPool, secondPool;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {0, 0, 0, 5, {}},
        {0, 2, 0, 1, {"hostRaiseAttribute 3"}},
        {0, 1, 1, 0, {"hostRaiseAttribute 2"}},
        {0, 4, 1, 0, {}},
        {1, 0, 1, 0, {"hostRaiseAttribute 6"}},
        {1, 4, 0, 1, {"hostRaiseAttribute 10"}},
        {1, 3, 0, 0, {}},
    };
    openCharacter();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "tab " << c.tab << " button " << c.button);
        showPage(c.tab);
        // CharacterFields writes through to the host's record, so setting the pools on this local
        // changes what the window reads.
        host::CharacterFields record = c.tab == 0 ? character() : companionA();
        record.setFirstPool(c.firstPool);
        record.setSecondPool(c.secondPool);
        frames(1);
        // Drops the click of the page tab, so the single click sound counted below belongs to the
        // raise button. It is expected even where the empty pool stops the call.
        recorder.clear();
        press(window->raiseButton(c.button));
        EXPECT_EQ(raiseCalls(), c.calls);
        EXPECT_EQ(clickSounds(), 1);
    }
}

// A modifier moves the derived value 8 pixels left, from x + 182 to x + 174, and puts its own
// signed text at x + 190. Both places are checked, because a value left at its old place would be
// missed by looking at the modifier alone.
TEST_F(CharacterWindowTest, SpecialEffectModifiersStandBesideTheDerivedValues) {
    character().setBaseAttribute(0, 40);
    character().setBaseAttribute(1, 22);
    records.setSpecialEffectIcon(1, 0, 0);
    records.setSpecialEffectModifiers(3, -2);
    openCharacter();
    std::vector<DrawEntry> list = pass();
    // 30 x 40 / 40 + 20 and 30 x 22 / 22 + 15.
    EXPECT_EQ(textOf(list, x() + 174, y() + 188), "50");
    EXPECT_EQ(textOf(list, x() + 190, y() + 188), "+3");
    EXPECT_EQ(colourOf(*textAt(list, x() + 190, y() + 188)), 0xFF9600u);
    EXPECT_EQ(textOf(list, x() + 174, y() + 234), "45");
    EXPECT_EQ(textOf(list, x() + 190, y() + 234), "-2");
    EXPECT_EQ(colourOf(*textAt(list, x() + 190, y() + 234)), kRed);

    // With the icon still on, a modifier of 0 is not written as "+0", and the value returns to its
    // usual place.
    records.setSpecialEffectModifiers(0, 0);
    list = pass();
    EXPECT_EQ(textOf(list, x() + 182, y() + 188), "50");
    EXPECT_EQ(textOf(list, x() + 190, y() + 188), "<none>");

    records.setSpecialEffectModifiers(3, 3);
    records.setSpecialEffectIcon(0, 0, 0);
    list = pass();
    EXPECT_EQ(textOf(list, x() + 182, y() + 188), "50") << "modifiers count only while the icon is shown";
    EXPECT_EQ(textOf(list, x() + 190, y() + 234), "<none>");
}

// The first gauge accepts 0 to 100 and the second 0 to 300; outside that range neither text nor
// bar is drawn. A bar is 89 pixels wide when full and is sized from the percentage after
// truncation: 89 of 300 is 29%, and 29 x 89 / 100 gives 25, where the raw value would give 26. The
// first gauge turns red at 80.
TEST_F(CharacterWindowTest, CompanionGaugesShowOnlyValuesInTheirRange) {
    struct Case {
        std::int16_t first, second;
        std::string firstText, secondText;
        std::int32_t firstBar, secondBar;  // -1: no bar
        platform::ColorRef firstColour, secondColour;
    };
    const Case cases[] = {
        {80, 300, "80%", "100%", 71, 89, kRed, 0x00FF00},
        {79, 89, "79%", "29%", 70, 25, 0xFFFFFF, kRed},
        {101, 301, "<none>", "<none>", -1, -1, 0, 0},
        {-1, -1, "<none>", "<none>", -1, -1, 0, 0},
        {0, 0, "0%", "0%", 0, 0, 0xFFFFFF, kRed},
    };
    openCharacter();
    showPage(1);
    // A bar has no surface and no text, so it is recognised by its height of 3 and its right edge.
    // The right edge is the fixed one: as the width shrinks, x moves right, so searching by x
    // would need the width in advance.
    auto barAt = [](const std::vector<DrawEntry>& list, std::int32_t right, std::int32_t top) -> const DrawEntry* {
        for (const DrawEntry& e : list) {
            if (e.surface == nullptr && e.length == 0 && e.sourceRect.bottom == 3 && e.y == top &&
                e.x + e.sourceRect.right == right) {
                return &e;
            }
        }
        return nullptr;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first << " " << c.second);
        companionA().setGauge131(c.first);
        companionA().setGauge121(c.second);
        const std::vector<DrawEntry> list = pass();
        EXPECT_EQ(textOf(list, x() + 64, y() + 313), c.firstText);
        EXPECT_EQ(textOf(list, x() + 110, y() + 329), c.secondText);
        const DrawEntry* first = barAt(list, x() + 131, y() + 317);
        const DrawEntry* second = barAt(list, x() + 131, y() + 333);
        for (const auto& [bar, width, colour] : {std::tuple{first, c.firstBar, c.firstColour},
                                                 std::tuple{second, c.secondBar, c.secondColour}}) {
            // A negative width stands for no entry at all. That is different from the last case,
            // where a gauge at 0 still queues a bar of width 0.
            if (width < 0) {
                EXPECT_EQ(bar, nullptr);
                continue;
            }
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->sourceRect.right, width);
            EXPECT_EQ(bar->colour, colour);
            EXPECT_EQ(bar->alpha, 255u);
        }
    }
    // With the pointer over the first gauge, the next frame draws its hint.
    moveTo(x() + 60, y() + 316);
    const std::string hint = messageText(122);
    EXPECT_EQ(textOf(pass(), x() + 37 + 64, y() + 312 - 3), hint);
}

// Covers an ordinary share, a divisor of 0 and a share far above the whole. The full bar is 147
// pixels, so 25% gives 36 after truncation.
TEST_F(CharacterWindowTest, CompanionExperienceBarAndAZeroNextLevel) {
    companionB().setExperience(100);
    companionB().setExperienceNeeded(400);
    openCharacter();
    showPage(2);
    std::vector<DrawEntry> list = pass();
    EXPECT_EQ(textOf(list, x() + 128, y() + 71), "25.00%");
    const std::vector<const DrawEntry*> bars = spritesOf(list, 188);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0]->sourceRect.right - bars[0]->sourceRect.left, 36);

    companionB().setExperienceNeeded(0);
    list = pass();
    // The percentage is padded to the width of "25.00%", hence the leading space. The bar is left
    // out altogether instead of being queued with no width.
    EXPECT_EQ(textOf(list, x() + 128, y() + 71), " 0.00%");
    EXPECT_TRUE(spritesOf(list, 188).empty());
    // The largest unsigned value over 1 is billions of times the full bar, so the width has to be
    // capped before it is used as a source rectangle.
    companionB().setExperience(0xFFFFFFFFu);
    companionB().setExperienceNeeded(1);
    list = pass();
    ASSERT_EQ(spritesOf(list, 188).size(), 1u);
    EXPECT_EQ(spritesOf(list, 188)[0]->sourceRect.right, 147) << "a full bar, no more";
}

// Follows the three ways out of a rename: Enter with a name, Enter with nothing typed, and a
// second click on the button. Companion A and B share one text field, and the open page decides
// which host call gets the name.
TEST_F(CharacterWindowTest, RenamingSendsTheTypedNameOnEnterOrOnTheSecondClick) {
    openCharacter();
    showPage(1);
    const platform::WindowHandle field = window->companionNameField().handle();
    ASSERT_NE(field, nullptr);

    press(window->renameButton());
    ASSERT_TRUE(window->renaming());
    window->setFrontRequest(1);
    frames(1);
    // The flag is up for as long as the rename lasts and must drop when it ends.
    EXPECT_EQ(inputState().inputFlag(CharacterWindow::kInputFlag), 1);
    platform::soft::typeText(field, "Rex");
    frames(1);
    recorder.clear();
    // Enter is held for one frame and released for the next; the comparison with a one-element
    // list shows that the name is sent once, not once per frame.
    tapEnter();
    EXPECT_EQ(callsOf("hostRenameCompanionA"), std::vector<std::string>{"hostRenameCompanionA \"Rex\""});
    EXPECT_FALSE(window->renaming());
    EXPECT_EQ(inputState().inputFlag(CharacterWindow::kInputFlag), 0);

    // Enter on an empty field only ends the rename.
    press(window->renameButton());
    ASSERT_TRUE(window->renaming());
    EXPECT_EQ(platform::soft::editText(field), "") << "each click empties the field";
    recorder.clear();
    tapEnter();
    EXPECT_FALSE(window->renaming());
    EXPECT_TRUE(callsOf("hostRenameCompanionA").empty());

    // Companion B: the second click submits.
    showPage(2);
    press(window->renameButton());
    window->setFrontRequest(1);
    frames(1);
    platform::soft::typeText(field, "Kit");
    frames(1);
    // Leaves just the submitting click to be counted, so the single click sound below is that of
    // the second press.
    recorder.clear();
    press(window->renameButton());
    EXPECT_FALSE(window->renaming());
    EXPECT_EQ(callsOf("hostRenameCompanionB"), std::vector<std::string>{"hostRenameCompanionB \"Kit\""});
    EXPECT_EQ(clickSounds(), 1);
}

// "R x!" holds a space and an exclamation mark. The refusal must be seen by the player and must
// not reach the host.
TEST_F(CharacterWindowTest, AnInvalidNameIsRefusedWithANotice) {
    openCharacter();
    showPage(1);
    press(window->renameButton());
    window->setFrontRequest(1);
    frames(1);
    platform::soft::typeText(window->companionNameField().handle(), "R x!");
    frames(1);
    recorder.clear();
    // The count is compared as well as the text, so a notice that was already there cannot pass
    // for the new one.
    const std::size_t before = centreNoticeCount();
    tapEnter();
    EXPECT_TRUE(callsOf("hostRenameCompanionA").empty());
    EXPECT_EQ(centreNoticeCount(), before + 1);
    EXPECT_EQ(lastCentreNotice(), messageText(509));
    EXPECT_EQ(lastCentreColour(), 0xC0C0C0u);
}

// The window asks the host for the switch's state and sends the opposite request. Pressing does
// not change the state by itself: the test has to set the host's answer to 1 before the button
// offers to switch off.
TEST_F(CharacterWindowTest, CompanionASwitchAndFlagToggle) {
    openCharacter();
    showPage(1);
    recorder.clear();
    press(window->switchButton());
    EXPECT_EQ(recorder.countOf("hostCompanionASwitchOn"), 1u);
    EXPECT_EQ(recorder.countOf("hostCompanionASwitchOff"), 0u);

    recorder.answer("hostCompanionASwitchState", 1);
    hover(window->switchButton());
    std::vector<DrawEntry> list = pass();
    const Button& sw = window->switchButton();
    EXPECT_EQ(textOf(list, sw.x + 10, sw.y - 10), std::string(messageText(888)));
    const DrawEntry* on = nullptr;
    // The sheet can be drawn from more than once in a frame, so the entry lying on the button
    // itself is picked out. Its source corner of 25, 50 is the picture for a switch that is on and
    // under the pointer.
    for (const DrawEntry* e : spritesOf(list, kSwitchSheetSlot)) {
        if (e->x == sw.x && e->y == sw.y) on = e;
    }
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(on->sourceRect.left, 25);
    EXPECT_EQ(on->sourceRect.top, 50);
    recorder.clear();
    press(sw);
    EXPECT_EQ(recorder.countOf("hostCompanionASwitchOff"), 1u);
    EXPECT_EQ(recorder.countOf("hostCompanionASwitchOn"), 0u);

    const std::string guard = messageText(890);
    const Button& toggle = window->cellButton(0);
    press(toggle);
    // The toggle is bit 0 of this byte, in the host's own record; the mask keeps the check
    // independent of the other bits.
    EXPECT_EQ(companionARecord()[741] & 1, 1);
    list = pass();
    // The pointer is still on the button after the press, so its hint is drawn and must already
    // show the new state.
    EXPECT_EQ(textOf(list, toggle.x + 10, toggle.y - 10), guard + " On");
    press(toggle);
    EXPECT_EQ(companionARecord()[741] & 1, 0);
    list = pass();
    EXPECT_EQ(textOf(list, toggle.x + 10, toggle.y - 10), guard + " Off");
}

// Opens companion B's page once for all the cell cases, with an item id that a right click will
// send. A missing id stops the case here, before a test could pass with an empty cell.
class CompanionBCellsTest : public CharacterWindowTest {
protected:
    void SetUp() override {
        CharacterWindowTest::SetUp();
        usable = usableItem();
        ASSERT_NE(usable, 0);
        openCharacter();
        showPage(2);
    }
    // Changing the record is not enough: the items are loaded again so that the window's cells
    // follow it. Cell k is slot kFirstCellSlot + k, and cell 0 is slot 15, as the host calls below
    // show.
    void put(int k, int id) {
        companionB().setItemAt(CharacterWindow::kFirstCellSlot + k, static_cast<std::uint16_t>(id), 0, 1);
        mi.loadCompanionBItems(0);
    }
    // The front request comes first so that the window takes the mouse. The drag runs from the
    // middle of one cell to the middle of the other.
    void dragCell(int from, int to) {
        window->setFrontRequest(1);
        const auto [fx, fy] = middle(window->cellButton(from));
        const auto [tx, ty] = middle(window->cellButton(to));
        dragInOneMove({fx, fy}, {tx, ty});
    }
    int usable = 0;
};

// Tells three outcomes apart. Item 747 sends nothing and the rest of the window is missing from
// that frame's list; a usable item goes to the host and the rename panel is still drawn; an
// unusable item sends nothing.
TEST_F(CompanionBCellsTest, ARightClickUsesAnItemOrLeavesAKeptOneAndEndsTheFrame) {
    put(0, 747);
    put(2, usable);
    window->setFrontRequest(1);
    recorder.clear();
    std::vector<DrawEntry> list = rightClick(window->cellButton(0));
    EXPECT_TRUE(callsOf("hostItemAction").empty());
    EXPECT_TRUE(spritesOf(list, kNameBackSlot).empty()) << "the rename panel is not drawn";
    EXPECT_TRUE(spritesOf(list, kTabSlot).empty());
    EXPECT_EQ(clickSounds(), 0);

    window->setFrontRequest(1);
    const Button& cell = window->cellButton(2);
    list = rightClick(cell);
    // Cell 2 is slot 15 + 2 = 17, and the point sent lies 15 pixels inside the cell. The leading 2
    // is the same number that the moves in the next test carry for both ends.
    EXPECT_EQ(callsOf("hostItemAction"),
              std::vector<std::string>{callText("hostItemAction", {2, 17, cell.x + 15, cell.y + 15})});
    EXPECT_EQ(spritesOf(list, kNameBackSlot).size(), 1u);
    EXPECT_EQ(clickSounds(), 0) << "the cells play no sound";

    const int unusable = unusableItem();
    ASSERT_NE(unusable, 0);
    put(2, unusable);
    recorder.clear();
    window->setFrontRequest(1);
    rightClick(cell);
    EXPECT_TRUE(callsOf("hostItemAction").empty());
}

// With a free cell, dragging cell 0 to cell 1 asks the host to move slot 15 to slot 16. Once every
// cell holds an item the same drag sends nothing, neither a plain move nor one with an amount.
TEST_F(CompanionBCellsTest, DropsLandOnlyWhileACellIsEmpty) {
    put(0, usable);
    recorder.clear();
    dragCell(0, 1);
    EXPECT_EQ(callsOf("hostMoveItem"), std::vector<std::string>{callText("hostMoveItem", {2, 15, 2, 16})});

    // Fills every cell, not just the target, because the rule looks for an empty cell in the whole
    // row.
    for (int k = 0; k < CharacterWindow::kCellCount; ++k) put(k, usable);
    recorder.clear();
    dragCell(0, 1);
    EXPECT_TRUE(callsOf("hostMoveItem").empty());
    EXPECT_TRUE(callsOf("hostMoveItemAmount").empty());
}

// The base fixture writes classCode() into the player's record, so overriding it is enough to run
// these cases as another class.
class ClassPanelTest : public CharacterWindowTest {
protected:
    int classCode() const override { return 105; }
};

TEST_F(ClassPanelTest, ThePanelNamesTheClassAndShowsTheClassLevel) {
    character().setClassLevel(5);
    character().setClassExperience(1165);  // half of level 5's 2330
    openCharacter();
    // Checked before the press, so the level text found later must come from opening the panel.
    EXPECT_EQ(textOf(pass(), x() + 135, y() + 309), "<none>");
    press(window->classPanelButton());
    ASSERT_TRUE(window->classPanelOpen());
    std::vector<DrawEntry> list = pass();
    EXPECT_EQ(textOf(list, x() + 113, y() + 288), "Duelist");
    EXPECT_EQ(colourOf(*textAt(list, x() + 113, y() + 288)), 0xFFFF00u);
    EXPECT_EQ(textOf(list, x() + 135, y() + 309), "5 (50.00%)");
    bool emblem = false;
    // Other pictures may come from the same sheet, so the emblem is recognised by its place in the
    // panel.
    for (const DrawEntry* e : spritesOf(list, kIconSheetSlot)) emblem = emblem || (e->x == x() + 51 && e->y == y() + 294);
    EXPECT_TRUE(emblem);

    // Outside the table, or its level 0 of no experience, reads 0%; an unknown class has no name.
    character().setClassLevel(0);
    EXPECT_EQ(textOf(pass(), x() + 135, y() + 309), "0 ( 0.00%)");
    character().setClassLevel(200);
    character().setClassCode(109);
    list = pass();
    EXPECT_EQ(textOf(list, x() + 135, y() + 309), "200 ( 0.00%)");
    EXPECT_EQ(textOf(list, x() + 113, y() + 288), "<none>");

    showPage(1);
    EXPECT_FALSE(window->classPanelOpen()) << "a companion page closes the panel";
}

// The rename must not outlive the window: a flag or focus left behind would still claim typing for
// a field that is no longer shown. The page, in contrast, is remembered until the window is opened
// again.
TEST_F(CharacterWindowTest, ClosingEndsTheRenameButKeepsThePage) {
    openCharacter();
    showPage(1);
    press(window->renameButton());
    ASSERT_TRUE(window->renaming());
    recorder.clear();
    press(window->closeButton());
    EXPECT_EQ(clickSounds(), 1);
    // The window is not hidden at once after the click, so enough frames are run for it to finish
    // closing before its state is read.
    frames(25);
    EXPECT_EQ(window->visible(), 0);
    EXPECT_FALSE(window->renaming());
    EXPECT_EQ(inputState().inputFlag(CharacterWindow::kInputFlag), 0);
    EXPECT_EQ(window->nameFieldFocused(), 0);
    openCharacter();
    EXPECT_EQ(window->pageId(), CharacterWindow::kCompanionAPage);
}

// Calls the arithmetic directly, without a window, to reach values that would be awkward to set up
// through records. The plain cases repeat the numbers of the player's page: 12 + 8 = 20 and 27 +
// 13 = 40.
TEST(CharacterWindowValues, DerivedValuesWrapAsThirtyTwoBitArithmetic) {
    EXPECT_EQ(CharacterWindow::firstDerivedValue(30, 16), 20);
    EXPECT_EQ(CharacterWindow::secondDerivedValue(30, 20), 40);
    EXPECT_EQ(CharacterWindow::firstDerivedValue(-10, 40), -10 + 20);
    // With nothing to add, the constant is left over, so the result is negative and is not raised
    // to 0.
    EXPECT_EQ(CharacterWindow::secondDerivedValue(0, 0), -7);
    // 32767 x 98301 passes 2^31 and wraps before the division.
    const std::int32_t wrapped = static_cast<std::int32_t>(32767u * 98301u);
    // The product 3221028867 wraps to -1073938429; divided by 40 and with 49150 added, the result
    // is -26799310. A 64-bit product would give a large positive number instead.
    EXPECT_EQ(CharacterWindow::firstDerivedValue(32767, 98301), wrapped / 40 + 98301 / 2);
    // Nothing needed counts as 0%, which keeps the division by zero out of the page texts and
    // bars.
    EXPECT_EQ(CharacterWindow::percentOf(1, 0), 0.0);
    EXPECT_EQ(CharacterWindow::classEmblemItem(101), 1347);
    EXPECT_EQ(CharacterWindow::classEmblemItem(108), 1557);
    // Classes 101 and 108 have an emblem, and the codes just outside them give 0, so a lookup that
    // runs past either end is caught.
    EXPECT_EQ(CharacterWindow::classEmblemItem(100), 0);
    EXPECT_EQ(CharacterWindow::classEmblemItem(109), 0);
}

}  // namespace
}  // namespace tolvaren::test
