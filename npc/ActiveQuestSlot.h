// One quest of "quest_scr.bin" held whole in memory: the file's fields in the file's order,
// naturally aligned, with room for the most steps a quest may have.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolvaren {

struct QuestCondition {
    std::int32_t kind = 0;  // 1 minimum level, 2 prerequisite quest; other kinds are never met
    std::uint16_t value = 0;
    std::uint16_t padding = 0;
};

struct QuestKeyedEntry {
    std::uint16_t firstStep = 0;
    std::uint16_t key = 0;
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;
    std::uint16_t value3 = 0;
};

struct QuestStepEntry {
    std::int32_t kind = 0;
    std::uint16_t itemId = 0;  // 352 stands for money
    std::uint16_t padding = 0;
    std::int32_t amount = 0;
};

struct QuestStep {
    static constexpr int kMaxEntries = 10;
    static constexpr std::size_t kTextSize = 2051;

    std::uint8_t stepFlag = 0;
    std::uint8_t padding1 = 0;
    std::uint16_t npcType = 0;
    std::uint16_t npcId = 0;  // 0: any NPC of npcType
    std::uint8_t taskCount = 0;
    std::uint8_t padding7 = 0;
    QuestStepEntry tasks[kMaxEntries] = {};
    std::uint8_t rewardCount = 0;
    std::uint8_t padding129[3] = {};
    QuestStepEntry rewards[kMaxEntries] = {};
    std::uint8_t unused252 = 0;
    char stepText[kTextSize] = {};
};

struct ActiveQuestSlot {
    static constexpr int kMaxConditions = 5;
    static constexpr int kMaxKeyedEntries = 10;
    static constexpr int kMaxSteps = 32;
    static constexpr std::size_t kTitleSize = 40;
    static constexpr std::size_t kTextSize = 512;

    std::uint32_t headerWord = 0;
    std::uint16_t questId = 0;
    char title[kTitleSize] = {};
    std::uint8_t conditionCount = 0;
    QuestCondition conditions[kMaxConditions] = {};
    std::uint32_t abandonFlag = 0;
    std::uint32_t hostValue = 0;
    std::uint16_t followUpQuest = 0;
    std::uint8_t keyedEntryCount = 0;
    QuestKeyedEntry keyedEntries[kMaxKeyedEntries] = {};
    std::uint8_t stepCount = 0;
    QuestStep steps[kMaxSteps] = {};
    char startText[kTextSize] = {};
    char progressText[kTextSize] = {};
};

static_assert(sizeof(QuestCondition) == 8);
static_assert(sizeof(QuestKeyedEntry) == 10);
static_assert(sizeof(QuestStepEntry) == 12);
static_assert(sizeof(QuestStep) == 2304);
static_assert(offsetof(QuestStep, tasks) == 8 && offsetof(QuestStep, rewardCount) == 128 &&
              offsetof(QuestStep, rewards) == 132 && offsetof(QuestStep, stepText) == 253);
static_assert(sizeof(ActiveQuestSlot) == 74956);

}  // namespace tolvaren
