/*
 * Draws the training window each frame and turns clicks in its grid of eight rows by four levels
 * into requests to the host. drawFrame copies the trained levels from the host's status record
 * into levels_, then drawTrainingPage places the cells, tracks the mouse, updates selectedCell_
 * and handles the buttons below the grid. Learning and lowering need a confirmation:
 * askConfirmation opens the message box, and applyAnswers polls it and calls the host for the cell
 * selected at that moment. No level is changed here, so a new one shows only once the host's
 * record holds it.
 */
#include "hud/CompanionTrainingWindow.h"

#include <cstring>

#include "platform/DeviceContext.h"
#include "bridge/ChatPost.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "tolvaren/CompanionCStatus.h"
#include "tolvaren/CompanionRecord.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/WindowManager.h"

namespace tolvaren {

namespace {

using platform::ColorRef;
using platform::Rect;

// Colours keep red in the lowest byte, so 0x0000FF is pure red and 0xE1FF is red 255 with green
// 225.
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kLabelColour = 0xE1FF;
constexpr ColorRef kLastLineColour = 0x1EFF;
constexpr ColorRef kPointsColour = 0x91FF7F;
constexpr ColorRef kBlack = 0x000000;

constexpr int kCellSheetSlot = 122;
constexpr int kSelectionSlot = 121;
constexpr int kLowerSlot = 42;
constexpr int kButtonSlot = 53;
constexpr Rect kSelectionCell{0, 0, 42, 42};
constexpr Rect kLowerPressed{0, 20, 60, 40};
constexpr Rect kLearnPressed{0, 20, 39, 39};
constexpr Rect kClosePressed{0, 0, 39, 20};
constexpr std::int32_t kCellSize = 38;
constexpr std::uint32_t kTooltipAlpha = 144;
constexpr std::int32_t kScreenRight = 800;

constexpr unsigned kNotHighestText = 857;
// Base of one text per row: row r uses base + r, so 1016 to 1023 here and 1038 to 1045 for
// kHigherLevelTexts must stay in row order.
constexpr unsigned kFirstLevelTexts = 1016;
constexpr unsigned kLearnQuestionText = 1034;
constexpr unsigned kLowerQuestionText = 1035;
constexpr unsigned kNotNextText = 1036;
constexpr unsigned kNoPointsText = 1037;
constexpr unsigned kHigherLevelTexts = 1038;

constexpr int kTooltipLines = MessageBoxWindow::kLineCount;
constexpr std::int32_t kQuestionKind = 4;

// Indexed by row, then by zero-based level: row 4 at level index 2 gives 10.
constexpr std::int32_t kValues[CompanionTrainingWindow::kRows][CompanionTrainingWindow::kLevels] = {
    {2, 4, 8, 15}, {2, 4, 8, 15}, {2, 4, 8, 15},  {2, 4, 8, 15},
    {2, 5, 10, 20}, {5, 15, 30, 50}, {5, 10, 20, 40}, {8, 16, 25, 50},
};

}  // namespace

CompanionTrainingWindow::CompanionTrainingWindow(DisplaySurface* background, std::int32_t hiddenX,
                                                 std::int32_t hiddenY, std::int32_t shownX,
                                                 std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

CompanionTrainingWindow::~CompanionTrainingWindow() = default;

std::int32_t CompanionTrainingWindow::trainingValue(int row, int levelIndex) {
    if (row < 0 || row >= kRows || levelIndex < 0 || levelIndex >= kLevels) return 0;
    return kValues[row][levelIndex];
}

// Reads both host records on each call, so the result follows level-ups and spending at once. The
// division drops the remainder: level 23 with 3 points spent leaves 23 / 4 - 3 = 2.
std::int32_t CompanionTrainingWindow::trainingPoints() {
    const std::int32_t level = CompanionRecord(hostBindings().companionC).levelSigned();
    return level / 4 - CompanionCStatus(hostBindings().companionCStatus).trainingPointsSpent();
}

// Columns are 46 apart. With the window at x_ = 100, level index 0 lies at 126 in row 0 and at 172
// in row 1, because an odd row is shifted by one column.
std::int32_t CompanionTrainingWindow::cellX(int row, int levelIndex) const {
    return x_ + 26 + 46 * (levelIndex + ((row & 1) != 0 ? 1 : 0));
}

std::int32_t CompanionTrainingWindow::cellY(int row) const { return y_ + 41 + 39 * row; }

void CompanionTrainingWindow::setShown(std::int32_t state, std::int32_t immediate) {
    // Done before the base class call, so an earlier selection does not carry over into the newly
    // opened window.
    if (state == kOpen) selectedCell_ = 0;
    WindowBase::setShown(state, immediate);
}

// Follows the window's current position, so it has to run again whenever the window may have
// moved. It also enables the cell while the window has the front request; a caller that wants the
// cell disabled must clear the flag afterwards.
void CompanionTrainingWindow::placeCell(int row, int levelIndex) {
    Button& b = cells_[kLevels * row + levelIndex];
    b.setRect(cellX(row, levelIndex), cellY(row), kCellSize, kCellSize);
    b.enabled = frontRequest_ != 0 ? 1 : 0;
}

void CompanionTrainingWindow::notice(unsigned textId) const {
    postCentreNotice(messageText(textId), kRed);
}

// Asks nothing when there is no window manager, no message box, or the box declines this sub-kind.
// The sub-kind is what applyAnswers later uses to tell a learn question from a lower question.
void CompanionTrainingWindow::askConfirmation(unsigned textId, std::int32_t subKind) {
    if (windowManager_ == nullptr) return;
    MessageBoxWindow* box = MessageBoxWindow::find(windowManager_);
    if (box == nullptr || !box->mayAsk(subKind)) return;
    windowManager_->clearFrontRequests();
    (void)box->openWithLines(kQuestionKind, subKind, messageText(textId), kRed, this);
}

// Called on each drawn page with the current selection, since the box stores only the sub-kind and
// not the cell. The host takes the level as a one-based number, so level index 2 is sent as 3,
// with 1 to learn and 0 to lower.
void CompanionTrainingWindow::applyAnswers(int row, int levelIndex) {
    if (windowManager_ == nullptr) return;
    MessageBoxWindow* box = MessageBoxWindow::find(windowManager_);
    if (box == nullptr || box->visible() == 0) return;
    // Closing the box does not end the function: its answer is still read below.
    if (box->frontRequest() == 0) box->setShown(kClosed, 0);
    if (box->result() != MessageBoxWindow::kFirstButton) return;
    if (box->subKind() == kSubKindLower) {
        hostcall::hostTrainCompanionC(0, row, levelIndex + 1);
    } else if (box->subKind() == kSubKindLearn) {
        // The points are counted again because they may have changed since the question was asked.
        // A level costs its own number, so level index 2 needs 3 points.
        if (trainingPoints() >= levelIndex + 1) {
            hostcall::hostTrainCompanionC(1, row, levelIndex + 1);
        } else {
            notice(kNoPointsText);
        }
    }
}

// The first level has its own text because it has no level before it. For higher ones the
// arguments are the cost, the value, the level before and the level itself: row 0 with k = 2
// passes 3, 8, 2 and 3.
void CompanionTrainingWindow::drawCellTooltip(Renderer* renderer, int row, int k) {
    if (renderer == nullptr) return;
    char text[kTextLineBytes * 2];
    if (k == 0) {
        formatText(text, messageText(kFirstLevelTexts + static_cast<unsigned>(row)),
                   {1, trainingValue(row, 0), 1});
    } else {
        formatText(text, messageText(kHigherLevelTexts + static_cast<unsigned>(row)),
                   {k + 1, trainingValue(row, k), k, k + 1});
    }
    char lines[kTooltipLines][kTextLineBytes];
    const int count = splitLines(text, lines, kTooltipLines);
    if (count <= 0) return;
    std::int32_t longest = 0;
    for (int i = 0; i < count; ++i) {
        const auto n = static_cast<std::int32_t>(std::strlen(lines[i]));
        if (n > longest) longest = n;
    }
    // The size is estimated at 6 pixels per character and 15 per line plus margins: two lines with
    // a longest of 30 characters give a box of 200 by 48.
    const std::int32_t width = 6 * longest + 20;
    const std::int32_t height = 15 * count + 18;
    const std::int32_t cx = cellX(row, k);
    const std::int32_t cy = cellY(row);
    // 19 is half a cell, which centres the box on the cell. The box is then pushed back inside the
    // screen edges, and the text below is centred on the final left, so it moves along with the
    // box.
    std::int32_t left = cx - width / 2 + 19;
    if (left < 0) left = 0;
    if (cx + width / 2 + 19 > kScreenRight) left = kScreenRight - width;
    const Rect box{0, 0, width, height};
    renderer->addBox(left, cy - height + 10, &box, kBlack, kTooltipAlpha);
    for (int i = 0; i < count; ++i) {
        renderer->addOutlinedText(left + width / 2, cy - height + 20 + 15 * i, lines[i], 12,
                                  i == count - 1 ? kLastLineColour : kLabelColour, kBlack,
                                  platform::kTaCenter);
    }
}

// Second pass over the grid. placeCell enables cells again that drawTrainingPage had disabled, so
// levels out of reach can also show a tooltip or answer a click with a notice. It must therefore
// run after the pass that changes the selection.
void CompanionTrainingWindow::drawCellLabels(Renderer* renderer, int pressedCell) {
    const InputState& in = inputState();
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < kLevels; ++k) {
            placeCell(r, k);
            Button& b = cells_[kLevels * r + k];
            if (renderer != nullptr) {
                char label[16];
                formatText(label, "LV.%d", {k + 1});
                const bool pressed = kLevels * r + k == pressedCell;
                renderer->addOutlinedText(b.x + (pressed ? 20 : 19), b.y + 22, label,
                                          pressed ? 10 : 11, kLabelColour, kBlack,
                                          platform::kTaCenter);
            }
            const std::int32_t state = trackButton(b, in.mouseX, in.mouseY, in.leftDown);
            // Any state other than idle shows the tooltip, so it stays up during a press.
            if (state == Button::kIdle) continue;
            if (state == Button::kClicked) notice(kNotNextText);
            drawCellTooltip(renderer, r, k);
        }
    }
}

void CompanionTrainingWindow::drawTrainingPage(Renderer* renderer) {
    const std::int32_t front = frontRequest_ != 0 ? 1 : 0;
    lowerButton_.setRect(x_ + 34, y_ + 385, 60, 20);
    learnButton_.setRect(x_ + 124, y_ + 385, 39, 20);
    closeButton_.setRect(x_ + 194, y_ + 385, 39, 20);
    lowerButton_.enabled = front;
    learnButton_.enabled = front;
    closeButton_.enabled = front;
    DisplaySurface* sheet = renderer != nullptr ? renderer->imageSlot(kCellSheetSlot) : nullptr;

    for (int r = 0; r < kRows; ++r) {
        const int level = levels_[r];
        if (level > kLevels) {
            // A level the table does not have: nothing of that row can be chosen.
            for (int k = 0; k < kLevels; ++k) cells_[kLevels * r + k].enabled = 0;
            continue;
        }
        // Enables the learned levels and the next one. At level 2, indexes 0 and 1 get the learned
        // picture, index 2 is only enabled and index 3 is disabled below. At level 4 the second
        // bound stops the loop before a fifth cell.
        for (int k = 0; k <= level && k < kLevels; ++k) {
            placeCell(r, k);
            if (k < level && renderer != nullptr) {
                const Rect learned{0, 38 * r, 38, 38 * r + 38};
                renderer->addSprite(cellX(r, k), cellY(r), sheet, &learned);
            }
        }
        for (int k = level + 1; k < kLevels; ++k) cells_[kLevels * r + k].enabled = 0;
    }

    const InputState& in = inputState();
    int pressedCell = -1;
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < kLevels; ++k) {
            Button& b = cells_[kLevels * r + k];
            const std::int32_t state = trackButton(b, in.mouseX, in.mouseY, in.leftDown);
            if (state == Button::kClicked) {
                playClickSound();
                // Row and level are packed into one number, 4 * row + level index, and unpacked
                // below: cell 14 is row 3, index 2.
                selectedCell_ = static_cast<std::uint8_t>(kLevels * r + k);
            }
            if (state == Button::kPressed || state == Button::kClicked) {
                setDragging(0);
                pressedCell = kLevels * r + k;
                if (renderer != nullptr) {
                    const Rect look{38, 38 * r, 76, 38 * r + 38};
                    renderer->addSprite(b.x, b.y, sheet, &look);
                }
            }
        }
    }

    // Unpacked after the tracking loop, so a cell clicked in this frame is already the one the
    // buttons act on.
    const int row = selectedCell_ / kLevels;
    const int k = selectedCell_ % kLevels;
    if (renderer != nullptr) {
        renderer->addSprite(cellX(row, k) - 2, cellY(row) - 2, renderer->imageSlot(kSelectionSlot),
                            &kSelectionCell);
    }
    drawCellLabels(renderer, pressedCell);

    const int level = levels_[row];
    const std::int32_t lower = trackButton(lowerButton_, in.mouseX, in.mouseY, in.leftDown);
    if (lower == Button::kClicked) {
        playClickSound();
        // Only the highest learned level can be given up. At level 3 that is index 2; indexes 0
        // and 1 bring the notice, and index 3, not yet learned, does nothing.
        if (k == level - 1) {
            askConfirmation(kLowerQuestionText, kSubKindLower);
        } else if (k < level - 1) {
            notice(kNotHighestText);
        }
    }
    if (lower == Button::kPressed || lower == Button::kClicked) {
        setDragging(0);
        if (renderer != nullptr) {
            renderer->addSprite(lowerButton_.x, lowerButton_.y, renderer->imageSlot(kLowerSlot),
                                &kLowerPressed);
        }
    }

    applyAnswers(row, k);

    const std::int32_t learn = trackButton(learnButton_, in.mouseX, in.mouseY, in.leftDown);
    if (learn == Button::kClicked) {
        playClickSound();
        // Only the level right after the learned ones can be bought: at level 2 that is index 2,
        // for 3 points. Any other selection just plays the click.
        if (k == level) {
            if (trainingPoints() < k + 1) {
                notice(kNoPointsText);
            } else {
                askConfirmation(kLearnQuestionText, kSubKindLearn);
            }
        }
    } else if (learn == Button::kPressed) {
        setDragging(0);
        if (renderer != nullptr) {
            renderer->addSprite(learnButton_.x, learnButton_.y, renderer->imageSlot(kButtonSlot),
                                &kLearnPressed);
        }
    }

    const std::int32_t close = trackButton(closeButton_, in.mouseX, in.mouseY, in.leftDown);
    if (close == Button::kClicked) {
        playClickSound();
        setShown(kClosed, 0);
    }
    if (close == Button::kPressed || close == Button::kClicked) {
        setDragging(0);
        if (renderer != nullptr) {
            renderer->addSprite(closeButton_.x, closeButton_.y, renderer->imageSlot(kButtonSlot),
                                &kClosePressed);
        }
    }

    if (renderer != nullptr) {
        const std::int32_t points = trainingPoints();
        // The count can be negative, and is then shown as 0.
        renderer->addOutlinedNumber(x_ + 240, y_ + 364, points < 0 ? 0 : points, 12,
                                    kPointsColour, kBlack, platform::kTaCenter);
    }
}

std::int32_t CompanionTrainingWindow::drawFrame(Renderer* renderer) {
    // When the background reports 0, nothing else happens in this frame: no button is tracked, no
    // answer is applied and levels_ keeps its old values.
    if (drawBackground(renderer, 1) == 0) return 0;
    trainingTab_.setRect(x_ + 46, y_ + 22, 84, 14);
    secondTab_.setRect(x_ + 145, y_ + 22, 84, 14);
    trainingTab_.enabled = frontRequest_ != 0 ? 1 : 0;
    secondTab_.enabled = 0;
    const InputState& in = inputState();
    if (trackButton(trainingTab_, in.mouseX, in.mouseY, in.leftDown) == Button::kClicked) {
        playClickSound();
        page_ = kTrainingPage;
    }
    trackButton(secondTab_, in.mouseX, in.mouseY, in.leftDown);

    const CompanionCStatus status(hostBindings().companionCStatus);
    // Must come before drawTrainingPage, which takes the enabled cells and the button rules from
    // levels_.
    for (int r = 0; r < kRows; ++r) levels_[r] = status.trainingLevel(r);
    drawTrainingPage(renderer);
    return 1;
}

}  // namespace tolvaren
