// The group creation dialog: the form in which the player registers a recruiting group (a
// title, a level range, a capacity and one of two options) and sends it to the host. Its four
// text fields are hidden edit controls whose text the dialog draws itself.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "platform/PlatformTypes.h"
#include "toolkit/Button.h"
#include "toolkit/HiddenTextField.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class ChatInputLine;
class DisplaySurface;
class Renderer;
class WindowManager;

class GroupCreateDialog final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kGroupCreateDialog;
    // The input-capture flags its text fields set while they have the keyboard.
    static constexpr int kFirstInputFlag = 10;
    static constexpr int kInputFlagCount = 4;
    enum Field : int { kTitle = 0, kMinimumLevel = 1, kMaximumLevel = 2, kCapacity = 3 };
    static constexpr int kFieldCount = 4;
    static constexpr int kNumberFieldCount = 3;
    static constexpr int kTextBytes = 260;
    // The title field's limit once the dialog has been shown or closed.
    static constexpr std::int32_t kShownTitleLimit = 32;
    // Sent as the option while the group list shows its second mode.
    static constexpr std::int32_t kSecondModeOption = 2;

    GroupCreateDialog(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                      std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~GroupCreateDialog() override;

    // A close drops a half-typed composition of the title first.
    void setShown(std::int32_t state, std::int32_t immediate) override;
    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;
    // The fields give the keyboard back.
    void onClosed() override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setChatInput(ChatInputLine* chatInput) { chatInput_ = chatInput; }
    ChatInputLine* chatInput() const { return chatInput_; }

    // The title field (titleLimit characters) and the minimum level, maximum level and capacity
    // fields (3 characters each), children of parent; false when one could not be made.
    bool createGroupEdits(platform::WindowHandle parent, platform::Font* font,
                          std::int32_t charWidth, std::int32_t charHeight, std::int32_t titleLimit);
    const HiddenTextField& titleField() const { return titleField_; }
    const HiddenTextField& minLevelField() const { return minLevelField_; }
    const HiddenTextField& maxLevelField() const { return maxLevelField_; }
    const HiddenTextField& capacityField() const { return capacityField_; }

    std::int32_t focusedField() const { return focusedField_; }
    std::int32_t groupOption() const { return groupOption_; }
    std::int32_t imeActive() const { return imeActive_; }
    // What OK sends as the title.
    const char* titleText() const { return titleBuffer_; }
    // The numbers as last edited: minimum level, maximum level, capacity.
    std::int32_t minimumLevel() const { return editedNumbers_[0]; }
    std::int32_t maximumLevel() const { return editedNumbers_[1]; }
    std::int32_t capacity() const { return editedNumbers_[2]; }
    // Still showing its default text.
    bool untouched(int field) const { return field >= 0 && field < kFieldCount && untouched_[field] != 0; }

    const Button& okButton() const { return okButton_; }
    const Button& cancelButton() const { return cancelButton_; }
    // Field 0..3; null for any other.
    const Button* fieldButton(int field) const {
        return field >= 0 && field < kFieldCount ? &fieldButtons_[field] : nullptr;
    }
    // Option 0 or 1; null for any other.
    const Button* optionBox(int option) const {
        return option >= 0 && option < 2 ? &optionBoxes_[option] : nullptr;
    }

private:
    const HiddenTextField& field(int k) const;
    void dropComposition();
    void trackOptionBoxes();
    void drawGroupFields(Renderer* renderer);
    void drawTitleLines(Renderer* renderer) const;
    void editTitleField(Renderer* renderer);
    void drawTitleSelection(Renderer* renderer) const;
    void editNumberField(int field, Renderer* renderer);
    void submit();

    WindowManager* windowManager_ = nullptr;
    ChatInputLine* chatInput_ = nullptr;
    Button okButton_;
    Button cancelButton_;
    Button fieldButtons_[kFieldCount];
    Button optionBoxes_[2];
    std::int32_t focusedField_ = kTitle;
    char titleBuffer_[kTextBytes] = {};
    HiddenTextField titleField_;
    HiddenTextField minLevelField_;
    HiddenTextField maxLevelField_;
    HiddenTextField capacityField_;
    std::int32_t imeActive_ = 0;
    char numberTexts_[kNumberFieldCount][kTextBytes] = {};
    std::int32_t groupOption_ = 0;
    std::int32_t untouched_[kFieldCount] = {1, 1, 1, 1};
    std::int32_t editedNumbers_[kNumberFieldCount] = {1, 100, 8};
};

}  // namespace tolvaren
