/*
 * Runs the whole options window from drawFrame: each drawn frame places the buttons, tracks them
 * against the current mouse state, applies what was clicked and queues the pictures. Slider values
 * are read from the host's game state, stepped or set by a bar click, limited, written back and
 * copied into the chat name list. A check box click changes one bit in the name list's saved
 * options and in the player's flag byte. The commands come last, so a save in the same frame finds
 * the sliders and check boxes already up to date.
 */
#include "hud/OptionsWindow.h"

#include "hud/GuideTopicBase.h"
#include "chat/ChatNameList.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "toolkit/InputState.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"
#include "toolkit/ButtonPress.h"
#include "tolvaren/CharacterRecord.h"
#include "tolvaren/GameStateBlock.h"

namespace tolvaren {

namespace {

constexpr int kHeaderSlot = 176;     // w207
constexpr int kCheckMarkSlot = 90;   // w112
constexpr int kCommandSlot = 100;    // w102
constexpr platform::Rect kCheckMarkCell{0, 0, 17, 17};
constexpr std::int32_t kCommandWidth = 69;
constexpr std::int32_t kCommandHeight = 23;
// Top edges of the command faces in their shared sheet. They lie kCommandHeight apart, so the
// guide face covers 92 to 115 and the save face starts at 115; a changed height means changing
// every row.
constexpr std::int32_t kGuideRow = 92;
constexpr std::int32_t kSaveRow = 115;
constexpr std::int32_t kExitRow = 138;
constexpr std::int32_t kCloseRow = 161;

constexpr std::int32_t kBarWidth = 84;
constexpr std::int32_t kBarHeight = 10;
// Centres the fill in the bar: 3 pixels above, 4 of fill and 3 below make up the height of 10.
constexpr std::int32_t kFillOffset = 3;
constexpr std::int32_t kFillHeight = 4;
constexpr platform::ColorRef kSliderOneColour = 0x0ac6dc;
constexpr platform::ColorRef kSliderTwoColour = 0x0588ea;
constexpr std::uint32_t kOpaque = 255;

// A topic for setGuideTopic, not a window to look up; the window found is kGuideTopicPage itself.
constexpr std::uint32_t kGuideTopic = windowid::kGuideTopicPage + 5;

std::uint8_t limitSlider(std::uint8_t value) {
    if (value < OptionsWindow::kSliderMin) return OptionsWindow::kSliderMin;
    if (value > OptionsWindow::kSliderMax) return OptionsWindow::kSliderMax;
    return value;
}

}  // namespace

OptionsWindow::OptionsWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                             std::int32_t shownX, std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

OptionsWindow::~OptionsWindow() = default;

// Scales the offset in the bar to a slider value, rounding down: offset 42 gives 42 * 20 / 84 =
// 10. Offsets 0 to 4 give 0 and are raised to kSliderMin. The last offset, 83, gives 19, so 20 is
// reached by stepping up.
std::uint8_t OptionsWindow::sliderAtClick(std::int32_t mouseX, std::int32_t barLeft) {
    // Only a click inside the bar gets here; the bounds keep any other position in range.
    std::int64_t offset = static_cast<std::int64_t>(mouseX) - barLeft;
    if (offset < 0) offset = 0;
    if (offset >= kBarWidth) offset = kBarWidth - 1;
    const auto value = static_cast<std::uint8_t>(offset * kSliderMax / kBarWidth);
    return value == 0 ? kSliderMin : value;
}

// Null when no window manager is set; callers test the result before using it.
WindowBase* OptionsWindow::window(std::uint32_t id) const {
    return windowManager_ != nullptr ? windowManager_->findWindow(id) : nullptr;
}

// Must run before any tracking in the frame: the button rectangles are in screen coordinates and
// have to follow the window when it moves. The bar's left edge set here is also what sliderAtClick
// measures from.
void OptionsWindow::placeButtons() {
    const std::int32_t wx = x();
    const std::int32_t wy = y();
    sliderOne_.down.setRect(wx + 66, wy + 64, 26, 13);
    sliderOne_.up.setRect(wx + 179, wy + 64, 25, 13);
    sliderTwo_.down.setRect(wx + 66, wy + 95, 26, 13);
    sliderTwo_.up.setRect(wx + 179, wy + 95, 25, 13);
    sliderOne_.bar.setRect(wx + 93, wy + 66, kBarWidth, kBarHeight);
    sliderTwo_.bar.setRect(wx + 93, wy + 97, kBarWidth, kBarHeight);
    checkA_.setRect(wx + 102, wy + 46, 17, 17);
    checkB_.setRect(wx + 102, wy + 78, 17, 17);
    guideButton_.setRect(wx + 101, wy + 117, kCommandWidth, kCommandHeight);
    saveButton_.setRect(wx + 101, wy + 141, kCommandWidth, kCommandHeight);
    exitButton_.setRect(wx + 101, wy + 165, kCommandWidth, kCommandHeight);
    closeButton_.setRect(wx + 101, wy + 189, kCommandWidth, kCommandHeight);
    // One switch for all buttons: they are enabled only while the window has its front request,
    // which openGuide clears though it leaves this window open.
    const std::int32_t enabled = frontRequest() != 0 ? 1 : 0;
    for (Button* b : {&sliderOne_.down, &sliderOne_.up, &sliderTwo_.down, &sliderTwo_.up,
                      &sliderOne_.bar, &sliderTwo_.bar, &checkA_, &checkB_, &guideButton_,
                      &saveButton_, &exitButton_, &closeButton_}) {
        b->enabled = enabled;
    }
}

// Moves the value by one per frame for a held button and stops at either end. An untouched value
// is returned as it came, even out of range; updateSliderBar limits it afterwards. Clearing the
// drag keeps a press on a button from moving the window.
std::uint8_t OptionsWindow::stepSlider(Slider& slider, std::uint8_t value) {
    const InputState& input = inputState();
    // A held step button runs the value through its range at frame rate.
    if (held(trackButton(slider.down, input.mouseX, input.mouseY, input.leftDown))) {
        value = value > kSliderMin ? static_cast<std::uint8_t>(value - 1) : kSliderMin;
        setDragging(0);
    }
    if (held(trackButton(slider.up, input.mouseX, input.mouseY, input.leftDown))) {
        value = value < kSliderMax ? static_cast<std::uint8_t>(value + 1) : kSliderMax;
        setDragging(0);
    }
    return value;
}

std::uint8_t OptionsWindow::updateSliderBar(Renderer* renderer, Button& bar, std::uint8_t value,
                                            std::uint32_t colour) {
    const InputState& input = inputState();
    const std::int32_t result = trackButton(bar, input.mouseX, input.mouseY, input.leftDown);
    if (result == Button::kClicked) {
        value = sliderAtClick(input.mouseX, bar.x);
        playClickSound();
    }
    if (held(result)) setDragging(0);
    // Limited before the width is worked out, so the fill stays within the bar: 1 gives 84 / 20 =
    // 4 pixels, 20 gives the full 84. A stray host byte of 255 would give 1071.
    value = limitSlider(value);
    if (renderer != nullptr) {
        const platform::Rect fill{0, 0, value * kBarWidth / kSliderMax, kFillHeight};
        renderer->addBox(bar.x, bar.y + kFillOffset, &fill, colour, kOpaque);
    }
    return value;
}

// The box keeps the state given by setOptionCheckA, setOptionCheckB or a click; it is not read
// back from the flag byte here.
void OptionsWindow::updateCheckBox(Renderer* renderer, Button& box, std::uint8_t bit) {
    const InputState& input = inputState();
    const std::int32_t result = trackButton(box, input.mouseX, input.mouseY, input.leftDown);
    if (result == Button::kClicked) {
        // The click has flipped the box; the name list's saved options lead, the flag byte
        // follows them.
        std::uint16_t options = chatNameList_ != nullptr ? chatNameList_->savedOptions : 0;
        options = static_cast<std::uint16_t>(box.toggled != 0 ? (options | bit) : (options & ~bit));
        if (chatNameList_ != nullptr) chatNameList_->savedOptions = options;
        const CharacterRecord player(hostBindings().player);
        // Replaces only this box's bit and keeps the player's other flags: flags 0x0b with bit
        // 0x08 cleared become 0x03. Without a name list the flag byte still follows the box.
        const auto flags = static_cast<std::uint8_t>((player.flags() & ~bit) | (options & bit));
        player.setFlags(flags);
        playClickSound();
    }
    // The mark also shows while an unchecked box is being pressed.
    if ((box.toggled == 1 || result == Button::kPressed) && renderer != nullptr) {
        renderer->addSprite(box.x, box.y, renderer->imageSlot(kCheckMarkSlot), &kCheckMarkCell);
    }
}

std::int32_t OptionsWindow::trackCommand(Button& button) {
    const InputState& input = inputState();
    const std::int32_t result = trackButton(button, input.mouseX, input.mouseY, input.leftDown);
    if (result == Button::kPressed) setDragging(0);
    return result;
}

void OptionsWindow::drawCommandFace(Renderer* renderer, const Button& button,
                                    std::int32_t row) const {
    if (renderer == nullptr) return;
    // The pressed face lies directly right of the normal one in the sheet, from 69 to 138.
    const std::int32_t left = button.state == Button::kPressed ? kCommandWidth : 0;
    const platform::Rect face{left, row, left + kCommandWidth, row + kCommandHeight};
    renderer->addSprite(button.x, button.y, renderer->imageSlot(kCommandSlot), &face);
}

void OptionsWindow::openGuide() {
    if (WindowBase* menu = window(windowid::kGuideTopicMenu)) menu->setShown(kClosed, 0);
    setFrontRequest(0);
    if (WindowBase* found = window(windowid::kGuideTopicPage)) {
        // The cast is unchecked, so the window registered under kGuideTopicPage must derive from
        // GuideTopicBase.
        auto* page = static_cast<GuideTopicBase*>(found);
        page->openInFront();
        page->setGuideTopic(kGuideTopic);
    }
    playClickSound();
}

void OptionsWindow::saveOptions() {
    // A save that cannot write is not reported, as everywhere the settings are saved.
    if (chatNameList_ != nullptr) chatNameList_->saveNameList();
    playClickSound();
    hostcall::hostOptionsSaved();
    setShown(kClosed, 0);
}

// Only asks for confirmation; this window closes even when the dialog is not found.
void OptionsWindow::openExitConfirmation() {
    setFrontRequest(0);
    setShown(kClosed, 0);
    if (WindowBase* dialog = window(windowid::kExitConfirmDialog)) {
        dialog->openInFront();
    }
    playClickSound();
}

// Returns 0 without tracking or changing anything when the background is not drawn, else 1. With a
// null renderer input is still handled and only the drawing is left out.
std::int32_t OptionsWindow::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;
    placeButtons();
    if (frontRequest() != 0 && renderer != nullptr) {
        renderer->addSprite(x() + 100, y() + 3, renderer->imageSlot(kHeaderSlot), nullptr);
    }

    // The sliders live in the host's bytes; every drawn frame puts them back into range.
    const GameStateBlock state(hostBindings().gameState);
    std::uint8_t one = stepSlider(sliderOne_, state.optionSlider1());
    state.setOptionSlider1(one);
    std::uint8_t two = stepSlider(sliderTwo_, state.optionSlider2());
    state.setOptionSlider2(two);
    one = updateSliderBar(renderer, sliderOne_.bar, one, kSliderOneColour);
    state.setOptionSlider1(one);
    if (chatNameList_ != nullptr) chatNameList_->sliderOne = one;
    two = updateSliderBar(renderer, sliderTwo_.bar, two, kSliderTwoColour);
    state.setOptionSlider2(two);
    if (chatNameList_ != nullptr) chatNameList_->sliderTwo = two;

    updateCheckBox(renderer, checkA_, kCheckABit);
    updateCheckBox(renderer, checkB_, kCheckBBit);

    if (trackCommand(guideButton_) == Button::kClicked) openGuide();
    drawCommandFace(renderer, guideButton_, kGuideRow);
    if (trackCommand(saveButton_) == Button::kClicked) saveOptions();
    drawCommandFace(renderer, saveButton_, kSaveRow);
    if (trackCommand(exitButton_) == Button::kClicked) openExitConfirmation();
    drawCommandFace(renderer, exitButton_, kExitRow);
    // Closing undoes nothing: slider and check box changes took effect when they were made, and
    // only the save command calls saveNameList.
    if (trackCommand(closeButton_) == Button::kClicked) {
        setShown(kClosed, 0);
        playClickSound();
    }
    drawCommandFace(renderer, closeButton_, kCloseRow);
    return 1;
}

}  // namespace tolvaren
