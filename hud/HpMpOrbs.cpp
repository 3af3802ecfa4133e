/*
 * Reads the player's HP and MP from the host's character record and draws them as two orbs that
 * empty from the top, each with its number and a tooltip under the mouse. drawFrame clamps and
 * stores the values first, so the getters stay current even when the background is not drawn, then
 * calls drawOrb for each orb and drawTooltips last. drawOrb gets the height of the filling from
 * emptyRows.
 */
#include "hud/HpMpOrbs.h"

#include <cmath>

#include "platform/DeviceContext.h"
#include "bridge/HostBindings.h"
#include "toolkit/Button.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren {

namespace {

constexpr std::int32_t kCellWidth = 46;
constexpr std::int32_t kCellHeight = 64;
constexpr std::int32_t kFontHeight = 12;
constexpr platform::ColorRef kNumberColour = 0x48D8F8;
constexpr unsigned kHpText = 328;
constexpr unsigned kMpText = 329;
constexpr platform::ColorRef kHpTextColour = 0xFBFFFF;
constexpr platform::ColorRef kMpTextColour = 0xFFFFFF;

// Window-relative areas over each orb (left and top inside, right and bottom outside).
constexpr platform::Rect kHpAreas[] = {{35, 55, 61, 82}, {21, 27, 38, 82}};
constexpr platform::Rect kMpAreas[] = {{46, 22, 75, 51}, {66, 36, 83, 76}};

}  // namespace

HpMpOrbs::HpMpOrbs(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                   std::int32_t shownX, std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

HpMpOrbs::~HpMpOrbs() = default;

// Works in whole percent, then scales to the 64 rows: 75 of 100 leaves 25 percent missing and 16
// empty rows. The integer division drops fractions, so 999 of 1000 still shows a full orb. value
// must not exceed maximum, or the result turns negative; drawFrame clamps before it gets here.
std::int32_t HpMpOrbs::emptyRows(std::uint16_t value, std::uint16_t maximum) {
    // Without a maximum there is no share left to show: the orb stays empty.
    if (maximum == 0) return kCellHeight;
    const std::int32_t missing = (maximum - value) * 100 / maximum;
    return static_cast<std::int32_t>(std::nearbyint(0.64f * static_cast<float>(missing)));
}

std::int32_t HpMpOrbs::drawFrame(Renderer* renderer) {
    const CharacterRecord player(hostBindings().player);
    maxHp_ = static_cast<std::uint16_t>(player.maxHp());
    maxMp_ = static_cast<std::uint16_t>(player.maxMp());
    hp_ = static_cast<std::uint16_t>(player.hp());
    mp_ = static_cast<std::uint16_t>(player.mp());
    if (hp_ > maxHp_) hp_ = maxHp_;
    if (mp_ > maxMp_) mp_ = maxMp_;
    if (drawBackground(renderer, 1) == 0) return 0;
    // The values above are kept for the orbs' readers; what follows only draws.
    if (renderer == nullptr) return 1;
    // The flag is read anew for each frame, and a null pointer counts as a cleared flag.
    const std::int32_t* style = hostBindings().orbStyleFlag;
    const DisplaySurface* filling = renderer->imageSlot(
        style != nullptr && HostBindings::readInteger(style) != 0 ? kFillingStyleSheet : kFillingSheet);
    // Both fillings lie on one sheet: HP in the cell at 0, MP in the cell 46 pixels to its right.
    drawOrb(renderer, filling, 0, hp_, maxHp_, 38, 48, 32, 65, 31);
    drawOrb(renderer, filling, kCellWidth, mp_, maxMp_, 22, 51, 66, 42, 65);
    drawTooltips(renderer);
    return 1;
}

void HpMpOrbs::drawOrb(Renderer* renderer, const DisplaySurface* filling, std::int32_t cellLeft,
                       std::uint16_t value, std::uint16_t maximum, std::int32_t fillX,
                       std::int32_t coverX, std::int32_t coverY, std::int32_t numberX,
                       std::int32_t numberY) {
    const std::int32_t top = emptyRows(value, maximum);
    // The filling's lower edge stays in place as the share shrinks.
    const platform::Rect cell{cellLeft, top, cellLeft + kCellWidth, kCellHeight};
    // Adding top to y moves the sprite down by the rows its cell lost: with 16 empty rows it
    // starts at y_ + 37, is 48 high and still ends at y_ + 85.
    renderer->addSprite(x_ + fillX, y_ + top + 21, filling, &cell);
    renderer->addSprite(x_ + coverX, y_ + coverY, renderer->imageSlot(kCoverImage), nullptr);
    renderer->addOutlinedNumber(x_ + numberX, y_ + numberY, value, kFontHeight, kNumberColour, 0,
                                platform::kTaCenter);
}

void HpMpOrbs::drawTooltips(Renderer* renderer) {
    const auto over = [&](const platform::Rect& r) {
        return mouseInArea(x_ + r.left, y_ + r.top, x_ + r.right, y_ + r.bottom);
    };
    if (over(kHpAreas[0]) || over(kHpAreas[1])) {
        renderer->addOutlinedText(x_ + 42, y_ + 50, messageText(kHpText), kFontHeight,
                                  kHpTextColour, 0, platform::kTaCenter);
    }
    if (over(kMpAreas[0]) || over(kMpAreas[1])) {
        renderer->addOutlinedText(x_ + 65, y_ + 18, messageText(kMpText), kFontHeight,
                                  kMpTextColour, 0, platform::kTaCenter);
    }
}

}  // namespace tolvaren
