// What the small request dialogs and prompts draw alike: answer buttons cut from a button sheet,
// whose pressed face shows while held and in the frame of the click, and the question in two lines
// at the same place.
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"

namespace tolvaren {

class Button;
class Renderer;
class WindowBase;

// Places the button, w x h, at (x, y), tracks it against the polled mouse and queues its face of
// image slot `slot`; a held or clicked button also stops owner's drag. The caller plays the click
// sound and acts on a click. Returns the tracking result.
std::int32_t drawAnswerButton(Renderer* renderer, WindowBase& owner, Button& button, std::int32_t x,
                              std::int32_t y, std::int32_t w, std::int32_t h, int slot,
                              const platform::Rect& normal, const platform::Rect& pressed);

// After an answer: owner closes, then the click sounds.
void closeAnswered(WindowBase& owner);

// Queues the question's lines, left-aligned at (x+24, y+29) and (x+24, y+42) of owner, font height
// 12. The first is message text firstId, used as a format whose one text argument is name when name
// is not null; secondId 0 leaves the second line out.
void drawPromptLines(Renderer* renderer, const WindowBase& owner, unsigned firstId,
                     const char* name, unsigned secondId, platform::ColorRef colour);

// The named yes/no prompt: text 503 with name and 504, accept at (x+115, y+55) and refuse at
// (x+154, y+55), enabled only while owner holds the front request. Returns which was clicked; the
// caller sends its answer and then calls closeAnswered.
enum class PromptAnswer { kNoAnswer, kAccepted, kRefused };
PromptAnswer drawNamePrompt(Renderer* renderer, WindowBase& owner, Button& accept, Button& refuse,
                            const char* name);

// The answer buttons' faces of image slot 98, 39 x 18.
struct AnswerFaces {
    platform::Rect normal;
    platform::Rect pressed;
};
constexpr int kAnswerSheetSlot = 98;
constexpr AnswerFaces kAcceptFaces{{117, 0, 156, 18}, {117, 18, 156, 36}};
constexpr AnswerFaces kRefuseFaces{{156, 0, 195, 18}, {156, 18, 195, 36}};

}  // namespace tolvaren
