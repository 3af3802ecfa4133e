/*
 * Runs one NPC's pages as a small state machine held in the dialog window: each draw shows the
 * page the state names, and clicks or finished texts set the state for the next draw. The page
 * object keeps nothing but its reference to the window.
 */
#include "npc/QuestUnlockPage.h"

#include "npc/NpcDialogWindow.h"
#include "npc/QuestWindow.h"
#include "npc/StandardServicePage.h"
#include "toolkit/Button.h"

namespace tolvaren {

namespace {

// A service slot the page's one service leaves free.
constexpr int kOwnQuestSlot = 2;
constexpr std::int32_t kQuestDx = 125;
constexpr std::int32_t kQuestDy = 73;

}  // namespace

std::int32_t QuestUnlockPage::draw(Renderer* renderer) {
    switch (w_.pageState()) {
    case kUnlockTalkPage: drawUnlockTalk(renderer); return 1;
    case NpcDialogWindow::kFollowUpPage: drawDetails(renderer); return 1;
    case NpcDialogWindow::kTalkPage:
    case NpcDialogWindow::kQuestListPage:
    case NpcDialogWindow::kQuestTextPage: StandardServicePage(w_).draw(renderer); return 1;
    default: drawMain(renderer); return 1;
    }
}

void QuestUnlockPage::drawMain(Renderer* renderer) {
    const StandardServicePage::Layout* layout = StandardServicePage::find(w_.dialogKind());
    if (layout == nullptr) return;
    // The page's own button exists only while this answer is nonzero. drawUnlockTalk asks again,
    // because the page state can outlast the answer.
    if (w_.npcUnlocks().isNpcUnlocked(kStage) != 0) {
        Button& own = w_.standardButton(kOwnQuestSlot);
        w_.placeButton(own, kQuestDx, kQuestDy);
        if (w_.drawButton(renderer, own, NpcDialogWindow::kButtonSheet, NpcDialogWindow::kQuestRow) ==
            Button::kClicked) {
            QuestWindow* quests = w_.questWindow();
            // The quest window is asked last, and only when it exists and the Quest button is
            // enabled; if one test fails, the click leads to the unlock talk.
            const bool hasQuest = w_.questButtonEnabled() != 0 && quests != nullptr &&
                                  quests->npcHasQuest(w_.npcTypeOfKind(), w_.npcId(), w_.questCheckPending()) != 0;
            w_.textList().firstRow = 0;
            w_.setPageState(hasQuest ? NpcDialogWindow::kFollowUpPage : kUnlockTalkPage);
            return;
        }
    }
    // The standard Quest button comes after Close, at the same place as the page's own.
    StandardServicePage::Layout withoutQuest = *layout;
    withoutQuest.questDy = 0;
    StandardServicePage(w_).drawMain(renderer, withoutQuest);
    w_.placeButton(w_.questButton(), kQuestDx, kQuestDy);
    w_.drawQuestButton(w_.questWindow(), renderer);
}

void QuestUnlockPage::drawUnlockTalk(Renderer* renderer) {
    if (w_.npcUnlocks().isNpcUnlocked(kStage) == 0) {
        // No way out of an empty page: the main page comes back.
        w_.setPageState(NpcDialogWindow::kMainPage);
        return;
    }
    w_.drawTextFrame(renderer);
    // Nonzero means the talk is still on show. On 0 the state leaves this page along with the
    // request, so one talk makes one request.
    if (w_.showMessagePage(renderer, kUnlockText) != 0) return;
    w_.setPageState(NpcDialogWindow::kMainPage);
    w_.npcUnlocks().requestNpcUnlock(kStage);
}

void QuestUnlockPage::drawDetails(Renderer* renderer) {
    QuestWindow* quests = w_.questWindow();
    // 1 is the extra row, or an NPC without quest rows, and 2 is a quest row.
    const std::int32_t picked = quests != nullptr ? quests->drawNpcQuestDetails(renderer, 1, w_.x(), w_.y()) : 0;
    if (picked == 1) {
        w_.setPageState(kUnlockTalkPage);
    } else if (picked == 2) {
        w_.setPageState(NpcDialogWindow::kQuestTextPage);
    }
    // Read last, so a click on Back overrides a row picked in the same call.
    if (w_.drawBackButton(renderer)) w_.setPageState(NpcDialogWindow::kMainPage);
}

}  // namespace tolvaren
