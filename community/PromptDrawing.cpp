/*
 * Provides the drawing and tracking that small prompts share, as calls to be repeated every frame.
 * drawNamePrompt puts drawPromptLines and two drawAnswerButton calls together and only reports the
 * answer, leaving the sending and closing to its caller. With a null renderer nothing is drawn,
 * yet the buttons are still placed and tracked.
 */
#include "community/PromptDrawing.h"

#include "platform/DeviceContext.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "toolkit/Button.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

namespace {

constexpr std::int32_t kTextHeight = 12;
constexpr std::int32_t kTextLeft = 24;
constexpr std::int32_t kFirstLine = 29;
constexpr std::int32_t kSecondLine = 42;
constexpr unsigned kNamedQuestion = 503;
constexpr unsigned kNamedQuestionTail = 504;
constexpr platform::ColorRef kYellow = 0x00FFFF;

}  // namespace

std::int32_t drawAnswerButton(Renderer* renderer, WindowBase& owner, Button& button, std::int32_t x,
                              std::int32_t y, std::int32_t w, std::int32_t h, int slot,
                              const platform::Rect& normal, const platform::Rect& pressed) {
    button.setRect(x, y, w, h);
    const InputState& input = inputState();
    // Tracked before the face is chosen, so the pressed face appears in the very frame in which
    // the press is seen.
    const std::int32_t result = trackButton(button, input.mouseX, input.mouseY, input.leftDown);
    const bool down = result == Button::kPressed || result == Button::kClicked;
    if (down) owner.setDragging(0);
    if (renderer != nullptr) {
        renderer->addSprite(x, y, renderer->imageSlot(slot), down ? &pressed : &normal);
    }
    return result;
}

void closeAnswered(WindowBase& owner) {
    owner.setShown(WindowBase::kClosed, 0);
    playClickSound();
}

void drawPromptLines(Renderer* renderer, const WindowBase& owner, unsigned firstId,
                     const char* name, unsigned secondId, platform::ColorRef colour) {
    if (renderer == nullptr) return;
    char line[kTextLineBytes];
    if (name != nullptr) {
        formatText(line, messageText(firstId), {name});
    } else {
        // Without a name the text is copied as it stands, so a percent sign in it is not read as a
        // format.
        copyTextBounded(line, sizeof line, messageText(firstId));
    }
    const std::int32_t left = owner.x() + kTextLeft;
    renderer->addText(left, owner.y() + kFirstLine, line, kTextHeight, colour, platform::kTaLeft);
    if (secondId != 0) {
        renderer->addText(left, owner.y() + kSecondLine, messageText(secondId), kTextHeight, colour,
                          platform::kTaLeft);
    }
}

PromptAnswer drawNamePrompt(Renderer* renderer, WindowBase& owner, Button& accept, Button& refuse,
                            const char* name) {
    const std::int32_t front = owner.frontRequest() != 0 ? 1 : 0;
    // Must be set before the drawAnswerButton calls below, which track the buttons with these
    // flags.
    accept.enabled = front;
    refuse.enabled = front;
    drawPromptLines(renderer, owner, kNamedQuestion, name, kNamedQuestionTail, kYellow);
    PromptAnswer answer = PromptAnswer::kNoAnswer;
    if (drawAnswerButton(renderer, owner, accept, owner.x() + 115, owner.y() + 55, 39, 18,
                         kAnswerSheetSlot, kAcceptFaces.normal,
                         kAcceptFaces.pressed) == Button::kClicked)
        answer = PromptAnswer::kAccepted;
    // Tracked even when accept was just clicked, because this call also draws the button. If both
    // ever reported a click, the refusal would stand.
    if (drawAnswerButton(renderer, owner, refuse, owner.x() + 154, owner.y() + 55, 39, 18,
                         kAnswerSheetSlot, kRefuseFaces.normal,
                         kRefuseFaces.pressed) == Button::kClicked)
        answer = PromptAnswer::kRefused;
    return answer;
}

}  // namespace tolvaren
