/*
 * Draws an NPC page whose content follows the player's position, worked out again on each frame.
 * placeOf turns the position into a place, which decides whether the talk button or the extra
 * production service is drawn. In the far zone the talk state replaces the main page with a
 * journey question. Accepting it closes the window, then checks money and items, and ends in a
 * travel request to the host or a notice.
 */
#include "npc/ZoneServicePage.h"

#include "hud/WorldZones.h"
#include "items/InventoryModel.h"
#include "npc/NpcDialogWindow.h"
#include "npc/StandardServicePage.h"
#include "bridge/ChatPost.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "toolkit/Button.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren {

namespace {

using A = StandardServicePage::Action;
using S = StandardServicePage::Service;

constexpr unsigned kTitle = 1131;
constexpr unsigned kJourneyText = 1132;
constexpr unsigned kCannotTravelText = 993;
constexpr S kGardenMake{82, 118, 46, A::Make, 0xfff10013u};
constexpr S kShop{82, 141, 23, A::Shop, 0xfffc0075u};
constexpr std::int32_t kRepairRow = 184;
constexpr std::int32_t kRepairMode = static_cast<std::int32_t>(0xfff1000cu);
constexpr std::int32_t kRepairMultiplier = 2;
constexpr int kRepairSlot = 3;
constexpr int kFirstBagCell = 15;
constexpr int kLastBagCell = 64;

// Searches cells 15 to 64, both included. A matching item that may not leave does not end the
// search, so a second, free copy in a later cell still counts.
bool bagHolds(const CharacterRecord& player, const InventoryModel* bag, int itemId) {
    for (int i = kFirstBagCell; i <= kLastBagCell; ++i)
        if (player.item(i).itemId() == itemId && playerItemMayLeave(bag, i)) return true;
    return false;
}

}  // namespace

ZoneServicePage::Place ZoneServicePage::placeOf(std::int32_t worldX, std::int32_t worldZ) {
    if (zoneAt(worldX, worldZ) == kFarZone) return Place::FarZone;
    if (worldX >= kGardenLeft && worldX <= kGardenRight && worldZ >= kGardenTop && worldZ <= kGardenBottom)
        return Place::Garden;
    return Place::Elsewhere;
}

bool ZoneServicePage::canAffordJourney(const InventoryModel* bag) {
    const CharacterRecord player(hostBindings().player);
    // Exactly 100000 is enough. The bag is searched only once the money suffices.
    if (player.money() < kJourneyMoney) return false;
    for (int id : kJourneyItems)
        if (!bagHolds(player, bag, id)) return false;
    return true;
}

std::int32_t ZoneServicePage::drawPage75(Renderer* renderer) {
    const CharacterRecord player(hostBindings().player);
    const Place place = placeOf(player.worldX(), player.worldZ());
    // The talk page belongs to the far zone; elsewhere the state shows the main page.
    if (place == Place::FarZone && w_.pageState() == NpcDialogWindow::kTalkPage) {
        drawJourneyChoice(renderer);
        return 1;
    }
    drawMain(renderer, place);
    return 1;
}

void ZoneServicePage::drawMain(Renderer* renderer, Place place) {
    w_.drawNpcPortrait(renderer, w_.x() + 24, w_.y() + 22, kTitle, 0, 7);
    if (place == Place::FarZone) w_.drawTalkButton(renderer, NpcDialogWindow::kTalkPage);
    StandardServicePage page(w_);
    // Outside the garden slot 1 is skipped, while the shop and repair keep slots 2 and 3 instead
    // of moving up.
    if (place == Place::Garden) page.drawService(renderer, 1, kGardenMake);
    page.drawService(renderer, 2, kShop);
    Button& repair = w_.standardButton(kRepairSlot);
    w_.placeButton(repair, 82, 164);
    if (w_.drawButton(renderer, repair, NpcDialogWindow::kButtonSheet, kRepairRow) == Button::kClicked)
        w_.openProduction(kRepairMode, kRepairMultiplier);
    w_.drawCloseButton(renderer);
}

void ZoneServicePage::drawJourneyChoice(Renderer* renderer) {
    w_.drawTextFrame(renderer);
    switch (w_.showMessageChoice(renderer, kJourneyText)) {
    case 1:
        w_.setFrontRequest(0);
        // Closed before the cost is checked, so the window goes away whether the journey is
        // requested or refused.
        w_.closeWindow();
        if (canAffordJourney(w_.inventory()))
            hostcall::hostNpcTravel(kJourneyCode);
        else
            NpcDialogWindow::notice(kCannotTravelText, ChatPost::kRed);
        break;
    // Answer 3 closes without travelling; any value other than 1 and 3 leaves the question up for
    // the next frame.
    case 3: w_.closeWindow(); break;
    default: break;
    }
}

}  // namespace tolvaren
