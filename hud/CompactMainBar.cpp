/*
 * Draws the compact form of the main menu bar and answers its Ctrl shortcuts, one drawFrame call
 * per frame. Each drawn frame places the buttons, enables them, handles the shortcuts, then tracks
 * and draws the parts, with tooltips and quick slot drops last. The button records from
 * barButtons() and the values from moduleValues() are shared state, so a flag flipped by a
 * shortcut is already seen by the drawing that follows. Placing must come before tracking, because
 * the rectangles follow the bar while it slides.
 */
#include "hud/CompactMainBar.h"

#include "hud/BarButtons.h"
#include "hud/BarDrawing.h"
#include "platform/Clock.h"
#include "chat/ChatInputLine.h"
#include "bridge/HostCalls.h"
#include "bridge/ModuleValues.h"
#include "toolkit/Button.h"
#include "toolkit/DrawShorthands.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"

namespace tolvaren {

namespace {

using namespace bardraw;
using In = InputState;

constexpr int kCellsB = 103;
constexpr unsigned kActionIndicatorText = 330;
// The text of channel 0; the other channels' texts must follow it in order, so channel 2 reads
// 1118.
constexpr unsigned kFirstChannelText = 1116;
// A second Ctrl+W within this time of one that acted is ignored.
constexpr std::uint32_t kNameListRepeatMs = 100;

}  // namespace

CompactMainBar::CompactMainBar(DisplaySurface* background, std::int32_t hiddenX,
                               std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                               float slideTime)
    : MainMenuBar(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

CompactMainBar::~CompactMainBar() = default;

// Returns 1 over the open chat popup, or over action entries 1 and 2. The areas are fixed screen
// coordinates that do not follow y_, and their bounds are exclusive: x from 629 to 747 counts for
// the popup, 628 does not. The entry test relies on hover states left by the last tracking.
std::int32_t CompactMainBar::isMouseOverCompactBar() const {
    const InputState& in = inputState();
    const BarButtons& b = barButtons();
    if (b.chatPopupButton.toggled != 0 && 628 < in.mouseX && in.mouseX < 748 && 531 < in.mouseY &&
        in.mouseY < 570) {
        return 1;
    }
    const bool entryHovered = b.actionModeButtons[1].state == Button::kHover ||
                              b.actionModeButtons[2].state == Button::kHover;
    return entryHovered && 216 < in.mouseX && in.mouseX < 272 && 510 < in.mouseY &&
                   in.mouseY < 538
               ? 1
               : 0;
}

void CompactMainBar::layoutMainBarButtons() {
    BarButtons& b = barButtons();
    const std::int32_t Y = y_;
    static constexpr std::int32_t kWebLinkX[BarButtons::kWebLinks] = {215, 238, 543, 566};
    // Only these links add x_; the other buttons have fixed screen x positions and follow the bar
    // vertically alone.
    for (int i = 0; i < BarButtons::kWebLinks; ++i) b.webLinks[i].setRect(x_ + kWebLinkX[i], Y + 50, 19, 19);
    b.channelButton.setRect(176, Y + 77, 17, 26);
    b.compactSwitchButton.setRect(745, Y + 53, 39, 52);
    b.statusStripButton.setRect(18, Y + 53, 39, 52);
    // The action popup grows to the left.
    for (int i = 0; i < BarButtons::kActionModes; ++i) {
        // Entry 0 lies at x 275, entry 1 at 246 and entry 2 at 217, edge to edge.
        b.actionModeButtons[i].setRect(275 - 29 * i, Y + 15, 29, 29);
    }
    b.actionPopupButton.setRect(275, Y + 43, 26, 26);
    b.optionBit4Button.setRect(497, Y + 44, 26, 26);
    b.chatPopupPanel.setRect(628, Y + 36, 83, 41);
    b.nameListCheck.setRect(631, Y + 39, 77, 17);
    b.chatPauseCheck.setRect(631, Y + 57, 77, 17);
    for (int k = 0; k < BarButtons::kQuickSlots; ++k) {
        // A step of 41 with 34 wide slots leaves 7 pixels between them: slot 0 covers 321 to 355
        // and slot 1 starts at 362.
        b.quickSlotButtons[k].setRect(321 + 41 * k, Y + 34, 34, 34);
    }
    b.helpButton.setRect(683, Y + 78, 25, 25);
    b.skillTreeButton.setRect(657, Y + 78, 25, 25);
    b.chatTabButton.setRect(657, Y + 78, 25, 25);
    b.guideBookButton.setRect(631, Y + 78, 25, 25);
    b.chatPopupButton.setRect(631, Y + 78, 25, 25);
    b.hostActionButton.setRect(145, Y + 79, 25, 25);
    b.optionBit0Button.setRect(119, Y + 79, 25, 25);
    b.optionBit1Button.setRect(93, Y + 79, 25, 25);
}

void CompactMainBar::handleCompactShortcuts() {
    const InputState& in = inputState();
    BarButtons& b = barButtons();
    ModuleValues& v = moduleValues();
    const std::uint32_t now = platform::tickCount();
    // The first call starts the clock, so the latch is not set by elapsed time until more than 100
    // ms later.
    if (v.nameListShortcutTimeNoted == 0) {
        v.nameListShortcutTime = now;
        v.nameListShortcutTimeNoted = 1;
    }
    // At most one shortcut a frame: the first combination pressed ends the call.
    if (ctrlWith(in, 1, In::kKeyW)) {
        // The latch is set again only in a frame without Ctrl+W, since this branch returns before
        // that line. Holding the keys therefore flips the list once, however long they stay down.
        if (v.nameListShortcutLatch != 0) {
            flipNameList();
            v.nameListShortcutLatch = 0;
            v.nameListShortcutTime = now;
        }
        return;
    }
    // After a flip at 5000, a frame at 5100 leaves the latch clear and one at 5101 sets it.
    if (now - v.nameListShortcutTime > kNameListRepeatMs) v.nameListShortcutLatch = 1;
    if (ctrlWith(in, 0, In::kKeyR)) return flipOptionBit0();
    if (ctrlWith(in, 0, In::kKeyF)) return flipOptionBit1();
    if (ctrlWith(in, 0, In::kKeyS)) {
        hostcall::hostMainBarAction();
        return;
    }
    if (ctrlWith(in, 0, In::kKeyV)) return flipActionPopup();
    if (ctrlWith(in, 0, In::kKeyX)) return flipOptionBit4();
    if (ctrlWith(in, 0, In::kKeyU)) {
        // During a slide the shortcut is swallowed, with neither a swap nor a sound.
        if (sliding_ != 0) return;
        // The set flag marks the compact bar in use: clearing it swaps back.
        if (b.compactSwitchButton.toggled != 0) {
            // The flag is cleared only when closeForSwap accepts; otherwise the compact bar stays
            // marked as in use.
            if (closeForSwap(v.pendingMainBar)) b.compactSwitchButton.toggled = 0;
        } else {
            b.compactSwitchButton.toggled = 1;
        }
        playSound(kSwitchSound);
        return;
    }
    if (ctrlWith(in, 0, In::kKeyT)) flipStatusStrip();
}

// Shows at most one tip: each button tip returns, and the two fixed areas at the end do not
// overlap.
void CompactMainBar::drawTooltips(Renderer* renderer) {
    BarButtons& b = barButtons();
    auto hovered = [](const Button& button) { return button.state == Button::kHover; };
    if (hovered(b.compactSwitchButton)) {
        const Button& s = b.compactSwitchButton;
        return fittedTip(renderer, s.x - 8, s.y - 10, 320, kYellow);
    }
    if (hovered(b.statusStripButton)) {
        return tip(renderer, b.statusStripButton.x + 44, b.statusStripButton.y - 10, 319u, kYellow);
    }
    struct Rule {
        const Button& button;
        unsigned textId;
        std::int32_t dx;
    };
    // dx is half the button's width, 13 for 26 and 12 for 25, so the tip is placed from the
    // button's middle.
    const Rule rules[] = {
        {b.optionBit4Button, 276, 13}, {b.actionPopupButton, 128, 13}, {b.helpButton, 129, 12},
        {b.hostActionButton, 132, 12}, {b.optionBit0Button, 133, 12},  {b.optionBit1Button, 134, 12},
    };
    for (const Rule& r : rules) {
        if (hovered(r.button)) return tip(renderer, r.button.x + r.dx, r.button.y - 10, r.textId, kWhite);
    }
    if (chatButtonTip(renderer, b)) return;
    // Fixed screen areas over the action indicator and the channel button of the shown bar.
    if (mouseInArea(608, 575, 628, 596)) {
        tip(renderer, 618, 560, kActionIndicatorText, kWhite);
    }
    if (mouseInArea(177, 575, 194, 601)) {
        tip(renderer, 185, 560, kFirstChannelText + moduleValues().chatChannel, kWhite);
    }
}

std::int32_t CompactMainBar::drawFrame(Renderer* renderer) {
    buttonsEnabled_ = 0;
    // When no background is drawn the frame ends here, with buttonsEnabled_ at 0 and no shortcut
    // handled.
    if (drawBackground(renderer, 1) == 0) return 0;
    // The bar is never dragged.
    setDragging(0);
    BarButtons& b = barButtons();
    layoutMainBarButtons();
    drawActionIndicator(renderer, 609, y_ + 76);

    // Must precede the two clears below, which override its result for the records that share
    // places with the chat buttons.
    enableButtons(b);
    // This bar has no skill tree or guide book button: their records only share places.
    b.skillTreeButton.enabled = 0;
    b.guideBookButton.enabled = 0;
    handleCompactShortcuts();
    disableUnderChatPanel(b);
    answerMessageBox();

    drawQuickSlotIcons(renderer);
    handleQuickSlots(renderer);

    drawChannelButton(renderer);
    drawSwitchButton(renderer, moduleValues().pendingMainBar);
    drawStatusStripButton(renderer);
    drawPopupButtons(renderer);
    // Tracked while disabled, so they never act; a set flag from the main bar still shows,
    // beneath the chat button that shares the place.
    track(b.skillTreeButton);
    if (b.skillTreeButton.toggled != 0)
        drawSprite(renderer, b.skillTreeButton, kCellsB, Rect{25, 0, 50, 25});
    track(b.guideBookButton);
    if (b.guideBookButton.toggled != 0)
        drawSprite(renderer, b.guideBookButton, kCellsB, Rect{0, 0, 25, 25});
    drawToggleButtons(renderer);
    drawChatButtons(renderer);
    const ModuleValues& v = moduleValues();
    drawWebLinks(renderer, {v.mirrorPageAddress1, v.mirrorPageAddress2, v.mirrorPageAddress3,
                            v.mirrorPageAddress4});

    // The chat input is left out while the bar slides.
    if (sliding_ == 0 && chatInput() != nullptr) chatInput()->drawChatInput(renderer);
    // Comes after the tracking, so it reads this frame's hover states, and after the drawing, so
    // tips lie on top.
    drawTooltips(renderer);
    dropOnQuickSlots();
    return 1;
}

}  // namespace tolvaren
