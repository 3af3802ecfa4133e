/*
 * Shows one request at a time in a sliding dialog and passes the player's answer to the host.
 * showRequestA stores the kind and the name, then posts a centre notice, opens the window, or
 * closes it. In each frame drawFrame picks the page for the stored kind, draws it and polls its
 * buttons in the same pass. A clicked button plays the click sound, sends an answer where the page
 * has one, and closes the dialog. There is room for a single request, so a new one replaces the
 * one on show.
 */
#include "community/RequestDialogA.h"

#include <cstring>

#include "community/PromptDrawing.h"
#include "bridge/Sounds.h"
#include "items/InventoryModel.h"
#include "platform/DeviceContext.h"
#include "bridge/ChatPost.h"
#include "bridge/HostCalls.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"

namespace tolvaren {

RequestDialogA::RequestDialogA(DisplaySurface* background, std::int32_t hiddenX,
                               std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                               float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

RequestDialogA::~RequestDialogA() = default;

namespace {

namespace pf = platform;
using pf::Rect;

// The colours hold blue, green and red from the high byte down, so 0x0000FF is red and 0x00FFFF is
// yellow.
constexpr pf::ColorRef kSilver = 0xC0C0C0;
constexpr pf::ColorRef kRed = 0x0000FF;
constexpr pf::ColorRef kYellow = 0x00FFFF;
constexpr pf::ColorRef kBlack = 0x000000;
constexpr pf::ColorRef kWhite = 0xFFFFFF;
constexpr std::int32_t kTextHeight = 12;
constexpr unsigned kKind1Text = 485;
constexpr unsigned kKind2Text = 486;
constexpr unsigned kKind2Tail = 487;
constexpr unsigned kKind3Text = 488;
constexpr unsigned kKind3Tail = 489;
constexpr unsigned kKind4Text = 490;
constexpr unsigned kKind5Text = 545;
constexpr unsigned kBagFullText = 726;
constexpr std::int32_t kAccept = 0;
constexpr std::int32_t kRefuse = 1;

constexpr int kSmallSlot = 98;
constexpr int kOkSlot = 101;
constexpr int kWideSlot = 100;
// Faces are left, top, right, bottom within the button sheet. 117 to 156 and 0 to 18 give 39 by
// 18, the size the button is drawn at; the pressed face lies 18 rows lower.
constexpr Rect kAcceptFace{117, 0, 156, 18};
constexpr Rect kAcceptPressed{117, 18, 156, 36};
constexpr Rect kRefuseFace{156, 0, 195, 18};
constexpr Rect kRefusePressed{156, 18, 195, 36};
constexpr Rect kOkFace{0, 0, 49, 18};
constexpr Rect kOkPressed{49, 0, 98, 18};
constexpr Rect kFirstFace{0, 690, 69, 713};
constexpr Rect kFirstPressed{69, 690, 138, 713};
constexpr Rect kSecondFace{0, 713, 69, 736};
constexpr Rect kSecondPressed{69, 713, 138, 736};

void postSilver(const char* text) {
    postCentreNotice(text, kSilver);
}

}  // namespace

// A null name leaves the earlier one in place, "No Name" until a first name arrives, while the
// kind changes either way.
void RequestDialogA::keepRequest(std::int32_t kind, const char* name) {
    if (name != nullptr) copyTextBounded(name_, sizeof name_, name);
    kind_ = kind;
}

// Storing comes first because the kind 3 notice is built from name_ and the drawing reads both
// fields later. For kinds 1 and 5 a dialog that is already open stays open and changes over in its
// next frame: kind 1 has a page, kind 5 has none and makes drawFrame close it.
void RequestDialogA::showRequestA(std::int32_t kind, const char* name) {
    keepRequest(kind, name);
    switch (kind) {
        case 1:
            postSilver(messageText(kKind1Text));
            break;
        case 3: {
            if (openState() == kOpen) setShown(kClosed, 0);
            char text[kTextLineBytes];
            formatText(text, messageText(kKind3Text), {name_});
            // The tail goes right behind the first part and gets only the room that is left: after
            // 30 bytes it starts at text + 30 with kTextLineBytes - 30 to fill.
            const std::size_t used = std::strlen(text);
            copyTextBounded(text + used, sizeof text - used, messageText(kKind3Tail));
            postSilver(text);
            break;
        }
        case 5:
            postSilver(messageText(kKind5Text));
            break;
        // Kinds 2 and 4 open here, and so does an unknown kind, which drawFrame then closes again.
        default:
            setShown(kOpen, 0);
            break;
    }
}

std::int32_t RequestDialogA::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;
    // All five buttons follow the front state before a page polls them, whichever page is on show.
    const std::int32_t front = frontRequest_ != 0 ? 1 : 0;
    for (Button* b :
         {&secondChoiceButton_, &firstChoiceButton_, &refuseButton_, &acceptButton_, &okButton_})
        b->enabled = front;
    switch (kind_) {
        case 1:
            drawKind1(renderer);
            break;
        case 2:
            drawKind2(renderer);
            break;
        case 3:
            drawKind3(renderer);
            break;
        case 4:
            drawKind4(renderer);
            break;
        default:
            setShown(kClosed, 0);
            break;
    }
    return 1;
}

void RequestDialogA::drawKind1(Renderer* renderer) {
    if (renderer != nullptr) {
        renderer->addText(x_ + width_ / 2, y_ + 34, messageText(kKind1Text), kTextHeight, kRed,
                          pf::kTaCenter);
    }
    // Subtracting 24, half of the 49 pixel width rounded down, centres the button. It is polled
    // even without a renderer; only the text above needs one.
    if (drawAnswerButton(renderer, *this, okButton_, x_ + width_ / 2 - 24, y_ + 50, 49, 18, kOkSlot,
                         kOkFace, kOkPressed) == Button::kClicked) {
        playClickSound();
        setShown(kClosed, 0);
    }
}

// Accept starts at 115 and is 39 wide, so it ends at 154, where refuse begins: the two touch
// without overlapping.
void RequestDialogA::drawKind2(Renderer* renderer) {
    drawPromptLines(renderer, *this, kKind2Text, name_, kKind2Tail, kYellow);
    if (drawAnswerButton(renderer, *this, acceptButton_, x_ + 115, y_ + 55, 39, 18, kSmallSlot,
                         kAcceptFace, kAcceptPressed) == Button::kClicked) {
        playClickSound();
        // Nothing taken on can land in a full bag: the host is not answered.
        if (inventoryModel_ == nullptr || inventoryModel_->isContainerFull(0) != 0) {
            // A missing inventory model takes this branch too, so without one the request cannot
            // be accepted.
            postSilver(messageText(kBagFullText));
        } else {
            hostcall::hostAnswerRequestDialogA(kAccept);
        }
        setShown(kClosed, 0);
    }
    if (drawAnswerButton(renderer, *this, refuseButton_, x_ + 154, y_ + 55, 39, 18, kSmallSlot,
                         kRefuseFace, kRefusePressed) == Button::kClicked) {
        playClickSound();
        hostcall::hostAnswerRequestDialogA(kRefuse);
        setShown(kClosed, 0);
    }
}

// showRequestA does not open the dialog for kind 3, so this page serves a dialog that is still
// being drawn after the kind changed.
void RequestDialogA::drawKind3(Renderer* renderer) {
    drawPromptLines(renderer, *this, kKind3Text, name_, kKind3Tail, kRed);
    if (drawAnswerButton(renderer, *this, okButton_, x_ + 91, y_ + 55, 49, 18, kOkSlot, kOkFace,
                         kOkPressed) == Button::kClicked) {
        playClickSound();
        setShown(kClosed, 0);
    }
}

// Both buttons answer, through a host call of their own: 0 for the first choice, 1 for the second.
// No button closes this page without an answer.
void RequestDialogA::drawKind4(Renderer* renderer) {
    if (renderer != nullptr) {
        renderer->addOutlinedText(x_ + 115, y_ + 30, messageText(kKind4Text), kTextHeight, kBlack,
                                  kWhite, pf::kTaCenter);
    }
    if (drawAnswerButton(renderer, *this, firstChoiceButton_, x_ + 46, y_ + 49, 69, 23, kWideSlot,
                         kFirstFace, kFirstPressed) == Button::kClicked) {
        playClickSound();
        hostcall::hostAnswerRequestDialogA4(0);
        setShown(kClosed, 0);
    }
    if (drawAnswerButton(renderer, *this, secondChoiceButton_, x_ + 115, y_ + 49, 69, 23, kWideSlot,
                         kSecondFace, kSecondPressed) == Button::kClicked) {
        playClickSound();
        hostcall::hostAnswerRequestDialogA4(1);
        setShown(kClosed, 0);
    }
}

}  // namespace tolvaren
