/*
 * Runs two NPC pages frame by frame from the dialogue window's page state. Until the Quest
 * button's check has moved that state to the quest list, a frame ends with the window hidden. On
 * the list page one method asks for the step state and hides in the same frame, while the other
 * keeps a text up until OK is clicked.
 */
#include "npc/QuestOnlyPage.h"

#include "npc/NpcDialogWindow.h"
#include "npc/QuestWindow.h"

namespace tolvaren {

namespace {

constexpr std::int32_t kNormalLayout = 0;

}  // namespace

std::int32_t QuestOnlyPage::drawPage57(Renderer* renderer) {
    if (w_.pageState() != NpcDialogWindow::kQuestListPage) {
        checkOrHide(renderer);
        return 1;
    }
    if (QuestWindow* quests = w_.questWindow()) {
        quests->drawNpcQuestList(renderer, w_.x(), w_.y());
        quests->askQuestStepState(0, 0);
    }
    w_.setShown(NpcDialogWindow::kClosed, 1);
    return 1;
}

std::int32_t QuestOnlyPage::drawPage59(Renderer* renderer) {
    QuestWindow* quests = w_.questWindow();
    const bool questDone = quests != nullptr && quests->isQuestFlag34Set() != 0;
    switch (w_.pageState()) {
    case NpcDialogWindow::kQuestListPage:
        w_.drawTextFrame(renderer);
        if (quests != nullptr) quests->drawNpcQuestList(renderer, w_.x(), w_.y());
        if (drawKeeperText(renderer, questDone) == 0) {
            // The state moves on before the window closes, so later frames take the text-only case
            // and a second click cannot ask for the step again.
            w_.setPageState(NpcDialogWindow::kQuestTextPage);
            w_.closeWindow();
            if (quests != nullptr)
                quests->askQuestStepState(questDone ? kKeeperQuest : 0, questDone ? kKeeperStep : 0);
        }
        return 1;
    case NpcDialogWindow::kQuestTextPage:
        // Still shown while the window slides away; it answers nothing more.
        w_.drawTextFrame(renderer);
        drawKeeperText(renderer, questDone);
        return 1;
    default: checkOrHide(renderer); return 1;
    }
}

void QuestOnlyPage::checkOrHide(Renderer* renderer) {
    w_.placeButton(w_.questButton(), 125, 73);
    w_.drawQuestButton(w_.questWindow(), renderer);
    // The state is read after drawQuestButton because the button's check may just have switched to
    // the quest list; the window then stays for the next frame.
    if (w_.pageState() != NpcDialogWindow::kQuestListPage) w_.setShown(NpcDialogWindow::kClosed, 1);
}

std::int32_t QuestOnlyPage::drawKeeperText(Renderer* renderer, bool questDone) {
    const QuestWindow* quests = w_.questWindow();
    const char* text = "";
    if (quests != nullptr) text = questDone ? quests->questStepText(1, kKeeperStep) : quests->questStepText(0, 0);
    return w_.showTextPage(renderer, text, kNormalLayout);
}

}  // namespace tolvaren
