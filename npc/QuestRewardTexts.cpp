/*
 * Builds the texts that describe quest rewards and rewrites reward entries in quest records so
 * that they name the item the player would get. Special quests are settled first, by a fixed
 * message or by an item from QuestRules; the rest are read from the steps' reward entries.
 * Experience is shown as an amount from a table the host indexes, or else as a share of the
 * player's level span. Announcing a step also changes the record passed in, while the detail text
 * leaves it alone.
 */
#include "npc/QuestRewardTexts.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "hud/LevelExperienceTable.h"
#include "items/InventoryModel.h"
#include "items/ItemRules.h"
#include "npc/ChoiceProgress.h"
#include "npc/QuestRules.h"
#include "toolkit/MessageTexts.h"

namespace tolvaren {

namespace {

constexpr unsigned kExperienceText = 127;
constexpr unsigned kAnnounceText = 650;
constexpr std::uint16_t kGuildRewardItem = 3439;

std::string text(unsigned id) { return messageText(id); }
// Item ids start at 1 but itemName is asked with one less, so item 1 is looked up as 0.
std::string nameOf(int itemId) { return itemName(itemId - 1); }

[[gnu::format(printf, 2, 3)]] void appendf(std::string& out, const char* format, ...) {
    char piece[kTextLineBytes];
    va_list args;
    va_start(args, format);
    // vsnprintf never writes past the buffer and always ends the text, so a piece longer than a
    // text line is cut rather than overflowing.
    std::vsnprintf(piece, sizeof piece, format, args);
    va_end(args);
    out += piece;
}

// The record's own count is capped at the array size, so a larger stored value cannot lead the
// loops past the end. entriesOf does the same for tasks and rewards.
int stepsOf(const ActiveQuestSlot& quest) {
    return std::min<int>(quest.stepCount, ActiveQuestSlot::kMaxSteps);
}
int entriesOf(std::uint8_t count) { return std::min<int>(count, QuestStep::kMaxEntries); }

// The item of the current choice for the choice quests' rewards, 0 when the rule has none;
// `step` is set to the step the rule rewrites.
std::uint16_t choiceRewardItem(int quest, const CharacterRecord& character,
                               const CharacterExtendedRecord& extended, int& step) {
    const ChoiceProgress choices(extended);
    switch (quest) {
    case 29: case 30: case 31:
        step = 2;
        // The list follows from the quest number: quest 29 reads list 1, quest 30 list 2 and quest
        // 31 list 3.
        return QuestRules::classItem(quest - 28, quest, character, choices);
    case 36: case 39:
        step = 1;
        return QuestRules::choiceListItem(4, choices.currentChoice(quest));
    case 37: case 40:
        step = 1;
        return QuestRules::choiceListItem(5, choices.currentChoice(quest));
    case 38: {
        step = 2;
        const int stage = choices.nextChoiceStage();
        // The choice lies in the byte numbered by the stage, so stage 1 reads byte 194. Stage 0
        // means there is no next stage and so no item.
        return stage != 0 ? QuestRules::choiceListItem(6, choices.byteAt(193 + stage)) : 0;
    }
    default:
        // A step of -1 tells callers that no choice rule covers the quest, which differs from a
        // rule that currently has no item.
        step = -1;
        return 0;
    }
}

std::string shareText(double share) {
    char out[32];
    std::snprintf(out, sizeof out, "%.2f%%", share);
    return out;
}

}  // namespace

double QuestRewardTexts::experienceShare(std::uint16_t questLevel, std::int32_t amount,
                                         int playerLevel) {
    // The amount is a percentage of the quest level's table value. For example, a value of 20000
    // and an amount of 5 give 1000, and against a span of 50000 for the player's level this shows
    // as 2.00%. Multiplying before dividing keeps the fraction that integer division would drop.
    const std::uint32_t v =
        LevelExperienceTable::at(questLevel) * static_cast<std::uint32_t>(amount) / 100u;
    const std::uint32_t span = LevelExperienceTable::at(playerLevel);
    // A level outside the table has no span: the least share rather than a division by 0.
    const double share = span != 0 ? v * 100.0 / span : 0.0;
    return std::max(share, 0.01);
}

bool QuestRewardTexts::tableExperience(int quest, std::int32_t& value) {
    switch (quest) {
    case 47: case 48:
        // The host is asked on each call. An index outside the table gives 0, and the result is
        // still true, so the text shows 0 and not a share.
        value = QuestRules::experience4748(QuestRules::askTableIndex(quest));
        return true;
    case 51:
        value = QuestRules::experience51(QuestRules::askTableIndex(quest));
        return true;
    case 52:
        value = QuestRules::experience52(QuestRules::askTableIndex(quest));
        return true;
    default:
        return false;
    }
}

const char* QuestRewardTexts::rowChoiceName(int quest, const CharacterExtendedRecord& extended) {
    const ChoiceProgress choices(extended);
    unsigned id = 0;
    switch (quest) {
    case 29: case 30: case 31: case 36: case 37: case 39: case 40:
        if (choices.choiceIndex() != 0) id = QuestRules::choiceNameText(choices.currentChoice(quest));
        break;
    case 38: {
        const int stage = choices.nextChoiceStage();
        if (stage != 0) id = QuestRules::choiceNameText(choices.byteAt(193 + stage));
        break;
    }
    default:
        break;
    }
    // An id of 0 stands for no name, and null lets the caller tell that from an empty text.
    return id != 0 ? messageText(id) : nullptr;
}

std::string QuestRewardTexts::detailRewards(const ActiveQuestSlot& quest,
                                            const CharacterRecord& character,
                                            const CharacterExtendedRecord& extended) {
    const int q = quest.questId;
    std::string out;
    unsigned ruleText = 0;
    switch (q) {
    case 28: ruleText = 654; break;
    case 43: ruleText = 1259; break;
    case 44: ruleText = 1264; break;
    case 45: ruleText = 1265; break;
    case 46: ruleText = 1266; break;
    default: break;
    }
    if (ruleText != 0) {
        appendf(out, " %s", text(ruleText).c_str());
        return out;
    }
    int step = -1;
    const std::uint16_t choiceItem = choiceRewardItem(q, character, extended, step);
    // A choice quest ends here even without an item, so its details stay empty and do not fall
    // back to the stored rewards.
    if (step >= 0) {
        if (choiceItem != 0) appendf(out, " %s", nameOf(choiceItem).c_str());
        return out;
    }
    if (q == 41) {
        appendf(out, " %s", nameOf(kGuildRewardItem).c_str());
        return out;
    }
    const std::string experience = text(kExperienceText);
    std::int32_t tableValue = 0;
    const bool fromTable = tableExperience(q, tableValue);
    for (int s = 0; s < stepsOf(quest); ++s) {
        const QuestStep& st = quest.steps[s];
        for (int i = 0; i < entriesOf(st.rewardCount); ++i) {
            const QuestStepEntry& r = st.rewards[i];
            if (r.kind == 1) {
                appendf(out, " %s(%d)", nameOf(r.itemId).c_str(), r.amount);
            } else if (r.kind == 2 && fromTable) {
                appendf(out, " %s(%d)", experience.c_str(), tableValue);
            } else if (r.kind == 2) {
                // The first condition's value serves as the quest level for the share.
                appendf(out, " %s(%s)", experience.c_str(),
                        shareText(experienceShare(quest.conditions[0].value, r.amount,
                                                  character.level()))
                            .c_str());
            }
        }
    }
    return out;
}

void QuestRewardTexts::rewriteAnnouncedRewards(ActiveQuestSlot& quest, int step,
                                               const CharacterRecord& character,
                                               const CharacterExtendedRecord& extended) {
    int ruleStep = -1;
    const std::uint16_t item = choiceRewardItem(quest.questId, character, extended, ruleStep);
    // The step is compared before it is used as an index, so only the rule's own step 1 or 2 gets
    // past this line. Without an item the stored rewards stay as they are.
    if (ruleStep < 0 || ruleStep != step || item == 0) return;
    QuestStep& st = quest.steps[step];
    for (int i = 0; i < entriesOf(st.rewardCount); ++i)
        if (st.rewards[i].kind == 1) st.rewards[i].itemId = item;
}

std::string QuestRewardTexts::announcement(ActiveQuestSlot& quest, int step,
                                           const CharacterRecord& character,
                                           const CharacterExtendedRecord& extended) {
    if (step < 0 || step >= ActiveQuestSlot::kMaxSteps) return {};
    const int q = quest.questId;
    std::string body;
    QuestStep& st = quest.steps[step];
    for (int i = 0; i < entriesOf(st.taskCount); ++i) {
        const QuestStepEntry& t = st.tasks[i];
        if (t.kind == 3) appendf(body, " %s(%d)", nameOf(t.itemId).c_str(), t.amount);
    }
    const std::string experience = text(kExperienceText);
    std::int32_t tableValue = 0;
    const bool fromTable = tableExperience(q, tableValue);
    bool rewritten = false;
    for (int i = 0; i < entriesOf(st.rewardCount); ++i) {
        const QuestStepEntry& r = st.rewards[i];
        if (r.kind == 1) {
            if (!rewritten) {
                // This changes the array that r refers to, so the lines below already see the new
                // item id. One call covers the step's kind-1 rewards, hence the flag.
                rewriteAnnouncedRewards(quest, step, character, extended);
                rewritten = true;
            }
            if (r.itemId == QuestRules::kMoneyItem) {
                appendf(body, " %s %d", nameOf(r.itemId).c_str(), r.amount);
            } else if (r.itemId == kGuildRewardItem) {
                appendf(body, " %s", nameOf(r.itemId).c_str());
            } else {
                appendf(body, " %s(%d)", nameOf(r.itemId).c_str(), r.amount);
            }
        } else if (r.kind == 2 && fromTable) {
            appendf(body, " %s %d", experience.c_str(), tableValue);
        } else if (r.kind == 2) {
            appendf(body, " %s %s", experience.c_str(),
                    shareText(experienceShare(quest.conditions[0].value, r.amount, character.level()))
                        .c_str());
        }
    }
    // Tested after the loop, so the records of quests 39 and 40 are rewritten although nothing is
    // announced. A step with no listed reward also ends here, before the fixed texts below.
    if (body.empty() || q == 39 || q == 40) return {};
    // The text is kept within its 256 bytes, on a character boundary.
    body.resize(gbkPrefixLength(body.c_str(), kAnnouncementBytes - 1));
    // The lead is added after the cut, so the returned text can be longer than the limit on the
    // body.
    const std::string lead = text(kAnnounceText);
    if (q == 42 && step == 0) return lead + text(1258);
    if (q == 43 && step == 1) return lead + text(1260);
    if (q == 44 && step == 0) return lead + text(1267);
    if (q == 45 && step == 1) return lead + text(942);
    // Unlike the other fixed texts, this one goes out without the lead.
    if (q == 46 && step == 0) return text(1263);
    return lead + body;
}

void QuestRewardTexts::rewriteSpecialRewards(ActiveQuestSlot& quest, const InventoryModel* bag) {
    if (bag == nullptr) return;
    std::uint16_t item = 0;
    std::int32_t amount = 1;
    if (quest.questId == 7) {
        // The result depends on the item in slot 5, not on the reward stored before, so repeating
        // the call each frame gives the same entry.
        const ItemSlot* worn = bag->slot(InventoryModel::SlotArray::Player, 5);
        const int w = worn != nullptr ? worn->itemId() : 0;
        if (w == 0) {
            item = 1;
        } else if ((w >= 1 && w <= 4) || (w >= 13 && w <= 16) || (w >= 25 && w <= 28)) {
            // The worn item is answered with the next id, so 4 becomes 5 and 16 becomes 17. An id
            // such as 5 lies outside the ranges and gets money instead.
            item = static_cast<std::uint16_t>(w + 1);
        } else {
            item = QuestRules::kMoneyItem;
            amount = 10000;
        }
    } else if (quest.questId == 45) {
        // The search stops at the first exchange item, so the slot order decides when the bag
        // holds several.
        for (int i = InventoryModel::kFirstBagSlot; i < InventoryModel::kCharacterSlotCount && item == 0; ++i) {
            const ItemSlot* cell = bag->slot(InventoryModel::SlotArray::Player, i);
            if (cell != nullptr && QuestRules::isExchangeItem(cell->itemId()))
                item = static_cast<std::uint16_t>(cell->itemId() + 1);
        }
    }
    // Other quests, and quest 45 with no exchange item in the bag, keep their stored rewards.
    if (item == 0) return;
    QuestStep& st = quest.steps[1];
    // The count is set to 1 so that reward entries stored behind the first are no longer read.
    st.rewardCount = 1;
    st.rewards[0] = {1, item, 0, amount};
}

}  // namespace tolvaren
