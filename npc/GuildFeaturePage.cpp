/*
 * Offers an on and an off choice for a guild feature whose state the host keeps. draw asks the
 * host for the state, draws both boxes from it through drawOption and passes an accepted click
 * back to the host. Nothing is stored here, so the marker moves only once the host reports another
 * state.
 */
#include "npc/GuildFeaturePage.h"

#include "npc/NpcDialogWindow.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "toolkit/Button.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"

namespace tolvaren {

namespace pf = platform;

namespace {

constexpr int kTitleSheet = 253;
constexpr int kMarkerSheet = 248;
constexpr int kBoxSheet = 90;
constexpr unsigned kTitleText = 405;
constexpr unsigned kOnText = 406;
constexpr unsigned kOffText = 407;
constexpr std::int32_t kFont = 12;
constexpr pf::ColorRef kWhite = 0xFFFFFF;
// The low byte of a ColorRef is red, so the chosen label is red and the free one, 0x00FFFF,
// yellow.
constexpr pf::ColorRef kChosen = 0x0000FF;
constexpr pf::ColorRef kGrey = 0xC0C0C0;
constexpr pf::ColorRef kFree = 0x00FFFF;

}  // namespace

bool GuildFeaturePage::drawOption(Renderer* renderer, int index, std::int32_t dy, unsigned label, bool marked,
                                  bool blocked) {
    Button& box = w_.smallButton(index);
    w_.placeButton(box, 73, dy, 17, 17);
    const InputState& input = inputState();
    // The box is tracked even without a renderer and even when blocked, since blocked changes just
    // the label colour. The caller decides whether a click counts.
    const std::int32_t state = trackButton(box, input.mouseX, input.mouseY, input.leftDown);
    if (state == Button::kPressed) w_.setDragging(0);
    if (renderer != nullptr) {
        const std::int32_t bx = w_.x() + 73;
        const std::int32_t by = w_.y() + dy;
        pf::ColorRef colour = kFree;
        // A marked option wins over a blocked one. The marker is 18 by 18 and is drawn slightly up
        // and left of the 17 by 17 box it replaces.
        if (marked) {
            const pf::Rect marker{100, 45, 118, 63};
            renderer->addSprite(bx - 2, by - 1, renderer->imageSlot(kMarkerSheet), &marker);
            colour = kChosen;
        } else {
            const pf::Rect cell{0, 0, 17, 17};
            renderer->addSprite(bx, by, renderer->imageSlot(kBoxSheet), &cell);
            if (blocked) colour = kGrey;
        }
        renderer->addOutlinedText(bx + 25, by + 4, messageText(label), kFont, colour, 0, 0);
    }
    return state == Button::kClicked;
}

std::int32_t GuildFeaturePage::draw(Renderer* renderer) {
    if (renderer != nullptr) {
        const pf::Rect title{64, 29, 155, 52};
        renderer->addSprite(w_.x() + 71, w_.y() + 23, renderer->imageSlot(kTitleSheet), &title);
        renderer->addOutlinedText(w_.x() + 116, w_.y() + 30, messageText(kTitleText), kFont, kWhite, 0, 6);
    }
    // Read once, so both boxes use the same state even if a click on the first one calls the host
    // in between.
    const std::int32_t state = hostcall::hostGuildFeatureState();
    const HostCallbacks& host = hostCallbacks();
    // drawOption must stand first in the condition, or the box would not be drawn when a later
    // test fails. States 4 and 5 refuse the click; 0 to 3 let it through if the host has set the
    // callback.
    if (drawOption(renderer, 0, 78, kOnText, state == kChosenA, state == kBlocked) && state <= 3 &&
        host.hostGuildFeatureOn != nullptr) {
        hostcall::hostGuildFeatureOn();
        playClickSound();
    }
    // Off is refused when already chosen (0) or blocked (4), so state 5 or 2 reaches the host.
    if (drawOption(renderer, 1, 140, kOffText, state == kChosenB, state == kBlocked) && state != kChosenB &&
        state != kBlocked && host.hostGuildFeatureOff != nullptr) {
        hostcall::hostGuildFeatureOff();
        playClickSound();
    }
    Button& close = w_.standardButton(NpcDialogWindow::kCloseSlot);
    w_.placeButton(close, 82, 185);
    if (w_.drawButton(renderer, close, NpcDialogWindow::kButtonSheet, NpcDialogWindow::kCloseRow) ==
        Button::kClicked)
        w_.closeWindow();
    return 1;
}

}  // namespace tolvaren
