/*
 * Shows a two-page illustrated guide and handles its buttons in the same pass. drawFrame places
 * the hit areas, draws the heading, icon and scrolling text of currentPage_, then tracks the mouse
 * on the buttons and tabs. A page change therefore shows from the next frame on. pageLit works out
 * from the player's record whether the icon is lit, anew for each drawn frame. The two tab strips
 * go through switchToQuestTab, which needs the window manager to reach the quest window.
 */
#include "npc/GuidePagesWindow.h"

#include "npc/QuestWindow.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "tolvaren/CharacterRecord.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"

namespace tolvaren {

namespace {

constexpr int kIconSlot = 81;     // b104
constexpr int kPageButtonSlot = 93;  // w109
constexpr int kTabSlot = 80;      // w123
constexpr int kButtonSlot = 101;  // w101
constexpr int kFrontSlot = 176;   // w207
constexpr platform::ColorRef kWhite = 0xFFFFFF;

struct Page {
    unsigned heading;
    unsigned text;
    platform::Rect lit;
    platform::Rect unlit;
};

// Row 0 belongs to page 1. Each row pairs a heading and a text number with the lit and the unlit
// icon cell. A further page needs a row here, a higher kPageCount and a condition in pageLit,
// which answers false for page numbers it does not know.
constexpr Page kPages[GuidePagesWindow::kPageCount] = {
    {335, 333, {0, 0, 67, 67}, {0, 68, 68, 135}},
    {336, 334, {68, 0, 135, 68}, {68, 68, 135, 135}},
};

constexpr platform::Rect kPreviousHeld{0, 0, 34, 34};
constexpr platform::Rect kNextHeld{34, 0, 68, 34};
constexpr platform::Rect kCloseCell{0, 72, 49, 90};
constexpr platform::Rect kClosePressedCell{49, 72, 98, 90};
constexpr platform::Rect kGuideTabCell{38, 104, 56, 207};

// Looks through the player's item slots and stops at the first match. Id 10 and ids 391 to 399
// count, both ends included, so 390 and 400 do not.
bool carriesPage2Item(const CharacterRecord& player) {
    for (int i = 0; i < CharacterRecord::kItemCount; ++i) {
        const std::uint16_t id = player.item(i).itemId();
        if (id == 10 || (id >= 391 && id <= 399)) return true;
    }
    return false;
}

}  // namespace

GuidePagesWindow::GuidePagesWindow(DisplaySurface* background, std::int32_t hiddenX,
                                   std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                   float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime), textList_(this) {}

GuidePagesWindow::~GuidePagesWindow() = default;

bool GuidePagesWindow::pageLit(std::int32_t page) {
    const CharacterRecord player(hostBindings().player);
    // An unbound record leaves the page unlit before any of its fields is read. The level tests
    // are strict: page 1 needs at least level 33, page 2 at least level 55.
    if (!player.bound()) return false;
    if (page == 1) return player.level() > 32 && player.npcTestValue() == 0;
    if (page == 2) return player.level() > 54 && !carriesPage2Item(player);
    return false;
}

void GuidePagesWindow::switchToQuestTab(std::int32_t tab) {
    playClickSound();
    if (windowManager_ == nullptr) return;
    // The order is this window first, then the quest window, and the tab is set last, if the
    // lookup finds that window. Without a manager the click sound is all that happens. The cast is
    // unchecked, so the id must belong to a QuestWindow.
    windowManager_->toggleWindow(kWindowId);
    windowManager_->toggleWindow(QuestWindow::kWindowId);
    if (auto* quests = static_cast<QuestWindow*>(windowManager_->findWindow(QuestWindow::kWindowId)))
        quests->setCurrentTab(tab);
}

std::int32_t GuidePagesWindow::drawFrame(Renderer* renderer) {
    // A result of 0 ends the frame before any button is placed or tracked, so no click is handled
    // then.
    if (drawBackground(renderer, 1) == 0) return 0;
    const std::int32_t wx = x();
    const std::int32_t wy = y();
    const std::int32_t front = frontRequest() != 0 ? 1 : 0;
    const InputState& input = inputState();

    listTab_.setRect(wx + 229, wy + 112, 15, 96);
    progressTab_.setRect(wx + 229, wy + 8, 15, 96);
    previousButton_.setRect(wx + 25, wy + 48, 34, 34);
    nextButton_.setRect(wx + 172, wy + 48, 34, 34);
    closeButton_.setRect(wx + 145, wy + 329, 49, 18);
    // Previous, next and close follow the front state, while the two tab strips stay enabled even
    // when the window is not in front.
    previousButton_.enabled = front;
    nextButton_.enabled = front;
    closeButton_.enabled = front;
    listTab_.enabled = 1;
    progressTab_.enabled = 1;

    // Page numbers start at 1 and the table at 0, so page 2 reads row 1. A number outside the
    // range falls back to the first row.
    const Page& page = kPages[currentPage_ >= 1 && currentPage_ <= kPageCount ? currentPage_ - 1 : 0];
    if (renderer != nullptr) {
        renderer->addText(wx + 117, wy + 111, messageText(page.heading), 12, kWhite, 6);
        renderer->addSprite(wx + 80, wy + 29, renderer->imageSlot(kIconSlot),
                            pageLit(currentPage_) ? &page.lit : &page.unlit);
    }
    // The rows must be split before the item count and the drawing below, as both read them.
    rows_.split(messageText(page.text));
    textList_.x = wx + 26;
    textList_.y = wy + 140;
    textList_.visibleRows = 12;
    textList_.rowHeight = 14;
    textList_.columns = 1;
    textList_.setItemCount(rows_.count());
    textList_.arrowsOn = front;
    textList_.setBarPosition(wx + 198, wy + 130, wx + 198, wy + 312);
    if (textList_.drawTextRows(renderer, rows_.rows()) != 0) setDragging(0);

    if (front != 0 && renderer != nullptr) {
        renderer->addSprite(wx + 80, wy + 3, renderer->imageSlot(kFrontSlot), nullptr);
    }

    const std::int32_t previous = trackButton(previousButton_, input.mouseX, input.mouseY, input.leftDown);
    if (previous == Button::kPressed) {
        if (renderer != nullptr)
            renderer->addSprite(previousButton_.x, previousButton_.y, renderer->imageSlot(kPageButtonSlot), &kPreviousHeld);
        // A held button ends the window's drag, so that the same press does not also move the
        // window.
        setDragging(0);
    } else if (previous == Button::kClicked) {
        playClickSound();
        // On page 1 a click sounds but changes nothing. After a real change the list starts at row
        // 0, as a scroll position from the old text means nothing in the new one.
        if (currentPage_ > 1) {
            --currentPage_;
            textList_.firstRow = 0;
        }
    }
    const std::int32_t next = trackButton(nextButton_, input.mouseX, input.mouseY, input.leftDown);
    if (next == Button::kPressed) {
        if (renderer != nullptr)
            renderer->addSprite(nextButton_.x, nextButton_.y, renderer->imageSlot(kPageButtonSlot), &kNextHeld);
        setDragging(0);
    } else if (next == Button::kClicked) {
        playClickSound();
        if (currentPage_ < kPageCount) {
            ++currentPage_;
            textList_.firstRow = 0;
        }
    }
    if (drawCellButton(renderer, this, closeButton_, kButtonSlot, kCloseCell, kClosePressedCell) ==
        Button::kClicked) {
        // Closing resets the scroll position but keeps currentPage_, so the window comes back on
        // the same page at its top.
        textList_.firstRow = 0;
        setShown(kClosed, 0);
    }

    const std::int32_t progress = trackButton(progressTab_, input.mouseX, input.mouseY, input.leftDown);
    if (progress == Button::kPressed) setDragging(0);
    if (progress == Button::kClicked) switchToQuestTab(0);
    const std::int32_t list = trackButton(listTab_, input.mouseX, input.mouseY, input.leftDown);
    if (list == Button::kPressed) setDragging(0);
    if (list == Button::kClicked) switchToQuestTab(1);

    if (renderer != nullptr) {
        renderer->addSprite(wx + 229, wy + 216, renderer->imageSlot(kTabSlot), &kGuideTabCell);
    }
    return 1;
}

}  // namespace tolvaren
