/*
 * Turns the key state polled for the current frame into quick slot uses, action mode changes and
 * window toggles. handleHotkeys builds a HotkeyFrame for a single run, so the player records are
 * taken from the host bindings anew and nothing carries over to the next frame. The quick slots
 * come first, then a chain in which one branch wins, then the quest and guild keys. The keys have
 * to be polled before the call, because the code here only reads the input state. Windows are
 * reached by id through the window manager.
 */
#include "shell/Hotkeys.h"

#include "hud/MasterySlots.h"
#include "hud/WorldZones.h"
#include "items/InventoryModel.h"
#include "npc/GuideBookWindow.h"
#include "npc/NpcDialogWindow.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/ModuleValues.h"
#include "bridge/WindowIds.h"
#include "toolkit/InputState.h"
#include "toolkit/WindowBase.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/CharacterExtendedRecord.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren {

namespace {

using In = InputState;

// The guild NPC's page, which the leader window leaves open.
constexpr std::uint32_t kGuildNpcDialogKind = 0xffed0021u;

constexpr std::int32_t kSoundCategory = 2;
constexpr std::int32_t kChannelSound = 7;
constexpr std::int32_t kQuestGuildSound = 5;
constexpr std::uint16_t kChatChannels = 5;
constexpr std::int16_t kPartyModeLevel = 50;
constexpr std::uint8_t kGuildLeader = 1;

// Both bounds are inclusive cell numbers of the player record, so bagHolds looks at 64 - 15 + 1 =
// 50 cells.
constexpr int kFirstBagCell = 15;
constexpr int kLastBagCell = 64;
// The limit itself is outside: in zone 8 an x of 60436 can still open the map, 60437 cannot.
constexpr std::int32_t kZone8MapLimitX = 60437;

struct ZoneMap {
    std::int32_t zone;
    std::uint16_t item;
};
// The map item that opens the area map in its zone (zones 1, 8 and 12 have their own rules).
constexpr ZoneMap kZoneMaps[] = {
    {3, 842}, {2, 533}, {5, 1625}, {13, 3080}, {16, 3151}, {17, 3548},
};
constexpr std::uint16_t kZone12Map = 2892;
constexpr std::uint16_t kZone8Map = 2872;

class HotkeyFrame {
public:
    HotkeyFrame(WindowManager* windows, InventoryModel* inventory)
        : input_(inputState()),
          windows_(windows),
          inventory_(inventory),
          player_(hostBindings().player),
          extended_(hostBindings().playerExt) {}

    void run();

private:
    // Ctrl is not looked at, so a plain key acts the same while Ctrl is held.
    bool pressed(std::uint32_t bit) const { return (input_.keysPressed[0] & bit) != 0; }
    // mask selects the word of keysPressed that has the letter's bit; Ctrl itself is read from
    // word 0 of keysHeld whatever the mask is.
    bool ctrlWith(int mask, std::uint32_t bit) const {
        return (input_.keysHeld[0] & In::kKeyCtrl) != 0 && (input_.keysPressed[mask] & bit) != 0;
    }

    void quickSlots();
    bool firstOfChain();
    void questKey();
    void guildKey();
    void areaMapKey();

    std::int32_t quickSlotAvailable(int slot) const;
    std::int32_t masteryKind(int slot) const;
    void toggleActionMode(int slot, std::uint8_t mode);
    void setActionMode(std::uint8_t mode);
    void toggle(std::uint32_t id) const;
    WindowBase* find(std::uint32_t id) const { return windows_ != nullptr ? windows_->findWindow(id) : nullptr; }
    bool bagHolds(std::uint16_t item) const;
    bool guideForLevel() const;
    void closeNpcDialogue(bool keepGuildPage) const;

    InputState& input_;
    WindowManager* windows_;
    InventoryModel* inventory_;
    CharacterRecord player_;
    CharacterExtendedRecord extended_;
};

// Ctrl+Q counts only when no chain key was pressed, while Ctrl+G is tested regardless. Ctrl+D with
// Ctrl+G therefore handles both, but Ctrl+D with Ctrl+Q handles Ctrl+D alone.
void HotkeyFrame::run() {
    quickSlots();
    if (!firstOfChain() && ctrlWith(0, In::kKeyQ)) questKey();
    if (ctrlWith(1, In::kKeyG)) guildKey();
}

void HotkeyFrame::quickSlots() {
    for (int i = 0; i < CharacterRecord::kQuickSlotCount; ++i) {
        // Slot i belongs to the F1 bit shifted left by i, which needs the function keys to have
        // consecutive bits. The loop goes on after a hit, so several slots can be used in one
        // frame.
        if (pressed(In::kKeyF1 << i) && quickSlotAvailable(i) > 0) hostcall::hostUseQuickSlot(i);
    }
}

// The first of these whose keys are pressed is the one handled, even when its own condition
// then fails.
bool HotkeyFrame::firstOfChain() {
    if (pressed(In::kKeyF1 << 4)) {
        toggleActionMode(0, 1);
    } else if (pressed(In::kKeyF1 << 5)) {
        toggleActionMode(1, 2);
    } else if (pressed(In::kKeyF1 << 6)) {
        toggleActionMode(2, 3);
    } else if (pressed(In::kKeyF1 << 7)) {
        toggleActionMode(3, 4);
    } else if (pressed(In::kKeyF1 << 8)) {
        // This branch and the three below set their mode without toggling: a second press keeps
        // mode 9, whereas modes 1 to 4 go back to 0.
        if (player_.levelSigned() >= kPartyModeLevel) setActionMode(9);
    } else if (pressed(In::kKeyF1 << 9)) {
        if (extended_.mainSkillLevel() > 0) setActionMode(10);
    } else if (pressed(In::kKeyF1 << 10)) {
        if (extended_.secondSkillLevel() > 0) setActionMode(11);
    } else if (pressed(In::kKeyF12)) {
        if (extended_.crossClassKind() > 0) setActionMode(12);
    } else if (pressed(In::kKeyTab)) {
        toggle(windowid::kInventoryWindow);
    } else if (pressed(In::kKeyEsc)) {
        input_.enterLatchClosed = 0;
        input_.enterAlone = 0;
        toggle(windowid::kExitConfirmDialog);
    } else if (ctrlWith(1, In::kKeyP)) {
        toggle(windowid::kPartyWindow);
    } else if (ctrlWith(1, In::kKeyD)) {
        std::uint16_t& channel = moduleValues().chatChannel;
        // Wraps within 0 to 4: channel 3 becomes 4, and 4 becomes (4 + 1) % 5 = 0.
        channel = static_cast<std::uint16_t>((channel + 1) % kChatChannels);
        hostcall::hostPlaySound(kSoundCategory, kChannelSound);
    } else if (ctrlWith(0, In::kKeyA)) {
        toggle(windowid::kMasteryWindow);
    } else if (ctrlWith(1, In::kKeyE)) {
        // The guide for the player's level has to load first; if that fails the window stays as it
        // is.
        if (guideForLevel()) toggle(windowid::kGuideBookWindow);
    } else if (ctrlWith(1, In::kKeyK)) {
        toggle(windowid::kSkillTreeWindow);
    } else if (ctrlWith(1, In::kKeyI)) {
        toggle(windowid::kRecipeBookWindow);
    } else if (ctrlWith(0, In::kKeyC)) {
        toggle(windowid::kCharacterWindow);
    } else if (ctrlWith(0, In::kKeyH)) {
        toggle(windowid::kGuideTopicMenu);
    } else if (ctrlWith(0, In::kKeyM)) {
        areaMapKey();
    } else if (ctrlWith(0, In::kKeyZ)) {
        toggle(windowid::kOptionsWindow);
    } else {
        return false;
    }
    return true;
}

// Guide pages on screen take the key press for themselves, so opening the quest window then needs
// a second press. The sound plays in both cases.
void HotkeyFrame::questKey() {
    WindowBase* pages = find(windowid::kGuidePagesWindow);
    if (pages != nullptr && pages->visible() != 0) {
        pages->setShown(WindowBase::kClosed, 0);
    } else {
        toggle(windowid::kQuestWindow);
    }
    hostcall::hostPlaySound(kSoundCategory, kQuestGuildSound);
}

void HotkeyFrame::guildKey() {
    hostcall::hostPlaySound(kSoundCategory, kQuestGuildSound);
    if (player_.guildRole() == kGuildLeader) {
        toggle(windowid::kGuildLeaderWindow);
        // The open state stays 5 through the closing slide the toggle may just have started:
        // the way the window is going decides.
        const WindowBase* leader = find(windowid::kGuildLeaderWindow);
        // Read after the toggle, so these fields already show its effect. A leader window at rest
        // or still sliding in counts as open, one sliding out does not.
        const bool closing = leader != nullptr && leader->sliding() != 0 && leader->opening() == 0;
        const bool leaderOpen =
            leader != nullptr && leader->openState() == WindowBase::kOpen && !closing;
        closeNpcDialogue(leaderOpen);
    } else {
        toggle(windowid::kGuildMemberWindow);
        closeNpcDialogue(false);
    }
}

void HotkeyFrame::areaMapKey() {
    const std::int32_t x = player_.worldX();
    const std::int32_t zone = zoneAt(x, player_.worldZ());
    bool open = false;
    if (zone == 1) {
        open = true;
    } else if (zone == 12) {
        open = bagHolds(kZone12Map);
    } else if (zone == 8) {
        open = x < kZone8MapLimitX && bagHolds(kZone8Map);
    } else {
        for (const ZoneMap& map : kZoneMaps) {
            // The zones in the table are distinct, so at most one row sets open and the loop needs
            // no break. A zone without a row leaves the map shut.
            if (map.zone == zone) open = bagHolds(map.item);
        }
    }
    if (open) toggle(windowid::kAreaMapWindow);
}

std::int32_t HotkeyFrame::quickSlotAvailable(int slot) const {
    // Without the model its slots hold nothing, and an empty slot counts as 1.
    if (inventory_ == nullptr) return 1;
    const ItemSlot* s = inventory_->slot(InventoryModel::SlotArray::Player, slot);
    // No slot from the model is treated like no model at all: the 1 lets the key press through to
    // the host.
    return s != nullptr ? s->availableAmount() : 1;
}

std::int32_t HotkeyFrame::masteryKind(int slot) const {
    if (!player_.bound() || !extended_.bound()) return -1;
    return masteryKindOfSlot(slot, player_, extended_);
}

void HotkeyFrame::toggleActionMode(int slot, std::uint8_t mode) {
    // Kind -1 also stands for an unbound record, so without both records these keys change
    // nothing.
    if (masteryKind(slot) == -1) return;
    setActionMode(player_.actionMode() == mode ? 0 : mode);
}

void HotkeyFrame::setActionMode(std::uint8_t mode) {
    // The record is written before the host is told, so it already holds the new mode during the
    // host call.
    player_.setActionMode(mode);
    hostcall::hostSetActionMode(mode);
}

void HotkeyFrame::toggle(std::uint32_t id) const {
    if (windows_ != nullptr) windows_->toggleWindow(id);
}

bool HotkeyFrame::bagHolds(std::uint16_t item) const {
    for (int cell = kFirstBagCell; cell <= kLastBagCell; ++cell) {
        // Only the item id is compared; the cell's amount plays no part.
        if (player_.item(cell).itemId() == item) return true;
    }
    return false;
}

bool HotkeyFrame::guideForLevel() const {
    auto* book = static_cast<GuideBookWindow*>(find(windowid::kGuideBookWindow));
    return book != nullptr && book->loadGuide(0, player_.level()) != 0;
}

// The NPC dialogue window closes (and loses its front request and its typed name) when it is
// open; with keepGuildPage it stays on the guild NPC's page.
void HotkeyFrame::closeNpcDialogue(bool keepGuildPage) const {
    auto* dialogue = static_cast<NpcDialogWindow*>(find(windowid::kNpcDialogWindow));
    if (dialogue == nullptr || dialogue->openState() != WindowBase::kOpen) return;
    // Spares just the one page kind: a dialogue on another page closes even while the leader
    // window is open.
    if (keepGuildPage && dialogue->dialogKind() == kGuildNpcDialogKind) return;
    dialogue->setShown(WindowBase::kClosed, 0);
    dialogue->setFrontRequest(0);
    dialogue->clearNameEdit();
}

}  // namespace

void handleHotkeys(WindowManager* windows, InventoryModel* inventory) {
    HotkeyFrame(windows, inventory).run();
}

}  // namespace tolvaren
