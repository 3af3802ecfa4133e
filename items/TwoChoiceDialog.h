// The dialog of a mask with two forms: the player picks one of two pictures. It sends nothing
// itself; its opener (the inventory or the companion equipment window) reads the answer.
#pragma once

#include <cstdint>

#include "items/ChoiceDialogBase.h"
#include "bridge/WindowIds.h"
#include "toolkit/Button.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;

class TwoChoiceDialog final : public ChoiceDialogBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kTwoChoiceDialog;
    static constexpr std::int32_t kNoChoice = 0;
    static constexpr std::int32_t kFirst = 1;
    static constexpr std::int32_t kSecond = 2;
    // The openers' marks, so that each knows the dialog it opened.
    static constexpr std::int32_t kInventoryTag = 1;
    static constexpr std::int32_t kCompanionEquipTag = 2;

    TwoChoiceDialog(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                    std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~TwoChoiceDialog() override;

    // Opening starts without a choice, a result or an opener's mark.
    void setShown(std::int32_t state, std::int32_t immediate) override;
    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    std::int32_t choice() const { return choice_; }
    // The confirmed choice.
    std::int32_t result() const { return result_; }
    // 1 only in the frame in which OK confirmed a choice.
    std::int32_t answered() const { return answered_; }
    std::int32_t openerTag() const { return openerTag_; }
    void setOpenerTag(std::int32_t tag) { openerTag_ = tag; }

    const Button& firstButton() const { return first_; }
    const Button& secondButton() const { return second_; }

private:
    void forgetChoice() override;
    void drawPicture(Renderer* renderer, Button& button, std::int32_t top, std::int32_t which);
    void drawOkButton(Renderer* renderer);
    void drawCancelButton(Renderer* renderer);

    std::int32_t choice_ = kNoChoice;
    std::int32_t result_ = kNoChoice;
    Button first_;
    Button second_;
    std::int32_t answered_ = 0;
    std::int32_t openerTag_ = 0;
};

}  // namespace tolvaren
