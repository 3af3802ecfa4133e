// The dialog of item 3393: the player picks one of the later three of the four attribute kinds
// shown from the extended character record, and the host is asked to apply it to the item.
#pragma once

#include <cstdint>

#include "items/ChoiceDialogBase.h"
#include "bridge/WindowIds.h"
#include "toolkit/Button.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;

class AttributeChoiceDialog final : public ChoiceDialogBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kAttributeChoiceDialog;
    static constexpr int kPositions = 4;
    static constexpr int kIconCount = 8;
    // By icon index.
    static constexpr std::int32_t kAttributeCodes[kIconCount] = {1, 3, 2, 4, 5, 6, 8, 7};
    static constexpr unsigned kNameTexts[kIconCount] = {667, 666, 665, 664, 663, 662, 660, 661};

    // The icon of a kind byte: byte - 1 with 1 and 2, and 6 and 7, swapped; -1 for 0 and for a
    // byte that names no icon.
    static int iconIndex(std::uint8_t kindByte);

    AttributeChoiceDialog(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                          std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~AttributeChoiceDialog() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    // The inventory's opening: every front request cleared, the item's bag slot kept, opened.
    void openForItem(std::int32_t bagSlot);

    // 1..3 the chosen position, -1 none.
    std::int32_t selected() const { return selected_; }
    std::int32_t bagSlot() const { return bagSlot_; }
    const Button& attributeButton(int i) const {
        return attributes_[i < 0 || i >= kPositions ? 0 : i];
    }

private:
    void forgetChoice() override;
    void drawAttribute(Renderer* renderer, int i, const int (&icons)[kPositions], int usableEnd);
    void drawChoice(Renderer* renderer, int icon);
    void drawOkButton(Renderer* renderer, int icon);
    void drawCancelButton(Renderer* renderer);

    Button attributes_[kPositions];
    std::int32_t selected_ = kNone;
    std::int32_t bagSlot_ = kNone;
};

}  // namespace tolvaren
