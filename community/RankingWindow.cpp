/*
 * Shows a ranking page by page and lets the player change the page with two arrows or a drop-down
 * list. Each frame drawFrame asks the host for the current page, draws its rows from the bound
 * list block and only then tracks the page controls, so a change appears in the next frame. The
 * controls and rows share page_, which setShown resets to 0 on opening and drawFrame raises to 1
 * before using it.
 */
#include "community/RankingWindow.h"

#include <string_view>

#include "community/PageDropDown.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "tolvaren/ListBlock.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/ButtonPress.h"

namespace tolvaren {

namespace {

using platform::ColorRef;
using platform::Rect;

constexpr int kFrontMarkSlot = 108;
using pagedropdown::kArrowSlot;
using pagedropdown::kNextFace;
using pagedropdown::kPrevFace;
constexpr std::int32_t kCloseStyle = 2;
constexpr std::int32_t kPageRequest = 8;
constexpr std::int32_t kFont = 12;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kPageColour = 0xF8FC00;
constexpr ColorRef kRankColour = 0x00FFFF;
constexpr ColorRef kValueColour = 0x00BE00;
constexpr std::uint32_t kAlignCentre = 6;
constexpr std::uint32_t kAlignLeft = 0;
// The first byte of an entry is its value; the name takes up the rest.
constexpr std::size_t kNameBytes = ListBlock::kRankingEntrySize - 1;

}  // namespace

RankingWindow::RankingWindow(DisplaySurface* background, std::int32_t hiddenX,
                             std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                             float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {
    pagedropdown::setUp(pageList_, this);
    pageList_.grid.setItemCount(kPageCount);
    // Filled once, as the page numbers do not change: index 0 reads 1, in line with the 1-based
    // page_.
    for (std::int32_t i = 0; i < kPageCount; ++i) formatText(pageTexts_[i], "%d", {i + 1});
}

RankingWindow::~RankingWindow() = default;

void RankingWindow::setShown(std::int32_t state, std::int32_t immediate) {
    // Only opening resets the page, so closing leaves page_ as it was until the next opening.
    if (state == kOpen) page_ = 0;
    WindowBase::setShown(state, immediate);
}

std::int32_t RankingWindow::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;
    const std::int32_t wx = x_;
    const std::int32_t wy = y_;
    const std::int32_t front = frontRequest_ != 0 ? 1 : 0;
    drawFrontMark(renderer, kFrontMarkSlot, 32, 0);

    // Must come before the request and the rows: page 0 would be sent to the host and would give
    // ranks below 1.
    if (page_ == 0) page_ = 1;
    // Sent every frame and not just on a change, so the arrows and the list only need to set page_
    // and the next frame requests it.
    hostcall::hostRequest(kPageRequest, page_, 0, 0, 0);

    closeButton_.setRect(wx + 115, wy + 370, 49, 18);
    for (int k = 0; k < kRows; ++k) rowButtons_[k].setRect(wx + 22, wy + 72 + 29 * k, 393, 29);
    prevButton_.setRect(wx + 36, wy + 31, 27, 19);
    nextButton_.setRect(wx + 61, wy + 31, 27, 19);
    closeButton_.enabled = front;
    for (Button& b : rowButtons_) b.enabled = front;
    prevButton_.enabled = front;
    nextButton_.enabled = front;

    if (drawStandardButton(kCloseStyle, renderer, this, closeButton_) == Button::kClicked)
        setShown(kClosed, 0);

    if (renderer != nullptr) {
        renderer->addOutlinedNumber(wx + 160, wy + 34, kPageCount, kFont, kWhite, kBlack,
                                    kAlignCentre);
        renderer->addOutlinedNumber(wx + 113, wy + 34, page_, kFont, kPageColour, kBlack,
                                    kAlignCentre);
    }
    for (int k = 0; k < kRows; ++k) drawRow(renderer, k);
    trackArrows(renderer);
    drawPageList(renderer);
    return 1;
}

void RankingWindow::drawRow(Renderer* renderer, int k) {
    if (renderer == nullptr) return;
    const Button& row = rowButtons_[k];
    // Ranks run on across pages: on page 1 the first row has rank 1, and on page 3 it has rank 2 *
    // kRows + 1.
    const std::int32_t rank = (page_ - 1) * kRows + k + 1;
    std::uint8_t value = 0;
    // Zeroed, so that without an entry the row still shows its rank, with value 0 and an empty
    // name.
    char name[kNameBytes + 1] = {};
    const ListBlock block(hostBindings().listBlock);
    const std::uint8_t* entries = block.rankingEntries();
    // The page is kept in 1..10, so every rank has its entry; an unbound block shows none.
    if (entries != nullptr && rank >= 1 && rank <= kEntryCount) {
        const std::uint8_t* entry =
            entries + ListBlock::kRankingEntrySize * static_cast<std::size_t>(rank - 1);
        value = entry[0];
        // The view's length keeps the read inside the entry even if the name fills it without a
        // terminator; the buffer has one byte more to hold one.
        copyTextBounded(name, sizeof name,
                        std::string_view(reinterpret_cast<const char*>(entry + 1), kNameBytes));
    }
    renderer->addOutlinedNumber(row.x + 20, row.y + 7, rank, kFont, kRankColour, kBlack,
                                kAlignCentre);
    renderer->addOutlinedNumber(row.x + 60, row.y + 7, value, kFont, kValueColour, kBlack,
                                kAlignCentre);
    renderer->addOutlinedText(row.x + 95, row.y + 7, name, kFont, kWhite, kBlack, kAlignLeft);
}

void RankingWindow::trackArrows(Renderer* renderer) {
    const std::int32_t prev = drawHeldCell(renderer, this, prevButton_, kArrowSlot, kPrevFace);
    if (prev == Button::kClicked) {
        playClickSound();
        // 0 is raised to the first page in the next frame.
        if (page_ > 0) --page_;
    }
    const std::int32_t next = drawHeldCell(renderer, this, nextButton_, kArrowSlot, kNextFace);
    if (next == Button::kClicked) {
        playClickSound();
        // On the last page the click still sounds but the page stays.
        if (page_ < kPageCount) ++page_;
    }
}

void RankingWindow::drawPageList(Renderer* renderer) {
    const std::int32_t wx = x_;
    const std::int32_t wy = y_;
    const pagedropdown::Place place{wx + 132, wy + 50, wy + 110, wx + 113, wy + 50,
                                    wx + 97,  wy + 50, wx + 130, wy + 33};
    const std::int32_t chosen =
        pagedropdown::draw(pageList_, renderer, *this, place, kPageCount, pageTexts_);
    // Any result outside the page range leaves the page alone. As this runs after trackArrows, a
    // choice from the list overrides an arrow click in the same frame.
    if (chosen >= 1 && chosen <= kPageCount) page_ = chosen;
}

}  // namespace tolvaren
