/*
 * Adds an offer page to the standard service page, with one link to pay and one to leave. The page
 * state kept in the dialog window selects what is drawn, so a click only changes that state and
 * the next frame shows the result. pay compares the available money with the price and then either
 * calls the host or posts a notice.
 */
#include "npc/PaidServicePage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "npc/NpcDialogWindow.h"
#include "npc/StandardServicePage.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "toolkit/Button.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"

namespace tolvaren {

namespace pf = platform;

namespace {

constexpr unsigned kOfferText = 522;
constexpr unsigned kPayText = 523;
constexpr unsigned kLeaveText = 524;
constexpr unsigned kNoMoneyText = 526;
constexpr std::int32_t kServiceRow = 736;
// The column's first two slots hold the shop and the production buttons.
constexpr int kServiceSlot = 3;
constexpr std::int32_t kLinkY = 77;
constexpr std::int32_t kFontHeight = 12;
constexpr pf::ColorRef kLinkColour = 0x00D8FF;
constexpr pf::ColorRef kHotColour = 0x0000FF;
constexpr pf::ColorRef kGrey = 0xC0C0C0;

}  // namespace

std::int32_t PaidServicePage::draw(Renderer* renderer) {
    const std::int32_t state = w_.pageState();
    if (state == kOfferPage) {
        drawOffer(renderer);
        return 1;
    }
    // Every state but the offer page is left to the standard page, which is given the extra button
    // and the state that belongs to it.
    return StandardServicePage(w_).drawWithPageButton(
        renderer, {kServiceSlot, 118, kServiceRow, kOfferPage, nullptr});
}

void PaidServicePage::drawOffer(Renderer* renderer) {
    w_.drawTextFrame(renderer);
    // A result of 0 means the message is over; the two links are still drawn and tracked for the
    // rest of this frame.
    if (w_.showMessagePage(renderer, kOfferText) == 0) w_.setPageState(NpcDialogWindow::kMainPage);
    if (drawLink(renderer, w_.poolButton(NpcDialogWindow::kGroup8), 28, kPayText) == Button::kClicked) {
        pay();
        // pay reports no result, so the main page comes back whether the host was asked or the
        // money was short.
        w_.setPageState(NpcDialogWindow::kMainPage);
        playClickSound();
    }
    // Uses the next button of the pool, because each link needs its own tracking state from one
    // frame to the next.
    if (drawLink(renderer, w_.poolButton(NpcDialogWindow::kGroup8 + 1), 58, kLeaveText) == Button::kClicked) {
        w_.setPageState(NpcDialogWindow::kMainPage);
        playClickSound();
    }
}

std::int32_t PaidServicePage::drawLink(Renderer* renderer, Button& button, std::int32_t dx, unsigned msgId) {
    const char* text = messageText(msgId);
    const std::int32_t x = w_.x() + dx;
    const std::int32_t y = w_.y() + kLinkY;
    // Must be set before tracking, which tests the mouse against it; a text of 10 bytes gets a
    // width of 60.
    button.setRect(x, y, 6 * static_cast<std::int32_t>(std::strlen(text)), 14);
    const InputState& input = inputState();
    const std::int32_t state = trackButton(button, input.mouseX, input.mouseY, input.leftDown);
    // A press on the link ends the window's drag, so the window does not move along with the
    // mouse.
    if (state == Button::kPressed) w_.setDragging(0);
    if (renderer != nullptr)
        renderer->addOutlinedText(x, y, text, kFontHeight, state == Button::kIdle ? kLinkColour : kHotColour, 0, 0);
    return state;
}

void PaidServicePage::pay() {
    // Money in the trade is not the player's to spend; more of it than held leaves nothing.
    const std::uint32_t available = hostBindings().availableMoney();
    // Exactly 100000 is enough.
    if (available >= kPrice) {
        // The host takes a signed amount: more than it holds would reach it negative.
        constexpr std::uint32_t kLargestAmount = static_cast<std::uint32_t>(INT32_MAX);
        // The amount passed is the available money, not the price: 250000 goes out as 250000, and
        // 3000000000 is cut to 2147483647.
        hostcall::hostNpcPayService(static_cast<std::int32_t>(std::min(available, kLargestAmount)));
        return;
    }
    NpcDialogWindow::notice(kNoMoneyText, kGrey);
}

}  // namespace tolvaren
