// The four-integer record the host passes to be filled with a step's target or reward. The
// host's pointer may be unaligned, so the record is read and written by copying.
#pragma once

#include <cstdint>
#include <cstring>

namespace tolvaren {

struct QuestStepResult {
    // 1 an item, 2 money, 3 an experience share, 4 to 6 values of scripted quests.
    std::int32_t type = 0;
    // Targets: 1 a task to hold, 0 a target only reported. Rewards: 2, or 0 for none.
    std::int32_t origin = 0;
    std::int32_t value = 0;
    std::int32_t count = 0;

    static QuestStepResult load(const std::int32_t* record) {
        std::int32_t v[4] = {};
        if (record != nullptr) std::memcpy(v, record, sizeof v);
        return {v[0], v[1], v[2], v[3]};
    }
    void store(std::int32_t* record) const {
        const std::int32_t v[4] = {type, origin, value, count};
        if (record != nullptr) std::memcpy(record, v, sizeof v);
    }
};

static_assert(sizeof(QuestStepResult) == 16);

}  // namespace tolvaren
