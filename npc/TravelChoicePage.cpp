/*
 * Draws one NPC page per frame, picked by the window's page state. The choice page comes first,
 * then a quest follow-up if one draws itself, then the standard service page, which gets the
 * travel button only in its main form. A click on that button changes the page state, so the
 * question appears from the next draw on. Its answer either sends the host a travel code or leads
 * back to the main page.
 */
#include "npc/TravelChoicePage.h"

#include "hud/WorldZones.h"
#include "npc/NpcDialogWindow.h"
#include "npc/QuestFollowUpPage.h"
#include "npc/StandardServicePage.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "toolkit/Button.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/TextWrap.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren {

namespace {

// The column's third slot, where the travel button stands.
constexpr int kTravelSlot = 3;

std::int32_t playerZone() {
    const CharacterRecord player(hostBindings().player);
    return zoneAt(player.worldX(), player.worldZ());
}

// The text and the host's travel code of the zone the player stands in.
unsigned choiceText(std::int32_t zone) { return zone == 1 ? 1211 : zone == 3 ? 1212 : 1156; }
// Must keep the same zone cases as choiceText, so that the text shown and the code sent agree:
// zone 1 gives text 1211 and code 12, zone 3 gives 1212 and 13, any other zone 1156 and 9.
std::int32_t travelCode(std::int32_t zone) { return zone == 1 ? 12 : zone == 3 ? 13 : 9; }

}  // namespace

std::int32_t TravelChoicePage::draw(Renderer* renderer) {
    const std::int32_t state = w_.pageState();
    if (state == kChoicePage) {
        drawChoice(renderer);
        return 1;
    }
    if (QuestFollowUpPage(w_).drawFollowUp(renderer)) return 1;
    StandardServicePage standard(w_);
    const StandardServicePage::Layout* layout = StandardServicePage::find(w_.dialogKind());
    if (layout == nullptr || state == NpcDialogWindow::kTalkPage || state == NpcDialogWindow::kQuestListPage ||
        state == NpcDialogWindow::kQuestTextPage) {
        standard.draw(renderer);
        return 1;
    }
    standard.drawMain(renderer, *layout);
    drawTravelButton(renderer);
    return 1;
}

void TravelChoicePage::drawTravelButton(Renderer* renderer) {
    Button& travel = w_.standardButton(kTravelSlot);
    if (w_.travelOffered() == 0) {
        // Out of sight and of no size: nothing can hit it.
        travel.setRect(-50, -50, 0, 0);
        return;
    }
    w_.placeButton(travel, 82, 164);
    if (w_.drawButton(renderer, travel, NpcDialogWindow::kButtonSheet, kTravelRow) == Button::kClicked) {
        // Rewinds the window's text list, so a scroll position from another page is not carried
        // into the question.
        w_.textList().firstRow = 0;
        w_.setPageState(kChoicePage);
    }
}

void TravelChoicePage::drawChoice(Renderer* renderer) {
    w_.drawTextFrame(renderer);
    const std::int32_t zone = playerZone();
    char text[kTextBytes];
    formatText(text, messageText(choiceText(zone)), {});
    const std::int32_t answer = w_.showTextChoice(renderer, wrapText(text, -1, kWrapWidth, nullptr), 0);
    if (answer == 1) {
        hostcall::hostNpcTravel(travelCode(zone));
    } else if (answer == 2) {
        w_.setPageState(NpcDialogWindow::kMainPage);
    }
}

}  // namespace tolvaren
