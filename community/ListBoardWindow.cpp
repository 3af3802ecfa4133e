/*
 * Draws one page of nine row places from the bound board record and passes row clicks and page
 * choices to the host. The record is read anew in each frame, and the page is never changed here:
 * a turn is a request, and the display follows once the record does. Rows come first, then the
 * pop-up with a hovered row's lines, then the arrows and the page drop-down. While the drop-down
 * is open, rows are drawn but not tracked, so a click in the list cannot also select a row behind
 * it.
 */
#include "community/ListBoardWindow.h"

#include <cstring>
#include <string_view>

#include "community/PageDropDown.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "tolvaren/ListBoardRecord.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/TextUtils.h"
#include "toolkit/ButtonPress.h"

namespace tolvaren {

namespace {

using platform::ColorRef;
using platform::Rect;

using pagedropdown::kArrowSlot;
using pagedropdown::kNextFace;
using pagedropdown::kPrevFace;
constexpr std::int32_t kCloseStyle = 2;
constexpr std::int32_t kFont = 12;
constexpr std::int32_t kLineStep = 14;
constexpr int kRowTextBytes = 30;
constexpr std::size_t kNameBytes = 17;
constexpr std::size_t kTextBytes = 81;
// A text of 81 bytes holds at most this many non-empty lines.
constexpr int kMaxLines = (kTextBytes + 1) / 2;

constexpr std::uint8_t kEmpty = 0;
constexpr std::uint8_t kActive = 1;
constexpr std::uint8_t kGrey = 2;

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kPageColour = 0xF8FC00;
constexpr ColorRef kNumberColour = 0xF8FC00;
constexpr ColorRef kNameColour = 0x00BE00;
constexpr ColorRef kHoverColour = 0xFF00C8;
constexpr ColorRef kGreyColour = 0x808080;
constexpr ColorRef kPopUpColour = 0xFF806C;
constexpr std::uint32_t kPopUpAlpha = 160;
constexpr std::uint32_t kAlignCentre = 6;
constexpr std::uint32_t kAlignLeft = 0;

}  // namespace

// A row's text split at its newlines, and the lines joined without a separator.
struct ListBoardWindow::RowLines {
    // Only the first count entries are filled. The bound is reached by 41 one-byte lines, which
    // with the 40 newlines between them make 81 bytes.
    char lines[kMaxLines][kTextLineBytes];
    int count = 0;
    char joined[kTextBytes + 1] = {};

    explicit RowLines(std::string_view text) {
        // A string_view need not end in a terminator, so the text is copied into a terminated
        // buffer before it is split.
        char copy[kTextBytes + 1];
        copyTextBounded(copy, sizeof copy, text);
        count = splitLines(copy, lines, kMaxLines);
        // used moves on by what each copy wrote, so the next line starts on the previous
        // terminator: "ab" and "cd" become "abcd".
        std::size_t used = 0;
        for (int i = 0; i < count; ++i)
            used += copyTextBounded(joined + used, sizeof joined - used, lines[i]);
    }
};

ListBoardWindow::ListBoardWindow(DisplaySurface* background, std::int32_t hiddenX,
                                 std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                 float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {
    pagedropdown::setUp(pageList_, this);
}

ListBoardWindow::~ListBoardWindow() = default;

std::int32_t ListBoardWindow::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;
    const std::int32_t wx = x_;
    const std::int32_t wy = y_;
    const std::int32_t front = frontRequest_ != 0 ? 1 : 0;
    closeButton_.setRect(wx + 250, wy + 340, 65, 21);
    // Rows are 29 pixels apart but 23 high, which leaves 6 pixels between them that belong to no
    // row. drawRow and drawPopUp repeat the step of 29, so all three must change together.
    for (int k = 0; k < kRows; ++k) rowButtons_[k].setRect(wx + 25, wy + 78 + 29 * k, 320, 23);
    prevButton_.setRect(wx + 98, wy + 38, 27, 19);
    nextButton_.setRect(wx + 123, wy + 38, 27, 19);
    closeButton_.enabled = front;
    for (Button& b : rowButtons_) b.enabled = front;
    prevButton_.enabled = front;
    nextButton_.enabled = front;

    if (drawStandardButton(kCloseStyle, renderer, this, closeButton_) == Button::kClicked)
        setShown(kClosed, 0);

    // An unbound record reads as an empty board.
    const ListBoardRecord board(hostBindings().listBoard);
    const std::int32_t count = board.pageCount();
    const std::int32_t current = board.currentPage();
    if (renderer != nullptr) {
        renderer->addOutlinedNumber(wx + 249, wy + 41, count, kFont, kWhite, kBlack, kAlignCentre);
        // The record counts pages from 0 and the player sees them from 1; an empty board shows 0
        // of 0.
        renderer->addOutlinedNumber(wx + 200, wy + 41, count == 0 ? 0 : current + 1, kFont,
                                    kPageColour, kBlack, kAlignCentre);
    }
    // Nothing below may run without pages: the previous arrow would wrap from page 0 to count - 1,
    // which is -1.
    if (count == 0) return 1;

    // Hovering is collected first and the pop-up drawn in a second pass, so that it is queued
    // after all the rows it may overlap.
    bool hovered[kRows] = {};
    for (int k = 0; k < kRows; ++k) {
        const RowLines lines(board.rowText(k));
        hovered[k] = drawRow(renderer, board, k, lines);
    }
    if (pageList_.open == 0) {
        for (int k = 0; k < kRows; ++k) {
            if (!hovered[k]) continue;
            const RowLines lines(board.rowText(k));
            // A text of a single line gets no pop-up.
            if (lines.count > 1) drawPopUp(renderer, k, lines);
        }
    }
    trackArrows(renderer, current, count);
    // Comes last, so the open list is queued over the rows and arrows.
    drawPageList(renderer, count);
    return 1;
}

bool ListBoardWindow::drawRow(Renderer* renderer, const ListBoardRecord& board, int k,
                              const RowLines& lines) {
    const std::uint8_t state = board.rowState(k);
    if (state == kEmpty) return false;
    ColorRef number = kNumberColour;
    ColorRef name = kNameColour;
    ColorRef text = kWhite;
    bool hovered = false;
    Button& b = rowButtons_[k];
    if (pageList_.open == 0) {
        const InputState& in = inputState();
        const std::int32_t tracked = trackButton(b, in.mouseX, in.mouseY, in.leftDown);
        if (tracked != Button::kIdle) {
            number = name = text = kHoverColour;
            hovered = true;
        }
        if (held(tracked)) dragging_ = 0;
        if (tracked == Button::kClicked && state == kActive)
            hostcall::hostSelectBoardRow(board.rowId(k));
    }
    // Set after the hover colour, so a grey row stays grey under the mouse. Its click sends
    // nothing either, as only active rows are selected.
    if (state == kGrey) number = name = text = kGreyColour;

    if (renderer != nullptr) {
        const std::int32_t y = y_ + 79 + 29 * k;
        // Numbers run on across pages: row 4 of page 2 shows 18 + 4 + 1 = 23. The 9 has to match
        // kRows, and 9LL keeps the product from overflowing 32 bits.
        const std::int64_t shown = 9LL * board.currentPage() + k + 1;
        renderer->addOutlinedNumber(x_ + 38, y, static_cast<std::int32_t>(shown), kFont, number,
                                    kBlack, kAlignCentre);
        char rowName[kNameBytes + 1];
        copyTextBounded(rowName, sizeof rowName, board.rowName(k));
        renderer->addOutlinedText(x_ + 97, y, rowName, kFont, name, kBlack, kAlignCentre);
        // The row has space for one line, so it shows the joined text cut to 30 bytes; the pop-up
        // shows the lines apart.
        renderer->addOutlinedText(x_ + 152, y, truncateText(lines.joined, kRowTextBytes), kFont,
                                  text, kBlack, kAlignLeft);
    }
    return hovered && state == kActive;
}

void ListBoardWindow::drawPopUp(Renderer* renderer, int k, const RowLines& lines) {
    if (renderer == nullptr) return;
    const std::int32_t n = lines.count;
    // The box grows upwards with its lines to stay near its row. For k = 2 and three lines it
    // starts at y_ + 80 and is 51 high, ending at y_ + 131, just above the row's button at y_ +
    // 136.
    const std::int32_t top = y_ + 64 + 29 * k - kLineStep * n;
    const Rect box{0, 0, 130, 17 * n};
    renderer->addBox(x_ + 147, top, &box, kBlack, kPopUpAlpha);
    for (std::int32_t j = 0; j < n; ++j) {
        renderer->addOutlinedText(x_ + 152, y_ + 69 + 29 * k - kLineStep * n + kLineStep * j,
                                  lines.lines[j], kFont, kPopUpColour, kBlack, kAlignLeft);
    }
}

void ListBoardWindow::trackArrows(Renderer* renderer, std::int32_t current, std::int32_t count) {
    const std::int32_t prev = drawHeldCell(renderer, this, prevButton_, kArrowSlot, kPrevFace);
    if (prev == Button::kClicked) {
        playClickSound();
        // Both arrows wrap: with 5 pages, previous on page 0 asks for page 4 and next on page 4
        // asks for page 0.
        hostcall::hostSetBoardPage(current == 0 ? count - 1 : current - 1);
    }
    const std::int32_t next = drawHeldCell(renderer, this, nextButton_, kArrowSlot, kNextFace);
    if (next == Button::kClicked) {
        playClickSound();
        hostcall::hostSetBoardPage(current + 1 > count - 1 ? 0 : current + 1);
    }
}

const ScrollGrid::RowText* ListBoardWindow::pageTexts(std::int32_t count) {
    // A new count replaces the array and frees the old one, so the returned pointer holds only
    // until the count next changes.
    if (count != pageTextCount_ || pageTexts_ == nullptr) {
        pageTexts_ = std::make_unique<ScrollGrid::RowText[]>(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) formatText(pageTexts_[i], "%d", {i + 1});
        pageTextCount_ = count;
    }
    return pageTexts_.get();
}

void ListBoardWindow::drawPageList(Renderer* renderer, std::int32_t count) {
    const std::int32_t wx = x_;
    const std::int32_t wy = y_;
    const pagedropdown::Place place{wx + 216, wy + 56, wy + 112, wx + 200, wy + 57,
                                    wx + 182, wy + 55, wx + 215, wy + 40};
    const std::int32_t chosen =
        pagedropdown::draw(pageList_, renderer, *this, place, count, pageTexts(count));
    // The list's choice counts from 1, the host's pages from 0: choosing 3 asks for page 2. A
    // value outside 1 to count asks for nothing.
    if (chosen >= 1 && chosen <= count) hostcall::hostSetBoardPage(chosen - 1);
}

}  // namespace tolvaren
