// The page of the NPC who takes a set of items before the host goes on: the list of what is
// needed shows while the portrait is hovered, and the request checks the bag first.
#pragma once

#include <cstdint>

namespace tolvaren {

class InventoryModel;
class NpcDialogWindow;
class Renderer;

class RequiredItemsPage {
public:
    struct Requirement {
        std::uint16_t itemId;
        std::uint32_t count;
    };
    static constexpr int kRequirementCount = 7;
    static constexpr Requirement kRequirements[kRequirementCount] = {
        {674, 1}, {169, 1}, {137, 1}, {382, 1}, {368, 1}, {254, 1}, {989, 2}};
    // Held on top of the set, it lets the player choose through the message box.
    static constexpr std::int32_t kChoiceItem = 2702;
    static constexpr std::int32_t kChoiceBoxKind = 10;

    explicit RequiredItemsPage(NpcDialogWindow& window) : w_(window) {}

    std::int32_t draw(Renderer* renderer);

    // One bag cell (15 to 64) of the player holds the whole count. The NPC takes the set, so a
    // cell bag holds for a window (busy or locked) does not count; without a model every one does.
    static bool holds(const InventoryModel* bag, const Requirement& requirement);
    // The first requirement the bag does not meet; -1 when all are met.
    static int firstMissing(const InventoryModel* bag = nullptr);

private:
    void request();
    void drawHoverList(Renderer* renderer);

    NpcDialogWindow& w_;
};

}  // namespace tolvaren
