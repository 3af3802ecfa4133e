// The options window: two option sliders kept in the host's game state, two display check
// boxes kept in the player's flag byte and the saved options, and the guide, save, exit and
// close commands.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class ChatNameList;
class DisplaySurface;
class Renderer;
class WindowManager;

class OptionsWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kOptionsWindow;
    static constexpr std::uint8_t kSliderMin = 1;
    static constexpr std::uint8_t kSliderMax = 20;
    // The display option bits of the two check boxes.
    static constexpr std::uint8_t kCheckABit = 0x04;
    static constexpr std::uint8_t kCheckBBit = 0x08;

    OptionsWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                  std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~OptionsWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    // The check box shows its mark exactly when value is 1.
    void setOptionCheckA(std::int32_t value) { checkA_.toggled = value == 1 ? 1 : 0; }
    void setOptionCheckB(std::int32_t value) { checkB_.toggled = value == 1 ? 1 : 0; }
    std::int32_t optionCheckA() const { return checkA_.toggled; }
    std::int32_t optionCheckB() const { return checkB_.toggled; }

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setChatNameList(ChatNameList* chatNameList) { chatNameList_ = chatNameList; }
    ChatNameList* chatNameList() const { return chatNameList_; }

    // The slider value a click at mouseX sets on a bar whose left edge is barLeft.
    static std::uint8_t sliderAtClick(std::int32_t mouseX, std::int32_t barLeft);

private:
    struct Slider {
        Button down;
        Button up;
        Button bar;
    };

    void placeButtons();
    // The step buttons of one slider; value is the host's byte.
    std::uint8_t stepSlider(Slider& slider, std::uint8_t value);
    // The bar click, the limit, the mirror into the name list and the filled box; returns the
    // limited value.
    std::uint8_t updateSliderBar(Renderer* renderer, Button& bar, std::uint8_t value,
                                 std::uint32_t colour);
    void updateCheckBox(Renderer* renderer, Button& box, std::uint8_t bit);
    // Tracks a command button and queues its face after the caller's action; 3 when clicked.
    std::int32_t trackCommand(Button& button);
    void drawCommandFace(Renderer* renderer, const Button& button, std::int32_t row) const;
    void openGuide();
    void saveOptions();
    void openExitConfirmation();
    WindowBase* window(std::uint32_t id) const;

    WindowManager* windowManager_ = nullptr;
    ChatNameList* chatNameList_ = nullptr;
    Slider sliderOne_;
    Slider sliderTwo_;
    Button checkA_;
    Button checkB_;
    Button guideButton_;
    Button saveButton_;
    Button exitButton_;
    Button closeButton_;
};

}  // namespace tolvaren
