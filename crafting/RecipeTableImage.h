// The built-in recipes as the build compiles them from the data file: one entry per record,
// the combination table (0) and then production tables 1..7, each in position order. The
// pairs of all records lie one after another in kRecipeImageValues (item id, count, ...).
#pragma once

#include <cstdint>

namespace tolvaren {

inline constexpr int kRecipeImageCount = 407;

struct RecipeImage {
    std::int32_t table;         // 0 combination, 1..7 production
    std::int32_t position;
    std::int32_t recipeId;
    std::int32_t product;
    std::int32_t bookList;      // 1..7, 0 when the recipe book does not list the record
    std::int32_t bookPosition;  // -1 with bookList 0
    std::int32_t firstValue;    // index into kRecipeImageValues
    std::int32_t valueCount;    // 2 per pair
};

extern const RecipeImage kRecipeImages[kRecipeImageCount];
extern const std::int32_t kRecipeImageValues[];
extern const std::int32_t kRecipeImageValueCount;

}  // namespace tolvaren
