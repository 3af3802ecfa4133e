/*
 * Shows seven quests as rows, lets one be chosen and sends the choice to the host. openForItem
 * prepares the item and the labels; each active frame then draws and tracks the rows first and OK
 * and Cancel after them, so a row clicked in a frame is already selected when OK is handled.
 * selected_ joins the two: the rows write it and OK reads it.
 */
#include "items/ChooseOneOfSevenDialog.h"

#include "bridge/HostCalls.h"
#include "toolkit/DrawShorthands.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"

namespace tolvaren {

namespace {

using platform::ColorRef;
using platform::Rect;

constexpr std::int32_t kRowAllowedRequest = 23;
constexpr std::int32_t kChooseQuestRequest = 17;

constexpr int kButtonSlot = 74;
constexpr int kRowMarkSlot = 90;
constexpr Rect kRowMarkCell{0, 0, 17, 17};
constexpr Rect kOkPressed{65, 22, 130, 44};
constexpr Rect kCancelPressed{65, 0, 130, 22};
constexpr std::int32_t kRowSize = 17;
constexpr std::int32_t kRowPitch = 24;
constexpr std::int32_t kTextHeight = 12;
constexpr std::uint32_t kAlignLeft = 0;

// Label colours by row state.
constexpr int kNotAllowed = 0;
constexpr int kAllowed = 1;
constexpr int kHovered = 2;
constexpr int kChosen = 3;
// Indexed by the row state, so the order has to match the four constants above. Blue is the high
// byte: hovered is a light blue, chosen is cyan.
constexpr ColorRef kStateColours[] = {0x808080, 0xFFFFFF, 0xFF8080, 0xFFFF00};

// "퀘스트를 선택 하세요" in code page 949.
constexpr char kChooseQuestText[] =
    "\xC4\xF9\xBD\xBA\xC6\xAE\xB8\xA6 \xBC\xB1\xC5\xC3 \xC7\xCF\xBC\xBC\xBF\xE4";

}  // namespace

ChooseOneOfSevenDialog::ChooseOneOfSevenDialog(DisplaySurface* background, std::int32_t hiddenX,
                                               std::int32_t hiddenY, std::int32_t shownX,
                                               std::int32_t shownY, float slideTime)
    : ChoiceDialogBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

ChooseOneOfSevenDialog::~ChooseOneOfSevenDialog() = default;

// The titles are read once here and not while drawing, so the reader has to be set before this
// call for the labels to show anything.
void ChooseOneOfSevenDialog::openForItem(std::int32_t itemId, std::int32_t bagSlot) {
    selected_ = kNone;
    itemId_ = itemId;
    bagSlot_ = bagSlot;
    for (int i = 0; i < kRows; ++i) {
        // The title field need not be terminated: read no further than the field.
        const std::string_view title =
            questTitles_ != nullptr ? questTitles_(kFirstQuest + i) : std::string_view();
        copyTextBounded(labels_[i], kLabelBytes, title);
    }
}

// The labels stay as they are; the next openForItem overwrites them.
void ChooseOneOfSevenDialog::forgetChoice() {
    selected_ = kNone;
    itemId_ = 0;
    bagSlot_ = 0;
}

std::int32_t ChooseOneOfSevenDialog::drawFrame(Renderer* renderer) {
    const FrameStart start = beginChoiceFrame(renderer);
    if (start == FrameStart::Hidden) return 0;
    // Returns 1 although no row is drawn, because the background was already drawn in this frame.
    if (start == FrameStart::Forgotten) return 1;

    for (int i = 0; i < kRows; ++i) drawRow(renderer, i);
    drawOkButton(renderer);
    drawCancelButton(renderer);
    return 1;
}

// The host is asked again on every call, so a changed answer shows in the next frame. Row 2 asks
// about quest 49 and has its mark at y_ + 90.
void ChooseOneOfSevenDialog::drawRow(Renderer* renderer, int i) {
    // Any answer but 0 allows the row; the dialog's own states give the other colours.
    const bool allowed =
        hostcall::hostRequest(kRowAllowedRequest, kFirstQuest + i, itemId_, 0, 0) != 0;
    int rowState = allowed ? kAllowed : kNotAllowed;
    Button& b = rows_[i];
    const std::int32_t state = trackAt(b, x_ + 51, y_ + 42 + kRowPitch * i, kRowSize, kRowSize);
    if (allowed && state == Button::kHover) rowState = kHovered;
    // Holds for a row that is not allowed too, unlike the hover colour and the click.
    if (state == Button::kPressed) dragging_ = 0;
    if (allowed && state == Button::kClicked) {
        playClick();
        selected_ = i;
    }
    // The choice outranks both the hover and the host's answer: a chosen row keeps its colour even
    // if it is no longer allowed. It also leaves out the mark sprite, so the background shows
    // there.
    if (i == selected_) {
        rowState = kChosen;
    } else {
        drawSprite(renderer, b.x, b.y, kRowMarkSlot, kRowMarkCell);
    }
    if (renderer != nullptr) {
        renderer->addText(b.x + 24, b.y + 2, labels_[i], kTextHeight, kStateColours[rowState],
                          kAlignLeft);
    }
}

void ChooseOneOfSevenDialog::drawOkButton(Renderer* renderer) {
    const std::int32_t state = trackAt(ok_, x_ + 30, y_ + 213, 65, 22);
    if (state == Button::kClicked) {
        // Without a choice only the notice appears, and the dialog stays open.
        if (selected_ == kNone) {
            redNotice(kChooseQuestText);
        } else {
            setShown(kClosed, 0);
            playClick();
            // The host gets the row counted from 1, so quest 47 is sent as 1 and quest 53 as 7,
            // unlike the permission request, which takes the quest number itself.
            hostcall::hostRequest(kChooseQuestRequest, selected_ + 1, bagSlot_, 0, 0);
        }
    } else if (state == Button::kPressed) {
        drawSprite(renderer, ok_.x, ok_.y, kButtonSlot, kOkPressed);
    }
}

void ChooseOneOfSevenDialog::drawCancelButton(Renderer* renderer) {
    const std::int32_t state = trackAt(cancel_, x_ + 104, y_ + 213, 65, 22);
    // Closes without a request to the host; selected_ is left alone here.
    if (state == Button::kClicked) {
        setShown(kClosed, 0);
        playClick();
    }
    // The pressed picture is drawn in the frame of the click as well, whereas OK shows it only
    // while pressed.
    if (pressedOrClicked(state)) {
        drawSprite(renderer, cancel_.x, cancel_.y, kButtonSlot, kCancelPressed);
    }
}

}  // namespace tolvaren
