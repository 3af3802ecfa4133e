/*
 * Runs one reusable dialog box whose kind picks its skin, layout and buttons. A caller sets up a
 * question through prepare, openWith or openWithLines, and the next drawFrame reopens the box with
 * the matching skin. Drawing and button tracking happen in the same pass through drawLayout, so a
 * click closes the box and stores its result within that frame. Kinds 9 and 14 add two number
 * fields fed by one hidden edit, and confirm only when both numbers match the stored values. An
 * open death notice refuses questions of other sub kinds.
 */
#include "toolkit/MessageBoxWindow.h"

#include <cstdint>
#include <cstring>

#include "platform/Clock.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "toolkit/InputState.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/TextUtils.h"
#include "toolkit/WindowManager.h"

namespace tolvaren {

namespace {

constexpr platform::ColorRef kWhite = 0xFFFFFF;
constexpr platform::ColorRef kBlack = 0x000000;
constexpr platform::ColorRef kOptionTitleColour = 0x00BE00;
constexpr platform::ColorRef kOptionIdleColour = 0x00D8FF;
constexpr platform::ColorRef kOptionHotColour = 0x0000FF;
constexpr std::uint32_t kAlignLeft = 0;
constexpr std::uint32_t kAlignRight = 2;
constexpr std::uint32_t kAlignCentre = 6;
constexpr std::int32_t kTextHeight = 12;
constexpr std::int32_t kLineStep = 14;

// Skins.
constexpr int kSlotPlain = 255;      // w006
constexpr int kSlotQuestion = 237;   // w023
constexpr int kSlotWide = 227;       // w029
constexpr int kSlotAmounts = 220;    // w261
constexpr int kSlotOkButtons = 101;  // w101
constexpr int kSlotSmallButtons = 98;  // w104
constexpr int kSlotFieldFrame = 178;   // w205
constexpr int kSlotItemFrame = 247;    // w014
constexpr std::int32_t kDeathNoticeX = 285;
constexpr std::int32_t kDeathNoticeY = 390;

constexpr platform::Rect kItemFrameCell{37, 192, 70, 225};

// The purchase request of kind 14.
constexpr std::int32_t kAmountRequestCode = 27;

// Option texts of kind 10.
constexpr unsigned kOptionTitleText = 736;
constexpr unsigned kFirstOptionText = 737;
constexpr unsigned kSecondOptionText = 738;

// Steps through strings packed back to back: for "ab\0cd\0" it returns the address of "cd". The
// result may be read only if another string follows; null stays null.
const char* afterTerminator(const char* text) {
    return text != nullptr ? text + std::strlen(text) + 1 : nullptr;
}

const char* orEmpty(const char* text) { return text != nullptr ? text : ""; }

struct ButtonLook {
    std::int32_t width;
    std::int32_t height;
    int slot;
    platform::Rect normal;
    platform::Rect pressed;
    // The pressed cell also in the frame of the click.
    bool pressedOnClick;
};

// Cells are left, top, right, bottom with the far edges excluded, so 98 - 49 gives the width of
// 49. This look and the next share their cells and differ only in whether the click frame still
// shows the pressed one.
constexpr ButtonLook kOkLook{49, 18, kSlotOkButtons, {0, 0, 49, 18}, {49, 0, 98, 18}, true};
constexpr ButtonLook kOkPlainLook{49, 18, kSlotOkButtons, {0, 0, 49, 18}, {49, 0, 98, 18}, false};
constexpr ButtonLook kCancelPlainLook{49, 18, kSlotOkButtons, {0, 18, 49, 36}, {49, 18, 98, 36},
                                      false};
constexpr ButtonLook kYesLook{49, 18, kSlotOkButtons, {0, 252, 49, 270}, {49, 252, 98, 270}, false};
constexpr ButtonLook kNoLook{49, 18, kSlotOkButtons, {0, 72, 49, 90}, {49, 72, 98, 90}, false};
constexpr ButtonLook kSmallFirstLook{39, 18, kSlotSmallButtons, {0, 0, 39, 18}, {0, 18, 39, 36},
                                     false};
constexpr ButtonLook kSmallSecondLook{39, 18, kSlotSmallButtons, {78, 0, 117, 18},
                                      {78, 18, 117, 36}, false};
constexpr ButtonLook kSmallFirstClickLook{39, 18, kSlotSmallButtons, {0, 0, 39, 18},
                                          {0, 18, 39, 36}, true};
constexpr ButtonLook kSmallSecondClickLook{39, 18, kSlotSmallButtons, {78, 0, 117, 18},
                                           {78, 18, 117, 36}, true};

// Answer buttons work only while their window is in front; holding one stops its drag.
std::int32_t trackOwned(WindowBase& owner, Button& button) {
    // Refreshed ahead of the tracking, so that the click test uses this frame's front state and
    // not the last one's.
    button.enabled = owner.frontRequest();
    const InputState& input = inputState();
    const std::int32_t state = trackButton(button, input.mouseX, input.mouseY, input.leftDown);
    if (state == Button::kPressed || state == Button::kClicked) owner.setDragging(0);
    return state;
}

// An image button; returns the tracking result.
std::int32_t runButton(WindowBase& owner, Renderer* renderer, Button& button, std::int32_t x,
                       std::int32_t y, const ButtonLook& look) {
    // Set anew each frame because the box can be dragged; the hit area and the sprite then share
    // one position.
    button.setRect(x, y, look.width, look.height);
    const std::int32_t state = trackOwned(owner, button);
    const bool showPressed =
        state == Button::kPressed || (state == Button::kClicked && look.pressedOnClick);
    // The tracking above has already run, so a click counts even when there is no renderer to draw
    // with.
    if (renderer != nullptr) {
        renderer->addSprite(x, y, renderer->imageSlot(look.slot),
                            showPressed ? &look.pressed : &look.normal);
    }
    return state;
}

// A text that is its own button (kind 10); returns the tracking result.
std::int32_t runTextButton(WindowBase& owner, Renderer* renderer, Button& button, std::int32_t x,
                           std::int32_t y, const char* text) {
    // The hit area is fixed and not measured from the text. Kind 10 places its two options 40
    // pixels apart, which leaves 8 pixels between the areas.
    button.setRect(x, y, 32, 11);
    const std::int32_t state = trackOwned(owner, button);
    if (renderer != nullptr) {
        renderer->addText(x, y, text, kTextHeight,
                          state == Button::kIdle ? kOptionIdleColour : kOptionHotColour,
                          kAlignLeft);
    }
    return state;
}

}  // namespace

// A shared value handed out by reference. updateNumberEdit reads it every frame: zero limits kinds
// 9 and 14 to their second number field.
std::uint32_t& purchasePremium() {
    static std::uint32_t value = 0;
    return value;
}

MessageBoxWindow::MessageBoxWindow(DisplaySurface* skin)
    : WindowBase(skin, kHiddenX, kHiddenY, kShownX, kShownY, 0.0f) {
    setOwnedInputFlags(1u << kEditInputFlag);
}

MessageBoxWindow::~MessageBoxWindow() { numberEdit_.destroy(); }

// Opening only marks the setup as due; drawFrame picks the skin later. The kind has to be set
// beforehand, because it decides here whether the number fields are cleared. Closing a death
// notice is ignored while frontRequest_ is 0, unless value1_ is 1.
void MessageBoxWindow::setShown(std::int32_t state, std::int32_t immediate) {
    if (state == kOpen) {
        needsSetup_ = 1;
        if (kind_ == 9 || kind_ == 14) clearNumberFields();
    } else if (state == kClosed && subKind_ == kSubKindDeathNotice && frontRequest_ == 0 &&
               value1_ != 1) {
        return;
    }
    WindowBase::setShown(state, immediate);
}

// Gives the keyboard flag back at once; otherwise anyInputFlag would go on reporting a field in
// use until the flag is cleared elsewhere.
void MessageBoxWindow::onClosed() { inputState().setInputFlag(kEditInputFlag, 0); }

// Drops an answer not yet read, so that a click made just before the withdrawal does not count
// afterwards.
void MessageBoxWindow::withdrawQuestion() {
    result_ = kNoAnswer;
    WindowBase::withdrawQuestion();
}

// Both conditions matter: a closed death notice keeps its sub kind until the next reset, and
// without the open test it would block every later question.
bool MessageBoxWindow::holdsProtectedQuestion() const {
    return openState_ == kOpen && subKind_ == kSubKindDeathNotice;
}

// A new death notice may replace an open one. Nothing is queued: a refused question is simply not
// asked.
bool MessageBoxWindow::mayAsk(std::int32_t subKind) const {
    return !holdsProtectedQuestion() || subKind == kSubKindDeathNotice;
}

// A refusal gives the caller no sign here, unlike prepare. On success the sub kind is back at 0,
// so it has to be set after this call.
void MessageBoxWindow::setMessageKind(std::int32_t kind) {
    if (holdsProtectedQuestion()) return;
    resetQuestion(kind);
}

// Title, texts, stored lines and the four values stay as they were; only the line count goes back
// to 0. The caller fills in whatever the new kind draws.
void MessageBoxWindow::resetQuestion(std::int32_t kind) {
    kind_ = kind;
    result_ = kNoAnswer;
    subKind_ = 0;
    lineCount_ = 0;
    askedBy_ = QuestionOwner::none();
}

// The downcast relies on kWindowId being registered for a MessageBoxWindow and nothing else. Null
// means there is no manager or no such window.
MessageBoxWindow* MessageBoxWindow::find(const WindowManager* manager) {
    if (manager == nullptr) return nullptr;
    return static_cast<MessageBoxWindow*>(manager->findWindow(kWindowId));
}

bool MessageBoxWindow::prepare(std::int32_t kind, std::int32_t subKind,
                               const QuestionOwner& owner) {
    // Asked before the reset, which clears the very sub kind the check depends on. For the same
    // reason the new sub kind and owner are stored after it.
    if (!mayAsk(subKind)) return false;
    resetQuestion(kind);
    subKind_ = subKind;
    askedBy_ = owner;
    return true;
}

bool MessageBoxWindow::openWith(std::int32_t kind, std::int32_t subKind, const char* title,
                                const char* text, platform::ColorRef colour,
                                const QuestionOwner& owner) {
    // The texts are touched only once the question is accepted, so a refusal leaves the wording of
    // the open death notice intact.
    if (!prepare(kind, subKind, owner)) return false;
    setMessageTexts(title, text, colour);
    openInFront();
    return true;
}

bool MessageBoxWindow::openWithLines(std::int32_t kind, std::int32_t subKind, const char* text,
                                     platform::ColorRef colour, const QuestionOwner& owner) {
    // Checked early to spare a refused question the splitting. The split goes into a local buffer
    // before lines_ is wiped, so text may even point at this box's own lines.
    if (!mayAsk(subKind)) return false;
    char lines[kLineCount][kTextLineBytes];
    const int count = splitLines(text, lines, kLineCount);
    if (!prepare(kind, subKind, owner)) return false;
    // An empty text leaves no line of an earlier question behind.
    std::memset(lines_, 0, sizeof lines_);
    for (int i = 0; i < count; ++i) addMessageLine(i, lines[i], colour);
    openInFront();
    return true;
}

// Null counts as an empty text and so clears the earlier wording; longer texts are bounded by the
// size of the member arrays.
void MessageBoxWindow::setMessageTexts(const char* title, const char* text,
                                       platform::ColorRef colour) {
    copyTextBounded(title_, sizeof title_, orEmpty(title));
    copyTextBounded(text_, sizeof text_, orEmpty(text));
    textColour_ = colour;
}

// The returned pointer lies behind text, not behind title, for a caller walking through packed
// strings.
const char* MessageBoxWindow::setMessageTitleText(const char* title, const char* text) {
    setMessageTexts(title, text, kWhiteText);
    return afterTerminator(text);
}

const char* MessageBoxWindow::addMessageLine(std::int32_t i, const char* text,
                                             platform::ColorRef colour) {
    if (i == 0) std::memset(lines_, 0, sizeof lines_);
    if (i >= 0 && i < kLineCount) {
        copyTextBounded(lines_[i], sizeof lines_[i], orEmpty(text));
        lineColours_[i] = colour;
        // Counts accepted calls, not distinct lines, and goes back to 0 only in resetQuestion. An
        // index out of range stores nothing, yet the pointer below still moves on, so a walk
        // through packed strings keeps its step.
        ++lineCount_;
    }
    return afterTerminator(text);
}

// Indices run from 1 to 4; others read 0 here and are dropped by setValue. The meaning depends on
// the kind: in kind 4 value 2 is an item id, while in kinds 9 and 14 value 4 is the number
// expected in the first field and value 3 the one in the second.
std::int32_t MessageBoxWindow::value(int index) const {
    switch (index) {
        case 1: return value1_;
        case 2: return value2_;
        case 3: return value3_;
        case 4: return value4_;
        default: return 0;
    }
}

void MessageBoxWindow::setValue(int index, std::int32_t v) {
    switch (index) {
        case 1: value1_ = v; break;
        case 2: value2_ = v; break;
        case 3: value3_ = v; break;
        case 4: value4_ = v; break;
        default: break;
    }
}

const char* MessageBoxWindow::line(int i) const {
    return i >= 0 && i < kLineCount ? lines_[i] : "";
}

platform::ColorRef MessageBoxWindow::lineColour(int i) const {
    return i >= 0 && i < kLineCount ? lineColours_[i] : 0;
}

void MessageBoxWindow::chooseBackground(Renderer* renderer) {
    if (renderer == nullptr) return;
    switch (kind_) {
        case 1: case 3: case 6: case 8: case 10: case 11:
            if (subKind_ == kSubKindDeathNotice) {
                setBackground(renderer->imageSlot(kSlotQuestion), 0, kDeathNoticeX, kDeathNoticeY);
            } else {
                setBackground(renderer->imageSlot(kSlotQuestion), 1, 0, 0);
            }
            break;
        case 4: case 7:
            setBackground(renderer->imageSlot(kSlotQuestion), 1, 0, 0);
            break;
        case 5: case 12:
            setBackground(renderer->imageSlot(kSlotWide), 1, 0, 0);
            break;
        case 9: case 14:
            setBackground(renderer->imageSlot(kSlotAmounts), 1, 0, 0);
            break;
        default:
            setBackground(renderer->imageSlot(kSlotPlain), 1, 0, 0);
            break;
    }
    // Comes last so that this sub kind overrides whatever skin the kind chose above.
    if (subKind_ == kSubKindOwnSkin) setBackground(renderer->imageSlot(kSlotQuestion), 1, 0, 0);
}

std::int32_t MessageBoxWindow::drawFrame(Renderer* renderer) {
    if (needsSetup_ != 0) {
        // Closed and reopened at once, so that the new skin and place take effect.
        setShown(kClosed, 1);
        setShown(kOpen, 0);
        chooseBackground(renderer);
        // Must follow the reopening, because setShown(kOpen) raises the flag again; cleared
        // earlier, the box would be closed and reopened on every frame.
        needsSetup_ = 0;
    }
    // Leaves result_ alone when nothing is drawn, so an answer stays readable after the box has
    // gone.
    if (drawBackground(renderer, 1) == 0) return 0;
    // Cleared before the layout, since a click inside drawLayout stores this frame's answer; the
    // other way round every answer would be lost at once.
    result_ = kNoAnswer;
    drawLayout(renderer);
    return 1;
}

void MessageBoxWindow::answer(std::int32_t result) {
    setShown(kClosed, 0);
    playClickSound();
    // Stored after the closing, so nothing that setShown does can overwrite it.
    result_ = result;
}

// A title without text moves to aloneY, halfway between the two usual rows: kinds 0 to 2 pass 34
// for rows 27 and 41. An aloneY of 0 switches this off, and the title keeps its upper row.
void MessageBoxWindow::drawTitleBlock(Renderer* renderer, std::int32_t cx, std::int32_t aloneY,
                                      std::int32_t titleY, std::int32_t textY) {
    if (renderer == nullptr) return;
    if (text_[0] == '\0' && aloneY != 0) {
        renderer->addText(cx, y_ + aloneY, title_, kTextHeight, textColour_, kAlignCentre);
        return;
    }
    renderer->addText(cx, y_ + titleY, title_, kTextHeight, textColour_, kAlignCentre);
    renderer->addText(cx, y_ + textY, text_, kTextHeight, textColour_, kAlignCentre);
}

void MessageBoxWindow::drawCentredLines(Renderer* renderer, std::int32_t cx, std::int32_t firstY,
                                        std::int32_t step, int count) {
    if (renderer == nullptr) return;
    for (int i = 0; i < count && i < kLineCount; ++i) {
        renderer->addText(cx, y_ + firstY + step * i, lines_[i], kTextHeight, lineColours_[i],
                          kAlignCentre);
    }
}

// The last two lines are centred and set apart, the earlier ones run down from the left. With five
// lines, the first three lie at 23, 37 and 51 below the top, the fourth at 14 * 5 + 4 = 74 and the
// fifth at 88. A single line is drawn as the last one, at 32; with none, nothing is drawn.
void MessageBoxWindow::drawLayoutC(Renderer* renderer, std::int32_t cx) {
    if (renderer == nullptr) return;
    // Only lines that were set are drawn, however the count got there.
    const std::int32_t n = lineCount_ < 0 ? 0 : (lineCount_ > kLineCount ? kLineCount : lineCount_);
    for (std::int32_t i = 0; i + 2 < n; ++i) {
        renderer->addOutlinedText(x_ + 45, y_ + 23 + kLineStep * i, lines_[i], kTextHeight,
                                  lineColours_[i], kBlack, kAlignLeft);
    }
    if (n >= 2) {
        renderer->addOutlinedText(cx, y_ + kLineStep * n + 4, lines_[n - 2], kTextHeight,
                                  lineColours_[n - 2], kBlack, kAlignCentre);
    }
    if (n >= 1) {
        renderer->addOutlinedText(cx, y_ + kLineStep * n + 18, lines_[n - 1], kTextHeight,
                                  lineColours_[n - 1], kBlack, kAlignCentre);
    }
}

void MessageBoxWindow::drawLayout(Renderer* renderer) {
    const std::int32_t x = x_;
    const std::int32_t y = y_;
    // Button offsets count from the centre: a lone 49-pixel button at cx - 24 ends at cx + 25, and
    // a pair at cx - 49 and cx meets in the middle.
    const std::int32_t cx = x + (width_ >> 1);
    switch (kind_) {
        case 0:
        case 1:
            drawTitleBlock(renderer, cx, 34, 27, 41);
            if (runButton(*this, renderer, firstButton_, cx - 24, y + 55, kOkLook) == Button::kClicked) {
                answer(kFirstButton);
            }
            break;
        case 2:
            drawTitleBlock(renderer, cx, 34, 27, 41);
            if (runButton(*this, renderer, firstButton_, cx - 49, y + 55, kOkPlainLook) ==
                Button::kClicked) {
                answer(kFirstButton);
            }
            if (runButton(*this, renderer, secondButton_, cx, y + 55, kCancelPlainLook) ==
                Button::kClicked) {
                answer(kSecondButton);
            }
            break;
        case 3:
            drawTitleBlock(renderer, cx, 30, 23, 37);
            if (runButton(*this, renderer, firstButton_, cx - 39, y + 55, kSmallFirstLook) ==
                Button::kClicked) {
                answer(kFirstButton);
            }
            if (runButton(*this, renderer, secondButton_, cx, y + 55, kSmallSecondLook) ==
                Button::kClicked) {
                answer(kSecondButton);
            }
            break;
        case 4: {
            const bool item = subKind_ == kSubKindItem;
            if (item && renderer != nullptr) {
                // The frame cell is 33 pixels square (70 - 37), and the icon below starts 2 pixels
                // inside it.
                renderer->addSprite(x + 43, y + 22, renderer->imageSlot(kSlotItemFrame),
                                    &kItemFrameCell);
                // value2 is an item id; the drawing takes its index (and checks it).
                if (itemIconDrawer_ != nullptr) {
                    // Subtracting as unsigned wraps instead of overflowing: id 1 becomes index 0,
                    // id 0 becomes -1, and even the smallest value is defined.
                    itemIconDrawer_(
                        *renderer, x + 45, y + 24,
                        static_cast<std::int32_t>(static_cast<std::uint32_t>(value2_) - 1u),
                        value3_);
                }
            }
            drawCentredLines(renderer, cx, 20, kLineStep, 3);
            // With an item the buttons move apart, covering cx - 52 to cx - 13 and cx + 13 to cx +
            // 52; otherwise they touch at cx and sit 3 pixels lower.
            if (runButton(*this, renderer, firstButton_, item ? cx - 52 : cx - 39, item ? y + 59 : y + 62,
                          kSmallFirstLook) == Button::kClicked) {
                answer(kFirstButton);
            }
            if (runButton(*this, renderer, secondButton_, item ? cx + 13 : cx, item ? y + 59 : y + 62,
                          kSmallSecondLook) == Button::kClicked) {
                answer(kSecondButton);
            }
            break;
        }
        case 5:
            if (renderer != nullptr) {
                // The fourth line lands at y + 62, level with the buttons at y + 61, which is why
                // those stand to the right of the centre.
                for (int i = 0; i < 4; ++i) {
                    renderer->addText(x + 30, y + 20 + kLineStep * i, lines_[i], kTextHeight,
                                      lineColours_[i], kAlignLeft);
                }
            }
            if (runButton(*this, renderer, firstButton_, cx + 31, y + 61, kSmallFirstLook) ==
                Button::kClicked) {
                answer(kFirstButton);
            }
            if (runButton(*this, renderer, secondButton_, cx + 70, y + 61, kSmallSecondLook) ==
                Button::kClicked) {
                answer(kSecondButton);
            }
            break;
        case 6:
            drawTitleBlock(renderer, cx, 0, 27, 41);
            if (runButton(*this, renderer, firstButton_, cx - 49, y + 55, kYesLook) == Button::kClicked) {
                // Closing and storing come before the host call: should the host ask a new
                // question from there, it is not closed again by this answer. The host gets 0 for
                // yes and 1 for no.
                answer(kFirstButton);
                hostcall::hostMessageBoxYesNo(0);
            }
            if (runButton(*this, renderer, secondButton_, cx, y + 55, kNoLook) == Button::kClicked) {
                answer(kSecondButton);
                hostcall::hostMessageBoxYesNo(1);
            }
            break;
        case 7:
            drawTitleBlock(renderer, cx, 0, 23, 37);
            if (runButton(*this, renderer, firstButton_, cx - 39, y + 55, kSmallFirstLook) ==
                Button::kClicked) {
                answer(kFirstButton);
                // Only agreement reaches the host; the second button of this kind just stores its
                // answer.
                hostcall::hostMessageBoxKind7();
            }
            if (runButton(*this, renderer, secondButton_, cx, y + 55, kSmallSecondLook) ==
                Button::kClicked) {
                answer(kSecondButton);
            }
            break;
        case 8:
            drawTitleBlock(renderer, cx, 30, 23, 37);
            if (runButton(*this, renderer, firstButton_, cx + 1, y + 55, kSmallFirstClickLook) ==
                Button::kClicked) {
                answer(kFirstButton);
                hostcall::hostMessageBoxValue(value1_);
                // Value 2 additionally brings up the character window; for other values the host
                // call is all that happens.
                if (value1_ == 2) openCharacterWindow();
            }
            if (runButton(*this, renderer, secondButton_, cx + 40, y + 55, kSmallSecondClickLook) ==
                Button::kClicked) {
                answer(kSecondButton);
            }
            break;
        case 9:
        case 14:
            drawLayoutC(renderer, cx);
            // Runs before the buttons, so a confirming click compares the numbers as typed up to
            // this frame.
            updateNumberEdit(renderer);
            drawAmountButtons(renderer, cx);
            break;
        case 10:
            if (renderer != nullptr) {
                // This kind takes its wording from the message table and does not draw title_ or
                // text_.
                renderer->addText(cx, y + 27, messageText(kOptionTitleText), kTextHeight,
                                  kOptionTitleColour, kAlignCentre);
            }
            if (runTextButton(*this, renderer, firstButton_, x + 80, y + 50,
                              messageText(kFirstOptionText)) == Button::kClicked) {
                answer(kFirstButton);
                hostcall::hostChooseOption(1);
            }
            if (runTextButton(*this, renderer, secondButton_, x + 120, y + 50,
                              messageText(kSecondOptionText)) == Button::kClicked) {
                answer(kSecondButton);
                hostcall::hostChooseOption(2);
            }
            break;
        case 11:
        case 12:
            drawCentredLines(renderer, cx, 19, kLineStep, 3);
            if (runButton(*this, renderer, firstButton_, cx - 24, y + 61, kOkLook) == Button::kClicked) {
                answer(kFirstButton);
            }
            break;
        default:
            // Kind 13 and unknown kinds: the background alone, never an answer.
            break;
    }
}

void MessageBoxWindow::drawAmountButtons(Renderer* renderer, std::int32_t cx) {
    const std::int32_t y = y_;
    if (runButton(*this, renderer, firstButton_, cx - 39, y + 192, kSmallFirstClickLook) ==
        Button::kClicked) {
        playClickSound();
        // A mismatch leaves the box open without a word.
        if (secondFieldValue_ == value3_ && firstFieldValue_ == value4_) {
            setShown(kClosed, 0);
            result_ = kFirstButton;
            // Kind 9 goes on to the shop window, kind 14 straight to the host. The host also
            // receives value4_, which at this point equals the first field.
            if (kind_ == 9) {
                confirmPurchase();
            } else {
                hostcall::hostRequest(kAmountRequestCode, 1, value1_, value2_, value4_);
            }
        }
    }
    if (runButton(*this, renderer, secondButton_, cx, y + 192, kSmallSecondClickLook) ==
        Button::kClicked) {
        // Cancelling stores no answer: result_ keeps the kNoAnswer set at the start of the frame,
        // unlike the second button of the other kinds.
        setShown(kClosed, 0);
        playClickSound();
    }
}

void MessageBoxWindow::openCharacterWindow() {
    if (manager_ == nullptr) return;
    if (WindowBase* window = manager_->findWindow(kCharacterWindowId)) window->setShown(kOpen, 0);
}

// Has the parameters that confirmPurchase passes to purchaseConfirmer_, so it can be bound there;
// the window is not needed on this route.
void MessageBoxWindow::confirmPurchaseThroughHost(WindowBase*, std::int32_t entry,
                                                  std::int32_t amount) {
    hostcall::hostConfirmShopPurchase(entry, amount);
}

// value1_ is passed as the entry and value2_ as the amount. The box is already closing by now; if
// the shop window is not found, no purchase is sent.
void MessageBoxWindow::confirmPurchase() {
    if (manager_ == nullptr) return;
    if (WindowBase* window = manager_->findWindow(kShopPurchaseWindowId)) {
        purchaseConfirmer_(window, value1_, value2_);
    }
}

// The edit is reset along with the fields, because updateNumberEdit copies its text back every
// frame and would otherwise bring the old number back.
void MessageBoxWindow::clearNumberFields() {
    typedValue_ = 0;
    activeField_ = 0;
    firstFieldValue_ = 0;
    secondFieldValue_ = 0;
    numberEdit_.setText("0");
}

void MessageBoxWindow::writeEditNumber(std::int32_t value) {
    // Sixteen bytes hold the longest result, "-2147483648", which takes 12 with its terminator.
    char digits[16];
    formatText(digits, "%d", {value});
    numberEdit_.setText(digits);
    // New digits are then appended at the right end, where updateNumberEdit draws the caret.
    numberEdit_.caretToEnd();
}

bool MessageBoxWindow::createNumberEdit(platform::WindowHandle parent, platform::Font* font,
                                        std::int32_t charWidth, std::int32_t charHeight,
                                        std::int32_t limit) {
    charWidth_ = charWidth;
    charHeight_ = charHeight;
    font_ = font;
    editLimit_ = limit;
    // The wheel belongs to nothing here: this field does not pass it on.
    TextFieldRules rules = TextFieldRules::numberField();
    rules.forwardWheel = false;
    return numberEdit_.createNumber(TextFieldFamily::Id::MessageBoxNumber, rules, parent, font,
                                    charWidth, charHeight, limit);
}

// One hidden edit serves both drawn fields. Each frame its text is read, limited to 32 bits,
// written back in plain form and copied to the active field; a click on the other field loads that
// field's number into the edit.
void MessageBoxWindow::updateNumberEdit(Renderer* renderer) {
    const std::int32_t x = x_;
    const std::int32_t y = y_;
    if (renderer != nullptr) {
        renderer->addSprite(x + 56, y + 148, renderer->imageSlot(kSlotFieldFrame), nullptr);
    }
    fieldButton_.enabled = 1;

    // The field that is not active can be clicked; without a premium total only the second
    // field is used.
    const bool premium = purchasePremium() != 0;
    if (!premium) activeField_ = 1;
    // The target is the field a click would activate: with a premium the one not active, without
    // it the second field itself, where a click merely reloads its number. The rows lie 20 pixels
    // apart, at 148 and 168.
    const std::int32_t target = premium ? (activeField_ == 1 ? 0 : 1) : 1;
    fieldButton_.setRect(x + 56, target == 0 ? y + 148 : y + 168, 111, 16);
    const InputState& input = inputState();
    const std::int32_t state =
        trackButton(fieldButton_, input.mouseX, input.mouseY, input.leftDown);
    if (state == Button::kPressed || state == Button::kClicked) dragging_ = 0;
    if (state == Button::kClicked) {
        // Field and edit text change together and ahead of the read below; otherwise the number of
        // the field just left would be copied into the new one.
        activeField_ = target;
        writeEditNumber(target == 0 ? firstFieldValue_ : secondFieldValue_);
    }

    // Repeated every frame, since the window pass clears a keyboard flag that was not claimed
    // again during it.
    numberEdit_.claimKeyboard(true, kEditInputFlag);
    if (numberEdit_.created()) {
        char typed[HiddenTextField::kReadBytes];
        numberEdit_.readText(typed);
        const std::int64_t v = HiddenTextField::parseLeadingNumber(typed);
        // Limited in 64 bits before narrowing: 3000000000 becomes 2147483647 instead of wrapping
        // to a negative number.
        typedValue_ = v > INT32_MAX   ? INT32_MAX
                      : v < INT32_MIN ? INT32_MIN
                                      : static_cast<std::int32_t>(v);
        writeEditNumber(typedValue_);
        if (activeField_ == 0) {
            firstFieldValue_ = typedValue_;
        } else {
            secondFieldValue_ = typedValue_;
        }
    }

    if (renderer != nullptr) {
        renderer->addText(x + 157, y + 152,
                          formatThousands(static_cast<std::uint32_t>(firstFieldValue_)),
                          kTextHeight, kWhite, kAlignRight);
        renderer->addText(x + 157, y + 172,
                          formatThousands(static_cast<std::uint32_t>(secondFieldValue_)),
                          kTextHeight, kWhite, kAlignRight);
    }

    const bool caretOn =
        TextFieldFamily::of(TextFieldFamily::Id::MessageBoxNumber).caretBlink(platform::tickCount());
    // At the end of the active field's right-aligned number.
    numberEdit_.drawCaretAt(renderer, x + 157, y + 152 + 20 * activeField_, kWhite, kTextHeight,
                            caretOn);
}

}  // namespace tolvaren
