/*
 * Lets the player pick one of up to three options packed into an item's 16-bit word and reports
 * the pick to the host. openForNotice stores the reference and bag slot; while the dialog shows,
 * drawFrame reads the item again each frame, unpacks its options, then tracks the mouse and draws
 * in one pass. The selection is a position in that unpacked list, so it has to be checked against
 * the new count before the buttons run. OK sends the chosen group with the stored reference and
 * slot, Cancel sends nothing, and both then close the dialog and clear the stored state.
 */
#include "items/ItemOptionChoiceDialog.h"

#include "items/ItemDisplay.h"
#include "items/ItemRules.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "tolvaren/CharacterRecord.h"
#include "toolkit/DrawShorthands.h"
#include "toolkit/Renderer.h"

namespace tolvaren {

namespace {

using platform::ColorRef;
using platform::Rect;

constexpr std::int32_t kItemService = 5999;
constexpr std::int32_t kLowestLevel = 3;
constexpr std::int32_t kChooseOption = 300;

constexpr int kHighlightSlot = 193;
constexpr int kButtonSlot = 74;
constexpr Rect kHighlightCell{0, 0, 35, 35};
constexpr Rect kOkPressed{65, 22, 130, 44};
constexpr Rect kCancelPressed{65, 0, 130, 22};

constexpr std::int32_t kOptionPitch = 59;
constexpr std::int32_t kIconSize = itemdisplay::kIconSize;
constexpr std::int32_t kTextHeight = 12;
constexpr ColorRef kNameColour = 0xFBBD7A;
constexpr ColorRef kDescriptionColour = 0x9ED82E;
constexpr ColorRef kBlack = 0x000000;
constexpr std::uint32_t kAlignCentre = 6;
constexpr unsigned kNothingChosenText = 1303;

// Level and variant bits of the three option groups.
struct GroupBits {
    int levelShift;
    int variantShift;
};
// Each group takes five bits, three of level above two of variant: bits 10..14, 5..9 and 0..4. Bit
// 15 belongs to none of them.
constexpr GroupBits kGroups[ItemOptionChoiceDialog::kMaxOptions] = {{12, 10}, {7, 5}, {2, 0}};

// The host's level base plus a variant, wrapping as the host's 32-bit sum would.
std::int32_t levelValue(std::int32_t base, int variant) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(base) +
                                     static_cast<std::uint32_t>(variant));
}

}  // namespace

// Packs the groups in use to the front of out and returns their count; entries past it are not
// written. Level 0 means the group is unused, whatever its variant bits say. Word 0x3416 gives {1,
// 3, 1} and {3, 5, 2} and returns 2, so a position in out is not a group number.
int ItemOptionChoiceDialog::optionsOf(std::uint16_t word, Option (&out)[kMaxOptions]) {
    int count = 0;
    for (int g = 0; g < kMaxOptions; ++g) {
        const int level = (word >> kGroups[g].levelShift) & 7;
        if (level == 0) continue;
        out[count++] = Option{g + 1, level, (word >> kGroups[g].variantShift) & 3};
    }
    return count;
}

ItemOptionChoiceDialog::ItemOptionChoiceDialog(DisplaySurface* background, std::int32_t hiddenX,
                                               std::int32_t hiddenY, std::int32_t shownX,
                                               std::int32_t shownY, float slideTime)
    : ChoiceDialogBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

ItemOptionChoiceDialog::~ItemOptionChoiceDialog() = default;

// Leaves selected_ as it is; clearing it is forgetChoice's part.
void ItemOptionChoiceDialog::openForNotice(std::int32_t reference, std::int32_t bagSlot) {
    clearFrontRequests();
    reference_ = reference;
    bagSlot_ = bagSlot;
    setShown(kOpen, 0);
}

// Must run after the host request is sent, because it zeroes the reference and slot which that
// request carries.
void ItemOptionChoiceDialog::forgetChoice() {
    selected_ = kNone;
    reference_ = 0;
    bagSlot_ = 0;
}

std::int32_t ItemOptionChoiceDialog::drawFrame(Renderer* renderer) {
    const FrameStart start = beginChoiceFrame(renderer);
    if (start == FrameStart::Hidden) return 0;
    if (start == FrameStart::Forgotten) return 1;

    // A slot number from the host outside the player's 65 slots reads as an empty slot.
    const ItemInstance item = CharacterRecord(hostBindings().player).item(bagSlot_);
    // Shared by all options of the item: each one adds its own variant, so a base of 40 with
    // variant 2 looks up 42.
    const std::int32_t base =
        hostcall::hostRequest(kItemService, kLowestLevel, item.itemId(), 0, 0);
    Option options[kMaxOptions];
    optionCount_ = optionsOf(item.durabilityWord(), options);
    // The host may change the item under an open dialog: a choice past its options is none.
    if (selected_ >= optionCount_) selected_ = kNone;

    // Drawn before the icons so that they land on top; the 35-pixel cell leaves a 3-pixel border
    // around the 29-pixel icon.
    if (selected_ != kNone) {
        drawSprite(renderer, x_ + 43 + kOptionPitch * selected_, y_ + 24, kHighlightSlot,
                   kHighlightCell);
    }
    for (int n = 0; n < optionCount_; ++n) {
        const Option& o = options[n];
        drawOption(renderer, n,
                   requestItemServiceData(hostCallbacks(), o.group, o.level,
                                          levelValue(base, o.variant)));
    }
    drawOkButton(renderer, options);
    drawCancelButton(renderer);
    return 1;
}

// Tracking comes before the renderer test, so a click selects even when there is nothing to draw
// on.
void ItemOptionChoiceDialog::drawOption(Renderer* renderer, int n, std::int32_t optionItemId) {
    const std::int32_t left = x_ + 46 + kOptionPitch * n;
    const std::int32_t top = y_ + 27;
    const std::int32_t state = trackAt(options_[n], left, top, kIconSize, kIconSize);
    if (state == Button::kClicked) {
        playClick();
        selected_ = n;
    }
    // drawFrame has already drawn its highlight by now, so this one makes a new choice visible in
    // the frame of the click.
    if (pressedOrClicked(state)) {
        dragging_ = 0;
        drawSprite(renderer, x_ + 43 + kOptionPitch * n, y_ + 24, kHighlightSlot, kHighlightCell);
    }
    if (renderer == nullptr) return;
    // Ids from the host outside the table draw no icon and have empty texts.
    const int index = optionItemId >= 1 ? optionItemId - 1 : -1;
    drawItemIcon(*renderer, left, top, index);
    // Name and description appear only while the mouse engages the icon.
    if (state == Button::kIdle) return;
    const std::int32_t centre = x_ + 61 + kOptionPitch * n;
    renderer->addOutlinedText(centre, y_ + 7, getItemName(index), kTextHeight, kNameColour,
                              kBlack, kAlignCentre);
    renderer->addOutlinedText(centre, y_ + 23, getItemDescription(index), kTextHeight,
                              kDescriptionColour, kBlack, kAlignCentre);
}

void ItemOptionChoiceDialog::drawOkButton(Renderer* renderer,
                                          const Option (&options)[kMaxOptions]) {
    const std::int32_t state = trackAt(ok_, x_ + 45, y_ + 126, 65, 22);
    if (state == Button::kClicked) {
        if (selected_ == kNone) {
            redNotice(kNothingChosenText);
        } else {
            // The group number is sent, not the position: with word 0x3416, choosing the second
            // icon sends 3. The index is in range because drawFrame dropped a selection past the
            // count earlier in this frame.
            const std::int32_t group = options[selected_].group;
            setShown(kClosed, 0);
            playClick();
            hostcall::hostRequest(kItemService, kChooseOption, reference_, bagSlot_, group);
            forgetChoice();
        }
    } else if (state == Button::kPressed) {
        drawSprite(renderer, ok_.x, ok_.y, kButtonSlot, kOkPressed);
        dragging_ = 0;
    }
}

void ItemOptionChoiceDialog::drawCancelButton(Renderer* renderer) {
    const std::int32_t state = trackAt(cancel_, x_ + 130, y_ + 126, 65, 22);
    if (state == Button::kClicked) {
        setShown(kClosed, 0);
        playClick();
        forgetChoice();
    }
    if (pressedOrClicked(state)) {
        drawSprite(renderer, cancel_.x, cancel_.y, kButtonSlot, kCancelPressed);
        dragging_ = 0;
    }
}

}  // namespace tolvaren
