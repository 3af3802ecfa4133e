/*
 * Runs the window that shows a companion's values, lets the player rename it and holds its item
 * cells. drawFrame sets focus and button positions, then draws the name or the edit field, the
 * values, the rename button, the cells and the close button, handling input along the way. Values
 * are read from host records on every drawn frame, while items come from the inventory model. The
 * rename button's toggled state decides between name and field, and an input flag is set and
 * cleared with it, so both must change together.
 */
#include "hud/CompanionStatusWindow.h"

#include <cstring>

#include "items/InventoryModel.h"
#include "items/ItemDisplay.h"
#include "items/ItemDrag.h"
#include "items/ItemSlot.h"
#include "items/ItemTable.h"
#include "platform/DeviceContext.h"
#include "bridge/ChatPost.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/ModuleValues.h"
#include "bridge/Sounds.h"
#include "tolvaren/CompanionCStatus.h"
#include "tolvaren/CompanionRecord.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/TextUtils.h"
#include "toolkit/WindowManager.h"

namespace tolvaren {

namespace {

using platform::ColorRef;
using platform::Rect;
using platform::kTaCenter;
using platform::kTaLeft;
using platform::kTaRight;

constexpr std::int32_t kKind = InventoryModel::kCompanionCKind;

constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kGreen = 0x91FF7F;
// Red sits in the lowest byte of these colour values and blue in the highest.
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kLevelColour = 0x48D8F8;
constexpr ColorRef kValueColour = 0xFFE400;
constexpr ColorRef kThirdGaugeText = 0xFF8400;
constexpr ColorRef kRejectedNameColour = 0xC0C0C0;

constexpr int kRenameFrameSlot = 43;
constexpr int kOverlaySlot = 149;
constexpr int kCloseSlot = 53;
constexpr Rect kRenameFrameCell{0, 0, 190, 24};
constexpr Rect kCoverCell{30, 0, 60, 30};
constexpr Rect kCoverBox{0, 0, 30, 30};
constexpr Rect kClosePressed{0, 0, 39, 20};
constexpr std::uint32_t kCoverAlpha = 144;

constexpr unsigned kRejectedNameText = 509;
constexpr unsigned kRenameHintText = 887;

// Pixels per percent. 50 percent gives 71.5, cut to 71, and the full bar is 143 wide.
constexpr double kBarScale = 1.43;
constexpr std::int32_t kFullBar = 143;
constexpr float kLowThirdGauge = 30.0f;
constexpr std::int16_t kHighPercentGauge = 80;

// True only on the frame in which the left button goes from down to up.
bool released(const InputState& in) { return in.prevLeftDown != 0 && in.leftDown == 0; }

std::int32_t barWidth(double percentage) { return static_cast<std::int32_t>(percentage * kBarScale); }

void addBar(Renderer* renderer, std::int32_t x, std::int32_t y, std::int32_t width, ColorRef colour) {
    const Rect bar{0, 0, width, 2};
    renderer->addBox(x, y, &bar, colour, 255);
}

}  // namespace

CompanionStatusWindow::CompanionStatusWindow(DisplaySurface* background, std::int32_t hiddenX,
                                             std::int32_t hiddenY, std::int32_t shownX,
                                             std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {
    // This call takes a bit mask, so the flag number is shifted; setInputFlag takes the number
    // itself.
    setOwnedInputFlags(1u << kInputFlag);
}

CompanionStatusWindow::~CompanionStatusWindow() = default;

bool CompanionStatusWindow::createRenameEdit(platform::WindowHandle parent, platform::Font* font,
                                             std::int32_t charWidth, std::int32_t charHeight,
                                             std::int32_t limit) {
    TextFieldRules renameFieldRules;
    renameFieldRules.swallow(9).swallow(27);
    // The field's width comes from the standard column count, not from limit, which is passed on
    // separately.
    return renameField_.create(
        TextFieldKind::SingleLine, TextFieldFamily::Id::CompanionStatusRename, renameFieldRules,
        parent, font, charWidth, charHeight, limit, charWidth * HiddenTextField::kStandardColumns,
        HiddenTextField::kStandardHeight);
}

// Points that a training level adds. Levels outside 1 to 4 give 0, which drawTrainedValue takes as
// nothing to split off.
std::int32_t CompanionStatusWindow::trainingBonus(int level) {
    switch (level) {
        case 1: return 2;
        case 2: return 4;
        case 3: return 8;
        case 4: return 15;
        default: return 0;
    }
}

// An index out of range is clamped to the nearest end, so -1 returns the first cell and kCellCount
// the last.
const Button& CompanionStatusWindow::cell(int i) const {
    return cells_[i < 0 ? 0 : (i >= kCellCount ? kCellCount - 1 : i)];
}

// Null without an inventory model, so callers have to check the result.
ItemSlot* CompanionStatusWindow::cellSlot(int i) const {
    return inventoryModel_ != nullptr
               ? inventoryModel_->slot(InventoryModel::SlotArray::CompanionC, i)
               : nullptr;
}

void CompanionStatusWindow::setShown(std::int32_t state, std::int32_t immediate) {
    // The old state is tested before the base call gets the new one. Only a change from open to
    // closed ends an unfinished composition; repeated close requests skip this.
    if (openState_ == kOpen && state == kClosed) {
        renameField_.cancelComposition();
        hadFocus_ = 0;
    }
    WindowBase::setShown(state, immediate);
}

// Leaves rename mode without submitting, so text typed before the window closed is not sent to the
// host.
void CompanionStatusWindow::onClosed() {
    inputState().setInputFlag(kInputFlag, 0);
    renameButton_.toggled = 0;
}

// Enter is claimed only while the field is in use, which leaves the key to others at other times.
bool CompanionStatusWindow::takesEnter() const { return openState_ == kOpen && renameMode(); }

// Sends the typed name to the host. A rejected name gives a notice instead, if there is a chat
// log, and an empty one is dropped silently. There is no result, so callers leave rename mode in
// all these cases.
void CompanionStatusWindow::submitCompanionCName() {
    char text[HiddenTextField::kReadBytes];
    renameField_.readText(text);
    if (isInvalidNameText(text) != 0) {
        if (ChatPost* log = chatPost()) {
            log->addCentreNotice(messageText(kRejectedNameText), kRejectedNameColour);
        }
        return;
    }
    if (text[0] != '\0') hostcall::hostRenameCompanionC(text);
}

// Splits a value into its base and its training bonus: 120 at level 3 is drawn as 112 + 8. The
// value passed in must already contain the bonus. The renderer is used unchecked, so the caller
// has to test it first.
void CompanionStatusWindow::drawTrainedValue(Renderer* renderer, std::int32_t y,
                                             std::int16_t value, int level) const {
    const std::int32_t bonus = trainingBonus(level);
    if (bonus == 0) {
        renderer->addOutlinedNumber(x_ + 167, y, value, 12, kWhite, kBlack, kTaCenter);
        return;
    }
    renderer->addOutlinedNumber(x_ + 162, y, value - bonus, 12, kWhite, kBlack, kTaRight);
    renderer->addOutlinedText(x_ + 169, y, "+", 12, kValueColour, kBlack, kTaCenter);
    renderer->addOutlinedNumber(x_ + 176, y, bonus, 12, kValueColour, kBlack, kTaLeft);
}

void CompanionStatusWindow::drawCompanionCValues(Renderer* renderer) {
    const CompanionRecord companion(hostBindings().companionC);
    const std::string_view name = companion.name();
    // A string_view need not end in a zero byte. Copying at most kNameBytes - 1 bytes into a
    // zeroed buffer makes sure that the copy does.
    const std::size_t n = name.size() < kNameBytes - 1 ? name.size() : kNameBytes - 1;
    char copy[kNameBytes] = {};
    std::memcpy(copy, name.data(), n);
    copyTextBounded(name_, sizeof name_, copy);
    // The test comes after the name is stored, so name_ is refreshed even when nothing can be
    // drawn.
    if (renderer == nullptr) return;

    char text[64];
    // A next-level amount of 0 shows 0.00, not the quotient's infinity or NaN.
    const std::uint32_t needed = companion.experienceNeeded();
    const float experience = needed != 0 ? static_cast<float>(companion.experience()) /
                                               static_cast<float>(needed) * 100.0f
                                         : 0.0f;
    if (!(experience < 0.0f)) {
        // Above 100 percent both bar and text stop at their full values. Below that, 450 of 1200
        // gives 37.5, a bar of 53 pixels and the text 37.50%.
        const bool full = !(experience <= 100.0f);
        addBar(renderer, x_ + 62, y_ + 63, full ? kFullBar : barWidth(experience), kWhite);
        formatText(text, "%5.2f%c", {full ? 100.0 : static_cast<double>(experience), '%'});
        renderer->addOutlinedText(x_ + 133, y_ + 58, text, 11, kGreen, kBlack, kTaCenter);
    }

    // A maximum of 0 gives no percentage at all: neither bar nor text.
    const std::int16_t thirdMaximum = companion.maxThirdGauge();
    const float third = thirdMaximum != 0 ? static_cast<float>(companion.thirdGauge()) /
                                                static_cast<float>(thirdMaximum) * 100.0f
                                          : -1.0f;
    // Values outside 0 to 100 are left out here, not capped as for experience. The -1 set for a
    // zero maximum fails this test on purpose.
    if (third >= 0.0f && third <= 100.0f) {
        addBar(renderer, x_ + 62, y_ + 83, barWidth(third), third < kLowThirdGauge ? kRed : kGreen);
        formatText(text, "%d%c", {static_cast<int>(third), '%'});
        renderer->addOutlinedText(x_ + 133, y_ + 78, text, 11, kThirdGaugeText, kBlack, kTaCenter);
    }

    // This line uses the percentage without the cap, so it can show more than 100 while the bar
    // above stops there.
    formatText(text, "%d (%5.2f%c)",
               {static_cast<int>(companion.levelSigned()), static_cast<double>(experience), '%'});
    renderer->addOutlinedText(x_ + 66, y_ + 131, text, 12, kLevelColour, kBlack, kTaCenter);

    renderer->addOutlinedNumber(x_ + 63, y_ + 177, companion.hp(), 12, kValueColour, kBlack, kTaRight);
    renderer->addOutlinedText(x_ + 66, y_ + 177, "/", 12, kWhite, kBlack, kTaCenter);
    renderer->addOutlinedNumber(x_ + 69, y_ + 177, companion.maxHp(), 12, kWhite, kBlack, kTaLeft);

    const CompanionCStatus status(hostBindings().companionCStatus);
    drawTrainedValue(renderer, y_ + 131, companion.companionValue(0), status.trainingLevel(0));
    // The second value goes with training level 2, not 1; the indexes of the two records do not
    // run in step.
    drawTrainedValue(renderer, y_ + 177, companion.companionValue(1), status.trainingLevel(2));

    // This gauge is already a percentage, and a negative one is not drawn. Its colours run the
    // other way from the gauge above: green below 80, red from 80 up. A value of 80 gives a red
    // bar of 114 pixels.
    const std::int16_t v = companion.gauge100();
    if (v >= 0) {
        const bool full = v > 100;
        addBar(renderer, x_ + 62, y_ + 220, full ? kFullBar : barWidth(v),
               !full && v < kHighPercentGauge ? kGreen : kRed);
        formatText(text, "%d%c", {full ? 100 : static_cast<int>(v), '%'});
        renderer->addOutlinedText(x_ + 133, y_ + 215, text, 11, kGreen, kBlack, kTaCenter);
    }
}

void CompanionStatusWindow::drawRenameArea(Renderer* renderer) {
    // Outside rename mode only the stored name is drawn and the field is not touched, so it makes
    // no claim on the keyboard.
    if (!renameMode()) {
        if (renderer != nullptr) {
            renderer->addOutlinedText(x_ + 139, y_ + 25, name_, 12, kGreen, kBlack, kTaCenter);
        }
        return;
    }
    const bool front = frontRequest_ != 0;
    if (renderer != nullptr) {
        renderer->addSprite(x_ + 22, y_ + 19, renderer->imageSlot(kRenameFrameSlot),
                            &kRenameFrameCell);
    }
    // The claim is renewed on every drawn frame with the current front state, and the caret
    // follows the same state.
    renameField_.claimKeyboard(front, kInputFlag);
    TextFieldLook look;
    look.drawCaret = front;
    renameField_.drawField(renderer, x_ + 77, y_ + 26, look);
    // Enter submits and leaves rename mode at once. The typed text stays in the field until the
    // next click on the rename button clears it.
    if ((inputState().keysPressed[0] & InputState::kKeyEnter) != 0) {
        submitCompanionCName();
        renameButton_.toggled = 0;
        inputState().setInputFlag(kInputFlag, 0);
    }
}

void CompanionStatusWindow::trackRenameButton(Renderer* renderer) {
    const InputState& in = inputState();
    // Kept from before the tracking call, which can change toggled. A click counts below only if
    // it really changed the mode.
    const std::int32_t wasOn = renameButton_.toggled;
    const std::int32_t state = trackButton(renameButton_, in.mouseX, in.mouseY, in.leftDown);
    if (state == Button::kHover && renderer != nullptr) {
        renderer->addOutlinedText(renameButton_.x + 21, renameButton_.y - 15,
                                  messageText(kRenameHintText), 12, kWhite, kBlack, kTaCenter);
    }
    if (state == Button::kPressed) setDragging(0);
    if (state != Button::kClicked || renameButton_.toggled == wasOn) return;
    if (renameMode()) {
        inputState().setInputFlag(kInputFlag, 1);
    } else {
        // An unfinished composition is ended before submitCompanionCName reads the text. A second
        // click on the button thus submits just as Enter does.
        renameField_.cancelComposition();
        submitCompanionCName();
        inputState().setInputFlag(kInputFlag, 0);
    }
    playClickSound();
    // Runs on entering and on leaving, so a rename starts with an empty field. It must come after
    // the submit, which still needs the text.
    renameField_.setText("");
    renameField_.setSelection(0, 0);
}

void CompanionStatusWindow::drawCells(Renderer* renderer) {
    const InputState& in = inputState();
    for (int i = 0; i < kCellCount; ++i) {
        Button& button = cells_[i];
        ItemSlot* slot = cellSlot(i);
        // Without a slot the cell is neither drawn nor tracked.
        if (slot == nullptr) continue;
        if (renderer != nullptr) {
            // Icons are numbered one below the item ids, so id 5 asks for icon 4.
            drawItemIconWithAmount(*renderer, button.x, button.y, slot->itemId() - 1,
                                   slot->availableAmount());
            // Items being dragged, busy or locked stay visible under a cover, either a sprite or a
            // translucent black box as the module's flag says.
            if (slot->dragged() != 0 || slot->isBusy() || slot->isLocked()) {
                if (moduleValues().iconOverlayFlag != 0) {
                    renderer->addSprite(button.x, button.y, renderer->imageSlot(kOverlaySlot),
                                        &kCoverCell);
                } else {
                    renderer->addBox(button.x, button.y, &kCoverBox, kBlack, kCoverAlpha);
                }
            }
        }
        // The cells are tracked with the right button, so a click here means using the item.
        // Dragging is started by the left button, tested separately below.
        const std::int32_t state = trackButton(button, in.mouseX, in.mouseY, in.rightDown);
        if (state == Button::kIdle) continue;
        if (state == Button::kClicked) {
            // The empty test comes first, so the item table is not asked about a slot that has no
            // item.
            if (!slot->isEmpty() && !ItemTable::instance().record(slot->itemId()).notUsable()) {
                // The host counts slots from kFirstCellSlot, so the cell index is added to it. The
                // point passed is about the middle of the 32-pixel cell.
                hostcall::hostItemAction(kKind, kFirstCellSlot + i, button.x + 15, button.y + 15);
            }
            continue;
        }
        if (state == Button::kPressed) setDragging(0);
        if (in.leftPressed()) {
            if (!slot->isEmpty() && windowManager_ != nullptr) {
                ItemDrag::beginItemDrag(*windowManager_, slot, kKind);
            }
            // Cleared even for an empty cell, so pressing the left button on a cell does not move
            // the window.
            setDragging(0);
        }
        // Reached when hovering or pressing; a right click has already moved on to the next cell.
        if (renderer != nullptr) slot->drawSlotTooltip(*renderer, button.x, button.y);
    }
}

void CompanionStatusWindow::dropOnCells() {
    if (windowManager_ == nullptr || inventoryModel_ == nullptr) return;
    WindowManager& manager = *windowManager_;
    // Nothing to do unless an item is being dragged, whichever window the drag began in.
    if (manager.itemDrag().dragging == 0) return;
    const InputState& in = inputState();
    for (int i = 0; i < kCellCount; ++i) {
        // drawFrame disables the cells when the window has no front request. They are enabled
        // again for this hit test, because a drag may come from another window.
        cells_[i].enabled = 1;
        if (!mouseOverButton(cells_[i])) continue;
        // The drop waits for the button's release, and a full container takes nothing.
        if (released(in) && inventoryModel_->isContainerFull(kKind) == 0) {
            ItemDrag::dropItem(manager, cellSlot(i), kKind);
        }
        // The mouse can be over one cell only, so the search ends here whether or not something
        // was dropped.
        return;
    }
}

void CompanionStatusWindow::drawCloseButton(Renderer* renderer) {
    const InputState& in = inputState();
    const std::int32_t state = trackButton(closeButton_, in.mouseX, in.mouseY, in.leftDown);
    if (state == Button::kClicked) {
        playClickSound();
        // Goes through this class's setShown, so closing by the button also ends a composition in
        // the field.
        setShown(kClosed, 0);
    }
    if (state == Button::kPressed || state == Button::kClicked) {
        setDragging(0);
        if (renderer != nullptr) {
            renderer->addSprite(closeButton_.x, closeButton_.y, renderer->imageSlot(kCloseSlot),
                                &kClosePressed);
        }
    }
}

std::int32_t CompanionStatusWindow::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;
    const std::int32_t front = frontRequest_ != 0 ? 1 : 0;
    renameButton_.enabled = front;
    closeButton_.enabled = front;
    for (Button& b : cells_) b.enabled = front;
    if (front != 0) {
        // hadFocus_ remembers the last state, so the composition is ended once, on the frame where
        // the front is lost, and not on every frame after it.
        hadFocus_ = 1;
    } else if (hadFocus_ != 0) {
        renameField_.cancelComposition();
        hadFocus_ = 0;
    }
    renameButton_.setRect(x_ + 27, y_ + 21, 42, 19);
    closeButton_.setRect(x_ + 150, y_ + 290, 42, 23);
    // The cells are 32 pixels wide and 35 apart, which leaves gaps of 3: cell 0 starts at x_ + 32
    // and cell 1 at x_ + 67.
    for (int i = 0; i < kCellCount; ++i) cells_[i].setRect(x_ + 32 + 35 * i, y_ + 239, 32, 32);

    // The name is drawn before drawCompanionCValues copies it, so it is the one from the previous
    // drawn frame. The rename button is tracked after both, so a mode change shows from the next
    // frame.
    drawRenameArea(renderer);
    drawCompanionCValues(renderer);
    trackRenameButton(renderer);

    if (windowManager_ != nullptr) {
        WindowBase* box = windowManager_->findWindow(windowid::kMessageBoxWindow);
        // A message box that is visible but has lost its front request is closed while this window
        // is drawn.
        if (box != nullptr && box->visible() != 0 && box->frontRequest() == 0) {
            box->setShown(kClosed, 0);
        }
    }
    // Cells are handled before drops, so a drag begun on this frame is already known to
    // dropOnCells; it still needs a later release to drop.
    drawCells(renderer);
    dropOnCells();
    drawCloseButton(renderer);
    return 1;
}

}  // namespace tolvaren
