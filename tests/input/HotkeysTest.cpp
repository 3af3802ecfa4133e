// Every hotkey with its effect, the order in which they are tested and their conditions.
#include "InputTestSupport.h"

#include "hud/WorldZones.h"
#include "items/InventoryModel.h"
#include "items/ItemTable.h"

namespace tolvaren::test {
namespace {

namespace id = windowid;

// Sets keys on the soft platform, runs key frames and compares what follows: host calls, open
// windows, action mode and chat channel. F1 to F4 and Ctrl+G act independently of the other keys.
// The rest form a chain in which the first pressed key wins, and Ctrl+Q acts only when no chain
// key was taken. SetUp gives the player the level, skills and position that the conditional keys
// need, so a test that wants a refusal has to remove one of them.
class HotkeysTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        addWindows();
        player().setLevel(50);
        extended().setMainSkillLevel(1);
        extended().setSecondSkillLevel(1);
        extended().setCrossClassKind(1);
        standAt(35000, 30000);  // zone 1
    }
    void standAt(std::int32_t x, std::int32_t z) {
        player().setWorldX(x);
        player().setWorldZ(z);
    }
    // Puts back everything a hotkey can change, so that table cases do not depend on each other.
    // The log is cleared last, so that calls caused by the resets themselves do not count.
    void resetEffects() {
        for (std::uint32_t w : kHotkeyWindows) window(w)->setShown(WindowBase::kClosed, 1);
        player().setActionMode(0);
        moduleValues().chatChannel = 0;
        hostLog().clear();
    }
};

// The keys go down together within one frame. The calls must match in order and completely, and
// the mode and channel are the values expected afterwards, starting from 0.
struct HotkeyCase {
    const char* name;
    std::vector<int> keys;
    Calls calls;
    std::uint32_t opens;  // 0: no window
    int actionMode;
    int chatChannel;
};

// What the log holds after a chain key has opened a window, and nothing else.
const Calls kOpenSound = {"sound 2 12"};

TEST_F(HotkeysTest, EachKeyHasItsEffect) {
    const HotkeyCase cases[] = {
        {"F1", {kF(1)}, {"useQuickSlot 0"}, 0, 0, 0},
        {"F2", {kF(2)}, {"useQuickSlot 1"}, 0, 0, 0},
        {"F3", {kF(3)}, {"useQuickSlot 2"}, 0, 0, 0},
        {"F4", {kF(4)}, {"useQuickSlot 3"}, 0, 0, 0},
        {"F5", {kF(5)}, {"actionMode 1"}, 0, 1, 0},
        {"F6", {kF(6)}, {"actionMode 2"}, 0, 2, 0},
        {"F7", {kF(7)}, {"actionMode 3"}, 0, 3, 0},
        {"F8", {kF(8)}, {"actionMode 4"}, 0, 4, 0},
        {"F9", {kF(9)}, {"actionMode 9"}, 0, 9, 0},
        {"F10", {kF(10)}, {"actionMode 10"}, 0, 10, 0},
        {"F11", {kF(11)}, {"actionMode 11"}, 0, 11, 0},
        {"F12", {kF(12)}, {"actionMode 12"}, 0, 12, 0},
        {"Tab", {platform::kVkTab}, kOpenSound, id::kInventoryWindow, 0, 0},
        {"Esc", {platform::kVkEscape}, kOpenSound, id::kExitConfirmDialog, 0, 0},
        {"Ctrl+P", {kCtrl, kKey('P')}, kOpenSound, id::kPartyWindow, 0, 0},
        {"Ctrl+D", {kCtrl, kKey('D')}, {"sound 2 7"}, 0, 0, 1},
        {"Ctrl+A", {kCtrl, kKey('A')}, kOpenSound, id::kMasteryWindow, 0, 0},
        // The game folder's guide has entries on the page of level 50.
        {"Ctrl+E", {kCtrl, kKey('E')}, kOpenSound, id::kGuideBookWindow, 0, 0},
        {"Ctrl+K", {kCtrl, kKey('K')}, kOpenSound, id::kSkillTreeWindow, 0, 0},
        {"Ctrl+I", {kCtrl, kKey('I')}, kOpenSound, id::kRecipeBookWindow, 0, 0},
        {"Ctrl+C", {kCtrl, kKey('C')}, kOpenSound, id::kCharacterWindow, 0, 0},
        {"Ctrl+H", {kCtrl, kKey('H')}, kOpenSound, id::kGuideTopicMenu, 0, 0},
        {"Ctrl+M", {kCtrl, kKey('M')}, kOpenSound, id::kAreaMapWindow, 0, 0},
        {"Ctrl+Z", {kCtrl, kKey('Z')}, kOpenSound, id::kOptionsWindow, 0, 0},
        {"Ctrl+Q", {kCtrl, kKey('Q')}, {"sound 2 12", "sound 2 5"}, id::kQuestWindow, 0, 0},
        {"Ctrl+G", {kCtrl, kKey('G')}, {"sound 2 5", "sound 2 12"}, id::kGuildMemberWindow, 0, 0},
        // The letters act only with Ctrl; the other polled keys are no hotkeys.
        {"P", {kKey('P')}, {}, 0, 0, 0},
        {"D", {kKey('D')}, {}, 0, 0, 0},
        {"Q", {kKey('Q')}, {}, 0, 0, 0},
        {"G", {kKey('G')}, {}, 0, 0, 0},
        {"M", {kKey('M')}, {}, 0, 0, 0},
        {"Ctrl", {kCtrl}, {}, 0, 0, 0},
        {"Ctrl+R", {kCtrl, kKey('R')}, {}, 0, 0, 0},
        {"Ctrl+W", {kCtrl, kKey('W')}, {}, 0, 0, 0},
        {"Enter", {platform::kVkReturn}, {}, 0, 0, 0},
        {"Alt", {platform::kVkMenu}, {}, 0, 0, 0},
        {"Page Up", {platform::kVkPrior}, {}, 0, 0, 0},
        {"Home", {platform::kVkHome}, {}, 0, 0, 0},
        {"End", {platform::kVkEnd}, {}, 0, 0, 0},
    };
    for (const HotkeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetEffects();
        for (int vk : c.keys) soft::setKeyDown(vk, true);
        keyFrame();
        for (int vk : c.keys) soft::setKeyDown(vk, false);
        // A frame with the keys up is needed before the next case: hotkeys act on the change from
        // up to down, so Ctrl or a letter still seen as held would not count as pressed again.
        keyFrame();
        EXPECT_EQ(hostLog(), c.calls);
        // The complete list of open windows is compared, so a key that opens a second window by
        // mistake fails as well.
        const std::vector<std::uint32_t> expectedOpen =
            c.opens != 0 ? std::vector<std::uint32_t>{c.opens} : std::vector<std::uint32_t>{};
        EXPECT_EQ(openWindows(), expectedOpen);
        EXPECT_EQ(player().actionMode(), c.actionMode);
        EXPECT_EQ(moduleValues().chatChannel, c.chatChannel);
    }
}

TEST_F(HotkeysTest, ModeKeysToggleBetweenTheirModeAndZero) {
    tap({kF(5)});
    tap({kF(5)});
    EXPECT_EQ(hostLog(), (Calls{"actionMode 1", "actionMode 0"}));
    EXPECT_EQ(player().actionMode(), 0);
    hostLog().clear();
    // From another mode the first press switches to the key's own mode; only a press in that same
    // mode goes back to 0.
    player().setActionMode(3);
    tap({kF(5)});
    tap({kF(6)});
    tap({kF(6)});
    EXPECT_EQ(hostLog(), (Calls{"actionMode 1", "actionMode 2", "actionMode 0"}));
    // F9 to F12 set their mode every time.
    hostLog().clear();
    tap({kF(9)});
    tap({kF(9)});
    EXPECT_EQ(hostLog(), (Calls{"actionMode 9", "actionMode 9"}));
}

TEST_F(HotkeysTest, HoldingAKeyActsOnce) {
    press({kF(5), kF(1)});
    // Only the first of these frames sees the keys go down. F1 is logged before F5 although F5 was
    // named first, because quick slots are handled ahead of the chain.
    for (int i = 0; i < 5; ++i) keyFrame();
    EXPECT_EQ(hostLog(), (Calls{"useQuickSlot 0", "actionMode 1"}));
}

TEST_F(HotkeysTest, F5AndTabTogetherActOnlyAsF5) {
    tap({kF(5), platform::kVkTab});
    EXPECT_EQ(hostLog(), (Calls{"actionMode 1"}));
    EXPECT_FALSE(isOpen(id::kInventoryWindow));

    // Also when F5 itself does nothing: no mastery kind in quick slot 0.
    hostLog().clear();
    // A level of 10 in the quick slot that belongs to F5 makes the key ineffective, yet it still
    // takes its turn in the chain and keeps Tab from acting.
    player().setQuickSlotLevel(0, 0, 10);
    tap({kF(5), platform::kVkTab});
    EXPECT_EQ(hostLog(), Calls{});
    EXPECT_FALSE(isOpen(id::kInventoryWindow));
    // The mode is still 1 from the first tap; had F5 acted, it would have toggled to 0.
    EXPECT_EQ(player().actionMode(), 1);
}

// Priority comes from the fixed order of the chain and not from the order in which keys are
// listed: Ctrl+K wins although Z is set down first. Function keys come before Tab, Tab before Esc,
// and Esc before the letter tested with it.
TEST_F(HotkeysTest, OnlyTheFirstChainKeyIsHandled) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        std::uint32_t opens;
        Calls calls;
    };
    const Case cases[] = {
        {"F9 before F10", {kF(9), kF(10)}, 0, {"actionMode 9"}},
        {"F12 before Tab", {kF(12), platform::kVkTab}, 0, {"actionMode 12"}},
        {"Tab before Esc", {platform::kVkTab, platform::kVkEscape}, id::kInventoryWindow, kOpenSound},
        {"Ctrl+P before Ctrl+D", {kCtrl, kKey('P'), kKey('D')}, id::kPartyWindow, kOpenSound},
        {"Ctrl+K before Ctrl+Z", {kCtrl, kKey('Z'), kKey('K')}, id::kSkillTreeWindow, kOpenSound},
        {"Esc before Ctrl+M", {kCtrl, kKey('M'), platform::kVkEscape}, id::kExitConfirmDialog, kOpenSound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetEffects();
        for (int vk : c.keys) soft::setKeyDown(vk, true);
        keyFrame();
        for (int vk : c.keys) soft::setKeyDown(vk, false);
        keyFrame();
        EXPECT_EQ(hostLog(), c.calls);
        const std::vector<std::uint32_t> expectedOpen =
            c.opens != 0 ? std::vector<std::uint32_t>{c.opens} : std::vector<std::uint32_t>{};
        EXPECT_EQ(openWindows(), expectedOpen);
    }
}

TEST_F(HotkeysTest, CtrlMustBeHeldWhenTheLetterIsPressed) {
    press({kKey('P')});
    keyFrame();
    // P is already down when Ctrl joins it, so there is no new press of the letter to act on.
    press({kCtrl});
    keyFrame();
    EXPECT_FALSE(isOpen(id::kPartyWindow));
    release({kKey('P')});
    keyFrame();
    // Ctrl has stayed down throughout, so pressing the letter again is enough.
    press({kKey('P')});
    keyFrame();
    EXPECT_TRUE(isOpen(id::kPartyWindow));
}

TEST_F(HotkeysTest, ModeKeyConditions) {
    struct Case {
        const char* name;
        int key;
        // The field objects are passed by value, yet what a case sets through them reaches the
        // player's records, because they only give access to the record and hold no copy of it.
        void (*prepare)(host::CharacterFields, host::ExtendedFields);
        bool acts;
    };
    const Case cases[] = {
        {"F9 at level 49", kF(9), [](host::CharacterFields p, host::ExtendedFields) { p.setLevel(49); }, false},
        {"F9 at level 50", kF(9), [](host::CharacterFields p, host::ExtendedFields) { p.setLevel(50); }, true},
        // The level is compared as a signed number.
        {"F9 at level 0xffff", kF(9), [](host::CharacterFields p, host::ExtendedFields) { p.setLevel(0xffff); }, false},
        {"F10 without 486", kF(10), [](host::CharacterFields, host::ExtendedFields e) { e.setMainSkillLevel(0); }, false},
        {"F11 without 487", kF(11), [](host::CharacterFields, host::ExtendedFields e) { e.setSecondSkillLevel(0); }, false},
        {"F12 without 507", kF(12), [](host::CharacterFields, host::ExtendedFields e) { e.setCrossClassKind(0); }, false},
        {"F12 with 507 = 200", kF(12), [](host::CharacterFields, host::ExtendedFields e) { e.setCrossClassKind(200); }, true},
        {"F6 with no mastery level", kF(6), [](host::CharacterFields p, host::ExtendedFields) { p.setQuickSlotLevel(1, 0, 10); }, false},
        {"F7 with a stray group", kF(7), [](host::CharacterFields p, host::ExtendedFields) { p.setQuickSlotGroup(2, 0, 4); }, false},
        {"F8 with a mastery kind", kF(8), [](host::CharacterFields p, host::ExtendedFields e) {
             // The slot points at mastery group 2, and the kind is set for that same group. F5 to
             // F8 use quick slots 0 to 3, so F8 looks at slot 3.
             p.setQuickSlotGroup(3, 0, 2);
             p.setQuickSlotLevel(3, 0, 9);
             e.setMasteryGroupKind(2, 3);
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from cleared records, so that a level or group set by one case cannot
        // decide the next.
        records.clear();
        hostLog().clear();
        c.prepare(player(), extended());
        tap({c.key});
        // A key that acts makes exactly one host call, and the mode is nonzero only in that case.
        EXPECT_EQ(hostLog().size(), c.acts ? 1u : 0u);
        EXPECT_EQ(player().actionMode() != 0, c.acts);
    }
}

TEST_F(HotkeysTest, TheFourQuickSlotsActInOneFrameBesideAChainKey) {
    // The quick slot keys do not exclude one another, and none of them uses up the chain, so F5
    // still acts after all four.
    tap({kF(1), kF(2), kF(3), kF(4), kF(5)});
    EXPECT_EQ(hostLog(), (Calls{"useQuickSlot 0", "useQuickSlot 1", "useQuickSlot 2",
                                "useQuickSlot 3", "actionMode 1"}));
}

TEST_F(HotkeysTest, AQuickSlotWithNothingAvailableIsNotUsed) {
    int stackable = 0;
    int single = 0;
    // Picks the first stackable and the first single item from the table, so that the test does
    // not depend on particular ids. The search starts at 1 because 0 means no item.
    for (int item = 1; item <= 3580; ++item) {
        const bool stacks = ItemTable::instance().record(item).stackable();
        if (stacks && stackable == 0) stackable = item;
        if (!stacks && single == 0) single = item;
    }
    ASSERT_NE(stackable, 0);
    ASSERT_NE(single, 0);
    InventoryModel inventory;
    ItemSlot* slot0 = inventory.slot(InventoryModel::SlotArray::Player, 0);
    ItemSlot* slot2 = inventory.slot(InventoryModel::SlotArray::Player, 2);
    slot0->setSlotItem(static_cast<std::uint32_t>(stackable), 5, 0);
    // All 5 pieces are reserved, which leaves 5 - 5 = 0 available and blocks the key.
    slot0->setReserved(5);
    // The count is 0 on purpose: for an item that does not stack it is ignored and one piece is
    // taken as available.
    slot2->setSlotItem(static_cast<std::uint32_t>(single), 0, 2);
    // Slot 0: all of it reserved; slot 1: empty; slot 2: not stackable, so 1.
    tap({kF(1), kF(2), kF(3)}, &inventory);
    // An empty slot is passed on to the host all the same; only the fully reserved one is held
    // back.
    EXPECT_EQ(hostLog(), (Calls{"useQuickSlot 1", "useQuickSlot 2"}));
    hostLog().clear();
    // With 4 of 5 reserved one piece is left, and that is enough.
    slot0->setReserved(4);
    tap({kF(1)}, &inventory);
    EXPECT_EQ(hostLog(), (Calls{"useQuickSlot 0"}));
}

TEST_F(HotkeysTest, KeysAreIgnoredWhileAnotherWindowIsInFront) {
    soft::setForegroundWindow(other);
    // The three taps cover a quick slot, plain chain keys and a Ctrl combination, so the check for
    // the front window has to come before all of them.
    tap({kF(1), kF(5)});
    tap({platform::kVkTab});
    tap({kCtrl, kKey('D')});
    EXPECT_EQ(hostLog(), Calls{});
    EXPECT_EQ(openWindows(), std::vector<std::uint32_t>{});
    EXPECT_EQ(moduleValues().chatChannel, 0);
}

TEST_F(HotkeysTest, ATextFieldWithTheKeyboardDoesNotStopTheHotkeys) {
    inputState().setInputFlag(6, 1);
    tap({platform::kVkTab});
    tap({kF(1)});
    EXPECT_TRUE(isOpen(id::kInventoryWindow));
    EXPECT_EQ(hostLog(), (Calls{"sound 2 12", "useQuickSlot 0"}));
}

TEST_F(HotkeysTest, CtrlQAndCtrlGTogetherBothAct) {
    tap({kCtrl, kKey('Q'), kKey('G')});
    // The first two sounds belong to Ctrl+Q and the last two to Ctrl+G, which plays the same pair
    // in the opposite order.
    EXPECT_EQ(hostLog(), (Calls{"sound 2 12", "sound 2 5", "sound 2 5", "sound 2 12"}));
    EXPECT_EQ(openWindows(), (std::vector<std::uint32_t>{id::kQuestWindow, id::kGuildMemberWindow}));
}

TEST_F(HotkeysTest, CtrlQWaitsForTheChainButCtrlGDoesNot) {
    // Ctrl+P takes the chain, so Ctrl+Q is dropped, while Ctrl+G is tested separately and still
    // opens its window.
    tap({kCtrl, kKey('P'), kKey('Q'), kKey('G')});
    EXPECT_EQ(openWindows(), (std::vector<std::uint32_t>{id::kPartyWindow, id::kGuildMemberWindow}));
}

TEST_F(HotkeysTest, CtrlQClosesVisibleGuidePagesInsteadOfTheQuestWindow) {
    WindowBase* pages = window(id::kGuidePagesWindow);
    pages->setShown(WindowBase::kOpen, 0);
    // Opening alone does not make the window visible; the update does, and Ctrl+Q goes by
    // visibility.
    pages->updateWindow();
    ASSERT_EQ(pages->visible(), 1);
    // Clears whatever opening the pages may have logged, so that only the key's own calls are
    // compared.
    hostLog().clear();
    tap({kCtrl, kKey('Q')});
    EXPECT_FALSE(isOpen(id::kGuidePagesWindow));
    // The key is used up by closing the pages. It plays the same two sounds as when it opens the
    // quest window, so the log alone would not tell the two apart.
    EXPECT_FALSE(isOpen(id::kQuestWindow));
    EXPECT_EQ(hostLog(), (Calls{"sound 2 12", "sound 2 5"}));

    // Open but not yet visible (no update since): the quest window toggles.
    pages->setShown(WindowBase::kOpen, 0);
    tap({kCtrl, kKey('Q')});
    EXPECT_TRUE(isOpen(id::kQuestWindow));
}

TEST_F(HotkeysTest, CtrlGTogglesTheGuildWindowOfTheRoleAndClosesTheNpcDialogue) {
    struct Case {
        std::uint8_t role;
        std::uint32_t guildWindow;
    };
    // Only role 1 gets the leader's window. Role 2 is included to show that any nonzero value is
    // not enough.
    for (const Case c : {Case{1, id::kGuildLeaderWindow}, Case{0, id::kGuildMemberWindow},
                         Case{2, id::kGuildMemberWindow}}) {
        SCOPED_TRACE(static_cast<int>(c.role));
        resetEffects();
        player().setGuildRole(c.role);
        WindowBase* dialogue = window(id::kNpcDialogWindow);
        dialogue->setShown(WindowBase::kOpen, 0);
        // The front request of the open dialogue is set by this update. Without it the later check
        // for 0 would prove nothing.
        manager.updateWindows(nullptr);
        ASSERT_EQ(dialogue->frontRequest(), 1);
        tap({kCtrl, kKey('G')});
        EXPECT_TRUE(isOpen(c.guildWindow));
        EXPECT_EQ(dialogue->frontRequest(), 0);
        EXPECT_FALSE(isOpen(id::kNpcDialogWindow));
        // A closed dialogue stays closed.
        tap({kCtrl, kKey('G')});
        EXPECT_FALSE(isOpen(id::kNpcDialogWindow));
    }
}

TEST_F(HotkeysTest, CtrlDStepsThroughTheFiveChatChannels) {
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        tap({kCtrl, kKey('D')});
        seen.push_back(moduleValues().chatChannel);
    }
    // The channels run from 0 to 4, so the fifth press wraps back to 0.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 0}));
    // The parentheses matter: this builds five equal entries, one sound for each press.
    EXPECT_EQ(hostLog(), Calls(5, "sound 2 7"));
}

// The zone is what the position must resolve to and is checked before the key is pressed. The cell
// is where the map item lies and has no effect when the item is 0.
struct MapCase {
    std::int32_t x;
    std::int32_t z;
    std::int32_t zone;
    std::uint16_t item;  // 0: none
    int cell;
    bool opens;
};

TEST_F(HotkeysTest, CtrlMOpensTheAreaMapByZoneAndMapItem) {
    // Zone 1 needs no item. The others that open want their own: 2892 in zone 12, 2872 in 8, 842
    // in 3, 533 in 2, 1625 in 5, 3080 in 13, 3151 in 16 and 3548 in 17. In zones 4, 14 and 15 even
    // an item that works elsewhere opens nothing.
    const MapCase cases[] = {
        {35000, 30000, 1, 0, 15, true},
        {5000, 5000, 12, 0, 15, false},
        {5000, 5000, 12, 2892, 64, true},
        {5000, 5000, 12, 2892, 3, false},  // a quick slot is no bag cell
        {59000, 25000, 8, 2872, 40, true},
        {60222, 25000, 8, 2872, 40, true},
        {59000, 25000, 8, 0, 15, false},
        {60527, 29000, 8, 2872, 40, false},  // zone 8 at x 60437 or more
        {61000, 29000, 8, 2872, 15, false},
        {20000, 70000, 3, 842, 15, true},
        {20000, 70000, 3, 533, 15, false},
        {20000, 70000, 3, 2872, 15, false},
        {31000, 70000, 2, 533, 20, true},
        {31000, 70000, 2, 842, 20, false},
        {42000, 113500, 5, 1625, 30, true},
        {50000, 105000, 13, 3080, 50, true},
        {10000, 105000, 16, 3151, 60, true},
        {5000, 120000, 17, 3548, 15, true},
        {31000, 86280, 4, 842, 15, false},
        {30000, 105000, 14, 3080, 15, false},
        {40000, 86401, 15, 842, 15, false},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.x << ", " << c.z << ") item " << c.item
                                          << " in cell " << c.cell);
        // Confirms that the row really tests the zone it names; a wrong position could otherwise
        // give the right answer for the wrong reason.
        ASSERT_EQ(zoneAt(c.x, c.z), c.zone);
        resetEffects();
        // Removes the previous row's item and position, so it has to come before the player is
        // placed and the new item is set.
        records.clear();
        standAt(c.x, c.z);
        if (c.item != 0) player().setItemAt(c.cell, c.item, 0, 1);
        tap({kCtrl, kKey('M')});
        EXPECT_EQ(isOpen(id::kAreaMapWindow), c.opens);
        // The second press closes what the first opened.
        tap({kCtrl, kKey('M')});
        EXPECT_FALSE(isOpen(id::kAreaMapWindow));
    }
}

TEST_F(HotkeysTest, WithoutWindowsOnlyTheHostCallsRemain) {
    press({kF(1), platform::kVkTab});
    // Polling and handling are called separately here, because handleHotkeys is to receive null
    // for both of its arguments.
    pollKeys();
    handleHotkeys(nullptr, nullptr);
    release({kF(1), platform::kVkTab});
    // This poll records the keys as up without handling any, so that the next press starts from a
    // clean state.
    pollKeys();
    press({kCtrl, kKey('Q'), kKey('G')});
    pollKeys();
    handleHotkeys(nullptr, nullptr);
    // Tab leaves no trace, and Ctrl+Q and Ctrl+G keep only the sound they play themselves. The
    // other one, "sound 2 12", goes with the windows and is missing. F1 works without an inventory
    // to check.
    EXPECT_EQ(hostLog(), (Calls{"useQuickSlot 0", "sound 2 5", "sound 2 5"}));
}

}  // namespace
}  // namespace tolvaren::test
