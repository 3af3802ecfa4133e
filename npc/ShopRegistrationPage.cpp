/*
 * Draws the personal shop NPC's page and lets one button do a different job depending on the
 * player's shop state. The talk page and the quest pages come first, and the main page is drawn
 * only when neither takes the draw. The mode is worked out from host data at each draw and picks
 * both the button's picture and the host call made on a click.
 */
#include "npc/ShopRegistrationPage.h"

#include "items/PersonalShopWindow.h"
#include "npc/NpcDialogWindow.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "toolkit/Button.h"
#include "tolvaren/CharacterExtendedRecord.h"
#include "tolvaren/CharacterRecord.h"
#include "tolvaren/GameStateBlock.h"

namespace tolvaren {

namespace {

constexpr int kShopSlot = 3;
constexpr std::uint8_t kSetUpKind = 1;

}  // namespace

ShopRegistrationPage::Mode ShopRegistrationPage::modeOf() {
    const HostBindings& bindings = hostBindings();
    if ((CharacterExtendedRecord(bindings.playerExt).flags() & kKindFiveFlag) != 0) return Mode::KindFive;
    const GameStateBlock state(bindings.gameState);
    // Both tests are needed: a shop mode that is on with a kind other than 1 still counts as Open.
    if (state.personalShopMode() != 0 && state.personalShopKind() == kSetUpKind) return Mode::SetUp;
    return Mode::Open;
}

std::int32_t ShopRegistrationPage::sheetRowOf(Mode mode) {
    switch (mode) {
    case Mode::KindFive: return 966;
    case Mode::SetUp: return 989;
    case Mode::Open: break;
    }
    // Open shares this return with values outside the enum, so a button row always results.
    return 943;
}

std::int32_t ShopRegistrationPage::drawPageFFFE(Renderer* renderer) {
    if (w_.pageState() == NpcDialogWindow::kTalkPage) {
        w_.drawTextFrame(renderer);
        if (w_.showMessagePage(renderer, kTalkText) == 0) w_.setPageState(NpcDialogWindow::kMainPage);
        return 1;
    }
    if (w_.drawQuestPages(renderer)) return 1;
    w_.drawNpcPortrait(renderer, w_.x() + 24, w_.y() + 22, kTitle, 4, 2);
    w_.placeButton(w_.questButton(), 125, 73);
    w_.drawQuestButton(w_.questWindow(), renderer);
    w_.drawTalkButton(renderer, NpcDialogWindow::kTalkPage);
    // When the shop button is not enabled it is neither drawn nor tracked, so it cannot be
    // clicked.
    if (PersonalShopWindow::isShopButtonEnabled(1) != 0) drawShopButton(renderer);
    w_.drawCloseButton(renderer);
    return 1;
}

void ShopRegistrationPage::drawShopButton(Renderer* renderer) {
    // Read once, so the action taken on a click matches the picture drawn with it.
    const Mode mode = modeOf();
    Button& shop = w_.standardButton(kShopSlot);
    w_.placeButton(shop, 82, 164);
    if (w_.drawButton(renderer, shop, NpcDialogWindow::kButtonSheet, sheetRowOf(mode)) != Button::kClicked) return;
    switch (mode) {
    case Mode::KindFive:
        leaveForShop();
        hostcall::hostPersonalShopKind5();
        break;
    // Closing a stall leaves this dialog open; the other two modes leave it before calling the
    // host.
    case Mode::SetUp: hostcall::hostClosePersonalShop(0); break;
    case Mode::Open:
        leaveForShop();
        hostcall::hostOpenPersonalShop(1);
        break;
    }
}

void ShopRegistrationPage::leaveForShop() {
    w_.setFrontRequest(0);
    w_.closeWindow();
    const CharacterRecord player(hostBindings().player);
    // Clears only bit 0x80 and keeps the others, so 0x85 becomes 0x05. The cast is there because ~
    // widens the value to int.
    player.setFlags(static_cast<std::uint8_t>(player.flags() & ~kNpcWindowBit));
}

}  // namespace tolvaren
