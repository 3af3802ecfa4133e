/*
 * Draws the party window and handles its clicks in one pass per frame: drawFrame places and
 * enables the buttons, tracks them, draws them and sends host requests at once. With a party,
 * drawPartyMembers runs the member rows and partyMode_ is read back from the party block. Without
 * one, trackModeButtons lets a click set partyMode_, which the Create button then sends.
 * actionRow_ carries a clicked member action over to later frames, where answerCharmQuestion pairs
 * it with the answer given in a message box.
 */
#include "community/PartyWindow.h"

#include <cstring>
#include <string_view>

#include "community/GroupListWindow.h"
#include "community/PartyStatus.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "tolvaren/CharacterRecord.h"
#include "tolvaren/PartyBlock.h"
#include "toolkit/DrawShorthands.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"
#include "toolkit/ButtonPress.h"
#include "toolkit/AsciiCase.h"

namespace tolvaren {

namespace {

using platform::ColorRef;
using platform::Rect;

constexpr int kPartySheet = 36;
constexpr int kActionSheet = 98;
constexpr int kButtonSheet = 101;
constexpr Rect kFirstModeMark{248, 58, 298, 76};
constexpr Rect kSecondModeMark{248, 102, 298, 123};
constexpr Rect kGroupListHeld{248, 235, 313, 252};
constexpr Rect kCreateHeld{49, 0, 97, 17};
constexpr Rect kCloseHeld{49, 72, 97, 89};
constexpr Rect kLeaderFace{248, 0, 286, 17};
constexpr Rect kActionFace{234, 0, 272, 17};
constexpr Rect kActionHeld{234, 18, 273, 37};
constexpr unsigned kNoPartyText = 1251;
constexpr unsigned kPartyText = 1252;
constexpr std::int32_t kMemberRequest = 9;
constexpr std::int32_t kLeaderActionRequest = 10;
constexpr std::int32_t kCharmSubKind = 21;
// The party block's mode value that stands for mode 1.
constexpr std::int32_t kFirstModeValue = 32;
constexpr std::int32_t kRowStep = 19;
constexpr std::int32_t kFont = 12;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kOwnRowColour = 0x91FF7F;
constexpr std::uint32_t kAlignLeft = 0;
constexpr std::uint32_t kAlignCentre = 6;
// A member's name: 17 bytes in the record.
constexpr std::size_t kNameBytes = 18;
constexpr std::size_t kLabelBytes = 32;

// The name bytes of a record, cut on a character boundary and terminated.
void copyName(char (&out)[kNameBytes], std::string_view name) {
    // The limit of 17 leaves out[17] for the terminator: a 20-byte name is cut to 17 bytes, or to
    // 16 if the 17th would be the first half of a two-byte character.
    const std::size_t n = gbkPrefixLength(name.data() != nullptr ? name.data() : "",
                                          name.size() < kNameBytes - 1 ? name.size() : kNameBytes - 1);
    // Skipped for n = 0, because name.data() may then be null, which memcpy does not accept even
    // for zero bytes.
    if (n > 0) std::memcpy(out, name.data(), n);
    out[n] = '\0';
}

}  // namespace

PartyWindow::PartyWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                         std::int32_t shownX, std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

PartyWindow::~PartyWindow() = default;

void PartyWindow::setShown(std::int32_t state, std::int32_t immediate) {
    // Resetting actionRow_ also stops answerCharmQuestion from applying a message box answer to a
    // row that was clicked before the window was closed and reopened.
    if (state != kOpen) {
        partyMode_ = 0;
        actionRow_ = -1;
    }
    WindowBase::setShown(state, immediate);
}

std::int32_t PartyWindow::drawFrame(Renderer* renderer) {
    // A zero result ends the frame here, so no button is placed or tracked and no request is sent.
    if (drawBackground(renderer, 1) == 0) return 0;
    const std::int32_t wx = x_;
    const std::int32_t wy = y_;
    const std::int32_t front = frontRequest_ != 0 ? 1 : 0;
    groupListButton_.setRect(wx + 22, wy + 269, 65, 17);
    createButton_.setRect(wx + 93, wy + 269, 48, 17);
    closeButton_.setRect(wx + 146, wy + 269, 48, 17);
    groupListButton_.enabled = front;
    createButton_.enabled = front;
    closeButton_.enabled = front;

    const PartyBlock party(hostBindings().party);
    if (PartyStatus::hasParty()) {
        // trackModeButtons is not called in this branch either, so with a party the mark shows the
        // party's own mode and a click cannot change it.
        for (Button& b : modeButtons_) b.enabled = 0;
        if (renderer != nullptr)
            renderer->addOutlinedText(wx + 114, wy + 220, messageText(kPartyText), kFont, kWhite,
                                      kBlack, kAlignCentre);
        drawPartyMembers(renderer);
        // 32 gives mode 1 and any other value mode 2, so one of the two marks is drawn whenever
        // there is a party. The value stays in partyMode_ when the party ends, until a mode is
        // clicked or the window leaves the open state.
        partyMode_ = party.itemDistribution() == kFirstModeValue ? 1 : 2;
    } else {
        modeButtons_[0].setRect(wx + 60, wy + 237, 50, 21);
        modeButtons_[1].setRect(wx + 118, wy + 237, 50, 21);
        for (Button& b : modeButtons_) b.enabled = front;
        if (renderer != nullptr)
            renderer->addOutlinedText(wx + 114, wy + 220, messageText(kNoPartyText), kFont, kWhite,
                                      kBlack, kAlignCentre);
        // Tracked before the marks are drawn below, so a newly clicked mode gets its mark in the
        // same frame.
        trackModeButtons(renderer);
    }

    if (renderer != nullptr) {
        if (partyMode_ == 1)
            renderer->addSprite(wx + 60, wy + 237, renderer->imageSlot(kPartySheet), &kFirstModeMark);
        else if (partyMode_ == 2)
            renderer->addSprite(wx + 118, wy + 237, renderer->imageSlot(kPartySheet), &kSecondModeMark);
    }

    const std::int32_t list = track(groupListButton_);
    if (list == Button::kPressed) {
        drawSprite(renderer, groupListButton_, kPartySheet, kGroupListHeld);
        // Keeps a press on the button from also dragging the window; the other buttons here clear
        // dragging_ for the same reason.
        dragging_ = 0;
    } else if (list == Button::kClicked) {
        playClickSound();
        if (windowManager_ != nullptr) {
            // Comes before the group list opens, so that a front request raised by the opening is
            // not cleared again.
            windowManager_->clearFrontRequests();
            if (WindowBase* groups = windowManager_->findWindow(GroupListWindow::kWindowId))
                groups->setShown(kOpen, 0);
        }
        drawSprite(renderer, groupListButton_, kPartySheet, kGroupListHeld);
        dragging_ = 0;
    }

    const std::int32_t create = track(createButton_);
    if (create == Button::kClicked) {
        playClickSound();
        // The host counts modes from 0, so mode 1 is sent as 0 and mode 2 as 1. With no mode
        // chosen the click only makes its sound.
        if (partyMode_ != 0) hostcall::hostCreateGroup(title_, 0, 0, 0, partyMode_ - 1);
    }
    if (held(create)) {
        drawSprite(renderer, createButton_, kButtonSheet, kCreateHeld);
        dragging_ = 0;
    }

    const std::int32_t close = track(closeButton_);
    if (close == Button::kClicked) {
        playClickSound();
        // Goes through this class's setShown, so closing also drops the chosen mode and the action
        // row. The rest of the frame still runs.
        setShown(kClosed, 0);
    }
    if (held(close)) {
        drawSprite(renderer, closeButton_, kButtonSheet, kCloseHeld);
        dragging_ = 0;
    }
    return 1;
}

// Only records the choice and draws nothing itself: drawFrame shows it through the mark for
// partyMode_. Index m stands for mode m + 1, so a click on the second button stores 2.
void PartyWindow::trackModeButtons(Renderer* renderer) {
    (void)renderer;
    for (int m = 0; m < 2; ++m) {
        const std::int32_t state = track(modeButtons_[m]);
        if (held(state)) dragging_ = 0;
        if (state == Button::kClicked) {
            partyMode_ = m + 1;
            playClickSound();
        }
    }
}

void PartyWindow::drawPartyMembers(Renderer* renderer) {
    const std::int32_t wx = x_;
    const std::int32_t wy = y_;
    const PartyBlock party(hostBindings().party);
    // The first record is taken as the player's own, and the host is asked once for the whole list
    // instead of once per row. The result decides whether the other members' rows get a leader
    // button.
    const bool leader =
        static_cast<std::int32_t>(party.member(0).memberId()) == PartyStatus::leaderId();
    const std::string_view self = CharacterRecord(hostBindings().player).name();
    int listedOthers = 0;
    for (int i = 0; i < kRows; ++i) {
        Button& action = actionButtons_[i];
        Button& lead = leaderButtons_[i];
        const PartyMemberRecord member = party.member(i);
        if (member.present() == 0) {
            // An empty row takes no clicks.
            action.enabled = 0;
            lead.enabled = 0;
            // The loop goes on past an empty record, so members behind a gap are still listed,
            // each at the place and number of its own record.
            continue;
        }
        char name[kNameBytes];
        copyName(name, member.name());
        const char* label =
            rowLabels_[i].text(kLabelBytes, "%d %s", {i + 1, static_cast<const char*>(name)});
        const std::int32_t rowY = wy + kRowStep * i;
        // The player's own row is recognised by name, not by member id, and ignores ASCII case. It
        // gets another colour and no actions; both buttons are disabled because the same row may
        // have held another member in an earlier frame.
        if (equalsIgnoringAsciiCase(name, self)) {
            action.enabled = 0;
            lead.enabled = 0;
            if (renderer != nullptr)
                renderer->addOutlinedText(wx + 70, rowY + 58, label, kFont, kOwnRowColour, kBlack,
                                          kAlignLeft);
            continue;
        }
        // Counts the members other than the player; at 0, answerCharmQuestion does nothing.
        ++listedOthers;
        if (renderer != nullptr)
            renderer->addOutlinedText(wx + 70, rowY + 58, label, kFont, kWhite, kBlack, kAlignLeft);
        const std::int32_t memberId = member.memberId();

        lead.setRect(wx + 172, rowY + 55, 39, 18);
        // Set before the button is tracked below, so a change of leader takes effect in this same
        // frame.
        lead.enabled = leader ? 1 : 0;
        if (leader) drawSprite(renderer, lead, kPartySheet, kLeaderFace);
        const std::int32_t leadState = track(lead);
        if (leadState == Button::kPressed) dragging_ = 0;
        if (leadState == Button::kClicked) {
            playClickSound();
            hostcall::hostRequest(kLeaderActionRequest, memberId, 0, 0, 0);
            dragging_ = 0;
        }

        action.setRect(wx + 16, rowY + 55, 39, 18);
        action.enabled = 1;
        drawSprite(renderer, action, kActionSheet, kActionFace);
        const std::int32_t actionState = track(action);
        if (actionState == Button::kPressed) {
            drawSprite(renderer, action, kActionSheet, kActionHeld);
            dragging_ = 0;
        } else if (actionState == Button::kClicked) {
            playClickSound();
            // Remembered because the message box is answered in a later frame, when the click
            // itself is gone.
            actionRow_ = i;
            hostcall::hostRequest(kMemberRequest, i, memberId, 0, 0);
            drawSprite(renderer, action, kActionSheet, kActionHeld);
            dragging_ = 0;
        }
    }
    // Runs after the loop, since it needs the finished count and should also see a row clicked in
    // this frame.
    answerCharmQuestion(listedOthers);
}

// Sends the member request a second time, now with value 1 of the message box as its third
// argument, where the first click sent 0. This needs a remembered row and a visible box of sub
// kind 21 whose first button was chosen. The member id is read from the row as it stands now, not
// kept from the click.
void PartyWindow::answerCharmQuestion(int listedOthers) {
    if (listedOthers == 0 || actionRow_ < 0 || actionRow_ >= kRows || windowManager_ == nullptr)
        return;
    const MessageBoxWindow* box = MessageBoxWindow::find(windowManager_);
    if (box == nullptr || box->visible() == 0 || box->subKind() != kCharmSubKind ||
        box->result() != MessageBoxWindow::kFirstButton)
        return;
    const PartyBlock party(hostBindings().party);
    hostcall::hostRequest(kMemberRequest, actionRow_, party.member(actionRow_).memberId(),
                          box->value(1), 0);
}

}  // namespace tolvaren
