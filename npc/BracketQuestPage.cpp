/*
 * Drives one NPC's dialog as a small state machine on the window's page state: the front page
 * leads to a talk text or to the quest list, and a picked quest leads to its step text. Each call
 * draws one page and may change the state, which takes effect on the next call. The level bracket
 * decides both the money needed for the list and the reward named in the step text.
 */
#include "npc/BracketQuestPage.h"

#include <algorithm>
#include <iterator>

#include "npc/NpcDialogWindow.h"
#include "npc/QuestWindow.h"
#include "bridge/ChatPost.h"
#include "bridge/HostBindings.h"
#include "toolkit/Button.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/TextReplace.h"
#include "toolkit/TextWrap.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren {

namespace {

constexpr std::uint32_t kBracketMoney[] = {15000, 18000, 35000, 50000, 55000, 100000, 130000, 200000, 600000};
constexpr std::int32_t kBrackets = static_cast<std::int32_t>(std::size(kBracketMoney));
constexpr std::int32_t kFirstRewardQuest = 47;
constexpr std::int32_t kSecondRewardQuest = 48;
constexpr std::int32_t kNormalLayout = 0;

}  // namespace

std::uint32_t BracketQuestPage::moneyNeeded(std::int32_t bracket) {
    // Brackets start at 1 and the table at 0, hence the subtraction after clamping: bracket 0
    // gives 15000 like bracket 1, and bracket 12 gives 600000 like bracket 9.
    return kBracketMoney[std::clamp(bracket, 1, kBrackets) - 1];
}

std::string BracketQuestPage::stepText(const char* text, std::int32_t quest, std::int32_t bracket) {
    // The step text may sit in the shared wrap buffer: it is copied before anything else.
    const std::string step = text != nullptr ? text : "";
    // For a quest other than the two reward quests this stays empty, so the reward word is
    // replaced by nothing.
    std::string reward;
    if (quest == kFirstRewardQuest) reward = QuestWindow::attribute47Text(bracket);
    if (quest == kSecondRewardQuest) reward = QuestWindow::attribute48Text(bracket);
    return replaceAll(step, kRewardWord, reward);
}

std::int32_t BracketQuestPage::drawPage91(Renderer* renderer) {
    switch (w_.pageState()) {
    case NpcDialogWindow::kTalkPage:
        w_.drawTextFrame(renderer);
        if (w_.showMessagePage(renderer, kTalkText) == 0) w_.setPageState(NpcDialogWindow::kMainPage);
        return 1;
    case NpcDialogWindow::kQuestListPage: drawQuestList(renderer); return 1;
    case NpcDialogWindow::kQuestTextPage: drawQuestText(renderer); return 1;
    default: break;
    }
    // The main page and any state without a case of its own end up here.
    w_.placeButton(w_.questButton(), 125, 73);
    w_.drawQuestButton(w_.questWindow(), renderer);
    w_.drawNpcPortrait(renderer, w_.x() + 24, w_.y() + 22, kTitle, 0, 1);
    w_.drawTalkButton(renderer, NpcDialogWindow::kTalkPage);
    w_.drawCloseButton(renderer);
    return 1;
}

void BracketQuestPage::drawQuestList(Renderer* renderer) {
    // The check runs on every frame of the list, so money spent while it is open also sends the
    // player back. Exactly the needed sum is enough: 15000 passes in bracket 1.
    if (CharacterRecord(hostBindings().player).money() < moneyNeeded(w_.levelBracket())) {
        char first[kTextLineBytes];
        copyTextBounded(first, sizeof first, messageText(kShortText));
        char joined[2 * kTextLineBytes];
        formatText(joined, "%s %s", {first, messageText(kShortReasonText)});
        postCentreNotice(joined, ChatPost::kRed);
        // A list of one row picks itself: drawn now, it would hand in the step after all.
        w_.setPageState(NpcDialogWindow::kMainPage);
        return;
    }
    QuestWindow* quests = w_.questWindow();
    if (quests != nullptr && quests->drawNpcQuestList(renderer, w_.x(), w_.y()) != 0)
        w_.setPageState(NpcDialogWindow::kQuestTextPage);
    // Checked after the list, so Back wins if a quest was picked in the same frame.
    if (w_.drawBackButton(renderer)) w_.setPageState(NpcDialogWindow::kMainPage);
}

void BracketQuestPage::drawQuestText(Renderer* renderer) {
    w_.drawTextFrame(renderer);
    QuestWindow* quests = w_.questWindow();
    const std::string text = quests != nullptr
                                 ? stepText(quests->questStepText(0, 0), quests->selectedQuestId(), w_.levelBracket())
                                 : std::string();
    // The text is rebuilt and wrapped each frame; a return of 0 ends the page, and only then is
    // the quest step's state asked for, once, with the main page already set.
    if (w_.showTextPage(renderer, wrapText(text.c_str(), -1, kWrapWidth, nullptr), kNormalLayout) == 0) {
        w_.setPageState(NpcDialogWindow::kMainPage);
        if (quests != nullptr) quests->askQuestStepState(0, 0);
    }
}

}  // namespace tolvaren
