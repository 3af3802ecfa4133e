/*
 * Draws the guild window of an ordinary member and holds the drawing and tracking helpers that the
 * leader's window calls as well. Each frame places the buttons from the window's current position,
 * tracks the tabs and the close button, and then draws whichever page is open from the guild
 * record. The helpers take positions, buttons and page flags from their caller, so both windows
 * behave alike with different layouts. Tracking works without a renderer; only the drawing is
 * skipped then.
 */
#include "community/GuildMemberWindow.h"

#include <string_view>

#include "platform/DeviceContext.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "tolvaren/CharacterRecord.h"
#include "tolvaren/GuildRecord.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"

namespace tolvaren {

namespace {

namespace pf = platform;

constexpr int kFrontMarkSlot = 176;
constexpr int kTabSlot = 86;
constexpr int kCloseSlot = 101;
constexpr pf::Rect kNoticeTabCell{136, 23, 204, 44};
constexpr pf::Rect kMemberTabCell{68, 23, 136, 44};
// Resting and held pictures lie side by side, each 49 by 18, the size given to the close button's
// rectangle.
constexpr pf::Rect kCloseRest{0, 72, 49, 90};
constexpr pf::Rect kCloseHeld{49, 72, 98, 90};
constexpr unsigned kRightsText = 244;
constexpr std::uint8_t kRightsFlag = 0x10;
constexpr pf::ColorRef kWhite = 0xFFFFFF;
constexpr pf::ColorRef kBlack = 0x000000;
constexpr std::int32_t kFontHeight = 12;
// The line buffer of the notice; a line never grows past 25 bytes.
constexpr int kNoticeBufferBytes = 192;

void drawCentredName(Renderer* renderer, std::int32_t x, std::int32_t y, std::string_view name) {
    // The record's name is a view, so it is copied into a terminated buffer first; at most 17
    // bytes fit. The renderer must not be null here, which drawGuildNames checks for both calls.
    char text[18] = {};
    copyTextBounded(text, sizeof text, name);
    renderer->addOutlinedText(x, y, text, kFontHeight, kWhite, kBlack, pf::kTaCenter);
}

}  // namespace

GuildMemberWindow::GuildMemberWindow(DisplaySurface* background, std::int32_t hiddenX,
                                     std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                     float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime), memberList_(this) {}

GuildMemberWindow::~GuildMemberWindow() = default;

std::int32_t GuildMemberWindow::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;
    // Set again in each frame, since the buttons have to follow the window's position.
    closeButton_.setRect(x_ + 148, y_ + 365, 49, 18);
    closeButton_.enabled = frontRequest_ != 0 ? 1 : 0;
    noticeTab_.setRect(x_ + 23, y_ + 142, 68, 22);
    memberListTab_.setRect(x_ + 93, y_ + 142, 68, 22);

    drawGuildNames(renderer, x_, y_);
    if (renderer != nullptr) {
        if (frontRequest_ != 0)
            renderer->addSprite(x_ + 80, y_ + 3, renderer->imageSlot(kFrontMarkSlot), nullptr);
        if (CharacterRecord(hostBindings().player).guildRole() == kMemberRole)
            renderer->addHostDrawn(x_ + 78, y_ + 59, 1);
    }

    // Tracked before the pages are drawn, so a click switches the page in the same frame.
    trackPageTab(renderer, noticeTab_, noticeShown_, memberListShown_, kNoticeTabCell);
    trackPageTab(renderer, memberListTab_, memberListShown_, noticeShown_, kMemberTabCell);

    if (trackCloseButton(renderer, *this, closeButton_) == Button::kClicked) {
        // The rest of this frame is still drawn after the click.
        setShown(kClosed, 0);
        playClickSound();
    }

    if (memberListShown_ != 0) drawGuildMemberList(renderer);
    if (noticeShown_ != 0) drawGuildNotice(renderer);
    return 1;
}

void GuildMemberWindow::drawGuildMemberList(Renderer* renderer) {
    drawMemberRows(renderer, *this, memberList_, kListRows, x_ + 192, y_ + 172, y_ + 341, x_ + 33,
                   y_ + 180);
}

void GuildMemberWindow::drawGuildNotice(Renderer* renderer) {
    drawNoticeLines(renderer, x_ + 36, y_ + 178);
}

void GuildMemberWindow::drawGuildNames(Renderer* renderer, std::int32_t x, std::int32_t y) {
    // x and y are the window's corner, not a text position; the offsets below fit both guild
    // windows.
    if (renderer == nullptr) return;
    const GuildRecord guild(hostBindings().guild);
    drawCentredName(renderer, x + 146, y + 64, guild.name());
    drawCentredName(renderer, x + 145, y + 89, guild.secondName());
    if ((guild.flags() & kRightsFlag) != 0)
        renderer->addOutlinedText(x + 145, y + 114, messageText(kRightsText), kFontHeight, kWhite,
                                  kBlack, pf::kTaCenter);
}

void GuildMemberWindow::drawNoticeLines(Renderer* renderer, std::int32_t x, std::int32_t y) {
    if (renderer == nullptr) return;
    // Up to its first NUL and never past its 256 bytes.
    const std::string_view notice = GuildRecord(hostBindings().guild).notice();
    // The notice is cut by byte count alone: there is no case for line breaks or spaces, so such
    // bytes are copied like any others.
    char line[kNoticeBufferBytes] = {};
    int used = 0;
    std::int32_t lineY = y;
    for (std::size_t i = 0; i < notice.size(); ++i) {
        const auto byte = static_cast<unsigned char>(notice[i]);
        // Both bytes of a character are taken in one step, so the length test below never falls
        // between them.
        if (byte >= 0x80) {
            // A lead byte without its trail at the end of the text is no character.
            if (i + 1 >= notice.size()) break;
            line[used++] = notice[i];
            line[used++] = notice[++i];
        } else {
            line[used++] = notice[i];
        }
        // Tested after a whole character, so a two-byte one that starts in the last free byte
        // makes the line one byte longer than kNoticeLineBytes and is not split.
        if (used >= kNoticeLineBytes) {
            line[used] = '\0';
            renderer->addOutlinedText(x, lineY, line, kFontHeight, kWhite, kBlack, pf::kTaLeft);
            lineY += kNoticeLineStep;
            used = 0;
        }
    }
    // Draws the unfinished last line, also after the break above. An empty notice, or one that
    // ends exactly with a full line, adds nothing.
    if (used > 0) {
        line[used] = '\0';
        renderer->addOutlinedText(x, lineY, line, kFontHeight, kWhite, kBlack, pf::kTaLeft);
    }
}

void GuildMemberWindow::trackPageTab(Renderer* renderer, Button& tab, std::int32_t& shown,
                                     std::int32_t& other, const pf::Rect& cell) {
    const InputState& in = inputState();
    if (trackButton(tab, in.mouseX, in.mouseY, in.leftDown) == Button::kClicked) {
        playClickSound();
        // Both flags belong to the caller. A click on the open page's tab closes it, and the other
        // page is switched off either way, so a click never leaves two pages open.
        shown = shown != 0 ? 0 : 1;
        other = 0;
    }
    // Only the open page's tab gets a picture here.
    if (shown != 0 && renderer != nullptr)
        renderer->addSprite(tab.x, tab.y, renderer->imageSlot(kTabSlot), &cell);
}

std::int32_t GuildMemberWindow::trackCloseButton(Renderer* renderer, WindowBase& owner,
                                                 Button& close) {
    const InputState& in = inputState();
    const std::int32_t state = trackButton(close, in.mouseX, in.mouseY, in.leftDown);
    const bool pressed = state == Button::kPressed;
    // Stops the window from being dragged while the button is held down. Closing and its sound are
    // left to the caller, which gets the state back.
    if (pressed) owner.setDragging(0);
    if (renderer != nullptr)
        renderer->addSprite(close.x, close.y, renderer->imageSlot(kCloseSlot),
                            pressed ? &kCloseHeld : &kCloseRest);
    return state;
}

void GuildMemberWindow::drawMemberRows(Renderer* renderer, WindowBase& owner, ScrollGrid& grid,
                                       std::int32_t rows, std::int32_t barX, std::int32_t barTop,
                                       std::int32_t barBottom, std::int32_t originX,
                                       std::int32_t originY) {
    // The grid is set up anew on each call, so the caller's layout takes effect at once and
    // nothing has to be prepared beforehand.
    grid.visibleRows = rows;
    grid.rowHeight = 16;
    grid.columns = 1;
    grid.cellWidth = 4;
    // The host's count may pass the record's entries.
    const std::int32_t count = GuildRecord(hostBindings().guild).memberCount();
    // Limits the list to the entries the record has room for; a higher count would lead the grid
    // past them.
    grid.setItemCount(count < GuildRecord::kMemberCount ? count : GuildRecord::kMemberCount);
    // The same x for both ends makes the bar vertical.
    grid.setBarPosition(barX, barTop, barX, barBottom);
    grid.arrowsOn = owner.frontRequest() != 0 ? 1 : 0;
    grid.x = originX;
    grid.y = originY;
    // A nonzero result ends a window drag, just as a pressed close button does.
    if (grid.drawFlaggedNames(renderer) != 0) owner.setDragging(0);
}

}  // namespace tolvaren
