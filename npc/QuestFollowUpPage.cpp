/*
 * Puts follow-up pages on top of the standard service page for some dialog kinds. ruleOf turns the
 * kind into a rule, and drawFollowUp uses that rule and the window's page state to choose a page;
 * when it returns false, draw hands the frame to the standard page. The pending flag in the dialog
 * window triggers the first check, which leads to the quest details or straight to the follow-up
 * page. Leaving a page has to clear that flag where the check should not run again. The follow-up
 * itself ends in an unlock request to the host or in the exchange shop.
 */
#include "npc/QuestFollowUpPage.h"

#include "items/InventoryModel.h"
#include "npc/NpcChoicePanel.h"
#include "npc/NpcDialogWindow.h"
#include "npc/NpcShopWindow.h"
#include "npc/QuestWindow.h"
#include "npc/StandardServicePage.h"
#include "bridge/ChatPost.h"
#include "bridge/HostBindings.h"
#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/CharacterExtendedRecord.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren {

namespace {

constexpr std::int32_t kDetailsPage = NpcDialogWindow::kFollowUpDetailsPage;
constexpr std::int32_t kFollowUpPage = NpcDialogWindow::kFollowUpPage;
constexpr std::int32_t kLaterSteps = 2;
constexpr std::uint32_t kMoneyGatedKind = 0xffed0017u;
constexpr std::uint32_t kExchangeQuestKind = 0xffed0019u;
constexpr std::uint32_t kBagCheckKind = 0xffed0011u;
constexpr unsigned kNoMoneyText = 538;
constexpr unsigned kNoMoneySecondText = 539;
constexpr unsigned kBagFullText = 613;
constexpr unsigned kBagFullSecondText = 614;
constexpr std::uint16_t kExchangeNpc = StandardServicePage::kExchangeNpc;
constexpr std::int32_t kExchangeQuest = StandardServicePage::kExchangeQuestFlag;
// The extended record's step bit of a finished step 1.
constexpr std::int32_t kStepOneDone = 2;

}  // namespace

// The returned reference points into static data, so it stays valid after the call. A kind without
// a row gets a rule with Check::None, which callers test instead of a null pointer.
const QuestFollowUpPage::Rule& QuestFollowUpPage::ruleOf(std::uint32_t kind) {
    static constexpr Rule kRules[] = {
        {0xffed0051u, Check::Exchange, 0, 0},
        {0xffed0034u, Check::ExchangeAnyNpc, 0, 0},
        {0xffed002bu, Check::ExchangeAnyNpc, 0, 0},
        {0xffed0025u, Check::HeldItem, 10, 638},
        {0xffed0011u, Check::Stage, 4, 632},
        {0xffed0002u, Check::TravelStep, kStepStageBase, kStepTextBase},
        {0xffed0081u, Check::LaterStep, kStepStageBase, kStepTextBase},
    };
    static constexpr Rule kNone{0, Check::None, 0, 0};
    for (const Rule& rule : kRules)
        if (rule.kind == kind) return rule;
    return kNone;
}

bool QuestFollowUpPage::choiceListKind(std::uint32_t kind) { return kind == 0xffed0031u || kind == 0xffed0029u; }

// The first slot that holds the quest decides. The step bits are used as a mask: 3 has bit value 2
// set and counts as done, 1 does not.
bool QuestFollowUpPage::exchangeStepDone() {
    const CharacterExtendedRecord extended(hostBindings().playerExt);
    for (int i = 0; i < CharacterExtendedRecord::kActiveQuestSlots; ++i)
        if (extended.activeQuestNumber(i) == kExchangeQuest)
            return (extended.activeQuestStepBits(i) & kStepOneDone) != 0;
    return false;
}

// For the two step checks the stage depends on the NPC's step number: 3 gives stage 7. A step
// number of 0 gives stage 0, which conditionHolds rejects and the unlock request ignores. The
// other checks use the stage in their row.
std::int32_t QuestFollowUpPage::unlockStage(const Rule& rule) const {
    if (rule.check != Check::TravelStep && rule.check != Check::LaterStep) return rule.stage;
    // Only NPC numbers 1 to 6 name a stage (5 to 10); the unlocks refuse every other one.
    return w_.stepNumber() == 0 ? 0 : rule.stage + static_cast<std::int32_t>(w_.stepNumber());
}

unsigned QuestFollowUpPage::unlockText(const Rule& rule) const {
    if (rule.check != Check::TravelStep && rule.check != Check::LaterStep) return rule.text;
    // The texts follow one another in step order, so the step number is added to the first text's
    // number just as it is to the stage.
    return rule.text + w_.stepNumber();
}

// Tells whether the follow-up is open to the player now. It is asked at the first check and again
// in each frame of the unlock talk, since the bag, the level and the unlock bits can change in
// between.
bool QuestFollowUpPage::conditionHolds(const Rule& rule) const {
    const InventoryModel* bag = w_.inventory();
    switch (rule.check) {
    case Check::None: return false;
    case Check::Exchange:
        // The narrower exchange check only adds this NPC test and then shares the conditions of
        // the wider one.
        if (w_.npcId() != kExchangeNpc) return false;
        [[fallthrough]];
    case Check::ExchangeAnyNpc: {
        const QuestWindow* quests = w_.questWindow();
        // The quest must be unfinished as a whole but have its first step done, and the bag must
        // hold a large enough stack; a missing quest window or bag counts as no.
        return quests != nullptr && quests->isQuestFlagSet(kExchangeQuest) == 0 && exchangeStepDone() &&
               bag != nullptr && bag->hasExchangeStackOverTen() != 0;
    }
    case Check::HeldItem:
        // The item alone is not enough: the rule's stage, 10, must be open too. Index 0 is a valid
        // find, hence the comparison with >= 0.
        return w_.npcUnlocks().isNpcUnlocked(rule.stage) != 0 && bag != nullptr &&
               bag->findItem(0, kUnlockItem, 1) >= 0;
    case Check::Stage: return w_.npcUnlocks().isNpcUnlocked(rule.stage) != 0;
    case Check::TravelStep:
    case Check::LaterStep: {
        const std::int32_t stage = unlockStage(rule);
        return stage != 0 && w_.npcUnlocks().isNpcUnlocked(stage) != 0;
    }
    }
    return false;
}

std::int32_t QuestFollowUpPage::draw(Renderer* renderer) {
    if (drawFollowUp(renderer)) return 1;
    StandardServicePage(w_).draw(renderer);
    return 1;
}

// Returns true when the frame has been dealt with. A case that returns skips the first check at
// the end, while one that breaks still reaches it.
bool QuestFollowUpPage::drawFollowUp(Renderer* renderer) {
    const std::uint32_t kind = w_.dialogKind();
    const Rule& rule = ruleOf(kind);
    switch (w_.pageState()) {
    case NpcDialogWindow::kTalkPage: return false;
    case NpcDialogWindow::kQuestListPage:
        // With enough money this returns false, and the standard page draws the quest list.
        if (kind == kMoneyGatedKind) return refuseQuestList();
        if (!choiceListKind(kind)) return false;
        w_.drawChoiceQuestList(renderer);
        return true;
    case NpcDialogWindow::kQuestTextPage:
        if (kind != kExchangeQuestKind) return false;
        drawExchangeQuestText(renderer);
        return true;
    case kFollowUpPage:
        // Must come before the unlock talk below, because exchange rules also differ from
        // Check::None but lead to the shop.
        if (exchangeRule(rule)) {
            openExchange();
            return true;
        }
        if (choiceListKind(kind)) {
            w_.drawQuestChoices(renderer);
            return true;
        }
        // The later-step page has no talk of its own: its 93 is its main page.
        if (rule.check != Check::None && rule.check != Check::LaterStep) {
            drawUnlockTalk(renderer, rule);
            return true;
        }
        break;
    case kDetailsPage:
        // Without a rule there is no follow-up to offer beside the quest details.
        if (rule.check == Check::None) break;
        drawDetails(renderer, rule);
        return true;
    default: break;
    }
    return drawFirstFrameCheck(renderer, rule);
}

bool QuestFollowUpPage::drawFirstFrameCheck(Renderer* renderer, const Rule& rule) {
    // Once the flag is cleared or the condition fails, the standard page takes over.
    if (w_.questCheckPending() == 0 || !conditionHolds(rule)) return false;
    QuestWindow* quests = w_.questWindow();
    // Asks whether this NPC has a quest step for the player; without a quest window the answer is
    // no.
    const bool step = quests != nullptr && quests->checkNpcQuest(w_.npcTypeOfKind(), w_.npcId(), kLaterSteps) != 0;
    if (step || rule.check != Check::LaterStep) {
        // The new state takes effect in the next frame; in this one only the Back button is drawn.
        // Clearing the flag makes the switch happen once.
        w_.setPageState(step ? kDetailsPage : kFollowUpPage);
        w_.setQuestCheckPending(0);
    }
    // Without a step the later-step page waits on Back alone, frame after frame.
    if (w_.drawBackButton(renderer)) w_.setQuestCheckPending(0);
    return true;
}

void QuestFollowUpPage::drawDetails(Renderer* renderer, const Rule& rule) {
    QuestWindow* quests = w_.questWindow();
    // The extra row below the quest details names what the follow-up leads to, the exchange or
    // other matters.
    const std::int32_t extraRow = exchangeRule(rule) ? kExchangeRow : kOtherMattersRow;
    const std::int32_t picked = quests != nullptr ? quests->drawNpcQuestDetails(renderer, extraRow, w_.x(), w_.y()) : 0;
    // A result of 1 leads to the follow-up page and 2 to the quest text. The later-step kind has
    // no talk to lead to, so 1 is ignored for it.
    if (picked == 1 && rule.check != Check::LaterStep) {
        w_.setPageState(kFollowUpPage);
    } else if (picked == 2) {
        w_.setPageState(NpcDialogWindow::kQuestTextPage);
    }
    if (w_.pageState() != NpcDialogWindow::kMainPage) w_.setQuestCheckPending(0);
    if (w_.drawBackButton(renderer)) {
        // The flag has to go together with the page: if it were still set, the first check would
        // run on the main page and lead straight back here while the condition holds.
        w_.setQuestCheckPending(0);
        w_.setPageState(NpcDialogWindow::kMainPage);
    }
}

void QuestFollowUpPage::drawUnlockTalk(Renderer* renderer, const Rule& rule) {
    if (!conditionHolds(rule)) {
        // The step went away while it was shown (the item left the bag, the level dropped): a
        // page of nothing would leave no way out, so the main page comes back.
        w_.setPageState(NpcDialogWindow::kMainPage);
        return;
    }
    w_.drawTextFrame(renderer);
    // Nonzero means the talk is still being shown, so everything below runs once, when it ends.
    if (w_.showMessagePage(renderer, unlockText(rule)) != 0) return;
    // The page is left before the bag is tested, so a full bag also ends on the main page and the
    // player can start the talk again.
    w_.setPageState(NpcDialogWindow::kMainPage);
    w_.setQuestCheckPending(0);
    if (rule.kind == kBagCheckKind) {
        const InventoryModel* bag = w_.inventory();
        // A missing bag is treated like a full one, and the host is not asked.
        if (bag == nullptr || bag->countEmptySlots(0) < 1) {
            char first[NpcDialogWindow::kNameTextBytes];
            formatText(first, messageText(kBagFullText), {});
            char second[NpcDialogWindow::kNameTextBytes];
            copyTextBounded(second, sizeof second, messageText(kBagFullSecondText));
            // Two texts of at most kNameTextBytes - 1 characters, the space and the terminator
            // fill exactly this size.
            char notice[2 * NpcDialogWindow::kNameTextBytes];
            formatText(notice, "%s %s", {first, second});
            postCentreNotice(notice, ChatPost::kRed);
            return;
        }
    }
    // Uses the same stage that conditionHolds tested. For the rule with stage 4, bit 2 opened the
    // talk and bit 3 is now requested, unless it is already set.
    w_.npcUnlocks().requestNpcUnlock(unlockStage(rule));
}

bool QuestFollowUpPage::refuseQuestList() {
    // Compares the money held in the character record, and holding exactly the limit is enough.
    // False means that nothing was refused and nothing was drawn.
    if (CharacterRecord(hostBindings().player).money() >= kQuestListMoney) return false;
    char first[NpcDialogWindow::kNameTextBytes];
    copyTextBounded(first, sizeof first, messageText(kNoMoneyText));
    char second[NpcDialogWindow::kNameTextBytes];
    copyTextBounded(second, sizeof second, messageText(kNoMoneySecondText));
    char notice[2 * NpcDialogWindow::kNameTextBytes];
    formatText(notice, "%s %s", {first, second});
    postCentreNotice(notice, ChatPost::kRed);
    w_.setPageState(NpcDialogWindow::kMainPage);
    return true;
}

void QuestFollowUpPage::drawExchangeQuestText(Renderer* renderer) {
    QuestWindow* quests = w_.questWindow();
    w_.drawTextFrame(renderer);
    const char* text = quests != nullptr ? quests->questStepText(0, 0) : "";
    // As long as the text is shown the frame ends here; the steps below run once, after its last
    // page.
    if (w_.showTextPage(renderer, text, 0) != 0) return;
    w_.setPageState(NpcDialogWindow::kMainPage);
    if (quests == nullptr) return;
    // Quest 28 is settled at the exchange, not by asking the host about its step.
    if (quests->selectedQuestId() != kExchangeQuest) {
        // Any other quest only has its first step's state asked of the host, with no shop opened.
        quests->askQuestStepState(0, 0);
        return;
    }
    const InventoryModel* bag = w_.inventory();
    // Without such a stack the player is simply back on the main page.
    if (bag != nullptr && bag->hasExchangeStackOverTen() != 0) openExchange();
}

void QuestFollowUpPage::openExchange() {
    // Given up before the shop opens, so that this dialog does not compete with it for the front.
    // The main page is set even if no shop is found.
    w_.setFrontRequest(0);
    w_.setPageState(NpcDialogWindow::kMainPage);
    WindowManager* manager = w_.windowManager();
    // The cast is not checked at run time; it relies on this window id belonging to an
    // NpcShopWindow.
    auto* shop = manager != nullptr ? static_cast<NpcShopWindow*>(manager->findWindow(windowid::kNpcShopWindow))
                                    : nullptr;
    if (shop == nullptr) return;
    shop->openInFront();
    // Set last, so the code holds whatever openInFront does to the shop's state.
    shop->setShopCode(StandardServicePage::kExchangeShopCode);
}


}  // namespace tolvaren
