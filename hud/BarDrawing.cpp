/*
 * Small helpers over the polled input, the host's sound call and the renderer, for use while a bar
 * draws its frame. chatButtonTip reads the state that tracking left in the records, so the chat
 * buttons must be tracked before it is called.
 */
#include "hud/BarDrawing.h"

#include <cstring>

#include "bridge/FitTooltipX.h"
#include "hud/BarButtons.h"
#include "bridge/HostCalls.h"
#include "toolkit/Button.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/ButtonPress.h"
#include "toolkit/DrawShorthands.h"

namespace tolvaren::bardraw {

bool ctrlWith(const InputState& in, int mask, std::uint32_t bit) {
    return (in.keysHeld[0] & InputState::kKeyCtrl) != 0 && (in.keysPressed[mask] & bit) != 0;
}

std::int32_t trackRight(Button& b) {
    const InputState& in = inputState();
    return trackButton(b, in.mouseX, in.mouseY, in.rightDown);
}

void playSound(std::int32_t sound) { hostcall::hostPlaySound(kSoundCategory, sound); }

void box(Renderer* r, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
         ColorRef colour, std::uint32_t alpha) {
    const Rect size{0, 0, w, h};
    if (r != nullptr) r->addBox(x, y, &size, colour, alpha);
}

void tip(Renderer* r, std::int32_t x, std::int32_t y, unsigned textId, ColorRef colour,
         std::uint32_t align) {
    drawOutlinedText(r, x, y, messageText(textId), colour, align);
}

// The tab is tested first, so at most one tip is drawn. Its text follows the toggled flag: 135
// when set, 136 when clear.
bool chatButtonTip(Renderer* r, const BarButtons& b) {
    const Button& tab = b.chatTabButton;
    if (tab.state == Button::kHover) {
        tip(r, tab.x + 12, tab.y - 10, tab.toggled != 0 ? 135u : 136u, kWhite);
        return true;
    }
    const Button& popup = b.chatPopupButton;
    if (popup.state == Button::kHover && popup.toggled == 0) {
        tip(r, popup.x + 12, popup.y - 10, 137u, kWhite);
        return true;
    }
    return false;
}

void fittedTip(Renderer* r, std::int32_t x, std::int32_t y, unsigned textId, ColorRef colour) {
    const char* text = messageText(textId);
    // Three pixels are counted for each byte, so a text of 20 bytes is fitted with a width of 60.
    const auto width = static_cast<std::int32_t>(3 * std::strlen(text));
    drawOutlinedText(r, fitTooltipX(x, Renderer::kScreenWidth, width), y, text, colour,
                     kAlignCentre);
}

}  // namespace tolvaren::bardraw
