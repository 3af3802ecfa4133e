// The quest follow-ups of several service pages: a check on the page's first frame that goes
// straight to a quest choice, the exchange page that ends quest 28, the unlock steps the host
// grants, a quest list that needs money and the choice list of the choice quests. Everything
// else on these pages is the common service page.
#pragma once

#include <cstdint>

namespace tolvaren {

class NpcDialogWindow;
class Renderer;

class QuestFollowUpPage {
public:
    static constexpr std::int32_t kUnlockItem = 1819;
    // The quest list of the money-gated page opens from this much money on.
    static constexpr std::uint32_t kQuestListMoney = 50000;
    // Extra rows of the quest details: "other matters" on the unlock pages, quest 28's title
    // on the exchange pages.
    static constexpr std::int32_t kOtherMattersRow = 1;
    static constexpr std::int32_t kExchangeRow = 2;
    // Unlock step n of the travel NPC number is stage n + 4 with message 632 + n.
    static constexpr std::int32_t kStepStageBase = 4;
    static constexpr unsigned kStepTextBase = 632;

    explicit QuestFollowUpPage(NpcDialogWindow& window) : w_(window) {}

    // The whole page of a kind whose only logic of its own is a follow-up.
    std::int32_t draw(Renderer* renderer);
    // The follow-up part of a frame; false when the frame is the caller's to draw.
    bool drawFollowUp(Renderer* renderer);

private:
    enum class Check : std::uint8_t {
        None,
        Exchange,        // quest 28's exchange, for the one exchange NPC
        ExchangeAnyNpc,  // the same for every NPC of the kind
        HeldItem,        // the stage and item 1819 in the bag
        Stage,           // the stage alone
        TravelStep,      // the stage of the travel NPC number
        LaterStep,       // the same, but only a quest step leaves the main page
    };
    struct Rule {
        std::uint32_t kind;
        Check check;
        std::int32_t stage;
        unsigned text;
    };
    static const Rule& ruleOf(std::uint32_t kind);
    static bool exchangeRule(const Rule& rule) {
        return rule.check == Check::Exchange || rule.check == Check::ExchangeAnyNpc;
    }
    static bool choiceListKind(std::uint32_t kind);
    // Step 1 of the player's first record of quest 28 is done; false without such a record.
    static bool exchangeStepDone();

    // The stage the kind asks for and the message it shows; the travel NPC number moves both.
    std::int32_t unlockStage(const Rule& rule) const;
    unsigned unlockText(const Rule& rule) const;
    bool conditionHolds(const Rule& rule) const;
    bool drawFirstFrameCheck(Renderer* renderer, const Rule& rule);
    void drawDetails(Renderer* renderer, const Rule& rule);
    void drawUnlockTalk(Renderer* renderer, const Rule& rule);
    // The money-gated quest list; false when the standard list is drawn instead.
    bool refuseQuestList();
    void drawExchangeQuestText(Renderer* renderer);
    // The NPC shop on its exchange page in front; the dialogue stays open behind it.
    void openExchange();

    NpcDialogWindow& w_;
};

}  // namespace tolvaren
