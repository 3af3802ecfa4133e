/*
 * Draws the sliding main menu bar and turns clicks, shortcuts and item drops on it into window
 * toggles, flag changes and host calls. drawFrame is the path through it: it places the buttons at
 * the bar's current height, draws the gauges, enables the buttons, takes shortcuts and the message
 * box answer, then tracks and draws the buttons and ends with tooltips and drops. Button positions
 * and toggle flags live in the shared barButtons(), not in the object. Tracking a button also
 * leaves its state behind for the tooltips, so the order of the steps matters.
 */
#include "hud/MainMenuBar.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "hud/BarButtons.h"
#include "hud/BarDrawing.h"
#include "hud/GuideBookBase.h"
#include "hud/KindNameTexts.h"
#include "hud/MasterySlots.h"
#include "hud/NpcDialogBase.h"
#include "hud/WorldZones.h"
#include "items/InventoryModel.h"
#include "items/ItemDrag.h"
#include "items/ItemRules.h"
#include "items/ItemSlot.h"
#include "items/ItemTable.h"
#include "platform/Shell.h"
#include "chat/ChatInputLine.h"
#include "chat/ChatLog.h"
#include "chat/ChatNameList.h"
#include "bridge/FitTooltipX.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/ModuleValues.h"
#include "bridge/PlayerRecord.h"
#include "tolvaren/CharacterExtendedRecord.h"
#include "tolvaren/CharacterRecord.h"
#include "toolkit/Button.h"
#include "toolkit/DrawShorthands.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"

namespace tolvaren {

namespace {

using namespace bardraw;
using In = InputState;

constexpr ColorRef kGaugeGreen = 0x00E821;
constexpr ColorRef kGaugeOrange = 0xFF8400;
constexpr std::int32_t kGaugeTextHeight = 11;

// Image slots.
constexpr int kWebLinkSlot = 90;
constexpr int kChannelSlot = 39;
constexpr int kHintSlot = 84;
constexpr int kSwitchSlot = 82;
constexpr int kActionPopupSlot = 83;
constexpr int kCellsA = 102;
constexpr int kCellsB = 103;
constexpr int kWindowCells = 104;
constexpr int kCellsD = 105;
constexpr int kCheckBoxSlot = 170;
constexpr int kChatPopupSlot = 171;
constexpr int kGaugeMarkerSlot = 138;
constexpr int kActionIndicatorSlot = 184;
constexpr int kStandingMarkerSlot = 185;
constexpr int kGaugeDSlot = 187;
constexpr int kGaugeESlot = 188;

// Message texts.
constexpr unsigned kStandingTipText = 125;
constexpr unsigned kNameListLabel = 138;
constexpr unsigned kChatPauseLabel = 139;
constexpr unsigned kPartyWeaponText = 359;
constexpr unsigned kPartyText = 277;
constexpr unsigned kActionIndicatorText = 330;
constexpr unsigned kFirstChannelText = 1116;
constexpr unsigned kWebLinkTexts[BarButtons::kWebLinks] = {1207, 1208, 1209, 1210};

// Flag byte bits.
constexpr std::uint8_t kOptionBit0 = 0x01;
constexpr std::uint8_t kOptionBit1 = 0x02;
constexpr std::uint8_t kOptionBit4 = 0x10;
constexpr std::uint8_t kHostActionBit = 0x40;

constexpr std::uint16_t kChatChannels = 5;
constexpr std::int32_t kDeathNoticeRequest = 11;
constexpr std::uint8_t kGuildLeader = 1;
constexpr std::uint32_t kGuildNpcDialogKind = 0xffed0021u;
// The item whose use from a quick slot first looks for another locked mask and may put a question
// to the player.
constexpr int kMaskQuestionItem = 262;

// Action modes of the popup.
constexpr std::uint8_t kPartyMode = 9;
constexpr std::uint8_t kMainSkillMode = 10;
constexpr std::uint8_t kSecondSkillMode = 11;
constexpr std::uint8_t kCrossClassMode = 12;
constexpr std::int16_t kPartyModeLevel = 50;
constexpr int kWeaponSlot = 5;
// Both ends are inclusive and are compared with itemCategory of the item in kWeaponSlot; the
// result picks another cell and another name for the party mode.
constexpr int kFirstPartyWeaponSeries = 22;
constexpr int kLastPartyWeaponSeries = 28;
constexpr std::uint16_t kFirstClassCode = 101;
constexpr int kClassCount = 8;
constexpr std::int32_t kCell = 29;

// Indexed by the band worked out in drawGauges, lowest standing first; entry 4, white, is the band
// around zero.
constexpr ColorRef kStandingColours[9] = {0x662EFA, 0x8A60FB, 0xAD8FFC, 0xD3C4FD, 0xFFFFFF,
                                          0xFFEAD7, 0xFFD0A6, 0xFFAE66, 0xFF871A};
// Indexed by kind minus 1, while the cells themselves count from 1: kind 2 has cell 3, which
// starts at x 34 of the indicator sheet.
constexpr int kActionKindCells[kClassCount] = {1, 3, 2, 4, 5, 6, 7, 8};
// Indexed and valued from 0, and symmetric: 0 pairs with 2, 1 with 3, 4 with 5 and 6 with 7. It
// tells which class's cell and name the second skill mode shows.
constexpr int kPairedClass[kClassCount] = {2, 3, 0, 1, 5, 4, 7, 6};

// The area map: the zone rules below world z 64000, the map items above it.
constexpr std::int32_t kZoneRuleLimitZ = 64000;
constexpr std::int32_t kZone8MapLimitX = 60437;
constexpr int kZone12Map = 2892;
constexpr int kZone8Map = 2872;
struct ZoneMap {
    int item;
    std::int32_t zone;
};
// Each item counts only in its own zone: 842 opens the map in zone 3 but does nothing in zone 2.
constexpr ZoneMap kZoneMaps[] = {
    {842, 3}, {533, 2}, {1625, 5}, {3080, 13}, {3151, 16}, {3548, 17},
};

// Builds a new wrapper around the host's current pointer on each call, so no pointer is kept from
// one frame to the next.
CharacterExtendedRecord playerExt() { return CharacterExtendedRecord(hostBindings().playerExt); }

// To nearest, halves to even (the default rounding mode).
std::int32_t roundToEven(float v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

}  // namespace

MainMenuBar::MainMenuBar(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                         std::int32_t shownX, std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {
    // The toggle flags are shared and outlive any one bar, so a new bar starts by resetting them.
    barButtons().resetBarToggles();
}

MainMenuBar::~MainMenuBar() = default;

// Null without a window manager, so callers test the result before using it.
WindowBase* MainMenuBar::find(std::uint32_t id) const {
    return windowManager_ != nullptr ? windowManager_->findWindow(id) : nullptr;
}

// For callers that do not need to know whether the window accepted; those that must keep a
// button's flag in step use toggleTaken.
void MainMenuBar::toggle(std::uint32_t id) const {
    if (windowManager_ != nullptr) windowManager_->toggleWindow(id);
}

bool MainMenuBar::toggleTaken(std::uint32_t id) const {
    return windowManager_ != nullptr && windowManager_->toggleTaken(id);
}

// Asks the bar itself to close and, only if it does, flips the pending flag that tells the frame
// loop to bring in the other bar. The result lets the caller keep the switch button's flag in
// step.
bool MainMenuBar::closeForSwap(std::int32_t& pending) {
    // A swap asked for while the bar slides would leave the pending flag set with no close to
    // end it, and the next swap would clear it: neither bar would come back.
    if (!toggleTaken(windowId())) return false;
    pending = pending != 0 ? 0 : 1;
    return true;
}

// The quick slots and the weapon slot are both read through here, from the same player array. A
// non-null result also proves that inventoryModel_ is set, which handleQuickSlots relies on.
ItemSlot* MainMenuBar::playerSlot(int i) const {
    return inventoryModel_ != nullptr ? inventoryModel_->slot(InventoryModel::SlotArray::Player, i)
                                      : nullptr;
}

// Looks through the bag cells of the player record rather than the inventory model; worn items and
// quick slots outside that range do not count.
bool MainMenuBar::bagHolds(int itemId) const {
    const CharacterRecord p = player();
    for (int cell = InventoryModel::kFirstBagSlot; cell <= InventoryModel::kLastBagSlot; ++cell) {
        if (p.item(cell).itemId() == itemId) return true;
    }
    return false;
}

// Answers only while the chat popup is open. The bounds are exclusive and fixed on the screen, x
// 542 to 660 and y 478 to 516, and do not follow y_ while the bar slides.
std::int32_t MainMenuBar::isMouseOverBarButton() const {
    const InputState& in = inputState();
    return barButtons().chatPopupButton.toggled != 0 && 541 < in.mouseX && in.mouseX < 661 &&
                   477 < in.mouseY && in.mouseY < 517
               ? 1
               : 0;
}

// Changes only how the button looks: neither the player's flag byte nor the saved options are
// written. Any value but 1 switches it off.
void MainMenuBar::setOptionToggle1(std::int32_t a) {
    barButtons().optionBit0Button.toggled = a == 1 ? 1 : 0;
}

void MainMenuBar::setOptionToggle2(std::int32_t a) {
    barButtons().optionBit1Button.toggled = a == 1 ? 1 : 0;
}

// Sets the check alone and leaves the name list window as it is; showNameList is what opens or
// closes that window.
void MainMenuBar::setNameListToggle(std::int32_t a) {
    barButtons().nameListCheck.toggled = a == 1 ? 1 : 0;
}

// Sets or clears one bit in the player's flag byte and leaves the others alone. With saved set,
// the same mask goes into the name list's saved options too; options 0 and 1 ask for that, option
// 4 does not.
void MainMenuBar::setOptionBit(std::uint8_t bit, bool on, bool saved) {
    const CharacterRecord p = player();
    p.setFlags(static_cast<std::uint8_t>(on ? p.flags() | bit : p.flags() & ~bit));
    if (saved && chatNameList_ != nullptr) {
        std::uint16_t& options = chatNameList_->savedOptions;
        options = static_cast<std::uint16_t>(on ? options | bit : options & ~bit);
    }
}

// Runs on each drawn frame because y_ changes while the bar slides, and the hit areas must move
// with the picture. Apart from the web links, which add x_, the x positions are fixed screen
// positions.
void MainMenuBar::placeButtons(BarButtons& b) const {
    const std::int32_t Y = y_;
    for (int i = 0; i < BarButtons::kWebLinks; ++i) {
        // Links 0 and 1 form the left column and 2 and 3 the right one; even links are the upper
        // ones. Link 3 therefore sits at x_ + 607, Y + 105.
        b.webLinks[i].setRect(x_ + (i < 2 ? 176 : 607), Y + (i % 2 == 0 ? 82 : 105), 19, 19);
    }
    b.channelButton.setRect(5, Y + 93, 17, 26);
    b.channelHintButton.setRect(6, Y + 60, 16, 23);
    b.compactSwitchButton.setRect(655, Y + 6, 39, 52);
    b.statusStripButton.setRect(106, Y + 6, 39, 52);
    for (int i = 0; i < BarButtons::kActionModes; ++i) {
        b.actionModeButtons[i].setRect(275 + 29 * i, Y + 71, 29, 29);
    }
    b.actionPopupButton.setRect(275, Y + 45, 26, 26);
    b.optionBit4Button.setRect(497, Y + 45, 26, 26);
    b.optionBit0Button.setRect(207, Y + 46, 25, 25);
    b.optionBit1Button.setRect(181, Y + 46, 25, 25);
    b.hostActionButton.setRect(233, Y + 46, 25, 25);
    b.chatTabButton.setRect(567, Y + 46, 25, 25);
    b.chatPopupButton.setRect(541, Y + 46, 25, 25);
    b.chatPopupPanel.setRect(541, Y + 5, 83, 41);
    b.nameListCheck.setRect(544, Y + 8, 77, 17);
    b.chatPauseCheck.setRect(544, Y + 26, 77, 17);
    b.gaugeTipA.setRect(52, Y + 66, 95, 13);
    b.gaugeTipB.setRect(52, Y + 85, 95, 13);
    b.gaugeTipC.setRect(52, Y + 108, 95, 13);
    b.gaugeTipD.setRect(567, Y + 78, 32, 14);
    b.gaugeTipE.setRect(201, Y + 78, 32, 14);
    for (int k = 0; k < BarButtons::kQuickSlots; ++k) {
        b.quickSlotButtons[k].setRect(321 + 41 * k, Y + 34, 34, 34);
    }
    b.mapButton.setRect(689, Y + 96, 26, 26);
    b.guideTopicButton.setRect(633, Y + 96, 26, 26);
    b.optionsButton.setRect(745, Y + 96, 26, 26);
    b.questButton.setRect(661, Y + 96, 26, 26);
    b.guildButton.setRect(745, Y + 63, 26, 26);
    b.masteryButton.setRect(689, Y + 63, 26, 26);
    b.inventoryButton.setRect(661, Y + 63, 26, 26);
    b.characterButton.setRect(633, Y + 63, 26, 26);
    b.skillTreeButton.setRect(717, Y + 63, 26, 26);
    b.guideBookButton.setRect(717, Y + 96, 25, 25);
    b.helpButton.setRect(593, Y + 46, 25, 25);
}

// Shows option bit 4 from the player's flag byte rather than from the button's toggle, so the mark
// follows the record even if something else changed it.
void MainMenuBar::drawIndicators(Renderer* renderer) const {
    if ((player().flags() & kOptionBit4) != 0) {
        drawSprite(renderer, 779, y_ + 60, kHintSlot, Rect{16, 0, 32, 23});
    }
    drawActionIndicator(renderer, 778, y_ + 90);
}

void MainMenuBar::drawActionIndicator(Renderer* renderer, std::int32_t x, std::int32_t y) const {
    const CharacterRecord p = player();
    const std::uint8_t mode = p.actionMode();
    if (mode == 0) return;
    // Only the four quick slots carry a kind, and only kinds 1..8 have a cell; anything else
    // (an empty slot, modes 5 and up) shows no indicator.
    const std::int32_t kind = masteryKindOfSlot(mode - 1, p, playerExt());
    if (kind < 1 || kind > kClassCount) return;
    const std::int32_t c = kActionKindCells[kind - 1];
    // Cells are 17 wide and counted from 1, so cell 3 is cut from x 34 to 51.
    drawSprite(renderer, x, y, kActionIndicatorSlot, Rect{(c - 1) * 17, 0, (c - 1) * 17 + 17, 27});
}

void MainMenuBar::drawGauges(Renderer* renderer) {
    const CharacterRecord p = player();
    const CharacterExtendedRecord ext = playerExt();
    const std::int32_t Y = y_;

    std::int32_t found5 = 0;
    for (int i = 0; i < CharacterExtendedRecord::kQuickIcons; ++i) {
        // One matching quick icon is enough; the value is 0 or 1 because it is also used below as
        // a pixel offset.
        if (ext.quickIconEffectKind(i) == 5) found5 = 1;
    }

    // A: 0..100, red from 80, raised and thicker while an effect of kind 5 is on a quick icon.
    const std::int16_t a = p.gauge100();
    // A value outside 0..100 draws neither the bar nor its text.
    if (a >= 0 && a <= 100) {
        // The full bar is 87 pixels, so each point is 0.87 of a pixel. The bar hangs on its right
        // edge at x 144 and grows to the left: 100 fills x 57 to 144.
        const std::int32_t w = roundToEven(0.87f * static_cast<float>(a));
        // Red wins over green: from 80 up the colour stays red even while the effect is running,
        // and only the thickness and the two markers show it.
        const ColorRef colour = a >= 80 ? kRed : found5 != 0 ? kGreen : kWhite;
        box(renderer, 144 - w, Y + 72 - found5, w, 2 + found5, colour, kOpaque);
        // The percent sign is passed as a character argument, so the format string needs no
        // escaped one.
        const char* shown =
            gaugeTexts_[0].text(kTextLineBytes, "%d%c", {static_cast<int>(a), static_cast<int>('%')});
        drawOutlinedText(renderer, 80, Y + 67, shown, kGaugeGreen, kAlignLeft, kGaugeTextHeight);
        if (found5 != 0) {
            drawSprite(renderer, 35, Y + 64, kGaugeMarkerSlot, Rect{0, 0, 17, 14});
            drawSprite(renderer, 148, Y + 64, kGaugeMarkerSlot, Rect{17, 0, 34, 14});
        }
    }

    // B: 0..300 shown as a third.
    const std::int16_t b = p.gauge300();
    if (b >= 0 && b <= 300) {
        // A raw value of 300 gives 100 and a bar of 87 pixels; 100 gives 33.3, a bar of 29 pixels
        // and the text 33%, since the text is cut rather than rounded. The bar is red below a raw
        // 90.
        const float f = static_cast<float>(b) * (1.0f / 3.0f);
        const std::int32_t w = roundToEven(0.87f * f);
        box(renderer, 144 - w, Y + 93, w, 2, f < 30.0f ? kRed : kGreen, kOpaque);
        const char* shown =
            gaugeTexts_[1].text(kTextLineBytes, "%d%c", {static_cast<int>(f), static_cast<int>('%')});
        drawOutlinedText(renderer, 120, Y + 88, shown, kGaugeOrange, kAlignRight, kGaugeTextHeight);
    }

    // C: the standing, coloured by band; the marker runs from +11255 (left) to -11255.
    const std::int32_t standing = p.standing();
    // Each band spans 2500 points. Standing 0 gives 1125000 / 250000, cut to band 4; 11250 gives
    // 9, which the clamp brings back to 8 so that the colour table is never overrun.
    const std::int32_t band = std::clamp(((standing + 11250) * 100) / 250000, 0, 8);
    box(renderer, 57, Y + 114, 87, 2, kStandingColours[band], kOpaque);
    const float k = 1.0f / 11255.0f;
    // The result runs from 0 to 87, the width of the bar. The marker is 8 wide and drawn from x
    // 53, so its middle travels from 57 to 144, exactly along the bar. A standing beyond 11255
    // either way would carry it past the end.
    const std::int32_t marker =
        roundToEven(0.87f * (50.0f - static_cast<float>(standing) * k * 50.0f));
    drawSprite(renderer, 53 + marker, Y + 111, kStandingMarkerSlot, Rect{6, 0, 14, 8});

    // D: the third gauge against its maximum.
    const std::int16_t maxD = p.maxThirdGauge();
    // A maximum of 0 would divide by zero; the gauge then counts as empty and still shows 0%.
    const float d = maxD != 0 ? static_cast<float>(p.thirdGauge()) / static_cast<float>(maxD) : 0.0f;
    if (d > 0.0f) {
        // The cap keeps the bar at 149 pixels when the value exceeds its maximum; the text below
        // is not capped and can read more than 100%. The bar ends at x 562 and fills towards the
        // left.
        const std::int32_t w = roundToEven(std::min(149.0f * d, 149.0f));
        drawSprite(renderer, 562 - w, Y + 84, kGaugeDSlot, Rect{0, 0, w, 5});
    }
    const char* dText = gaugeTexts_[2].text(
        kTextLineBytes, "%d%c", {static_cast<int>(100.0f * d), static_cast<int>('%')});
    drawOutlinedText(renderer, 487, Y + 81, dText, kGaugeOrange, kAlignCentre);

    // E: the experience towards the next level.
    const std::uint32_t needed = p.experienceNeeded();
    // Worked out like D: nothing needed counts as 0, and the bar is capped at 147 pixels. This one
    // starts at x 240 and fills to the right, and its text keeps two decimals.
    const float e =
        needed != 0 ? static_cast<float>(p.experience()) / static_cast<float>(needed) : 0.0f;
    if (e > 0.0f) {
        const std::int32_t w = roundToEven(std::min(147.0f * e, 147.0f));
        drawSprite(renderer, 240, Y + 84, kGaugeESlot, Rect{0, 0, w, 5});
    }
    const char* eText = gaugeTexts_[3].text(
        kTextLineBytes, "%5.2f%c", {static_cast<double>(100.0f * e), static_cast<int>('%')});
    drawOutlinedText(renderer, 313, Y + 81, eText, kGaugeGreen, kAlignCentre);
}

// Sets every listed button from one common answer first and then narrows the popup buttons. The
// narrowing has to come second, or the loop could switch on entries of a popup that is closed.
void MainMenuBar::enableButtons(BarButtons& b) {
    // Only while no window asks for the front.
    buttonsEnabled_ =
        windowManager_ != nullptr && windowManager_->hasFrontRequest() == 0 ? 1 : 0;
    const std::int32_t on = buttonsEnabled_;
    for (Button* button : b.all()) button->enabled = on;
    // The action mode buttons take clicks only while their popup is open; otherwise a click on the
    // empty area above the bar could still choose a mode.
    const std::int32_t popup = on != 0 && b.actionPopupButton.toggled != 0 ? 1 : 0;
    for (Button& button : b.actionModeButtons) button.enabled = popup;
    // The panel's flag is last frame's: the checks follow the popup one frame late.
    const std::int32_t checks = on != 0 && b.chatPopupPanel.toggled != 0 ? 1 : 0;
    b.nameListCheck.enabled = checks;
    b.chatPauseCheck.enabled = checks;
    b.chatPopupPanel.enabled = on != 0 && b.chatPopupButton.toggled != 0 ? 1 : 0;
}

// Opens or closes the name list and moves its front request with it. False means the window
// refused the change, and the caller must then leave the check as it was; with no such window
// there is nothing to refuse and the answer is true.
bool MainMenuBar::showNameList(bool open) {
    WindowBase* list = find(windowid::kChatNameListWindow);
    if (list == nullptr) return true;
    // The front request changes only after the window has accepted. Set on a window that stayed
    // shut, it would leave the bar's buttons disabled.
    if (!list->takeShown(open ? kOpen : kClosed)) return false;
    list->setFrontRequest(open ? 1 : 0);
    return true;
}

// Does from the keyboard what the buttons do from the mouse. The click handlers find toggled
// already changed by track, whereas here nothing has changed it, so each helper flips the flag
// itself.
void MainMenuBar::handleBarShortcuts() {
    const InputState& in = inputState();
    BarButtons& b = barButtons();
    if (ctrlWith(in, 1, In::kKeyW)) {
        flipNameList();
        // Ctrl+W ends the step, so no other shortcut is taken in the same frame.
        return;
    }
    if (ctrlWith(in, 0, In::kKeyR)) flipOptionBit0();
    if (ctrlWith(in, 0, In::kKeyF)) flipOptionBit1();
    if (ctrlWith(in, 0, In::kKeyS)) hostcall::hostMainBarAction();
    if (ctrlWith(in, 0, In::kKeyV)) flipActionPopup();
    if (ctrlWith(in, 0, In::kKeyX)) flipOptionBit4();
    // Taken only while the bar is at rest. A flag already set is just cleared; otherwise the bar
    // is asked to close, and the flag is set only if it did.
    if (ctrlWith(in, 0, In::kKeyU) && sliding_ == 0) {
        if (b.compactSwitchButton.toggled != 0) {
            b.compactSwitchButton.toggled = 0;
        } else if (closeForSwap(moduleValues().pendingCompactBar)) {
            b.compactSwitchButton.toggled = 1;
        }
        playSound(kSwitchSound);
    }
    if (ctrlWith(in, 0, In::kKeyT)) flipStatusStrip();
}

namespace {
void flip(std::int32_t& flag) { flag = flag != 0 ? 0 : 1; }
}  // namespace

// Asks for the opposite of the present check and flips it only when the window went along, so the
// check keeps matching the window.
void MainMenuBar::flipNameList() {
    Button& check = barButtons().nameListCheck;
    if (showNameList(check.toggled == 0)) flip(check.toggled);
}

void MainMenuBar::flipOptionBit0() {
    Button& b = barButtons().optionBit0Button;
    flip(b.toggled);
    setOptionBit(kOptionBit0, b.toggled != 0, true);
}

void MainMenuBar::flipOptionBit1() {
    Button& b = barButtons().optionBit1Button;
    flip(b.toggled);
    setOptionBit(kOptionBit1, b.toggled != 0, true);
}

// Unlike options 0 and 1, this one is written to the player record only and not to the saved
// options.
void MainMenuBar::flipOptionBit4() {
    Button& b = barButtons().optionBit4Button;
    flip(b.toggled);
    setOptionBit(kOptionBit4, b.toggled != 0, false);
}

// Only shows or hides the popup; the current action mode stays. Closing it with the mouse, in
// drawPopupButtons, also puts the mode back to 0.
void MainMenuBar::flipActionPopup() { flip(barButtons().actionPopupButton.toggled); }

void MainMenuBar::flipStatusStrip() {
    // Not while the strip is still sliding: it refuses the toggle.
    if (!toggleTaken(windowid::kTopStatusBar)) return;
    flip(barButtons().statusStripButton.toggled);
    playSound(kSwitchSound);
}

// Looks the box up again each frame and keeps the pointer for the rest of it: askAboutMask uses
// the same pointer, so this has to run before handleQuickSlots.
void MainMenuBar::answerMessageBox() {
    messageBox_ = static_cast<MessageBoxWindow*>(find(windowid::kMessageBoxWindow));
    applyMessageBoxAnswer();
}

void MainMenuBar::applyMessageBoxAnswer() {
    MessageBoxWindow* box = messageBox_;
    if (box == nullptr || box->visible() == 0) return;
    // A box that no longer asks for the front is closed here, except the death notice, which stays
    // up. The result is still read afterwards.
    if (box->frontRequest() == 0 && box->subKind() != kSubKindDeathNotice) box->setShown(kClosed, 0);
    const std::int32_t result = box->result();
    if (box->subKind() == kSubKindMaskInUse) {
        if (result == MessageBoxWindow::kFirstButton) {
            // Value 1 is the quick slot that askAboutMask stored. The last two arguments carry the
            // answer, 1, 0 for the first button and 0, 0 for the second, where a plain use of a
            // slot passes the button's position.
            hostcall::hostItemAction(InventoryModel::kPlayerKind, box->value(1), 1, 0);
        } else if (result == MessageBoxWindow::kSecondButton) {
            hostcall::hostItemAction(InventoryModel::kPlayerKind, box->value(1), 0, 0);
        }
    } else if (box->subKind() == kSubKindDeathNotice) {
        if (result == MessageBoxWindow::kFirstButton) {
            hostcall::hostRequest(kDeathNoticeRequest, 1, 0, 0, 0);
        } else if (result == MessageBoxWindow::kSecondButton) {
            hostcall::hostRequest(kDeathNoticeRequest, 0, 0, 0, 0);
        }
    }
}

// Quick slot k is entry k of the player slots. The icon of an item being dragged stays in place
// under a dark shade, so its origin remains visible.
void MainMenuBar::drawQuickSlotIcons(Renderer* renderer) const {
    if (renderer == nullptr) return;
    const BarButtons& b = barButtons();
    for (int k = 0; k < BarButtons::kQuickSlots; ++k) {
        const ItemSlot* slot = playerSlot(k);
        if (slot == nullptr) continue;
        const Button& button = b.quickSlotButtons[k];
        slot->drawSlotIconWithAmount(*renderer, button.x + 3, button.y + 3);
        if (slot->dragged() != 0) box(renderer, button.x + 3, button.y + 3, 30, 30, kBlack, kShadeAlpha);
    }
}

// Puts the question in the shared message box and notes the slot it is about. The slot is stored
// only if the question was really put; otherwise it would overwrite the value of whatever the box
// is showing.
void MainMenuBar::askAboutMask(std::int32_t k) {
    MessageBoxWindow* box = messageBox_;
    if (box == nullptr || !askMaskInUse(*box, kSubKindMaskInUse, this)) return;
    box->setValue(1, k);
}

// Each slot offers three things: use on a click, a drag on a left press and a tooltip while it is
// not idle. Tracking goes through trackRight, which leaves the left button free to start the drag.
void MainMenuBar::handleQuickSlots(Renderer* renderer) {
    const InputState& in = inputState();
    BarButtons& b = barButtons();
    for (int k = 0; k < BarButtons::kQuickSlots; ++k) {
        Button& button = b.quickSlotButtons[k];
        ItemSlot* slot = playerSlot(k);
        const std::int32_t state = trackRight(button);
        if (state == Button::kIdle || slot == nullptr) continue;
        // An empty slot, or one with no amount available, ignores the click.
        if (state == Button::kClicked && slot->availableAmount() > 0) {
            // The model can be used without a test of its own here: playerSlot returned a slot, so
            // inventoryModel_ is not null.
            if (slot->itemId() == kMaskQuestionItem &&
                hasOtherLockedMask(masks_, inventoryModel_->slots(InventoryModel::SlotArray::Player),
                                   k)) {
                askAboutMask(k);
                // Leaves out the drag and the tooltip for this slot and does not use the item;
                // that waits until applyMessageBoxAnswer sees the reply.
                continue;
            }
            hostcall::hostItemAction(InventoryModel::kPlayerKind, k, button.x, button.y);
        }
        // Needs an item in the slot and a window manager, because the drag state lives in the
        // manager and not in the bar.
        if ((state == Button::kHover || state == Button::kClicked) && in.leftPressed() &&
            slot->itemId() > 0 && windowManager_ != nullptr) {
            ItemDrag::beginItemDrag(*windowManager_, slot, InventoryModel::kPlayerKind);
        }
        if (renderer != nullptr) slot->drawSlotTooltip(*renderer, button.x + 3, button.y + 3);
    }
}

// Finishes a drag when the left button is let go over a quick slot. It acts only in the frame of
// the release, when the button was down a frame ago and is up now.
void MainMenuBar::dropOnQuickSlots() {
    if (windowManager_ == nullptr) return;
    WindowManager& manager = *windowManager_;
    const WindowManager::ItemDragState& drag = manager.itemDrag();
    if (drag.dragging == 0) return;
    const InputState& in = inputState();
    const bool released = in.leftDown == 0 && in.prevLeftDown != 0;
    BarButtons& b = barButtons();
    for (int k = 0; k < BarButtons::kQuickSlots; ++k) {
        Button& button = b.quickSlotButtons[k];
        // enableButtons switches the slots off while a window asks for the front, yet an item may
        // be dragged from such a window, so they are switched on for this test. The next frame's
        // enableButtons sets them afresh.
        button.enabled = 1;
        if (trackRight(button) != Button::kHover || !released) continue;
        // The drag may have been ended by a window drawn before this step, or its slot changed.
        const ItemSlot* dragged = ItemDrag::draggedItem(manager);
        if (dragged == nullptr) return;
        const ItemRecord record = ItemTable::instance().record(dragged->itemId());
        // Only items that stack and can be used are accepted; for anything else dropItem is not
        // called from here.
        if (record.stackable() && !record.notUsable()) {
            ItemDrag::dropItem(manager, playerSlot(k), InventoryModel::kPlayerKind);
        }
    }
}

// Decides whether the place the player stands in has an area map he may see, and toggles the map
// window if so.
void MainMenuBar::areaMapRule() {
    const CharacterRecord p = player();
    const std::int32_t x = p.worldX();
    const std::int32_t z = p.worldZ();
    const std::int32_t zone = zoneAt(x, z);
    bool open = false;
    // Below the limit, zone 1 needs no item, zone 12 needs item 2892, and zone 8 needs item 2872
    // and an x below 60437. A z of exactly 64000 already falls under the item rule.
    if (z < kZoneRuleLimitZ) {
        open = zone == 1 || (zone == 12 && bagHolds(kZone12Map)) ||
               (zone == 8 && x < kZone8MapLimitX && bagHolds(kZone8Map));
    } else {
        // The loop stops at the first cell whose item and zone match the same table row; owning
        // the map of a different zone does not count.
        for (int cell = InventoryModel::kFirstBagSlot; cell <= InventoryModel::kLastBagSlot && !open;
             ++cell) {
            const int item = p.item(cell).itemId();
            for (const ZoneMap& map : kZoneMaps) {
                if (map.item == item && map.zone == zone) open = true;
            }
        }
    }
    // The button's own click plays sound 5, whatever the rule did.
    if (open) toggle(windowid::kAreaMapWindow);
}

// Closing the window is not enough: its front request is dropped too, since enableButtons keeps
// the bar disabled while one stands, and the half-typed name is cleared.
void MainMenuBar::closeNpcDialogue() {
    auto* dialogue = static_cast<NpcDialogBase*>(find(windowid::kNpcDialogWindow));
    if (dialogue == nullptr) return;
    dialogue->setShown(kClosed, 0);
    dialogue->setFrontRequest(0);
    dialogue->clearNameEdit();
}

// Opens or closes the guild window that fits the player's role and settles what happens to an open
// NPC dialogue.
void MainMenuBar::guildRule() {
    const auto* dialogue = static_cast<const NpcDialogBase*>(find(windowid::kNpcDialogWindow));
    // Read before any toggle, so the decision rests on how things stood when the button was
    // clicked.
    const bool dialogueOpen = dialogue != nullptr && dialogue->openState() == kOpen;
    if (player().guildRole() == kGuildLeader) {
        toggle(windowid::kGuildLeaderWindow);
        const WindowBase* leader = find(windowid::kGuildLeaderWindow);
        const bool leaderOpen = leader != nullptr && leader->openState() == kOpen;
        // A leader keeps the dialogue only if the leader window has just opened and the dialogue
        // is the guild one. If the toggle closed the window, or the dialogue is of another kind,
        // it goes. Members lose any open dialogue.
        if (dialogueOpen && (!leaderOpen || dialogue->dialogKind() != kGuildNpcDialogKind)) {
            closeNpcDialogue();
        }
    } else {
        toggle(windowid::kGuildMemberWindow);
        if (dialogueOpen) closeNpcDialogue();
    }
}

void MainMenuBar::drawWindowButtons(Renderer* renderer) {
    BarButtons& b = barButtons();
    // Shared steps of the ten window buttons: track, act on a click, and draw the held cell while
    // pressed. A button that is not pressed queues nothing. soundFirst decides whether the sound
    // comes before or after the action; only the guild button has it before.
    auto run = [renderer](Button& button, const Rect& cell, bool soundFirst, auto&& onClick) {
        const std::int32_t state = track(button);
        if (state == Button::kClicked) {
            if (soundFirst) playSound(kWindowSound);
            onClick();
            if (!soundFirst) playSound(kWindowSound);
        }
        if (state == Button::kPressed) drawSprite(renderer, button, kWindowCells, cell);
    };
    run(b.mapButton, Rect{52, 26, 78, 52}, false, [this] { areaMapRule(); });
    run(b.guideTopicButton, Rect{0, 26, 26, 52}, false,
        [this] { toggle(windowid::kGuideTopicMenu); });
    run(b.optionsButton, Rect{104, 26, 130, 52}, false,
        [this] { toggle(windowid::kOptionsWindow); });
    run(b.questButton, Rect{26, 26, 52, 52}, false, [this] {
        WindowBase* pages = find(windowid::kGuidePagesWindow);
        // While the guide pages are visible the button closes them and leaves the quest window
        // alone; a further click then toggles the quest window.
        if (pages != nullptr && pages->visible() != 0) {
            pages->setShown(kClosed, 0);
        } else {
            toggle(windowid::kQuestWindow);
        }
    });
    run(b.guildButton, Rect{104, 0, 130, 26}, true, [this] { guildRule(); });
    run(b.masteryButton, Rect{52, 0, 78, 26}, false, [this] { toggle(windowid::kMasteryWindow); });
    run(b.inventoryButton, Rect{26, 0, 52, 26}, false,
        [this] { toggle(windowid::kInventoryWindow); });
    run(b.characterButton, Rect{0, 0, 26, 26}, false,
        [this] { toggle(windowid::kCharacterWindow); });
    run(b.skillTreeButton, Rect{78, 0, 104, 26}, false,
        [this] { toggle(windowid::kSkillTreeWindow); });
    run(b.guideBookButton, Rect{78, 26, 104, 52}, false, [this] {
        // A guide page that cannot be loaded leaves the book shut.
        auto* book = static_cast<GuideBookBase*>(find(windowid::kGuideBookWindow));
        if (book != nullptr && book->loadGuide(0, player().level()) != 0) {
            toggle(windowid::kGuideBookWindow);
        }
    });
}

namespace {
// Steps the shared channel number through 0 to 4 and back to 0 after 4. Both the channel button
// and its hint button end here.
void advanceChannel() {
    std::uint16_t& channel = moduleValues().chatChannel;
    channel = static_cast<std::uint16_t>((channel + 1) % kChatChannels);
    playSound(kSwitchSound);
}
}  // namespace

void MainMenuBar::drawChannelCell(Renderer* renderer) const {
    const std::int32_t c = moduleValues().chatChannel;
    // One cell of 17 pixels per channel: channel 3 is cut from x 51 to 68.
    drawSprite(renderer, barButtons().channelButton, kChannelSlot,
               Rect{17 * c, 0, 17 * c + 17, 26});
}

void MainMenuBar::drawChannelButton(Renderer* renderer) {
    if (track(barButtons().channelButton) == Button::kClicked) advanceChannel();
    drawChannelCell(renderer);
}

// Tracks both channel buttons and, between them, the bar switch and the strip switch. The drawing
// order follows the calls, so moving one changes what lies on top.
void MainMenuBar::drawChannelButtons(Renderer* renderer) {
    BarButtons& b = barButtons();
    drawChannelButton(renderer);
    // The two switches come between the channel button and its hint, and the channel's cell
    // is queued once more after the hint.
    drawSwitchButton(renderer, moduleValues().pendingCompactBar);
    drawStatusStripButton(renderer);
    const std::int32_t hint = track(b.channelHintButton);
    if (hint == Button::kClicked) advanceChannel();
    if (hint == Button::kPressed)
        drawSprite(renderer, b.channelHintButton, kHintSlot, Rect{0, 0, 16, 23});
    // Read after the click has been handled, so the hint names the channel just chosen: channel 2
    // shows text 1118.
    if (hint != Button::kIdle) {
        tip(renderer, 3, 550, kFirstChannelText + moduleValues().chatChannel, kWhite, kAlignLeft);
    }
    drawChannelCell(renderer);
}

// The pending flag comes in as a reference, and closeForSwap writes through it; this bar passes
// pendingCompactBar.
void MainMenuBar::drawSwitchButton(Renderer* renderer, std::int32_t& pending) {
    BarButtons& b = barButtons();
    // The bar closes for the swap; the frame loop opens the other one once it is gone. While
    // the bar slides the click does nothing, as Ctrl+U waits for the slide.
    if (track(b.compactSwitchButton) == Button::kClicked) {
        if (closeForSwap(pending)) {
            playSound(kSwitchSound);
        } else {
            // track has already flipped the flag on the click, so a refused swap must undo it or
            // the button would look pressed with the bar still in place.
            refuseClick(b.compactSwitchButton);
        }
    }
    if (b.compactSwitchButton.toggled != 0) {
        drawSprite(renderer, b.compactSwitchButton, kSwitchSlot, Rect{39, 0, 77, 51});
    }
}

void MainMenuBar::drawStatusStripButton(Renderer* renderer) {
    BarButtons& b = barButtons();
    if (track(b.statusStripButton) == Button::kClicked) {
        // While the strip slides it refuses, and the click does nothing, as Ctrl+T waits.
        if (toggleTaken(windowid::kTopStatusBar)) {
            playSound(kSwitchSound);
        } else {
            refuseClick(b.statusStripButton);
        }
    }
    if (b.statusStripButton.toggled != 0) {
        drawSprite(renderer, b.statusStripButton, kSwitchSlot, Rect{0, 0, 38, 51});
    }
}

void MainMenuBar::drawOptionButtons(Renderer* renderer) {
    drawPopupButtons(renderer);
    drawToggleButtons(renderer);
}

void MainMenuBar::drawPopupButtons(Renderer* renderer) {
    BarButtons& b = barButtons();
    if (track(b.optionBit4Button) == Button::kClicked) {
        // Here toggled already holds the new state, so it is copied into the flag and not flipped
        // again.
        setOptionBit(kOptionBit4, b.optionBit4Button.toggled != 0, false);
        playSound(kSwitchSound);
    }
    if (b.optionBit4Button.toggled != 0) {
        drawSprite(renderer, b.optionBit4Button, kCellsA, Rect{26, 0, 52, 26});
    }

    if (track(b.actionPopupButton) == Button::kClicked) {
        // Closing the popup by mouse also ends the chosen mode. The player record and the host are
        // both told, so that the two agree.
        if (b.actionPopupButton.toggled == 0) {
            player().setActionMode(0);
            hostcall::hostSetActionMode(0);
        }
        playSound(kSwitchSound);
    }
    if (b.actionPopupButton.toggled != 0) {
        drawSprite(renderer, b.actionPopupButton, kCellsA, Rect{0, 0, 26, 26});
        drawActionPopup(renderer);
    }

    if (track(b.helpButton) == Button::kClicked) {
        playSound(kSwitchSound);
        if (!toggleTaken(windowid::kHelpCommandWindow)) refuseClick(b.helpButton);
    }
    const WindowBase* help = find(windowid::kHelpCommandWindow);
    // The help window can be closed by other means than this button, so the flag is dropped
    // whenever the window is not open. Without this the button would stay lit.
    if (help == nullptr || help->openState() != kOpen) b.helpButton.toggled = 0;
    if (b.helpButton.toggled != 0) drawSprite(renderer, b.helpButton, kCellsD, Rect{50, 0, 75, 25});
}

// The two option buttons keep their look in their own toggle. The host action button does not: its
// lit cell comes from a bit of the player's flag byte that this bar only reads.
void MainMenuBar::drawToggleButtons(Renderer* renderer) {
    BarButtons& b = barButtons();

    if (track(b.hostActionButton) == Button::kClicked) {
        hostcall::hostMainBarAction();
        playSound(kToggleSound);
    }
    if ((player().flags() & kHostActionBit) != 0) {
        drawSprite(renderer, b.hostActionButton, kCellsB, Rect{50, 25, 75, 50});
    }

    if (track(b.optionBit0Button) == Button::kClicked) {
        setOptionBit(kOptionBit0, b.optionBit0Button.toggled != 0, true);
        playSound(kToggleSound);
    }
    if (b.optionBit0Button.toggled != 0) {
        drawSprite(renderer, b.optionBit0Button, kCellsB, Rect{25, 25, 50, 50});
    }
    if (track(b.optionBit1Button) == Button::kClicked) {
        setOptionBit(kOptionBit1, b.optionBit1Button.toggled != 0, true);
        playSound(kToggleSound);
    }
    if (b.optionBit1Button.toggled != 0) {
        drawSprite(renderer, b.optionBit1Button, kCellsB, Rect{0, 25, 25, 50});
    }
}

// Collects the modes the player has into a row without gaps, draws and tracks one button for each,
// and shows the tip in a second pass.
void MainMenuBar::drawActionPopup(Renderer* renderer) {
    BarButtons& b = barButtons();
    const CharacterRecord p = player();
    const CharacterExtendedRecord ext = playerExt();
    std::uint8_t modes[4] = {};
    int count = 0;
    // At most four entries, which is the size of the array. A player of level 60 with no main or
    // second skill but a cross class gets modes 9 and 12 on buttons 0 and 1.
    if (p.levelSigned() >= kPartyModeLevel) modes[count++] = kPartyMode;
    if (ext.mainSkillLevel() > 0) modes[count++] = kMainSkillMode;
    if (ext.secondSkillLevel() > 0) modes[count++] = kSecondSkillMode;
    const std::int32_t cross = ext.crossClassKind();
    if (cross > 0) modes[count++] = kCrossClassMode;

    const ItemSlot* weapon = playerSlot(kWeaponSlot);
    const int series = weapon != nullptr ? itemCategory(weapon->itemId()) : 0;
    const std::int32_t w =
        series >= kFirstPartyWeaponSeries && series <= kLastPartyWeaponSeries ? 1 : 0;
    // Taken to a signed number first, so a class code below 101 becomes negative and fails the
    // range check instead of wrapping to a large index.
    const std::int32_t c = static_cast<std::int32_t>(p.classCode()) - kFirstClassCode;
    // The class tables cover classes 101..108 and cross classes 1..8; outside them an entry
    // still acts, but has no cell and no name to show.
    const bool classKnown = c >= 0 && c < kClassCount;
    const std::int32_t paired = classKnown ? kPairedClass[c] : -1;
    const bool crossKnown = cross >= 1 && cross <= kClassCount;

    for (int i = 0; i < count; ++i) {
        Button& button = b.actionModeButtons[i];
        if (track(button) == Button::kClicked) {
            p.setActionMode(modes[i]);
            hostcall::hostSetActionMode(modes[i]);
            // Choosing a mode closes the popup, but the flag is read again only next frame, so the
            // remaining entries are still drawn this time.
            b.actionPopupButton.toggled = 0;
        }
        switch (modes[i]) {
        case kPartyMode:
            if (classKnown) {
                // The weapon flag picks the row: y 29 to 58 without such a weapon, 58 to 87 with
                // one. Row 0 holds the class cells of the other modes.
                drawSprite(renderer, button, kActionPopupSlot,
                           Rect{kCell * c, kCell * (w + 1), kCell * c + kCell, kCell * (w + 2)});
            }
            break;
        case kMainSkillMode:
            if (classKnown) {
                drawSprite(renderer, button, kActionPopupSlot,
                           Rect{kCell * c, 0, kCell * c + kCell, kCell});
            }
            break;
        case kSecondSkillMode:
            if (classKnown) {
                // Shows the partner's class cell: class code 101 is index 0, its pair is 2, so the
                // cell starts at x 58.
                drawSprite(renderer, button, kActionPopupSlot,
                           Rect{kCell * paired, 0, kCell * paired + kCell, kCell});
            }
            break;
        default:
            if (crossKnown) {
                drawSprite(renderer, button, kActionPopupSlot,
                           Rect{kCell * (cross - 1), 0, kCell * cross, kCell});
            }
            break;
        }
    }
    // A second pass, so that no entry drawn later covers the tip. It reads the state that track
    // left in the first pass.
    for (int i = 0; i < count; ++i) {
        const Button& button = b.actionModeButtons[i];
        if (button.state != Button::kHover) continue;
        unsigned textId = 0;
        switch (modes[i]) {
        case kPartyMode: textId = w != 0 ? kPartyWeaponText : kPartyText; break;
        // The name table counts from 1 and the class index from 0, hence the added 1.
        case kMainSkillMode: textId = classKnown ? kindNameText(c + 1) : 0; break;
        case kSecondSkillMode: textId = classKnown ? kindNameText(paired + 1) : 0; break;
        default: textId = kindNameText(cross); break;
        }
        if (textId != 0) tip(renderer, button.x + 15, button.y - 10, textId, kWhite);
    }
}

void MainMenuBar::drawChatButtons(Renderer* renderer) {
    BarButtons& b = barButtons();
    if (track(b.chatTabButton) == Button::kClicked) {
        if (chatLog_ != nullptr) {
            // The flag is the reverse of the button: pressed means the main tab is not shown.
            // dirty is set together with it.
            chatLog_->mainTabShown = b.chatTabButton.toggled != 0 ? 0 : 1;
            chatLog_->dirty = 1;
        }
        playSound(kToggleSound);
    }
    if (b.chatTabButton.toggled != 0)
        drawSprite(renderer, b.chatTabButton, kCellsD, Rect{25, 0, 50, 25});
    if (track(b.chatPopupButton) == Button::kClicked) playSound(kToggleSound);
    if (b.chatPopupButton.toggled != 0) {
        drawSprite(renderer, b.chatPopupButton, kCellsD, Rect{0, 0, 25, 25});
    }
    drawChatPopup(renderer);
}

void MainMenuBar::drawChatPopup(Renderer* renderer) {
    BarButtons& b = barButtons();
    // enableButtons reads this copy in the next frame to decide whether the two checks can be
    // clicked, so it has to be written even when the popup is shut.
    b.chatPopupPanel.toggled = b.chatPopupButton.toggled != 0 ? 1 : 0;
    if (b.chatPopupPanel.toggled == 0) return;
    const Button& panel = b.chatPopupPanel;
    box(renderer, panel.x, panel.y, 121, 41, kBlack, kShadeAlpha);
    if (renderer != nullptr) {
        renderer->addSprite(panel.x, panel.y, renderer->imageSlot(kChatPopupSlot), nullptr);
    }
    auto label = [renderer](const Button& check, std::int32_t state, unsigned textId) {
        if (renderer == nullptr) return;
        const bool hot = state != Button::kIdle;
        renderer->addText(check.x + 16, check.y + 3, messageText(textId), kTextHeight,
                          hot ? kRed : kWhite, kAlignLeft);
    };

    const std::int32_t nameState = track(b.nameListCheck);
    if (nameState == Button::kClicked) {
        // An accepted choice also closes the popup; if the name list refuses, the popup stays open
        // and the check goes back. Either way the popup is still drawn for this frame.
        if (showNameList(b.nameListCheck.toggled != 0)) {
            b.chatPopupButton.toggled = 0;
            playSound(kToggleSound);
        } else {
            refuseClick(b.nameListCheck);
        }
    }
    label(b.nameListCheck, nameState, kNameListLabel);
    drawSprite(renderer, b.nameListCheck, kCheckBoxSlot,
               b.nameListCheck.toggled != 0 ? Rect{0, 17, 16, 34} : Rect{0, 0, 16, 17});

    const std::int32_t pauseState = track(b.chatPauseCheck);
    if (pauseState == Button::kClicked) {
        // The check means pause and the log's flag means enabled, so one is stored as the reverse
        // of the other.
        if (chatLog_ != nullptr) chatLog_->enabled = b.chatPauseCheck.toggled != 0 ? 0 : 1;
        b.chatPopupButton.toggled = 0;
        playSound(kToggleSound);
    }
    label(b.chatPauseCheck, pauseState, kChatPauseLabel);
    drawSprite(renderer, b.chatPauseCheck, kCheckBoxSlot,
               b.chatPauseCheck.toggled != 0 ? Rect{16, 17, 32, 34} : Rect{16, 0, 32, 17});
}

void MainMenuBar::drawWebLinks(Renderer* renderer,
                               const char* const (&addresses)[BarButtons::kWebLinks]) {
    // In link order, which is not the order on the sheet: link 2 has the topmost of these cells,
    // at y 37.
    static constexpr Rect kHeld[BarButtons::kWebLinks] = {
        {0, 75, 18, 93}, {0, 94, 18, 112}, {0, 37, 18, 55}, {0, 56, 18, 74}};
    BarButtons& b = barButtons();
    for (int i = 0; i < BarButtons::kWebLinks; ++i) {
        Button& link = b.webLinks[i];
        const std::int32_t state = track(link);
        // A page that cannot be opened is ignored.
        if (state == Button::kClicked) platform::shellOpen(addresses[i]);
        if (state == Button::kPressed) drawSprite(renderer, link, kWebLinkSlot, kHeld[i]);
        if (state == Button::kHover) tip(renderer, link.x + 9, link.y - 15, kWebLinkTexts[i], kWhite);
    }
}

// Tracks and draws the groups in a fixed order. drawTooltips depends on the states left here, so
// it can run only after this.
void MainMenuBar::drawButtons(Renderer* renderer) {
    drawWindowButtons(renderer);
    drawChannelButtons(renderer);
    drawOptionButtons(renderer);
    drawChatButtons(renderer);
    const ModuleValues& v = moduleValues();
    drawWebLinks(renderer, {v.homePageAddress, v.shopPageAddress, v.mirrorPageAddress3,
                            v.mirrorPageAddress4});
}

// Shows the first matching tip and returns, so one hovered button gives one tip and the order of
// the tables is their priority.
void MainMenuBar::drawTooltips(Renderer* renderer) {
    BarButtons& b = barButtons();
    auto hovered = [](const Button& button) { return button.state == Button::kHover; };
    // The gauge areas have nothing to draw and are tracked nowhere else, so their state is brought
    // up to date here, while hovered only reads what drawButtons left behind.
    auto gauge = [](Button& button) { return track(button) == Button::kHover; };
    if (hovered(b.compactSwitchButton)) {
        const Button& s = b.compactSwitchButton;
        return fittedTip(renderer, s.x + 16, s.y - 10, 320, kYellow);
    }
    struct Rule {
        const Button& button;
        unsigned textId;
        std::int32_t dx, dy;
    };
    if (hovered(b.statusStripButton)) {
        return tip(renderer, b.statusStripButton.x + 25, b.statusStripButton.y - 10, 319u, kYellow);
    }
    const Rule early[] = {
        {b.optionBit4Button, 276, 13, -10}, {b.mapButton, 114, 17, -10},
        {b.guideTopicButton, 115, 17, -10},
    };
    for (const Rule& r : early) {
        if (hovered(r.button)) return tip(renderer, r.button.x + r.dx, r.button.y + r.dy, r.textId, kWhite);
    }
    if (hovered(b.optionsButton)) {
        return fittedTip(renderer, b.optionsButton.x + 17, b.optionsButton.y - 10, 116, kWhite);
    }
    const Rule windows[] = {
        {b.questButton, 117, 17, -10},     {b.guildButton, 118, 17, -16},
        {b.masteryButton, 119, 17, -16},   {b.inventoryButton, 120, 17, -16},
        {b.characterButton, 121, 17, -16},
    };
    for (const Rule& r : windows) {
        if (hovered(r.button)) return tip(renderer, r.button.x + r.dx, r.button.y + r.dy, r.textId, kWhite);
    }
    // Differs from Rule only in holding a changeable button, because track writes to it.
    struct GaugeRule {
        Button& button;
        unsigned textId;
        std::int32_t dx, dy;
    };
    const GaugeRule gauges[] = {
        {b.gaugeTipA, 122, 47, -10}, {b.gaugeTipB, 123, 47, -5}, {b.gaugeTipC, kStandingTipText, 47, -10},
        {b.gaugeTipD, 126, 16, -10}, {b.gaugeTipE, 127, 16, -10},
    };
    for (const GaugeRule& r : gauges) {
        if (gauge(r.button)) return tip(renderer, r.button.x + r.dx, r.button.y + r.dy, r.textId, kWhite);
    }
    const Rule later[] = {{b.actionPopupButton, 128, 13, -10}, {b.helpButton, 129, 12, -10}};
    for (const Rule& r : later) {
        if (hovered(r.button)) return tip(renderer, r.button.x + r.dx, r.button.y + r.dy, r.textId, kWhite);
    }
    if (hovered(b.skillTreeButton)) {
        return fittedTip(renderer, b.skillTreeButton.x + 12, b.skillTreeButton.y - 16, 130, kWhite);
    }
    const Rule last[] = {
        {b.guideBookButton, 131, 12, -10}, {b.hostActionButton, 132, 12, -10},
        {b.optionBit0Button, 133, 12, -10}, {b.optionBit1Button, 134, 12, -10},
    };
    for (const Rule& r : last) {
        if (hovered(r.button)) return tip(renderer, r.button.x + r.dx, r.button.y + r.dy, r.textId, kWhite);
    }
    if (chatButtonTip(renderer, b)) return;
    // The action indicator has no button of its own, so its tip tests the mouse against a fixed
    // screen area.
    if (mouseInArea(780, 562, 795, 587)) {
        tip(renderer, 795, 550, kActionIndicatorText, kWhite, kAlignRight);
    }
    if (mouseInArea(5, 564, 22, 590)) {
        tip(renderer, 3, 550, kFirstChannelText + moduleValues().chatChannel, kWhite, kAlignLeft);
    }
}

// While the mouse is on the open chat panel, three buttons are switched off for the rest of the
// frame. It must run after enableButtons, which would switch them on again, and before they are
// tracked. The result lets the caller switch off more.
bool MainMenuBar::disableUnderChatPanel(BarButtons& b) {
    if (track(b.chatPopupPanel) == Button::kIdle) return false;
    b.actionPopupButton.enabled = 0;
    b.hostActionButton.enabled = 0;
    b.optionBit0Button.enabled = 0;
    return true;
}

std::int32_t MainMenuBar::drawFrame(Renderer* renderer) {
    // Cleared before the early return, so a bar that is not drawn never keeps reporting enabled
    // buttons from an earlier frame.
    buttonsEnabled_ = 0;
    if (drawBackground(renderer, 1) == 0) return 0;
    // The bar is never dragged.
    setDragging(0);
    BarButtons& b = barButtons();
    placeButtons(b);
    drawIndicators(renderer);
    drawGauges(renderer);

    // Enabling comes before any tracking, and the panel test after it. The shortcuts lie between
    // them, so a popup opened by key gets its mode buttons enabled only in the next frame.
    enableButtons(b);
    handleBarShortcuts();
    if (disableUnderChatPanel(b)) b.gaugeTipE.enabled = 0;
    answerMessageBox();

    drawQuickSlotIcons(renderer);
    handleQuickSlots(renderer);
    drawButtons(renderer);
    // The chat input line is left out while the bar slides and comes back once it rests.
    if (sliding_ == 0 && chatInput_ != nullptr) chatInput_->drawChatInput(renderer);
    drawTooltips(renderer);
    // Comes last because it switches the quick slots on and tracks them a second time; done
    // earlier, it would disturb the states that handleQuickSlots works with.
    dropOnQuickSlots();
    return 1;
}

}  // namespace tolvaren
