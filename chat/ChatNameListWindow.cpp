/*
 * Draws the window of chat names and handles its clicks in the same pass. drawFrame places the
 * buttons from the window's current position and enables them only while frontRequest() is
 * nonzero; the row and close button code then tracks the mouse against those rectangles, so
 * placement has to come first. Clicking a name hands it to the chat input line, while clicking the
 * close button closes the window and clears the menu bar's toggle. With a null renderer the rows
 * and the close button draw nothing but still react to the mouse.
 */
#include "chat/ChatNameListWindow.h"

#include "chat/ChatInputLine.h"
#include "chat/ChatNameList.h"
#include "bridge/HostCalls.h"
#include "bridge/NameListCheck.h"
#include "bridge/Sounds.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"

namespace tolvaren {

namespace {

constexpr platform::ColorRef kWhite = 0xFFFFFF;
constexpr platform::ColorRef kBlack = 0x000000;
constexpr platform::ColorRef kHighlight = 0xEFC79C;
// ColorRef keeps red in its lowest byte, so 0x00D8FF is red 255, green 216, blue 0.
constexpr platform::ColorRef kTooltipColour = 0x00D8FF;
constexpr std::uint32_t kAlignLeft = 0;
constexpr std::uint32_t kAlignRight = 2;
constexpr std::uint32_t kAlignCentre = 6;

// Offsets from the window's own position: row k starts at 19 + 14 * k, so row 0 is at 19 and row 9
// at 145.
constexpr std::int32_t kRowX = 30;
constexpr std::int32_t kFirstRowY = 19;
constexpr std::int32_t kRowHeight = 14;
constexpr std::int32_t kRowWidth = 100;
constexpr std::int32_t kCloseX = 114;
constexpr std::int32_t kCloseY = 157;
constexpr std::int32_t kCloseSide = 14;
constexpr std::int32_t kShadeX = 26;
constexpr std::int32_t kShadeY = 17;
constexpr platform::Rect kShade{0, 0, 104, 152};
constexpr std::uint32_t kShadeAlpha = 144;

constexpr unsigned kTextTitle = 189;
constexpr std::int32_t kTitleX = 113;
constexpr std::int32_t kTitleY = 157;
constexpr std::int32_t kTitleHeight = 11;
constexpr unsigned kTextClose = 168;
constexpr std::int32_t kCloseTipX = 121;
constexpr std::int32_t kCloseTipY = 140;
constexpr std::int32_t kTextHeight = 12;

constexpr int kSlotCloseButtons = 85;  // w120
// Left, top, right, bottom in the button image: 42 - 28 = 14 wide and 14 high, equal to
// kCloseSide, so the picture covers exactly the clickable square.
constexpr platform::Rect kCloseCell{28, 0, 42, 14};

}  // namespace

ChatNameListWindow::ChatNameListWindow(DisplaySurface* background, std::int32_t hiddenX,
                                       std::int32_t hiddenY, std::int32_t shownX,
                                       std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

ChatNameListWindow::~ChatNameListWindow() = default;

std::int32_t ChatNameListWindow::drawFrame(Renderer* renderer) {
    // When the background reports 0 the frame ends before a button is placed or tracked, so no
    // click is handled either.
    if (drawBackground(renderer, 1) == 0) {
        return 0;
    }
    const std::int32_t enabled = frontRequest() != 0 ? 1 : 0;
    for (int k = 0; k < kNameRows; ++k) {
        // Set again on each drawn frame so that the click areas follow the window when it moves.
        // All ten rows are placed even if the list is shorter; drawNameRows tracks only those that
        // hold a name.
        nameButtons_[k].setRect(x() + kRowX, y() + kFirstRowY + kRowHeight * k, kRowWidth,
                                kRowHeight);
        nameButtons_[k].enabled = enabled;
    }
    closeButton_.setRect(x() + kCloseX, y() + kCloseY, kCloseSide, kCloseSide);
    closeButton_.enabled = enabled;
    if (renderer != nullptr) {
        renderer->addBox(x() + kShadeX, y() + kShadeY, &kShade, 0, kShadeAlpha);
    }
    drawNameRows(renderer);
    if (renderer != nullptr) {
        renderer->addText(x() + kTitleX, y() + kTitleY, messageText(kTextTitle), kTitleHeight,
                          kHighlight, kAlignRight);
    }
    drawCloseButton(renderer);
    return 1;
}

void ChatNameListWindow::drawNameRows(Renderer* renderer) {
    if (chatNameList_ == nullptr) {
        return;
    }
    const InputState& input = inputState();
    int k = 0;
    for (const ChatNameList::Name& listed : chatNameList_->names) {
        // names is a public deque without a limit of its own, so this check keeps k inside
        // nameButtons_.
        if (k >= kNameRows) {
            break;
        }
        // The kept names are terminated within their field; the copy keeps a bad one bounded.
        char name[ChatNameList::kNameBytes];
        copyTextBounded(name, sizeof name, listed.data());
        Button& button = nameButtons_[k];
        const std::int32_t state = trackButton(button, input.mouseX, input.mouseY, input.leftDown);
        if (state == Button::kPressed) {
            setDragging(0);
        } else if (state == Button::kClicked) {
            // The call must leave the name list unchanged: the loop is still walking the deque,
            // and adding or removing an entry can invalidate its iterators.
            if (chatInput_ != nullptr) {
                chatInput_->putNameInChatInput(name);
            }
            playClickSound();
            setDragging(0);
        }
        if (renderer != nullptr) {
            const std::int32_t rowY = y() + kFirstRowY + kRowHeight * k;
            if (state == Button::kIdle) {
                renderer->addText(x() + kRowX, rowY, name, kTextHeight, kWhite, kAlignLeft);
            } else {
                renderer->addOutlinedText(x() + kRowX, rowY, name, kTextHeight, kHighlight, kBlack,
                                          kAlignLeft);
            }
        }
        ++k;
    }
}

void ChatNameListWindow::drawCloseButton(Renderer* renderer) {
    if (renderer != nullptr) {
        renderer->addSprite(closeButton_.x, closeButton_.y, renderer->imageSlot(kSlotCloseButtons),
                            &kCloseCell);
    }
    const InputState& input = inputState();
    switch (trackButton(closeButton_, input.mouseX, input.mouseY, input.leftDown)) {
        case Button::kHover:
            if (renderer != nullptr) {
                renderer->addOutlinedText(x() + kCloseTipX, y() + kCloseTipY,
                                          messageText(kTextClose), kTextHeight, kTooltipColour,
                                          kBlack, kAlignCentre);
            }
            break;
        case Button::kPressed:
            setDragging(0);
            break;
        case Button::kClicked:
            if (windowManager_ != nullptr) {
                // The window of this id is the main menu bar, the one that has the check.
                WindowBase* window = windowManager_->findWindow(windowid::kMainMenuBar);
                // The cast gives null both for a window that was not found and for one without the
                // check, so one test covers both. The closing below happens in either case.
                if (auto* bar = dynamic_cast<NameListCheck*>(window)) {
                    bar->setNameListToggle(0);
                }
            }
            setShown(kClosed, 0);
            playClickSound();
            setDragging(0);
            break;
        default:
            break;
    }
}

}  // namespace tolvaren
