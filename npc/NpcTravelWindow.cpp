/*
 * Draws the travel window and handles its input in one pass per frame. drawFrame places the
 * buttons, lets the arrows move the choice, finds the offer for the player's current zone, then
 * draws the chosen entry and runs OK and Cancel. The offer is looked up again in each frame, so
 * the choice has to be brought back into range before it is used as an index. OK tests the rule
 * through mayTravel and either passes the entry's code to the host or opens the message box,
 * giving up this window's front request.
 */
#include "npc/NpcTravelWindow.h"

#include "hud/WorldZones.h"
#include "items/InventoryModel.h"
#include "npc/TravelArrows.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "tolvaren/CharacterRecord.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/TextWrap.h"
#include "toolkit/WindowManager.h"
#include "toolkit/ButtonPress.h"

namespace tolvaren {

namespace {

using platform::ColorRef;
using platform::Rect;

using namespace travel;

constexpr unsigned kTitleText = 570;
constexpr unsigned kRefusalText = 538;
constexpr ColorRef kGreen = 0x00FF00;
constexpr ColorRef kHighlight = 0x00AEFF;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kOutline = 0x000000;
constexpr std::int32_t kFont = 12;
constexpr std::uint32_t kCentred = 6;
constexpr int kWrapWidth = 172;
constexpr int kFirstBagCell = 15;
constexpr int kLastBagCell = 64;

// The host takes the ticket, so a cell bag holds for a window (busy or locked) does not count.
bool bagHoldsTicket(const CharacterRecord& player, const InventoryModel* bag) {
    // Both ends count, so cells 15 to 64 make 50 cells; the search goes on past a ticket that may
    // not leave, as another one may.
    for (int c = kFirstBagCell; c <= kLastBagCell; ++c) {
        if (player.item(c).itemId() == NpcTravelOffers::kTicketItem && playerItemMayLeave(bag, c))
            return true;
    }
    return false;
}

}  // namespace

NpcTravelWindow::NpcTravelWindow(DisplaySurface* background, std::int32_t hiddenX,
                                 std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                 float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

NpcTravelWindow::~NpcTravelWindow() = default;

void NpcTravelWindow::setShown(std::int32_t state, std::int32_t immediate) {
    // Reset whatever the state is, so closing clears the choice and the scroll position as well as
    // opening.
    travelChoice_ = 0;
    descriptionList_.firstRow = 0;
    WindowBase::setShown(state, immediate);
}

void NpcTravelWindow::describe(const NpcTravelOffers::Entry& entry, TextRows& rows) {
    char text[kDescriptionBytes] = {};
    const char* format = messageText(entry.descriptionText);
    if (entry.fillText != 0) {
        formatText(text, format, {FormatArg(messageText(entry.fillText))});
    } else {
        formatText(text, sizeof text, format, nullptr, 0);
    }
    // Wrapping comes after the fill text is in place, since the inserted name changes where the
    // lines break.
    rows.split(entry.wrapped ? wrapText(text, -1, kWrapWidth, nullptr) : text);
}

// Reads level, money and bag at the moment of the call, so the answer can change between two
// clicks. Without a window manager the bag pointer is null, yet the ticket search still runs over
// the character record's cells.
bool NpcTravelWindow::mayTravel(std::int32_t zone, std::int32_t entry) const {
    const CharacterRecord player(hostBindings().player);
    const InventoryModel* bag = windowManager_ != nullptr ? windowManager_->itemDrag().inventory : nullptr;
    return NpcTravelOffers::allows(zone, entry, player.levelSigned(), bagHoldsTicket(player, bag),
                                   hostBindings().availableMoney());
}

std::int32_t NpcTravelWindow::drawFrame(Renderer* renderer) {
    // When the background reports 0 the frame ends here, before any button is placed or tracked,
    // so no click is handled.
    if (drawBackground(renderer, 1) == 0) return 0;
    // The rectangles are set from x_ and y_ in every drawn frame so that the hit areas follow the
    // window when it moves.
    okButton_.setRect(x_ + 93, y_ + 329, 49, 18);
    cancelButton_.setRect(x_ + 145, y_ + 329, 49, 18);
    leftButton_.setRect(x_ + 27, y_ + 247, 34, 34);
    rightButton_.setRect(x_ + 171, y_ + 247, 34, 34);
    for (Button* b : {&okButton_, &cancelButton_, &leftButton_, &rightButton_}) b->enabled = 1;
    drawFrontMark(renderer, kTitleHighlight, 80, 3);

    // Runs before the offer is looked up, so an arrow click already shows its new entry in this
    // frame.
    trackArrows(renderer);

    const CharacterRecord player(hostBindings().player);
    const std::int32_t zone = zoneAt(player.worldX(), player.worldZ());
    const NpcTravelOffers::Offer& offer = NpcTravelOffers::forZone(zone);
    // Wraps the choice round at both ends: with two entries, 2 becomes 0 and -1 becomes 1. It also
    // catches a choice left over from a zone with more entries.
    if (travelChoice_ >= offer.count) travelChoice_ = 0;
    if (travelChoice_ < 0) travelChoice_ = offer.count - 1;
    const NpcTravelOffers::Entry& entry = offer.entries[travelChoice_];

    // Only the texts and the picture depend on a renderer; the description and the buttons below
    // are still run when it is null.
    if (renderer != nullptr) {
        renderer->addOutlinedText(x_ + 115, y_ + 46, messageText(kTitleText), kFont, kGreen,
                                  kOutline, kCentred);
        renderer->addOutlinedText(x_ + 115, y_ + 310, messageText(entry.nameText), kFont, kGreen,
                                  kOutline, kCentred);
        const Rect picture = pictureCell(entry.pictureRow);
        renderer->addSprite(x_ + 78, y_ + 230, renderer->imageSlot(kPictureSheet), &picture);
    }
    drawDescription(renderer, entry);
    // Gets the same zone and entry that were just drawn, so OK tests and sends what the player
    // sees.
    trackOk(renderer, zone, entry);

    // A refusal goes away as soon as the player clicks anywhere else.
    if (MessageBoxWindow* box = messageBox(); box != nullptr) {
        if (box->visible() != 0 && box->frontRequest() == 0) box->setShown(kClosed, 0);
    }
    trackCancel(renderer);
    return 1;
}

void NpcTravelWindow::trackArrows(Renderer* renderer) {
    // The result is added as a step and may leave the range; drawFrame corrects it before indexing
    // the entries.
    travelChoice_ += trackTravelArrows(renderer, *this, leftButton_, rightButton_);
}

void NpcTravelWindow::drawDescription(Renderer* renderer, const NpcTravelOffers::Entry& entry) {
    // The rows are rebuilt from the chosen entry in each frame, which keeps the item count, the
    // text and the highlighted line numbers in agreement after an arrow click.
    describe(entry, rows_);
    ScrollGrid& list = descriptionList_;
    list.visibleRows = 10;
    list.rowHeight = 14;
    list.columns = 1;
    list.cellWidth = 6;
    list.setItemCount(rows_.count());
    list.setBarPosition(x_ + 199, y_ + 66, x_ + 199, y_ + 205);
    list.arrowsOn = frontRequest_ != 0 ? 1 : 0;
    list.x = x_ + 27;
    list.y = y_ + 71;
    // A nonzero result ends the window's own drag, so that using the list does not also move the
    // window.
    if (list.drawHighlightedRows(renderer, rows_.rows(), kHighlight, entry.highlights,
                                 entry.highlightCount) != 0)
        dragging_ = 0;
}

void NpcTravelWindow::trackOk(Renderer* renderer, std::int32_t zone,
                              const NpcTravelOffers::Entry& entry) {
    const std::int32_t state = drawHeldCell(renderer, this, okButton_, kButtonSheet, kOkHeld);
    if (state == Button::kClicked) {
        playClickSound();
        // The rule is tested only on the click; the button itself looks the same for an entry the
        // player may not take. The window is not closed here after the host has been asked.
        if (mayTravel(zone, travelChoice_)) {
            hostcall::hostNpcTravel(entry.code);
        } else {
            refuse();
        }
    }
}

void NpcTravelWindow::refuse() {
    MessageBoxWindow* box = messageBox();
    // If there is no box or it does not open, the front request is kept and this window stays as
    // it was.
    if (box == nullptr ||
        !box->openWith(0, 0, messageText(kRefusalText), "", kWhite, QuestionOwner::none())) {
        return;
    }
    // Kept, this window's own front request would win over the box's in the next frame, and
    // the box would close before it was ever seen.
    frontRequest_ = 0;
}

void NpcTravelWindow::trackCancel(Renderer* renderer) {
    const std::int32_t state =
        drawHeldCell(renderer, this, cancelButton_, kButtonSheet, kCancelHeld);
    if (state == Button::kClicked) {
        // Goes through this class's setShown, so the choice and the scroll position are reset as
        // well.
        setShown(kClosed, 0);
        playClickSound();
    }
}

MessageBoxWindow* NpcTravelWindow::messageBox() const {
    return MessageBoxWindow::find(windowManager_);
}

}  // namespace tolvaren
