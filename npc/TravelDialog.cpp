/*
 * Runs a window that pages through travel destinations one at a time. Each frame rebuilds the list
 * from the player's position, brings the shared index travelChoice_ into its range, draws that
 * entry and only then tracks the buttons. OK therefore sends the entry just drawn, while an arrow
 * click moves the index for the next frame. OK and Cancel both close the window through setShown,
 * which also resets the index.
 */
#include "npc/TravelDialog.h"

#include "hud/TopStatusBar.h"
#include "hud/WorldZones.h"
#include "npc/TravelArrows.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "tolvaren/CharacterRecord.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"
#include "toolkit/ButtonPress.h"

namespace tolvaren {

namespace {

using platform::ColorRef;
using platform::Rect;

// Each row holds the code for the host, the message number of the name and the picture row.
// Picture rows do not follow the codes: code 0 uses row 4, which pictureCell turns into y 256 to
// 320.
constexpr TravelDialog::Destination kAll[TravelDialog::kDestinations] = {
    {0, 146, 4}, {1, 244, 0}, {2, 454, 1}, {3, 579, 2}, {4, 679, 3}, {5, 1191, 6}, {6, 1330, 7},
};

using namespace travel;

constexpr unsigned kTitleText = 688;
constexpr ColorRef kTitleColour = 0x48D8F8;
constexpr ColorRef kNameColour = 0x00FF00;
constexpr ColorRef kOutline = 0x000000;
constexpr std::int32_t kFont = 12;
constexpr std::uint32_t kCentred = 6;
constexpr std::int32_t kNoneLeftOut = -1;

// The destination of the player's own zone, which is not offered.
std::int32_t leftOutFor(std::int32_t zone, std::int32_t area) {
    // Areas 1 to 3 stand in for the zone of the same number: zone 15 with area 3 becomes zone 3
    // and leaves out code 2. With any other area it stays 15 and leaves out code 1, as zone 2
    // does.
    if (zone == 15 && area >= 1 && area <= 3) zone = area;
    switch (zone) {
    case 1: return 0;
    case 2:
    case 15: return 1;
    case 3: return 2;
    case 5: return 3;
    case 13:
    case 14: return kNoneLeftOut;
    case 16: return 5;
    case 17: return 6;
    default: return 4;
    }
}

}  // namespace

TravelDialog::TravelDialog(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                           std::int32_t shownX, std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

TravelDialog::~TravelDialog() = default;

void TravelDialog::setShown(std::int32_t state, std::int32_t immediate) {
    travelChoice_ = 0;
    WindowBase::setShown(state, immediate);
}

TravelDialog::List TravelDialog::destinationsFor(std::int32_t zone, std::int32_t area) {
    const std::int32_t leftOut = leftOutFor(zone, area);
    List list{};
    for (const Destination& d : kAll) {
        // The codes are unique, so at most one is skipped: the list has six entries, or seven when
        // leftOut is -1, which just fills the array.
        if (d.code != leftOut) list.entries[list.count++] = d;
    }
    return list;
}

TravelDialog::List TravelDialog::currentList() const {
    const CharacterRecord player(hostBindings().player);
    std::int32_t area = 0;
    // Without a window manager or a status bar the area stays 0, and zone 15 is then not refined.
    if (windowManager_ != nullptr) {
        if (auto* bar = static_cast<TopStatusBar*>(windowManager_->findWindow(windowid::kTopStatusBar)))
            area = bar->specialPlace();
    }
    return destinationsFor(zoneAt(player.worldX(), player.worldZ()), area);
}

std::int32_t TravelDialog::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;
    // Placed from x_ and y_ on every frame, because the window's position can change as it slides
    // or is dragged.
    okButton_.setRect(x_ + 92, y_ + 160, 48, 18);
    cancelButton_.setRect(x_ + 145, y_ + 160, 48, 18);
    leftButton_.setRect(x_ + 27, y_ + 78, 34, 34);
    rightButton_.setRect(x_ + 171, y_ + 78, 34, 34);
    for (Button* b : {&okButton_, &cancelButton_, &leftButton_, &rightButton_}) b->enabled = 1;

    if (frontRequest_ != 0) {
        if (renderer != nullptr)
            renderer->addSprite(x_ + 84, y_ + 3, renderer->imageSlot(kTitleHighlight), nullptr);
    } else {
        // This closing also sets the choice to 0, and the rest of the frame still runs with that
        // value.
        setShown(kClosed, 0);
    }

    const List list = currentList();
    // A zone change can shrink the list from seven entries to six, which would leave an index of 6
    // past the end.
    if (travelChoice_ >= list.count) travelChoice_ = 0;
    // The list is never empty; the index is checked all the same.
    const bool haveEntry = travelChoice_ >= 0 && travelChoice_ < list.count;
    if (renderer != nullptr) {
        renderer->addOutlinedText(x_ + 115, y_ + 28, messageText(kTitleText), kFont, kTitleColour,
                                  kOutline, kCentred);
        if (haveEntry) {
            const Destination& d = list.entries[travelChoice_];
            renderer->addOutlinedText(x_ + 115, y_ + 141, messageText(d.nameText), kFont,
                                      kNameColour, kOutline, kCentred);
            const Rect picture = pictureCell(d.pictureRow);
            renderer->addSprite(x_ + 78, y_ + 61, renderer->imageSlot(kPictureSheet), &picture);
        }
    }

    trackOk(renderer, list);
    trackCancel(renderer);
    trackArrows(renderer);
    // An arrow can put the index one step outside the list. With six entries, 6 wraps to 0 and -1
    // wraps to 5.
    if (travelChoice_ >= list.count) travelChoice_ = 0;
    if (travelChoice_ < 0) travelChoice_ = list.count - 1;
    return 1;
}

void TravelDialog::trackOk(Renderer* renderer, const List& list) {
    const std::int32_t state = drawHeldCell(renderer, this, okButton_, kButtonSheet, kOkHeld);
    if (state == Button::kClicked && travelChoice_ >= 0 && travelChoice_ < list.count) {
        // The code must be read before setShown, which resets travelChoice_ to 0; in the other
        // order the first entry would be sent every time.
        hostcall::hostTravelTo(list.entries[travelChoice_].code);
        setShown(kClosed, 0);
        playClickSound();
    }
}

void TravelDialog::trackCancel(Renderer* renderer) {
    const std::int32_t state =
        drawHeldCell(renderer, this, cancelButton_, kButtonSheet, kCancelHeld);
    if (state == Button::kClicked) {
        setShown(kClosed, 0);
        playClickSound();
    }
}

void TravelDialog::trackArrows(Renderer* renderer) {
    travelChoice_ += trackTravelArrows(renderer, *this, leftButton_, rightButton_);
}

}  // namespace tolvaren
