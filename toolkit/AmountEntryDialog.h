// The shared popup that asks the player for a number (how many items to buy, sell, move, store
// or offer, how much money to deposit). The window that needs the number prepares the dialog
// (resetAmountEntry, setAmountLimits, setAmountCaption, setOwnerId), opens it and watches
// result(): kResultOk or kResultCancel; then it reads amountValue().
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"
#include "toolkit/Button.h"
#include "toolkit/HiddenTextField.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

namespace platform {
class Font;
}

class ChatInputLine;

class AmountEntryDialog final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = 0xffec0000u;
    static constexpr std::uint32_t kResultAsking = 0xffec0000u;
    static constexpr std::uint32_t kResultOk = 0xffec0001u;
    static constexpr std::uint32_t kResultCancel = 0xffec0002u;
    static constexpr int kInputFlag = 6;
    static constexpr int kSkinSlot = 240;        // w020
    static constexpr int kNumberFrameSlot = 175;
    static constexpr int kArrowSlot = 89;        // w113
    static constexpr int kButtonSlot = 101;
    static constexpr std::int32_t kHiddenX = -256;
    static constexpr std::int32_t kHiddenY = 320;
    static constexpr std::int32_t kShownX = 330;
    static constexpr std::int32_t kShownY = 320;
    static constexpr std::int32_t kEditLimit = 10;
    static constexpr int kCaptionBytes = 256;
    static constexpr platform::ColorRef kAmountColour = 0xFFF8FF;

    // skin: the surface of image slot 240.
    explicit AmountEntryDialog(DisplaySurface* skin);
    ~AmountEntryDialog() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;
    // Gives back input-capture flag 6.
    void onClosed() override;
    // Enter answers OK while the dialog is open in front.
    bool takesEnter() const override;
    // Closed at once, as after a cancel: the opener reads no answer.
    void withdrawQuestion() override;

    // Maximum, step and amount n, minimum 0, asking, and the first key will replace the
    // number; the field shows n. Does not open the dialog, and leaves the owner alone.
    void resetAmountEntry(std::uint32_t n);
    void setAmountLimits(std::uint32_t minimum, std::uint32_t maximum);
    // Copies at most 255 bytes (cut on a character boundary); returns the position right after
    // text's terminator in the caller's buffer (null for a null text, which reads as "").
    const char* setAmountCaption(const char* text);
    std::uint32_t amountValue() const;
    // Cancel, and close.
    void cancelAmountEntry();
    // The hidden number field, a child of parent, with the font, character size and limit.
    bool createAmountEdit(platform::WindowHandle parent, platform::Font* font,
                          std::int32_t charWidth, std::int32_t charHeight, std::int32_t limit);
    // Queues the amount and the caret, keeps the field's text and the amount in step.
    void drawAmountValue(Renderer* renderer);

    // The id of the window whose answer it is (0 for item drags): each opener sets it, and
    // with it the windows the question lives with (it closes unanswered when one goes).
    std::uint32_t ownerId() const { return ownerId_; }
    // Asked by owner itself: its id, and its opening.
    void setOwner(const WindowBase& owner);
    // An id of no window's own (an item drag's), asked over the windows of asker.
    void setOwner(std::uint32_t ownerId, const QuestionOwner& asker);
    // The chat input line, handed over at creation.
    void setChatInput(ChatInputLine* chatInput) { chatInput_ = chatInput; }
    ChatInputLine* chatInput() const { return chatInput_; }

    std::uint32_t result() const { return result_; }
    std::uint32_t minimum() const { return minimum_; }
    std::uint32_t maximum() const { return maximum_; }
    std::uint32_t step() const { return step_; }
    const char* caption() const { return caption_; }
    std::uint32_t lastShown() const;
    bool firstKeyDone() const;
    std::int32_t charWidth() const { return charWidth_; }
    std::int32_t charHeight() const { return charHeight_; }
    platform::Font* font() const { return font_; }
    const HiddenTextField& amountEdit() const { return amountEdit_; }
    const Button& upButton() const { return upButton_; }
    const Button& downButton() const { return downButton_; }
    const Button& okButton() const { return okButton_; }
    const Button& cancelButton() const { return cancelButton_; }

    // The amount a value comes to: below the minimum, or below zero, 0; above the maximum,
    // the maximum.
    std::uint32_t clampAmount(std::int64_t value) const;

private:
    void answer(std::uint32_t result);

    Button upButton_;
    Button downButton_;
    Button okButton_;
    Button cancelButton_;
    ChatInputLine* chatInput_ = nullptr;
    std::uint32_t maximum_ = 0;
    std::uint32_t minimum_ = 0;
    char caption_[kCaptionBytes] = {};
    std::uint32_t result_ = kResultCancel;
    std::uint32_t step_ = 0;
    std::int32_t charWidth_ = 0;
    std::int32_t charHeight_ = 0;
    platform::Font* font_ = nullptr;
    std::uint32_t ownerId_ = 0;
    HiddenTextField amountEdit_;
};

}  // namespace tolvaren
