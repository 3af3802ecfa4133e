/*
 * Holds the quest rules that the summary table does not express: which quests are open, and what
 * scripted steps ask for and give. The scripted methods report whether a rule has claimed the
 * question; on false the caller goes on to the summary's entries, on true it takes the result as
 * it stands, changed or not. Several rules depend on live host answers, above all a table index
 * that selects money, experience, counts and items together. The player's progress bytes and the
 * caller's pending exchange item supply the rest.
 */
#include "npc/QuestRules.h"

#include <cstdlib>

#include "bridge/HostCalls.h"

namespace tolvaren {

namespace {

// Rows are lists 1 to 6 and columns entries 1 to 8. The column order is fixed by the stored choice
// numbers and is not ascending, so sorting a row would hand out other items.
constexpr std::uint16_t kChoiceLists[6][8] = {
    {275, 295, 285, 305, 315, 325, 335, 345},
    {276, 296, 286, 306, 316, 326, 336, 346},
    {277, 297, 287, 307, 317, 327, 337, 347},
    {278, 298, 288, 308, 318, 328, 338, 348},
    {279, 299, 289, 309, 319, 329, 339, 349},
    {280, 300, 290, 310, 320, 330, 340, 350},
};
// Uses the same choice numbers as the columns above, so the two must be reordered together.
constexpr unsigned kChoiceNames[8] = {667, 665, 666, 664, 663, 662, 661, 660};

// This table and the nine-row ones after it share one index from the host. Row 0 is empty, so a
// zero index yields no money, experience or items.
constexpr std::int32_t kStepMoney[10] = {0, 15000, 18000, 35000, 50000, 55000, 100000, 130000, 200000, 600000};
constexpr std::int32_t kExperience4748[10] = {0, 3500, 6500, 20000, 35000, 70000, 140000, 350000, 700000, 1400000};
constexpr std::int32_t kExperience51[10] = {0, 0, 0, 0, 0, 30000, 60000, 100000, 200000, 350000};
constexpr std::int32_t kExperience52[10] = {0, 0, 0, 0, 0, 100000, 150000, 250000, 500000, 1000000};
constexpr std::int32_t kQuest48Count[10] = {0, 30, 30, 30, 30, 50, 30, 50, 50, 30};
constexpr unsigned kAttribute47[10] = {0, 1312, 1313, 1314, 1315, 1316, 1317, 1318, 1319, 1320};
constexpr unsigned kAttribute48[10] = {0, 1321, 1322, 1323, 1324, 1325, 1326, 1327, 1328, 1329};

using ItemAmount = QuestRules::ItemAmount;
constexpr ItemAmount kQuest47Items1[] = {{132, 4}, {130, 4}};
constexpr ItemAmount kQuest47Items2[] = {{148, 1}, {146, 2}};
constexpr ItemAmount kQuest47Items3[] = {{523, 5}, {522, 5}, {266, 1}};
constexpr ItemAmount kQuest47Items4[] = {{829, 5}, {836, 5}, {267, 1}};
constexpr ItemAmount kQuest47Items5[] = {{3140, 2}, {3143, 2}, {266, 2}};
constexpr ItemAmount kQuest47Items6[] = {{1619, 5}, {1615, 5}, {266, 2}};
constexpr ItemAmount kQuest47Items7[] = {{1939, 3}, {1949, 2}, {382, 10}};
constexpr ItemAmount kQuest47Items8[] = {{2968, 5}, {2970, 5}, {266, 2}, {382, 10}};
constexpr ItemAmount kQuest47Items9[] = {{3095, 5}, {3096, 5}, {267, 2}, {382, 10}};
// The spans keep the length of each list, and that length is reported as the number of tasks in
// step 1 of quest 47. Adding an item therefore also adds a task.
const std::span<const ItemAmount> kQuest47Items[10] = {
    {},
    kQuest47Items1, kQuest47Items2, kQuest47Items3, kQuest47Items4, kQuest47Items5,
    kQuest47Items6, kQuest47Items7, kQuest47Items8, kQuest47Items9,
};

constexpr std::uint16_t kQuest43Bases[10] = {948, 1002, 1038, 1074, 1110, 1146, 1182, 1218, 1254, 1290};

template <typename T, std::size_t N>
T tableAt(const T (&table)[N], std::int32_t k) {
    // The negative test comes first because the cast would turn a negative index into a huge one.
    // Outside the table the answer is a zero value.
    return k >= 0 && static_cast<std::size_t>(k) < N ? table[k] : T{};
}

// Only the value 1 opens the list; another nonzero byte counts as closed.
bool questListOpen(const CharacterExtendedRecord& extended) { return extended.questListByte() == 1; }

// The general rewards follow with origin 0, so an index past them reports no reward.
bool clearOriginThenGeneral(QuestStepResult& result) {
    result.origin = 0;
    return false;
}

void give(QuestStepResult& result, std::int32_t type, std::int32_t value, std::int32_t count) {
    // Origin 2 marks a reward, while the targets of a step are reported with origin 1.
    result = {type, 2, value, count};
}

}  // namespace

std::uint16_t QuestRules::choiceListItem(int list, int entry) {
    if (list < 1 || list > 6 || entry < 1 || entry > 8) return 0;
    return kChoiceLists[list - 1][entry - 1];
}

unsigned QuestRules::choiceNameText(int choice) {
    return choice >= 1 && choice <= 8 ? kChoiceNames[choice - 1] : 0;
}

std::uint16_t QuestRules::classItem(int list, int quest, const CharacterRecord& character,
                                    const ChoiceProgress& choices) {
    const int selector = ChoiceProgress::choiceQuestClass(quest) == 2 ? 481 : 153;
    // With the selector byte set, the recorded choice picks the entry. Otherwise the class code
    // does: code 103 is entry 3, which is item 285 in list 1. Codes outside 101 to 108 give 0.
    if (choices.byteAt(selector) != 0) return choiceListItem(list, choices.currentChoice(quest));
    return choiceListItem(list, static_cast<int>(character.classCode()) - 100);
}

bool QuestRules::isExchangeItem(int itemId) {
    // Matches each eleventh id from 851 on: 851, 862, 873 and so on up to 939.
    return itemId >= 851 && itemId <= 939 && (itemId - 851) % 11 == 0;
}

std::uint16_t QuestRules::quest43Item(int r) {
    if (r < 0 || r > 99) return 0;
    // Splits 0 to 99 into 70 values for the base items, 20 for base + 6 and 10 for base + 12,
    // evenly over the ten bases. For example, 15 gives 1038, 75 gives 1044 and 95 gives 1158.
    if (r < 70) return kQuest43Bases[r / 7];
    if (r < 90) return static_cast<std::uint16_t>(kQuest43Bases[(r - 70) / 2] + 6);
    return static_cast<std::uint16_t>(kQuest43Bases[r - 90] + 12);
}

std::int32_t QuestRules::stepMoney(std::int32_t k) { return tableAt(kStepMoney, k); }
std::int32_t QuestRules::experience4748(std::int32_t k) { return tableAt(kExperience4748, k); }
std::int32_t QuestRules::experience51(std::int32_t k) { return tableAt(kExperience51, k); }
std::int32_t QuestRules::experience52(std::int32_t k) { return tableAt(kExperience52, k); }
std::int32_t QuestRules::quest48Count(std::int32_t k) { return tableAt(kQuest48Count, k); }
unsigned QuestRules::attribute47TextId(std::int32_t k) { return tableAt(kAttribute47, k); }
unsigned QuestRules::attribute48TextId(std::int32_t k) { return tableAt(kAttribute48, k); }

std::span<const QuestRules::ItemAmount> QuestRules::quest47Items(std::int32_t k) {
    return isTableIndex(k) ? kQuest47Items[k] : std::span<const ItemAmount>{};
}

// The answer is neither kept nor checked here, so users must test it with isTableIndex or go
// through tableAt.
std::int32_t QuestRules::askTableIndex(int quest) { return hostcall::hostRequest(22, quest, 0, 0, 0); }

bool QuestRules::quest48CountReached(bool exactly) {
    const std::int32_t answer = hostcall::hostRequest(21, 0, 0, 0, 0);
    const std::int32_t k = askTableIndex(48);
    if (!isTableIndex(k)) return false;
    // Row 5 asks for 50, so an answer of 60 passes the open test but fails the exact one.
    return exactly ? answer == quest48Count(k) : answer >= quest48Count(k);
}

bool QuestRules::availabilityPasses(int quest, int phase, const CharacterRecord& character,
                                    const CharacterExtendedRecord& extended) {
    // Applies in every phase, before the quest's own rule is looked at.
    if (quest >= 39 && quest <= 46 && !questListOpen(extended)) return false;
    const ChoiceProgress bytes(extended);
    switch (quest) {
    case 39:
        for (int i = 0; i < 4; ++i) {
            // The first group whose byte is still 0 decides alone; later groups are not tried. For
            // i = 1 that is byte 170, and bytes 169 and 161 must then both be at least 3. With all
            // four bytes set the quest is not available.
            if (bytes.byteAt(160 + 10 * i) != 0) continue;
            return bytes.byteAt(159 + 10 * i) >= 3 && (i == 0 || bytes.byteAt(151 + 10 * i) >= 3);
        }
        return false;
    case 40:
        for (int i = 0; i < 4; ++i)
            if (bytes.byteAt(161 + 10 * i) == 0) return bytes.byteAt(160 + 10 * i) >= 1;
        return false;
    case 41:
        return phase != 0 || character.guildRole() != 0;
    case 43:
        return phase != 0 || hostcall::hostRequest(14, 0, 0, 0, 0) == 4;
    case 48:
        return phase != 1 || quest48CountReached(false);
    case 50:
        return phase != 1 || hostcall::hostRequest(18, 0, 0, 0, 0) == 0;
    case 51:
    case 52: {
        // The host is asked only in phase 0; other phases pass without a request.
        if (phase != 0) return true;
        const std::int32_t answer = hostcall::hostRequest(20, 4, 0, 0, 0);
        return answer >= 19 && answer <= 22;
    }
    default:
        return true;
    }
}

bool QuestRules::offerByProgress(int quest, const CharacterExtendedRecord& extended, bool listed36,
                                 bool listed37, int precedingQuest) {
    const ChoiceProgress bytes(extended);
    switch (quest) {
    case 32:
        return bytes.isChoiceStageComplete() != 0;
    case 38:
        return bytes.nextChoiceStage() != 0;
    case 39:
        if (!questListOpen(extended) || !listed36) return false;
        // Any of the four groups may qualify here, while availabilityPasses looks only at the
        // first unfinished one. With byte 159 at 1, byte 169 at 3 and bytes 160 and 170 at 0, the
        // quest is offered but not yet available.
        for (int i = 0; i < 4; ++i)
            if (bytes.byteAt(159 + 10 * i) > 2 && bytes.byteAt(160 + 10 * i) == 0) return true;
        return false;
    case 40:
        if (!questListOpen(extended) || !listed37) return false;
        for (int i = 0; i < 4; ++i)
            if (bytes.byteAt(160 + 10 * i) != 0 && bytes.byteAt(161 + 10 * i) == 0) return true;
        return false;
    case 41: case 42: case 43: case 44: case 45: case 46:
        return questListOpen(extended);
    default:
        // Other quests need their predecessor finished; 0 means there is none.
        return precedingQuest == 0 || extended.finishedQuest(precedingQuest);
    }
}

bool QuestRules::scriptedTaskCount(int quest, int step, std::int32_t& count) {
    if (quest != 47 || step != 1) return false;
    count = static_cast<std::int32_t>(quest47Items(askTableIndex(47)).size());
    return true;
}

bool QuestRules::scriptedTarget(int quest, int step, std::int32_t index, QuestStepResult& result) {
    const bool money = (quest == 47 || quest == 48) && step == 0;
    if (!money && !(quest == 47 && step == 1)) return false;
    const std::int32_t k = askTableIndex(quest);
    // True without an answer: the step belongs to this rule, so the caller must not fall back to
    // the summary when the index is unusable.
    if (!isTableIndex(k)) return true;
    if (money) {
        result = {2, 1, stepMoney(k), 0};
        return true;
    }
    const std::span<const ItemAmount> items = quest47Items(k);
    // An index past the list leaves the result unchanged but still counts as handled.
    if (index >= 0 && static_cast<std::size_t>(index) < items.size()) {
        const ItemAmount& item = items[static_cast<std::size_t>(index)];
        result = {1, 1, item.itemId, item.amount};
    }
    return true;
}

bool QuestRules::scriptedReward(const CharacterRecord& character,
                                const CharacterExtendedRecord& extended, int quest, int step,
                                std::int32_t index, QuestStepResult& result,
                                std::int32_t& pendingExchangeItem) {
    const ChoiceProgress choices(extended);
    const std::int32_t level = character.levelSigned();
    const bool open = questListOpen(extended);
    switch (quest) {
    case 7: {
        // Neither step nor index is looked at, so each reward question about quest 7 gets this
        // same answer.
        const int w = character.item(5).itemId();
        if (w == 0) {
            give(result, 1, 1, 1);
        } else if ((w >= 1 && w <= 4) || (w >= 13 && w <= 16) || (w >= 25 && w <= 28)) {
            give(result, 1, w + 1, 1);
        } else {
            give(result, 2, 10000, 0);
        }
        return true;
    }
    case 29: case 30: case 31: case 36: case 37: {
        const bool firstClass = quest <= 31;
        if (step != (firstClass ? 2 : 1)) return false;
        // Quests 29 to 31 use lists 1 to 3, and quests 36 and 37 use lists 4 and 5.
        const int list = firstClass ? quest - 28 : quest - 32;
        const std::uint16_t item = classItem(list, quest, character, choices);
        if (item != 0) give(result, 1, item, 1);
        return true;
    }
    case 38: {
        if (step != 2) return false;
        const int g = choices.nextChoiceStage();
        if (g == 0) {
            // Clears the origin and still claims the step, so no stored reward is used when there
            // is no next stage.
            result.origin = 0;
            return true;
        }
        const std::uint16_t item = choiceListItem(6, choices.byteAt(193 + g));
        if (item != 0) give(result, 1, item, 1);
        return true;
    }
    case 39: case 40:
        // Passing the test hands over to the summary's rewards. Failing it returns true, which
        // keeps those rewards from being reported.
        if (open && level >= (quest == 39 ? 60 : 70)) return clearOriginThenGeneral(result);
        return true;
    case 41:
        if (open && level >= 50 && step == 1 &&
            (character.guildRole() == 1 || character.guildRole() == 2))
            give(result, 1, 3439, hostcall::hostRequest(13, character.guildNumber(), 0, 0, 0));
        return true;
    case 42:
        if (open && level >= 60 && step == 0) give(result, 4, 394, 0);
        return true;
    case 43:
        if (open && level >= 50 && step == 1 && hostcall::hostRequest(14, 0, 0, 0, 0) == 4)
            give(result, 1, quest43Item(std::rand() % 100), 1);
        return true;
    case 44:
        if (open && level >= 50 && step == 0)
            give(result, 5, level >= 80 ? 1 : level >= 70 ? 2 : level >= 60 ? 4 : 5, 0);
        return true;
    case 45:
        if (open && level >= 60 && step == 1 && isExchangeItem(pendingExchangeItem)) {
            give(result, 1, pendingExchangeItem + 862, 1);
            // The pending item is used up by one answer. A second question gives nothing until a
            // step target stores a new one, so the reward cannot repeat for one exchange.
            pendingExchangeItem = 0;
        }
        return true;
    case 46:
        if (open && level >= 60 && step == 0) return clearOriginThenGeneral(result);
        return true;
    case 47: case 48: {
        if (step != 1) return false;
        const std::int32_t k = askTableIndex(quest);
        if (isTableIndex(k)) give(result, 6, experience4748(k), 0);
        return true;
    }
    case 50:
        // Sent for index 0 only, so going through the rewards of the step notifies the host once.
        // The reward itself comes from the summary, as false is returned.
        if (step == 1 && index == 0) hostcall::hostRequest(18, 1, 0, 0, 0);
        return false;
    case 51: case 52: {
        if (step != 1) return false;
        // Index 0 is the experience; each other index reports the same 20 items, so the caller has
        // to stop at its own count.
        if (index != 0) {
            give(result, 1, quest == 51 ? 3529 : 3530, 20);
            return true;
        }
        const std::int32_t k = askTableIndex(quest);
        if (isTableIndex(k)) give(result, 6, quest == 51 ? experience51(k) : experience52(k), 0);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace tolvaren
