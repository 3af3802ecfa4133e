/*
 * Draws six topic buttons and a close button and acts on their clicks in the same pass. A topic
 * click closes the menu, looks up the topic page through the window manager and hands it the topic
 * that matches the button's index. The buttons are enabled only while the menu is in front.
 */
#include "npc/GuideTopicMenu.h"

#include "npc/GuideTopicPage.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"

namespace tolvaren {

namespace {

constexpr int kTopicButtonSlot = 96;  // w106
constexpr int kButtonSlot = 101;      // w101
constexpr int kFrontSlot = 176;       // w207
constexpr std::int32_t kTopicY[GuideTopicMenu::kTopics] = {67, 103, 141, 178, 215, 252};
// The picture rows do not follow the screen order: the second button takes its cell from 75, the
// fourth from 25. Both tables must keep the topic order of the page.
constexpr std::int32_t kCellTop[GuideTopicMenu::kTopics] = {0, 75, 50, 25, 100, 125};
constexpr platform::Rect kCloseCell{0, 72, 49, 90};
constexpr platform::Rect kClosePressedCell{49, 72, 98, 90};

}  // namespace

GuideTopicMenu::GuideTopicMenu(DisplaySurface* background, std::int32_t hiddenX,
                               std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                               float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

GuideTopicMenu::~GuideTopicMenu() = default;

std::int32_t GuideTopicMenu::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;
    const std::int32_t wx = x();
    const std::int32_t wy = y();
    const std::int32_t front = frontRequest() != 0 ? 1 : 0;
    drawFrontMark(renderer, kFrontSlot, 80, 3);
    for (int i = 0; i < kTopics; ++i) {
        Button& button = topicButtons_[i];
        button.setRect(wx + 64, wy + kTopicY[i], 101, 25);
        button.enabled = front;
        const platform::Rect normal{0, kCellTop[i], 101, kCellTop[i] + 25};
        // The pressed cell lies 101 to the right of the normal one. For i = 1 the cells are {0,
        // 75, 101, 100} and {101, 75, 202, 100}.
        const platform::Rect pressed{101, kCellTop[i], 202, kCellTop[i] + 25};
        if (drawCellButton(renderer, this, button, kTopicButtonSlot, normal, pressed) !=
            Button::kClicked) {
            continue;
        }
        // The menu gives up the front and closes before the lookup, so it closes even when no
        // topic page is found. The loop then goes on and draws the remaining buttons for this
        // frame.
        setFrontRequest(0);
        setShown(kClosed, 0);
        auto* page = windowManager_ != nullptr
                         ? static_cast<GuideTopicPage*>(windowManager_->findWindow(GuideTopicPage::kWindowId))
                         : nullptr;
        if (page != nullptr) {
            page->openInFront();
            page->setGuideTopic(GuideTopicPage::kFirstTopic + static_cast<std::uint32_t>(i));
        }
    }
    closeButton_.setRect(wx + 149, wy + 325, 49, 18);
    closeButton_.enabled = front;
    if (drawCellButton(renderer, this, closeButton_, kButtonSlot, kCloseCell, kClosePressedCell) ==
        Button::kClicked) {
        setShown(kClosed, 0);
    }
    return 1;
}

}  // namespace tolvaren
