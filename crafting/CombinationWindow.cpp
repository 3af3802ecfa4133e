/*
 * Collects ingredients in a grid, sends them to the host as a combination and shows the answer.
 * Drag and drop fills grid_ through the partner pointer set in the constructor; combineIngredients
 * checks the entries against the recipes, issues request_ and calls the host. The answer lands in
 * setCombinationFields, whose state decides whether drawFrame shows the grid, the product or a
 * return to the grid. The inventory model must be set before the cells have slots. Closing only
 * starts the slide; the clean-up follows in the first hidden frame after a visible one.
 */
#include "crafting/CombinationWindow.h"

#include <algorithm>
#include <span>

#include "crafting/CraftingRecipe.h"
#include "crafting/RecipeTables.h"
#include "items/InventoryModel.h"
#include "items/ItemDisplay.h"
#include "items/ItemDrag.h"
#include "items/ItemSlot.h"
#include "items/ItemTable.h"
#include "platform/Clock.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"
#include "toolkit/ButtonPress.h"

namespace tolvaren {

namespace {

using platform::ColorRef;
using platform::Rect;

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kGreen = 0x00FF00;
constexpr ColorRef kBlack = 0x000000;
constexpr std::uint32_t kAlignCentre = 6;
constexpr std::int32_t kTextHeight = 12;

constexpr int kFrontMarkSlot = 176;
constexpr int kButtonSlot = 101;
constexpr Rect kCombinePressed{49, 0, 98, 18};
constexpr Rect kClosePressed{49, 72, 98, 90};
constexpr Rect kTitlePiece{53, 116, 126, 129};

constexpr unsigned kNoRecipeText = 538;
constexpr unsigned kFreeModeTitle = 1147;
constexpr unsigned kClosingModeTitle = 1151;

// Layout, relative to the window's top-left corner.
constexpr std::int32_t kCellPitch = 35;
constexpr std::int32_t kCellSize = 32;
constexpr std::int32_t kColumns = 5;
constexpr std::int32_t kVisibleRows = 3;
constexpr std::int32_t kGridLeft = 36;
constexpr std::int32_t kGridTop = 157;
constexpr std::int32_t kResultLeft = 116;
constexpr std::int32_t kResultTop = 68;
constexpr std::int32_t kButtonWidth = 49;
constexpr std::int32_t kButtonHeight = 18;
constexpr std::int32_t kCombineLeft = 132;
constexpr std::int32_t kCloseLeft = 187;
constexpr std::int32_t kButtonTop = 330;
constexpr std::int32_t kTitlePieceLeft = 92;
constexpr std::int32_t kTitlePieceTop = 25;
constexpr std::int32_t kTitleX = 130;
constexpr std::int32_t kTitleY = 26;
constexpr std::int32_t kFrontMarkX = 98;
constexpr std::int32_t kFrontMarkY = 3;
constexpr std::int32_t kResultNameX = 129;
constexpr std::int32_t kResultNameY = 118;
// A point inside the result cell, where the host shows its own effects.
constexpr std::int32_t kRequestPointX = 130;
constexpr std::int32_t kRequestPointY = 81;

// Mode 1 sends no recipe id but this plus the tool's slot.
constexpr std::int32_t kFreeModeCode = 1000;
constexpr std::int32_t kToolSlotWeight = 256;

// The recipe tool stays locked in the bag while the window is open; the close sweeps it free.
constexpr int kRecipeTool = 357;
constexpr int kFirstToolSweepSlot = 14;
constexpr int kLastToolSweepSlot = InventoryModel::kLastBagSlot;

// True only in the one frame in which the left button goes up, which is the moment of a drop.
bool leftReleased(const InputState& in) { return in.prevLeftDown != 0 && in.leftDown == 0; }

}  // namespace

CombinationWindow::CombinationWindow(DisplaySurface* background, std::int32_t hiddenX,
                                     std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                     float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime), gridView_(this) {
    // The view steps by the pitch of 35 while the buttons are 32 wide, so a 3 pixel gap between
    // cells reacts to nothing.
    gridView_.cellWidth = kCellPitch;
    gridView_.rowHeight = kCellPitch;
    gridView_.columns = kColumns;
    gridView_.visibleRows = kVisibleRows;
    gridView_.setItemCount(kCellCount);
    // Drag and drop puts items into the grid of the one window that exists.
    ItemDrag::partners().grid = &grid_;
}

CombinationWindow::~CombinationWindow() {
    // The pointer is shared, so it is cleared only while it still names this grid. If another
    // window has registered since, its entry stays.
    if (ItemDrag::partners().grid == &grid_) ItemDrag::partners().grid = nullptr;
}

void CombinationWindow::setInventoryModel(InventoryModel* inventoryModel) {
    inventoryModel_ = inventoryModel;
    // The grid gets the model before its cells are read, because the view keeps a raw pointer to
    // the first cell. With no cells the view gets null.
    grid_.setInventoryModel(inventoryModel);
    const std::span<ItemSlot> cells = grid_.gridSlots();
    gridView_.slots = cells.empty() ? nullptr : cells.data();
}

const Button& CombinationWindow::cellButton(int i) const {
    // An index outside the grid gives the nearest end button, unlike gridSlot, which gives null.
    return cellButtons_[std::clamp(i, 0, kCellCount - 1)];
}

ItemSlot* CombinationWindow::gridSlot(int i) const {
    const std::span<ItemSlot> cells = grid_.gridSlots();
    return i >= 0 && static_cast<std::size_t>(i) < cells.size() ? &cells[static_cast<std::size_t>(i)]
                                                               : nullptr;
}

void CombinationWindow::setCombinationFields(std::int32_t state, std::int32_t itemId,
                                             std::int32_t amount) {
    // An answer that comes after the window has gone would show its product in an opening
    // that asked for nothing, and close a closing-mode window while the player fills it.
    if (!request_.holds()) return;
    // The display time is not restarted here: it counts from combineTick_, set when the request
    // went out, so a slow answer is shown for a shorter time.
    resultState_ = state;
    // Ids are kept in 16 bits, so only the low half of the argument counts.
    resultItemId_ = static_cast<std::uint16_t>(itemId);
    resultAmount_ = amount;
}

void CombinationWindow::showNoRecipe() {
    MessageBoxWindow* box = MessageBoxWindow::find(windowManager_);
    // Without a box, or while it may not ask, the message is dropped and the grid stays as it is.
    if (box == nullptr || !box->mayAsk(0)) return;
    windowManager_->clearFrontRequests();
    (void)box->openWith(0, 0, messageText(kNoRecipeText), "", MessageBoxWindow::kWhiteText,
                        QuestionOwner::none());
}

std::int32_t CombinationWindow::combineIngredients() {
    RecipeTables& tables = RecipeTables::instance();
    // Comes before the list is fetched, so that the search below sees the recipes it applies.
    tables.applyClassWeaponRecipes();
    const std::span<CraftingRecipe* const> recipes = tables.combinationRecipes();
    const std::int32_t n = grid_.entryCount();
    const bool freeMode = grid_.combineMode() == CombinationGrid::kModeFree;

    const CraftingRecipe* match = nullptr;
    if (freeMode) {
        // Free mode compares no ingredients. The first recipe only shows that the table is not
        // empty, and its id is not sent.
        if (!recipes.empty()) match = recipes.front();
    } else {
        for (const CraftingRecipe* recipe : recipes) {
            // The first match wins, so the table order decides when several recipes fit.
            if (recipe != nullptr && recipe->matchesIngredients(grid_.entries(), n) == 1) {
                match = recipe;
                break;
            }
        }
    }
    // Nothing has been sent or cleared at this point, so the player can correct the ingredients.
    if (match == nullptr) {
        showNoRecipe();
        return 0;
    }

    std::int32_t bagSlots[kCellCount] = {};
    std::int32_t amounts[kCellCount] = {};
    // Entry i is the bag slot an item came from, and cell i holds the amount put in. Both lists
    // must stay in step, or the host would take amounts from the wrong slots.
    for (int i = 0; i < n && i < kCellCount; ++i) {
        const ItemSlot* bag = grid_.entry(i);
        const ItemSlot* cell = gridSlot(i);
        bagSlots[i] = bag != nullptr ? bag->index() : 0;
        amounts[i] = cell != nullptr ? cell->amount() : 0;
    }
    // Read before clearGrid, which loses it; it is needed for the request and again afterwards.
    const std::int32_t tool = grid_.toolSlot();
    // In free mode the tool slot travels in the code: slot 20 gives 1020.
    const std::int32_t code = freeMode ? kFreeModeCode + tool : match->recipeId();
    // In recipe mode the tool slot sits above the count: 3 ingredients with the tool in slot 20
    // give 3 + 256 * 20 = 5123. Free mode sends the bare count, since its code already names the
    // slot.
    const std::int32_t countWord = freeMode ? n : n + kToolSlotWeight * tool;
    // Before the call: a host may answer from inside it.
    request_.issue(*this);
    hostcall::hostCraftFromGrid(code, countWord, bagSlots, amounts, x_ + kRequestPointX,
                                y_ + kRequestPointY);
    // Starts the time for which drawResult shows the product.
    combineTick_ = platform::tickCount();
    // Only after the call, as the amounts were read from these cells.
    grid_.clearGrid();
    // The recipe tool stays in use, locked, while the window is open: a second combination
    // in this opening must name its slot again, not slot -1.
    if (grid_.combineMode() == CombinationGrid::kModeRecipe) grid_.setToolSlot(tool);
    return 1;
}

void CombinationWindow::closeWithSound() {
    // Already sliding shut. drawResult calls this in each frame once its time is up, and without
    // the check the close and its sound would repeat.
    if (sliding_ != 0 && opening_ == 0) return;
    setShown(kClosed, 0);
    // The sound plays only if the call really began a closing slide.
    if (sliding_ != 0 && opening_ == 0) playClickSound();
}

// Brings the window back to its starting state, whichever way it was closed. drawFrame calls it
// once per closing.
void CombinationWindow::closeCleanUp() {
    grid_.clearGrid();
    resultItemId_ = 0;
    resultAmount_ = 0;
    resultState_ = kShowGrid;
    if (inventoryModel_ != nullptr) {
        // Frees each locked recipe tool in the range, not just the one in the remembered tool
        // slot, so none stays locked after the window has gone. The last bag slot is included.
        for (int s = kFirstToolSweepSlot; s <= kLastToolSweepSlot; ++s) {
            ItemSlot* slot = inventoryModel_->slot(InventoryModel::SlotArray::Player, s);
            if (slot != nullptr && slot->itemId() == kRecipeTool && slot->isLocked()) {
                slot->changeSlotFlags(ItemSlot::kClearFlags, ItemSlot::kLocked);
            }
        }
    }
    // Free mode lasts for one opening. Closing mode is left as it is.
    if (grid_.combineMode() == CombinationGrid::kModeFree) {
        grid_.setCombineMode(CombinationGrid::kModeRecipe);
    }
    grid_.setToolSlot(CombinationGrid::kNoToolSlot);
    // Keeps the following hidden frames from cleaning up again.
    wasVisible_ = 0;
}

void CombinationWindow::layoutButtons() {
    resultButton_.setRect(x_ + kResultLeft, y_ + kResultTop, kCellSize, kCellSize);
    for (int i = 0; i < kCellCount; ++i) {
        // Cells run row by row: cell 7 is column 2 of row 1, so it lies at 36 + 70 = 106 and 157 +
        // 35 = 192 from the window's corner.
        cellButtons_[i].setRect(x_ + kGridLeft + kCellPitch * (i % kColumns),
                                y_ + kGridTop + kCellPitch * (i / kColumns), kCellSize, kCellSize);
    }
    combineButton_.setRect(x_ + kCombineLeft, y_ + kButtonTop, kButtonWidth, kButtonHeight);
    closeButton_.setRect(x_ + kCloseLeft, y_ + kButtonTop, kButtonWidth, kButtonHeight);
}

void CombinationWindow::drawModeTitle(Renderer* renderer) {
    if (renderer == nullptr) return;
    const std::int32_t mode = grid_.combineMode();
    // Recipe mode draws no title here.
    if (mode != CombinationGrid::kModeFree && mode != CombinationGrid::kModeClosing) return;
    if (mode == CombinationGrid::kModeFree) {
        // The icon call takes an index one below the item id, as in drawResult. The tool stands in
        // the result cell while free mode is on.
        drawItemIconWithAmount(*renderer, resultButton_.x, resultButton_.y,
                               CombinationGrid::kFreeTool - 1, 0);
    }
    // The piece is cut from the window's own background image and laid down before the new title
    // goes on top.
    renderer->addSprite(x_ + kTitlePieceLeft, y_ + kTitlePieceTop, background_, &kTitlePiece);
    renderer->addOutlinedText(x_ + kTitleX, y_ + kTitleY,
                              messageText(mode == CombinationGrid::kModeFree ? kFreeModeTitle
                                                                             : kClosingModeTitle),
                              kTextHeight, kWhite, kBlack, kAlignCentre);
}

void CombinationWindow::drawCombineButton(Renderer* renderer) {
    const InputState& in = inputState();
    const std::int32_t state = trackButton(combineButton_, in.mouseX, in.mouseY, in.leftDown);
    if (state == Button::kClicked) {
        playClickSound();
        combineIngredients();
        // Free mode closes after a click whether or not a request was sent, as the result of
        // combineIngredients is not looked at.
        if (grid_.combineMode() == CombinationGrid::kModeFree) {
            setShown(kClosed, 0);
            playClickSound();
        }
    }
    if (!held(state)) return;
    if (renderer != nullptr) {
        renderer->addSprite(combineButton_.x, combineButton_.y, renderer->imageSlot(kButtonSlot),
                            &kCombinePressed);
    }
    // A press on the button must not drag the window along.
    setDragging(0);
}

void CombinationWindow::drawCloseButton(Renderer* renderer) {
    const InputState& in = inputState();
    const std::int32_t state = trackButton(closeButton_, in.mouseX, in.mouseY, in.leftDown);
    if (state == Button::kClicked) {
        // Grid, locks and result stay until closeCleanUp runs in a hidden frame.
        setShown(kClosed, 0);
        playClickSound();
    }
    if (!held(state)) return;
    if (renderer != nullptr) {
        renderer->addSprite(closeButton_.x, closeButton_.y, renderer->imageSlot(kButtonSlot),
                            &kClosePressed);
    }
    setDragging(0);
}

// Treats the cells as drop targets during a drag and tells whether a put command was issued. A
// null renderer means no tooltips.
bool CombinationWindow::dropOnCells(Renderer* tooltips) {
    const InputState& in = inputState();
    bool dropped = false;
    for (int i = 0; i < kCellCount; ++i) {
        Button& button = cellButtons_[i];
        // Overrides what drawFrame set from the front request: a drop must work even when this
        // window is not in front.
        button.enabled = 1;
        // The right button: the held left one would keep the cell pressed, not hovered.
        if (trackButton(button, in.mouseX, in.mouseY, in.rightDown) == Button::kIdle) continue;
        if (leftReleased(in)) {
            // Asked anew for each cell, because a handled command may have ended the drag.
            if (windowManager_ != nullptr && windowManager_->itemDrag().dragging != 0) {
                ItemDrag::handleDragCommand(*windowManager_, ItemDrag::kCommandPutIntoGrid, 0);
                dropped = true;
            }
        } else if (ItemSlot* cell = gridSlot(i); cell != nullptr && tooltips != nullptr) {
            cell->drawSlotTooltip(*tooltips, button.x, button.y);
        }
    }
    return dropped;
}

bool CombinationWindow::dragUnderWay() const {
    return windowManager_ != nullptr && windowManager_->itemDrag().dragging != 0;
}

void CombinationWindow::drawGridCells(Renderer* renderer) {
    gridView_.x = x_ + kGridLeft;
    gridView_.y = y_ + kGridTop;
    gridView_.drawItemSlots(renderer, 1);
    // During a drag the pick-up loop below is skipped, so an item being carried cannot start a
    // second drag.
    if (dragUnderWay()) {
        dropOnCells(renderer);
        return;
    }

    const InputState& in = inputState();
    for (int i = 0; i < kCellCount; ++i) {
        Button& button = cellButtons_[i];
        const std::int32_t state = trackButton(button, in.mouseX, in.mouseY, in.leftDown);
        if (state == Button::kIdle) continue;
        // Before the check for an empty cell, so that pressing an empty cell does not move the
        // window either.
        if (held(state)) setDragging(0);
        ItemSlot* cell = gridSlot(i);
        if (cell == nullptr || cell->isEmpty()) continue;
        if (in.leftPressed() && windowManager_ != nullptr) {
            ItemDrag::beginItemDrag(*windowManager_, cell, InventoryModel::kCombinationKind);
            setDragging(0);
        }
        if (renderer != nullptr) cell->drawSlotTooltip(*renderer, button.x, button.y);
    }
}

void CombinationWindow::drawResult(Renderer* renderer) {
    const InputState& in = inputState();
    // Measured from the sending of the request. The unsigned difference stays right when the tick
    // counter wraps.
    if (platform::tickCount() - combineTick_ < kResultShowMs) {
        // Icon, name and tooltip take the id less one, while the item table below takes the id
        // itself: item 40 uses index 39 but record 40.
        const int index = resultItemId_ - 1;
        if (renderer != nullptr) {
            drawItemIconWithAmount(*renderer, resultButton_.x, resultButton_.y, index,
                                   resultAmount_);
            renderer->addOutlinedText(x_ + kResultNameX, y_ + kResultNameY, getItemName(index),
                                      kTextHeight, kGreen, kBlack, kAlignCentre);
        }
        const std::int32_t state = trackButton(resultButton_, in.mouseX, in.mouseY, in.rightDown);
        if (held(state)) setDragging(0);
        if (state != Button::kIdle && renderer != nullptr) {
            const int maxDurability = ItemTable::instance().record(resultItemId_).maxDurability();
            drawItemTooltip(*renderer, resultButton_.x, resultButton_.y, index,
                            static_cast<std::uint16_t>(maxDurability));
        }
    } else if (grid_.combineMode() == CombinationGrid::kModeClosing) {
        // In closing mode the window shuts by itself once the product has been shown. In the other
        // modes the state stays, and the area is empty until a drop or a new answer changes it.
        closeWithSound();
    }

    if (!dragUnderWay()) {
        for (Button& button : cellButtons_) button.enabled = 1;
        return;
    }
    // No tooltips, as the grid is not drawn in this state. A drop begins the next combination, so
    // the old product is dismissed and the grid is back in the next frame.
    if (dropOnCells(nullptr)) {
        resultItemId_ = 0;
        resultAmount_ = 0;
        resultState_ = kShowGrid;
    }
}

void CombinationWindow::drawGridAndResult(Renderer* renderer) {
    switch (resultState_) {
        case kShowGrid:
            drawGridCells(renderer);
            return;
        case kShowResult:
            drawResult(renderer);
            return;
        case kFinished:
            // Reset first, so this state is acted on in one frame only. Closing mode then shuts
            // the window without showing a product, and the other modes return to the grid.
            resultState_ = kShowGrid;
            if (grid_.combineMode() == CombinationGrid::kModeClosing) closeWithSound();
            return;
        default:
            // States the host may add later: nothing in the grid area.
            return;
    }
}

std::int32_t CombinationWindow::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) {
        // Waits for a hidden frame, so the contents remain while the window slides out.
        if (wasVisible_ != 0) closeCleanUp();
        return 0;
    }
    // Repeated each frame because the window can slide or be dragged, and done before any button
    // is tracked.
    layoutButtons();
    drawModeTitle(renderer);

    const std::int32_t active = frontRequest_ != 0 ? 1 : 0;
    if (active != 0 && renderer != nullptr) {
        renderer->addSprite(x_ + kFrontMarkX, y_ + kFrontMarkY, renderer->imageSlot(kFrontMarkSlot),
                            nullptr);
    }
    // Buttons react only while the window is in front. This must precede the tracking below; drops
    // on cells are the exception, as dropOnCells enables them itself.
    resultButton_.enabled = active;
    for (Button& button : cellButtons_) button.enabled = active;
    combineButton_.enabled = active;
    closeButton_.enabled = active;

    // Runs before the grid is drawn: a click clears the cells first, and an answer given inside
    // the host call is already shown in this frame.
    drawCombineButton(renderer);
    drawCloseButton(renderer);
    drawGridAndResult(renderer);
    wasVisible_ = 1;
    return 1;
}

}  // namespace tolvaren
