/*
 * Shows one guide topic as a heading over a scrolling text, with small pictures that move along
 * with the text of the first topic. setGuideTopic chooses the topic, and drawFrame turns it into
 * message numbers, splits the text into rows and draws them. Back returns to the topic menu
 * through the window manager, while close just closes the page.
 */
#include "npc/GuideTopicPage.h"

#include "npc/GuideTopicMenu.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"

namespace tolvaren {

namespace {

constexpr int kButtonSlot = 101;    // w101
constexpr int kFrontSlot = 176;     // w207
constexpr int kMarkSlot = 177;      // w206
constexpr int kPictureSlot = 103;   // b102
constexpr platform::Rect kBackCell{0, 108, 49, 126};
constexpr platform::Rect kBackPressedCell{49, 108, 98, 126};
constexpr platform::Rect kCloseCell{0, 72, 49, 90};
constexpr platform::Rect kClosePressedCell{49, 72, 98, 90};
constexpr std::int32_t kVisibleRows = 17;
constexpr std::int32_t kRowHeight = 14;
constexpr platform::ColorRef kWhite = 0xFFFFFF;

// Both tables are indexed by topic - kFirstTopic, but the headings count down while the bodies
// count up: the first topic has 113 and 192, the last 108 and 197.
constexpr unsigned kHeadings[] = {113, 112, 111, 110, 109, 108};
constexpr unsigned kBodies[] = {192, 193, 194, 195, 196, 197};

}  // namespace

GuideTopicPage::GuideTopicPage(DisplaySurface* background, std::int32_t hiddenX,
                               std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                               float slideTime)
    : GuideTopicBase(background, hiddenX, hiddenY, shownX, shownY, slideTime), textList_(this) {
    // Gives the list its row settings before the first frame. drawFrame sets the same values
    // again.
    textList_.visibleRows = kVisibleRows;
    textList_.rowHeight = kRowHeight;
    textList_.columns = 1;
}

GuideTopicPage::~GuideTopicPage() = default;

unsigned GuideTopicPage::headingText(std::uint32_t topic) {
    // The range test must come before the subtraction, because an unsigned topic below kFirstTopic
    // would wrap to a huge index. 0 stands for no heading, and drawFrame tests for it.
    return topic >= kFirstTopic && topic <= kLastTopic ? kHeadings[topic - kFirstTopic] : 0;
}

unsigned GuideTopicPage::bodyText(std::uint32_t topic) {
    return topic >= kFirstTopic && topic <= kLastTopic ? kBodies[topic - kFirstTopic] : 0;
}

void GuideTopicPage::setGuideTopic(std::uint32_t topic) {
    // The value is stored unchecked. A topic outside the range gets 0 for both message numbers, so
    // no message is looked up for it.
    topic_ = topic;
    textList_.firstRow = 0;
}

void GuideTopicPage::drawScrollingPictures(Renderer* renderer, std::int32_t wx,
                                           std::int32_t wy) const {
    if (topic_ != kFirstTopic || renderer == nullptr) return;
    const std::int32_t f = textList_.firstRow;
    static constexpr platform::Rect kFirstMark{13, 0, 26, 13};
    static constexpr platform::Rect kPicture{55, 30, 69, 44};
    static constexpr platform::Rect kLastMark{0, 0, 13, 13};
    // Each scrolled row moves a picture up by 14, the row height. The first mark is at wy + 151
    // for f = 0 and at wy + 67 for f = 6; at f = 7 it would stand at wy + 53, above the list's top
    // at wy + 68, so it is dropped.
    if (f < 7) renderer->addSprite(wx + 112, wy + 151 - 14 * f, renderer->imageSlot(kMarkSlot), &kFirstMark);
    if (f < 14) renderer->addSprite(wx + 87, wy + 248 - 14 * f, renderer->imageSlot(kPictureSlot), &kPicture);
    // The list ends at wy + 68 + 17 * 14 = wy + 306. At f = 7 this mark, 13 high, would start at
    // wy + 305 and stick out below; at f = 8 it starts at wy + 291 and fits.
    if (f > 7) renderer->addSprite(wx + 52, wy + 403 - 14 * f, renderer->imageSlot(kMarkSlot), &kLastMark);
}

std::int32_t GuideTopicPage::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;
    const std::int32_t wx = x();
    const std::int32_t wy = y();
    const std::int32_t front = frontRequest() != 0 ? 1 : 0;
    drawFrontMark(renderer, kFrontSlot, 80, 3);

    textList_.x = wx + 28;
    textList_.y = wy + 68;
    const unsigned body = bodyText(topic_);
    rows_.split(body != 0 ? messageText(body) : "");
    textList_.visibleRows = kVisibleRows;
    textList_.rowHeight = kRowHeight;
    textList_.columns = 1;
    textList_.setItemCount(rows_.count());
    textList_.arrowsOn = front;
    textList_.setBarPosition(wx + 198, wy + 63, wx + 198, wy + 298);
    textList_.drawTextRows(renderer, rows_.rows());

    const unsigned heading = headingText(topic_);
    if (heading != 0 && renderer != nullptr) {
        renderer->addText(wx + 110, wy + 36, messageText(heading), 12, kWhite, 6);
    }
    // Drawn after the rows so that the pictures lie on top of the text.
    drawScrollingPictures(renderer, wx, wy);

    backButton_.setRect(wx + 27, wy + 323, 49, 18);
    backButton_.enabled = front;
    if (drawCellButton(renderer, this, backButton_, kButtonSlot, kBackCell, kBackPressedCell) ==
        Button::kClicked) {
        // The page gives up the front and closes before the menu is opened in front, so it closes
        // even when the menu is not found.
        setFrontRequest(0);
        setShown(kClosed, 0);
        WindowBase* menu =
            windowManager_ != nullptr ? windowManager_->findWindow(GuideTopicMenu::kWindowId) : nullptr;
        if (menu != nullptr) {
            menu->openInFront();
        }
    }
    closeButton_.setRect(wx + 147, wy + 323, 49, 18);
    closeButton_.enabled = front;
    if (drawCellButton(renderer, this, closeButton_, kButtonSlot, kCloseCell, kClosePressedCell) ==
        Button::kClicked) {
        setShown(kClosed, 0);
    }
    return 1;
}

}  // namespace tolvaren
