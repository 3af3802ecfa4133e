/*
 * Draws the timed effects of two companions as rows of icons and shows a tooltip for an icon under
 * the mouse. On each call drawEffectIcons first copies both host records into rows_, then draws
 * row by row from that copy. drawRow works out the minutes left and the button places, and
 * drawTooltip relies on both. A row is drawn only after setRowPosition has moved it away from the
 * hidden position.
 */
#include "hud/EffectIconBar.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "hud/EffectItemIds.h"
#include "items/ItemDisplay.h"
#include "items/ItemRules.h"
#include "platform/DeviceContext.h"
#include "bridge/HostBindings.h"
#include "tolvaren/CompanionAStatus.h"
#include "tolvaren/CompanionCStatus.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"

namespace tolvaren {

namespace {

using platform::Rect;

constexpr int kBorderSlot = 162;
constexpr Rect kBorderNormal{232, 0, 261, 29};
constexpr Rect kBorderBlink{261, 0, 290, 29};
constexpr std::int32_t kIconLeft = 87;
constexpr std::int32_t kIconPitch = 30;
constexpr std::int32_t kIconTop = 13;
constexpr std::int32_t kIconSize = 29;
// Compared with a count that includes the started minute, so blinking begins below 180000 ms:
// 179999 ms counts as 3 minutes, 180000 ms as 4.
constexpr std::uint32_t kBlinkBelowMinutes = 4;

constexpr unsigned kMinutesText = 266;
constexpr unsigned kHoursMinutesText = 706;
constexpr unsigned kHoursText = 1032;
constexpr unsigned kQuickEffectTexts = 1244;
constexpr std::uint8_t kQuickEffectByte = 7;
constexpr int kQuickEffectKinds = 3;
constexpr int kHourKindA = 5;
constexpr int kHourKindB = 6;

constexpr platform::ColorRef kTimeColour = 0xFFFF;
constexpr platform::ColorRef kNameColour = 0xFFFFFF;
constexpr platform::ColorRef kOutline = 0x000000;
constexpr std::int32_t kFontHeight = 12;
constexpr std::int32_t kScreenRight = 800;

}  // namespace

EffectIconBar::EffectIconBar() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    for (Row& r : rows_) initBlink(r.blink, kBlinkMs);
}

EffectIconBar::~EffectIconBar() = default;

// A row number outside the table is ignored here, whereas row() below clamps it, so row(5) returns
// the last row.
void EffectIconBar::setRowPosition(int row, std::int32_t x, std::int32_t y) {
    if (row < 0 || row >= kRowCount) return;
    rows_[row].x = x;
    rows_[row].y = y;
}

const EffectIconBar::Row& EffectIconBar::row(int index) const {
    return rows_[std::clamp(index, 0, kRowCount - 1)];
}

// Kinds other than 5 and 6 show plain minutes however many there are. 125 minutes read as 125 for
// kind 0 but as 2 hours and 5 minutes for kind 5; 120 drops the minutes part, and 45 drops the
// hours part.
void EffectIconBar::formatTimeText(char* out, int size, int kind, std::uint32_t minutes) {
    if (out == nullptr || size <= 0) return;
    const auto n = static_cast<std::size_t>(size);
    const long long m = minutes;
    if (kind != kHourKindA && kind != kHourKindB) {
        formatText(out, n, messageText(kMinutesText), {m});
        return;
    }
    const long long h = m / 60;
    const long long r = m % 60;
    if (h == 0) {
        formatText(out, n, messageText(kMinutesText), {r});
    } else if (r != 0) {
        formatText(out, n, messageText(kHoursMinutesText), {h, r});
    } else {
        formatText(out, n, messageText(kHoursText), {h});
    }
}

// Fills only the raw values. The minutes and button places of an empty slot stay as they were, so
// readers must check effects[i] first.
void EffectIconBar::copyRows() {
    const CompanionAStatus a(hostBindings().companionAStatus);
    const CompanionCStatus c(hostBindings().companionCStatus);
    for (int i = 0; i < kIconsPerRow; ++i) {
        rows_[kRowA].effects[i] = a.effectByte(i);
        rows_[kRowA].kinds[i] = a.effectKind(i);
        rows_[kRowA].times[i] = a.remainingTime(i);
        rows_[kRowC].effects[i] = c.effectByte(i);
        rows_[kRowC].kinds[i] = c.effectKind(i);
        rows_[kRowC].times[i] = c.remainingTime(i);
    }
}

void EffectIconBar::drawEffectIcons(Renderer* renderer) {
    copyRows();
    for (int r = 0; r < kRowCount; ++r) drawRow(renderer, r);
}

void EffectIconBar::drawRow(Renderer* renderer, int index) {
    Row& r = rows_[index];
    // Asked for before the hidden check, so the blink timer is read on each call even while the
    // row is off the screen.
    const std::uint8_t blink = blinkState(r.blink);
    // A row whose frame is hidden is off the screen: nothing there to draw or hover.
    if (r.x == kHiddenPosition && r.y == kHiddenPosition) return;
    const InputState& in = inputState();
    for (int i = 0; i < kIconsPerRow; ++i) {
        // An effect byte of 0 marks an empty slot. The slot keeps its place, so later icons do not
        // move left.
        if (r.effects[i] == 0) continue;
        r.minutes[i] = remainingMinutes(r.times[i]);
        Button& b = r.buttons[i];
        b.setRect(r.x + kIconLeft + kIconPitch * i, r.y + kIconTop, kIconSize, kIconSize);
        b.enabled = 1;
        if (renderer != nullptr) {
            // The border changes only in the half of the blink cycle where the state is 0.
            const bool blinking = r.minutes[i] < kBlinkBelowMinutes && blink == 0;
            renderer->addSprite(b.x, b.y, renderer->imageSlot(kBorderSlot),
                                blinking ? &kBorderBlink : &kBorderNormal);
            // Kinds past the table have no item to stand for them: the border alone.
            const std::int32_t item = effectItemId(r.kinds[i]);
            // Item ids count from 1 while the item functions take an index from 0: kind 0 is item
            // 259 and is drawn with 258.
            if (item != 0) drawItemIcon(*renderer, b.x, b.y, item - 1);
        }
    }
    // A separate loop, so that a tooltip is added after all icons of its row. It needs the places
    // and minutes set by the loop above.
    for (int i = 0; i < kIconsPerRow; ++i) {
        if (r.effects[i] == 0) continue;
        // Hover only: a press on the icon hides its tooltip.
        if (trackButton(r.buttons[i], in.mouseX, in.mouseY, in.leftDown) != Button::kHover) continue;
        drawTooltip(renderer, index, i);
    }
}

void EffectIconBar::drawTooltip(Renderer* renderer, int rowIndex, int i) {
    const Row& r = rows_[rowIndex];
    const Button& b = r.buttons[i];
    const int kind = r.kinds[i];
    const std::int32_t item = effectItemId(kind);
    const char* description = item != 0 ? itemDescription(item - 1) : "";
    if (description == nullptr) description = "";

    // Only the unformatted time text is measured here, with its choice of text matching that of
    // formatTimeText; a change to one needs the same change in the other.
    const char* rawTime = messageText(kMinutesText);
    if (kind == kHourKindA || kind == kHourKindB) {
        const std::uint32_t h = r.minutes[i] / 60;
        const std::uint32_t rest = r.minutes[i] % 60;
        rawTime = h == 0 ? rawTime : messageText(rest != 0 ? kHoursMinutesText : kHoursText);
    }
    const std::size_t longer = std::max(std::strlen(description), std::strlen(rawTime));
    // Estimates 6 pixels for two characters: a longer text of 41 characters gives 20 * 6 = 120.
    // The cap of 4096 keeps the conversion to a signed number in range.
    const std::int32_t width = static_cast<std::int32_t>(std::min<std::size_t>(longer, 4096) / 2) * 6;

    std::int32_t x = b.x + 15;
    // With a width of 120 and an icon at 700, x starts at 715; 715 + 120 + 15 passes 800, so x
    // becomes 675.
    if (x + width + 15 > kScreenRight) x = kScreenRight - 5 - width;

    // Formatted before the renderer check, so tooltip() returns the current text even when nothing
    // can be drawn.
    formatTimeText(tooltip_, kTooltipBytes, kind, r.minutes[i]);
    if (renderer == nullptr) return;
    renderer->addOutlinedText(x, b.y - 14, tooltip_, kFontHeight, kTimeColour, kOutline,
                              platform::kTaCenter);
    const char* name = description;
    // In row A, effect byte 7 with kinds 0 to 2 takes its name from texts 1244 to 1246 instead of
    // the item description.
    if (rowIndex == kRowA && r.effects[i] == kQuickEffectByte && kind < kQuickEffectKinds) {
        name = messageText(kQuickEffectTexts + static_cast<unsigned>(kind));
    }
    renderer->addOutlinedText(x, b.y - 26, name, kFontHeight, kNameColour, kOutline,
                              platform::kTaCenter);
}

}  // namespace tolvaren
