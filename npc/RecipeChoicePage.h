// The weapon upgrade NPC's page: three upgrade recipes for the player's class, their
// description, and the request the host carries out.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolvaren {

class CraftingRecipe;
class NpcDialogWindow;
class Renderer;

class RecipeChoicePage {
public:
    static constexpr std::int32_t kDescriptionPage = 1;
    static constexpr std::int32_t kRequiredLevel = 70;
    static constexpr std::size_t kTextBytes = 2048;

    // Products and requirement ids of the three recipes for one class.
    struct ClassRow {
        std::int32_t productA, requirementA;
        std::int32_t productB, requirementB;
        std::int32_t productC, requirementC;
    };
    // The row of a class code 101..108; classes outside use the first row.
    static const ClassRow& classRow(std::uint16_t classCode);

    explicit RecipeChoicePage(NpcDialogWindow& window) : w_(window) {}

    std::int32_t draw(Renderer* renderer);

    // The description of the three recipes, cut to size - 1 bytes.
    static void composeText(char* out, std::size_t size, const CraftingRecipe& a,
                            const CraftingRecipe& b, const CraftingRecipe& c);

private:
    void drawMain(Renderer* renderer, const CraftingRecipe& a, const CraftingRecipe& b,
                  const CraftingRecipe& c);
    void request(const CraftingRecipe& a, const CraftingRecipe& b, const CraftingRecipe& c);

    NpcDialogWindow& w_;
};

}  // namespace tolvaren
