// Item rules shared by the windows: the series number, masks, durability and option marks,
// the texts of a record and the host's item-service query.
#pragma once

#include <cstdint>

#include "tolvaren/HostCallbacks.h"

namespace tolvaren {

inline constexpr int kMoneyItem = 352;
inline constexpr int kMaskItemCount = 7;
inline constexpr int kMaskItems[kMaskItemCount] = {1338, 1346, 2701, 2815, 3115, 3150, 3556};

// Series 0..64 of an item id; 0 for ids in no series, also outside 1..3580.
int itemCategory(int itemId);

bool isMaskItem(int itemId);

// 0: the item has no durability; 1: the word is its durability; 2: the word carries options.
int durabilityKind(int index, int durabilityOrOptions);

// Filled option slots plus the empty ones announced by the first slot without a level.
int optionCount(int durabilityOrOptions);

// Texts of record index (item id - 1); "" for the empty record and outside the table.
const char* itemName(int index);
const char* itemDescription(int index);

// hostRequest(5999, subCode, value, 0, 0); 0 when the host registered no hostRequest.
std::int32_t requestItemService(const HostCallbacks& host, int subCode, int value);
// hostRequest(5999, 8, group, level, value).
std::int32_t requestItemServiceData(const HostCallbacks& host, int group, int level, int value);

}  // namespace tolvaren
