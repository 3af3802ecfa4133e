// The dialog in which the player picks one option of an item in the bag; the host, which
// asked for it with a system notice, gets the option's group.
#pragma once

#include <cstdint>

#include "items/ChoiceDialogBase.h"
#include "bridge/WindowIds.h"
#include "toolkit/Button.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;

class ItemOptionChoiceDialog final : public ChoiceDialogBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kItemOptionChoiceDialog;
    static constexpr int kMaxOptions = 3;

    // One option of an option word: its group (1..3), level (1..7) and variant (0..3).
    struct Option {
        int group = 0;
        int level = 0;
        int variant = 0;
    };
    // The options the word carries, in group order, those of level 0 left out; returns the count.
    static int optionsOf(std::uint16_t word, Option (&out)[kMaxOptions]);

    ItemOptionChoiceDialog(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                           std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~ItemOptionChoiceDialog() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    // The system notice's opening: every front request cleared, the notice's two values kept
    // (reference, and the player slot 0..64 of the item), the dialog opened.
    void openForNotice(std::int32_t reference, std::int32_t bagSlot);

    std::int32_t selected() const { return selected_; }
    std::int32_t reference() const { return reference_; }
    std::int32_t bagSlot() const { return bagSlot_; }
    // The options shown in the last frame.
    int optionCount() const { return optionCount_; }
    const Button& optionButton(int n) const { return options_[n < 0 || n >= kMaxOptions ? 0 : n]; }

private:
    void forgetChoice() override;
    void drawOption(Renderer* renderer, int n, std::int32_t optionItemId);
    void drawOkButton(Renderer* renderer, const Option (&options)[kMaxOptions]);
    void drawCancelButton(Renderer* renderer);

    Button options_[kMaxOptions];
    std::int32_t selected_ = kNone;
    std::int32_t reference_ = 0;
    std::int32_t bagSlot_ = 0;
    int optionCount_ = 0;
};

}  // namespace tolvaren
