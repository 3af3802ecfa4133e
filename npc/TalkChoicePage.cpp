/*
 * Shows the choice text in page state 1 and acts on the answer, while every other state goes to
 * QuestFollowUpPage.
 */
#include "npc/TalkChoicePage.h"

#include "hud/WorldZones.h"
#include "npc/NpcDialogWindow.h"
#include "npc/QuestFollowUpPage.h"
#include "bridge/HostBindings.h"
#include "bridge/WindowIds.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren {

std::int32_t TalkChoicePage::draw(Renderer* renderer) {
    if (w_.pageState() == kChoicePage) {
        drawChoice(renderer);
        return 1;
    }
    return QuestFollowUpPage(w_).draw(renderer);
}

void TalkChoicePage::drawChoice(Renderer* renderer) {
    w_.drawTextFrame(renderer);
    const CharacterRecord player(hostBindings().player);
    // The zone is looked up on each draw, so walking into zone 13 changes the text while the page
    // is open.
    const unsigned text = zoneAt(player.worldX(), player.worldZ()) == kFarZone ? kFarZoneText : kChoiceText;
    switch (w_.showMessageChoice(renderer, text)) {
    case 1: w_.handOverTo(windowid::kNpcTravelWindow); break;
    case 2: w_.openProduction(kProductionMode, 0); break;
    case 3: w_.closeWindow(); break;
    // Other results leave the page open.
    default: break;
    }
}

}  // namespace tolvaren
