/*
 * Draws the dialog and handles its clicks in one pass per frame. The kind bytes are read again
 * from the host's record each frame and turned into icons, so only the chosen position and the bag
 * slot last between frames. The icons are handled first, which lets a click on one show as the
 * choice and count for OK in the same frame. OK sends the choice to the host; both OK and Cancel
 * close the dialog and forget it.
 */
#include "items/AttributeChoiceDialog.h"

#include "items/InventoryModel.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "tolvaren/CharacterExtendedRecord.h"
#include "toolkit/DrawShorthands.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"

namespace tolvaren {

namespace {

using platform::ColorRef;
using platform::Rect;

constexpr int kIconSheetSlot = 50;
constexpr int kChoiceMarkSlot = 49;
constexpr int kOkSlot = 46;
constexpr int kCancelSlot = 53;
constexpr std::int32_t kIconWidth = 28;
constexpr std::int32_t kIconHeight = 37;
constexpr std::int32_t kPitch = 56;
constexpr Rect kChoiceMarkCell{0, 0, 27, 34};
constexpr Rect kOkPressed{65, 0, 130, 22};
constexpr Rect kCancelPressed{0, 0, 39, 20};

constexpr std::int32_t kTextHeight = 12;
constexpr ColorRef kChoiceColour = 0x91FF7F;
constexpr ColorRef kBlack = 0x000000;
constexpr std::uint32_t kAlignCentre = 6;
constexpr unsigned kChoiceText = 1226;
constexpr unsigned kFirstFixedText = 1227;
constexpr unsigned kNothingChosenText = 988;

// Row 0 of the icon sheet is the pressed look, row 1 the normal one.
Rect iconCell(int icon, int row) {
    // Icon 2 in row 1 gives the cell 56, 37, 84, 74.
    return Rect{kIconWidth * icon, kIconHeight * row, kIconWidth * icon + kIconWidth,
                kIconHeight * row + kIconHeight};
}

}  // namespace

// Kind 2 becomes icon 2 and kind 3 becomes icon 1; kind 9 is past the last icon and gives kNone.
// The result indexes kNameTexts and kAttributeCodes, so test it for kNone first.
int AttributeChoiceDialog::iconIndex(std::uint8_t kindByte) {
    if (kindByte == 0 || kindByte > kIconCount) return kNone;
    const int i = kindByte - 1;
    switch (i) {
        case 1: return 2;
        case 2: return 1;
        case 6: return 7;
        case 7: return 6;
        default: return i;
    }
}

AttributeChoiceDialog::AttributeChoiceDialog(DisplaySurface* background, std::int32_t hiddenX,
                                             std::int32_t hiddenY, std::int32_t shownX,
                                             std::int32_t shownY, float slideTime)
    : ChoiceDialogBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

AttributeChoiceDialog::~AttributeChoiceDialog() = default;

// Leaves selected_ alone; OK and Cancel reset it through forgetChoice when they close the dialog.
void AttributeChoiceDialog::openForItem(std::int32_t bagSlot) {
    clearFrontRequests();
    bagSlot_ = bagSlot;
    setShown(kOpen, 0);
}

void AttributeChoiceDialog::forgetChoice() {
    selected_ = kNone;
    bagSlot_ = kNone;
}

std::int32_t AttributeChoiceDialog::drawFrame(Renderer* renderer) {
    const FrameStart start = beginChoiceFrame(renderer);
    if (start == FrameStart::Hidden) return 0;
    if (start == FrameStart::Forgotten) return 1;

    const CharacterExtendedRecord ext(hostBindings().playerExt);
    int icons[kPositions];
    int usableEnd = kPositions;  // positions 1 up to the one before the first kind of 0
    for (int i = 0; i < kPositions; ++i) {
        const std::uint8_t kind = ext.masteryGroupKind(i);
        icons[i] = iconIndex(kind);
        // Kinds 3, 5, 0, 2 give usableEnd 2: position 3 still shows its icon, but only position 1
        // can be chosen. A kind above 8 has no icon yet does not end the range.
        if (kind == 0 && usableEnd == kPositions) usableEnd = i;
    }
    for (int i = 0; i < kPositions; ++i) drawAttribute(renderer, i, icons, usableEnd);

    // A kind byte that the host changed to one without an icon leaves nothing chosen.
    const int icon = selected_ >= 1 && selected_ < kPositions ? icons[selected_] : kNone;
    // An icon other than kNone also proves that selected_ is 1..3, which drawChoice relies on when
    // it indexes attributes_.
    if (icon != kNone) drawChoice(renderer, icon);
    drawOkButton(renderer, icon);
    drawCancelButton(renderer);
    return 1;
}

void AttributeChoiceDialog::drawAttribute(Renderer* renderer, int i, const int (&icons)[kPositions],
                                          int usableEnd) {
    Button& b = attributes_[i];
    // The four icons start 35, 91, 147 and 203 to the right of the dialog's x_.
    const std::int32_t state = trackAt(b, x_ + 35 + kPitch * i, y_ + 25, kIconWidth, kIconHeight);
    const int icon = icons[i];
    if (icon != kNone) drawSprite(renderer, b.x, b.y, kIconSheetSlot, iconCell(icon, 1));
    // Position 0 is display only: a click brings a notice and never reaches selected_.
    if (i == 0) {
        if (state == Button::kClicked) {
            redNotice(kFirstFixedText);
            playClick();
        }
        return;
    }
    if (i >= usableEnd || icon == kNone) return;
    if (state == Button::kPressed) {
        dragging_ = 0;
        // Drawn over the normal look already put at the same place.
        drawSprite(renderer, b.x, b.y, kIconSheetSlot, iconCell(icon, 0));
    } else if (state == Button::kClicked) {
        playClick();
        selected_ = i;
    }
}

void AttributeChoiceDialog::drawChoice(Renderer* renderer, int icon) {
    const Button& b = attributes_[selected_];
    drawSprite(renderer, b.x + 1, b.y + 1, kChoiceMarkSlot, kChoiceMarkCell);
    if (renderer == nullptr) return;
    char name[kTextLineBytes];
    // The name is fetched first because it fills the placeholder of the choice text.
    copyTextBounded(name, sizeof name, messageText(kNameTexts[icon]));
    char line[kTextLineBytes];
    formatText(line, messageText(kChoiceText), {name});
    renderer->addOutlinedText(x_ + 134, y_ + 87, line, kTextHeight, kChoiceColour, kBlack,
                              kAlignCentre);
}

void AttributeChoiceDialog::drawOkButton(Renderer* renderer, int icon) {
    const std::int32_t state = trackAt(ok_, x_ + 54, y_ + 162, 65, 22);
    if (state == Button::kClicked) {
        // With nothing chosen the dialog stays open, so the player can still pick an icon.
        if (icon == kNone) {
            redNotice(kNothingChosenText);
        } else {
            setShown(kClosed, 0);
            playClick();
            // Must run before forgetChoice, which resets both bagSlot_ and selected_. The code
            // table undoes the swap made by iconIndex, so the host gets the kind byte back: kind 3
            // is icon 1, whose code is 3.
            hostcall::hostItemAction(InventoryModel::kPlayerKind, bagSlot_, selected_,
                                     kAttributeCodes[icon]);
            forgetChoice();
        }
    } else if (state == Button::kPressed) {
        drawSprite(renderer, ok_.x, ok_.y, kOkSlot, kOkPressed);
    }
}

void AttributeChoiceDialog::drawCancelButton(Renderer* renderer) {
    const std::int32_t state = trackAt(cancel_, x_ + 178, y_ + 164, 39, 20);
    if (state == Button::kClicked) {
        setShown(kClosed, 0);
        playClick();
        forgetChoice();
    }
    // Unlike OK, the pressed look is also drawn in the frame of the click itself.
    if (pressedOrClicked(state)) {
        drawSprite(renderer, cancel_.x, cancel_.y, kCancelSlot, kCancelPressed);
    }
}

}  // namespace tolvaren
