/*
 * Shows the host's list of groups one page at a time and turns clicks into host requests. Each
 * drawFrame asks the host for the page in pageSelector_ and draws whatever the list block holds at
 * that moment; the arrows change only pageSelector_, so a new page appears once the block holds
 * it. The buttons are enabled by front state, list mode and party before they are tracked, and
 * that order must be kept. selectedRow_ is a position on the page, not a group, and is resolved
 * only when Join is clicked.
 */
#include "community/GroupListWindow.h"

#include <cstring>
#include <string_view>

#include "community/GroupCreateDialog.h"
#include "community/PartyStatus.h"
#include "bridge/ChatPost.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "tolvaren/CharacterRecord.h"
#include "tolvaren/ListBlock.h"
#include "toolkit/DrawShorthands.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/WindowManager.h"
#include "toolkit/ButtonPress.h"

namespace tolvaren {

namespace {

using platform::ColorRef;
using platform::Rect;

constexpr int kFrontMarkSlot = 110;
constexpr int kSelectionSlot = 109;
constexpr int kButtonSheet = 74;
constexpr int kArrowSheet = 73;
// Cells of the button sheet. A held face lies 66 pixels to the right of the normal one in the same
// row, as with 0 and 66 for create. Join has only a grey and a held face here, so drawFrame draws
// nothing for it while it is enabled and not pressed.
constexpr Rect kCreateSecondMode{0, 44, 65, 66};
constexpr Rect kCreateFace{0, 66, 65, 88};
constexpr Rect kStopFace{0, 110, 65, 132};
constexpr Rect kCreateGrey{130, 66, 195, 88};
constexpr Rect kJoinGrey{131, 88, 196, 110};
constexpr Rect kCreateHeldSecondMode{66, 44, 131, 66};
constexpr Rect kCreateHeld{66, 66, 131, 88};
constexpr Rect kStopHeld{66, 110, 131, 132};
constexpr Rect kJoinHeld{66, 88, 131, 110};
constexpr Rect kLeftHeld{0, 0, 25, 15};
constexpr Rect kRightHeld{25, 0, 50, 15};
constexpr std::int32_t kListRequest = 4;
constexpr std::int32_t kJoinRequest = 5;
constexpr std::int32_t kCloseStyle = 2;
constexpr std::int32_t kLowestCreatorLevel = 6;
constexpr unsigned kNotLeaderText = 1121;
constexpr unsigned kLevelText = 357;
constexpr unsigned kSecondModeText = 993;
constexpr std::int32_t kFont = 12;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kPageColour = 0xF8FC00;
constexpr ColorRef kNameColour = 0x00BE00;
constexpr std::uint32_t kAlignCentre = 6;

void refuse(unsigned textId) {
    postCentreNotice(messageText(textId), kRed);
}

// A host text field, cut on a character boundary and terminated.
template <std::size_t N>
void copyField(char (&out)[N], std::string_view text) {
    // One byte is kept for the terminator. Example with N = 5: one single-byte and two double-byte
    // characters make 5 bytes, room is 4, and the cut falls back to 3 so that no half character
    // remains. Empty text skips both calls and gives an empty string.
    const std::size_t room = text.size() < N - 1 ? text.size() : N - 1;
    const std::size_t n = room > 0 ? gbkPrefixLength(text.data(), room) : 0;
    if (n > 0) std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

std::int32_t playerLevel() { return CharacterRecord(hostBindings().player).levelSigned(); }

}  // namespace

GroupListWindow::GroupListWindow(DisplaySurface* background, std::int32_t hiddenX,
                                 std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                 float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

GroupListWindow::~GroupListWindow() = default;

// Read from the host's block on each call and static, so GroupCreateDialog can ask without having
// this window. Zero is the ordinary mode.
std::int32_t GroupListWindow::listMode() {
    return ListBlock(hostBindings().listBlock).groupListMode();
}

void GroupListWindow::setShown(std::int32_t state, std::int32_t immediate) {
    // Opening starts again at the first row of the first page. A close leaves both values alone,
    // since the next opening resets them.
    if (state == kOpen) {
        selectedRow_ = 0;
        pageSelector_ = 0;
    }
    WindowBase::setShown(state, immediate);
}

std::int32_t GroupListWindow::drawFrame(Renderer* renderer) {
    // When the background reports 0 the frame ends here, so no list request goes out and no button
    // is tracked.
    if (drawBackground(renderer, 1) == 0) return 0;
    const std::int32_t wx = x_;
    const std::int32_t wy = y_;
    const std::int32_t front = frontRequest_ != 0 ? 1 : 0;
    drawFrontMark(renderer, kFrontMarkSlot, 138, 0);

    // Sent every frame, in front or not, with the selector as the last frame left it; an arrow
    // click below therefore takes effect with the next frame's request.
    hostcall::hostRequest(kListRequest, pageSelector_, 0, 0, 0);

    closeButton_.setRect(wx + 315, wy + 341, 49, 18);
    leftButton_.setRect(wx + 130, wy + 31, 27, 19);
    rightButton_.setRect(wx + 156, wy + 31, 27, 19);
    // Rows lie 29 pixels apart without gaps: row 2 starts at wy + 72 + 58. drawEntry takes its
    // text positions from these rectangles, so they must be set first.
    for (int k = 0; k < kRows; ++k) rowButtons_[k].setRect(wx + 22, wy + 72 + 29 * k, 393, 29);
    createButton_.setRect(wx + 55, wy + 341, 65, 22);
    stopButton_.setRect(wx + 142, wy + 341, 65, 22);
    joinButton_.setRect(wx + 229, wy + 341, 65, 22);
    closeButton_.enabled = front;
    leftButton_.enabled = front;
    rightButton_.enabled = front;
    for (Button& b : rowButtons_) b.enabled = front;
    createButton_.enabled = front;
    stopButton_.enabled = front;
    joinButton_.enabled = front;

    // Read once and handed to the track methods, so that the faces drawn and the clicks handled in
    // one frame go by the same mode.
    const std::int32_t mode = listMode();
    if (mode == 1) {
        drawSprite(renderer, createButton_.x, createButton_.y, kButtonSheet, kCreateSecondMode);
        drawSprite(renderer, stopButton_.x, stopButton_.y, kButtonSheet, kStopFace);
    } else {
        drawSprite(renderer, createButton_.x, createButton_.y, kButtonSheet, kCreateFace);
        // Stopping is possible only in mode 1; in any other mode the button is neither drawn nor
        // enabled.
        stopButton_.enabled = 0;
    }

    for (int k = 0; k < kRows; ++k) {
        const std::int32_t state = track(rowButtons_[k]);
        if (held(state)) dragging_ = 0;
        if (state == Button::kClicked) selectedRow_ = k;
    }

    const bool inParty = PartyStatus::hasParty();
    const bool ledByOther = PartyStatus::ledByOther();
    // Any party rules out joining, for its leader too, while creating is ruled out only for a
    // member led by someone else. The grey faces are added after the normal ones, at the same
    // places.
    if (inParty) {
        if (ledByOther) {
            drawSprite(renderer, createButton_.x, createButton_.y, kButtonSheet, kCreateGrey);
            createButton_.enabled = 0;
        }
        drawSprite(renderer, joinButton_.x - 1, joinButton_.y, kButtonSheet, kJoinGrey);
        joinButton_.enabled = 0;
    }

    // Comes after the party checks, so that tracking works with the enabled flags settled for this
    // frame.
    trackCreate(renderer, mode, ledByOther);
    trackStop(renderer, mode);
    trackJoin(renderer, mode, inParty);

    // The range check guards the array access; a selection outside the rows just shows no mark.
    if (renderer != nullptr && selectedRow_ >= 0 && selectedRow_ < kRows)
        renderer->addSprite(rowButtons_[selectedRow_].x, rowButtons_[selectedRow_].y,
                            renderer->imageSlot(kSelectionSlot), nullptr);

    // Closing here sends no stop: the requests end with the window.
    if (drawStandardButton(kCloseStyle, renderer, this, closeButton_) == Button::kClicked)
        setShown(kClosed, 0);

    // Also tracks the page arrows, not only the rows, which is why it is called without a renderer
    // too.
    drawGroupRows(renderer);
    return 1;
}

// Opens the creation dialog for a player of level 6 or more who is not led by another. Without a
// window manager, or when it does not find the dialog, the click has no effect beyond the cleared
// front requests.
void GroupListWindow::trackCreate(Renderer* renderer, std::int32_t mode, bool ledByOther) {
    const std::int32_t state = track(createButton_);
    if (state == Button::kClicked) {
        if (ledByOther) {
            refuse(kNotLeaderText);
        } else if (playerLevel() < kLowestCreatorLevel) {
            refuse(kLevelText);
        } else if (windowManager_ != nullptr) {
            // Cleared before the dialog opens, not after, so that a front request made by the
            // opening itself would not be wiped.
            windowManager_->clearFrontRequests();
            if (WindowBase* dialog = windowManager_->findWindow(GroupCreateDialog::kWindowId))
                dialog->setShown(kOpen, 0);
        }
    }
    if (held(state)) {
        dragging_ = 0;
        drawSprite(renderer, createButton_.x, createButton_.y, kButtonSheet,
                   mode != 0 ? kCreateHeldSecondMode : kCreateHeld);
    }
}

void GroupListWindow::trackStop(Renderer* renderer, std::int32_t mode) {
    const std::int32_t state = track(stopButton_);
    if (state == Button::kClicked) {
        // Stopping uses the ordinary list request, with kStopSelector in the place of the page.
        // The window then closes, so that the next frame's page request does not follow it.
        hostcall::hostRequest(kListRequest, kStopSelector, 0, 0, 0);
        setShown(kClosed, 0);
    }
    if (held(state)) {
        dragging_ = 0;
        if (mode != 0) drawSprite(renderer, stopButton_.x, stopButton_.y, kButtonSheet, kStopHeld);
    }
}

// Refuses in the list's second mode and for a player in a party, then checks the level against the
// chosen group before asking the host to join.
void GroupListWindow::trackJoin(Renderer* renderer, std::int32_t mode, bool inParty) {
    const std::int32_t state = track(joinButton_);
    if (state == Button::kClicked) {
        if (mode != 0) {
            refuse(kSecondModeText);
        } else if (inParty) {
            refuse(kNotLeaderText);
        } else {
            // The group is looked up at the click, not when the row was selected, so it is the one
            // the block holds in that row now.
            const GroupEntry entry = ListBlock(hostBindings().listBlock).groupEntry(selectedRow_);
            const std::int32_t level = playerLevel();
            // An empty row joins nothing, whatever levels it holds.
            if (entry.groupId() != 0) {
                // Both ends count: for a group of 20 to 40, levels 20 and 40 may join, while 41
                // gets the level notice.
                if (level >= entry.minimumLevel() && level <= entry.maximumLevel())
                    hostcall::hostRequest(kJoinRequest, entry.groupId(), 0, 0, 0);
                else
                    refuse(kLevelText);
            }
        }
    }
    if (held(state)) {
        dragging_ = 0;
        drawSprite(renderer, joinButton_.x - 1, joinButton_.y - 1, kButtonSheet, kJoinHeld);
    }
}

void GroupListWindow::drawGroupRows(Renderer* renderer) {
    const std::int32_t wx = x_;
    const std::int32_t wy = y_;
    const ListBlock block(hostBindings().listBlock);
    const std::int32_t page = block.groupPage();
    // An empty list reports 0 pages but is shown as page 1 of 1.
    const std::int32_t count = block.groupPageCount() == 0 ? 1 : block.groupPageCount();
    if (renderer != nullptr) {
        renderer->addOutlinedNumber(wx + 282, wy + 34, count, kFont, kWhite, kBlack, kAlignCentre);
        renderer->addOutlinedNumber(wx + 234, wy + 34, page + 1, kFont, kPageColour, kBlack,
                                    kAlignCentre);
    }
    for (int k = 0; k < kRows; ++k) drawEntry(renderer, k);
    // With a single page the arrows are not tracked at all, so pageSelector_ keeps its value.
    if (count == 1) {
        if (renderer != nullptr)
            renderer->addOutlinedNumber(wx + 234, wy + 34, 1, kFont, kPageColour, kBlack,
                                        kAlignCentre);
        return;
    }
    trackArrows(renderer, page);
}

void GroupListWindow::drawEntry(Renderer* renderer, int k) {
    if (renderer == nullptr) return;
    const GroupEntry entry = ListBlock(hostBindings().listBlock).groupEntry(k);
    // A group id of 0 marks an empty row, which stays blank; trackJoin uses the same test.
    if (entry.groupId() == 0) return;
    const std::int32_t rx = rowButtons_[k].x;
    const std::int32_t ry = rowButtons_[k].y + 7;
    // One byte more than the host's field, so that a name filling the whole field still fits with
    // its terminator.
    char name[GroupEntry::kNameSize + 1];
    copyField(name, entry.name());
    char title[GroupEntry::kTitleSize + 1];
    copyField(title, entry.title());
    char members[32];
    formatText(members, "%d/%d", {entry.memberCount(), entry.capacity()});
    char levels[32];
    // Both numbers are padded to three places on their outer side, so 5 and 40 give "5  ~ 40".
    // Every range up to 999 is seven characters long, which keeps the centred text from shifting
    // between rows.
    formatText(levels, "%-3d~%3d", {entry.minimumLevel(), entry.maximumLevel()});
    renderer->addOutlinedText(rx + 45, ry, name, kFont, kNameColour, kBlack, kAlignCentre);
    renderer->addOutlinedText(rx + 105, ry, members, kFont, kWhite, kBlack, kAlignCentre);
    renderer->addOutlinedText(rx + 152, ry, levels, kFont, kWhite, kBlack, kAlignCentre);
    renderer->addOutlinedText(rx + 287, ry, title, kFont, kWhite, kBlack, kAlignCentre);
}

// The next selector is worked out from the page the block reports, not from pageSelector_. Two
// quick clicks to the left while the block still says page 3 therefore both ask for page 2 and
// skip nothing.
void GroupListWindow::trackArrows(Renderer* renderer, std::int32_t page) {
    const std::int32_t left = track(leftButton_);
    if (held(left)) {
        if (renderer != nullptr)
            renderer->addSprite(leftButton_.x, leftButton_.y, renderer->imageSlot(kArrowSheet),
                                &kLeftHeld);
        dragging_ = 0;
    }
    if (left == Button::kClicked) {
        playClickSound();
        // The selector names a page counted from 0; there is none before the first.
        pageSelector_ = page > 0 ? page - 1 : 0;
    }
    const std::int32_t right = track(rightButton_);
    if (held(right)) {
        if (renderer != nullptr)
            renderer->addSprite(rightButton_.x, rightButton_.y, renderer->imageSlot(kArrowSheet),
                                &kRightHeld);
        dragging_ = 0;
    }
    if (right == Button::kClicked) {
        playClickSound();
        // Past the last page the host decides.
        pageSelector_ = page + 1;
    }
}

}  // namespace tolvaren
