/*
 * Runs a small set of pages selected by the window's page state: a main page, a topic list with
 * its texts, a list of offers and the shared quest pages. Text lines act as buttons through
 * trackLine, which gives them a hit rectangle and a pool button. A click stores the next page
 * state, and for topics the topic index, in the window, and the following draw picks them up. The
 * text list and its scroll position are shared too, so the first row is reset before a new page
 * opens.
 */
#include "npc/TopicOfferPage.h"

#include <cstring>

#include "community/ServiceOfferWindow.h"
#include "npc/NpcDialogWindow.h"
#include "npc/QuestWindow.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/WindowIds.h"
#include "bridge/Sounds.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextRows.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren {

namespace pf = platform;

namespace {

constexpr unsigned kTitleText = 171;
constexpr unsigned kTalkText = 172;
constexpr unsigned kLinkText = 170;
constexpr unsigned kTopicListText = 205;
constexpr unsigned kFirstTopicText = 206;
constexpr unsigned kOfferText = 984;
constexpr unsigned kLowLevelText = 985;
constexpr std::int32_t kOffersRow = 1035;
constexpr std::int32_t kSkillsRow = 1012;
constexpr std::int32_t kFontHeight = 12;
constexpr pf::ColorRef kWhite = 0xFFFFFF;
constexpr pf::ColorRef kHot = 0x0000FF;
constexpr pf::ColorRef kHotTopic = 0xFF0000;
constexpr pf::ColorRef kLinkColour = 0x00D8FF;
constexpr pf::ColorRef kOfferColours[TopicOfferPage::kOffers] = {
    0x00D8FF, 0x0000FF, 0xBCBCBC, 0xFFE400, 0x1170AD, 0x00E821, 0xFF8400, 0x6B6D6E};
// The link shares no pool slot with the lines.
constexpr int kLinkButton = 10;

// Both ends of the slot range are included, and one match with any of the ids is enough.
bool slotsHold(const CharacterRecord& player, int first, int last, std::initializer_list<int> ids) {
    for (int k = first; k <= last; ++k) {
        const int id = player.item(k).itemId();
        for (int wanted : ids)
            if (id == wanted) return true;
    }
    return false;
}

}  // namespace

// Each requirement owns one bit, so a partial result tells which ones are met. A level 40 player
// with items 115 and 17 in slots 4 to 13, but neither 124 nor 167 in slots 14 to 64, gets 1 + 2 +
// 4 = 7.
std::int32_t TopicOfferPage::requirementBits() {
    const CharacterRecord player(hostBindings().player);
    std::int32_t bits = 0;
    if (player.levelSigned() >= 33) bits |= 1;
    if (slotsHold(player, 4, 13, {115})) bits |= 2;
    if (slotsHold(player, 4, 13, {5, 17, 29})) bits |= 4;
    if (slotsHold(player, 14, 64, {124})) bits |= 8;
    if (slotsHold(player, 14, 64, {167})) bits |= 16;
    return bits;
}

bool TopicOfferPage::requirementsMet() {
    // 31 is all five bits together, 1 + 2 + 4 + 8 + 16. A nonzero npcTestValue refuses even then.
    return requirementBits() == 31 && CharacterRecord(hostBindings().player).npcTestValue() == 0;
}

unsigned TopicOfferPage::topicMessage(std::int32_t topic) {
    // Topics 0 to 4 map to messages 206 to 210. The range is checked before the cast, so a
    // negative index can't turn into a huge message number.
    return topic >= 0 && topic < kTopics ? kFirstTopicText + static_cast<unsigned>(topic) : kFirstTopicText;
}

std::int32_t TopicOfferPage::trackLine(Button& button, std::int32_t x, std::int32_t y, const char* text,
                                       std::int32_t height) {
    // The width assumes 6 pixels per byte of text, so a line of 20 bytes can be hit over 120
    // pixels.
    button.setRect(x, y, 6 * static_cast<std::int32_t>(std::strlen(text)), height);
    const InputState& input = inputState();
    const std::int32_t state = trackButton(button, input.mouseX, input.mouseY, input.leftDown);
    // Pressing a line must not also start moving the window.
    if (state == Button::kPressed) w_.setDragging(0);
    if (state == Button::kClicked) playClickSound();
    return state;
}

// Unknown states fall back to the main page, so the frame is always used and the result is always
// 1.
std::int32_t TopicOfferPage::draw(Renderer* renderer) {
    switch (w_.pageState()) {
    case kTopicList: drawTopicList(renderer); break;
    case kTopicText: drawTopicText(renderer); break;
    case kOfferList: drawOffers(renderer); break;
    case NpcDialogWindow::kQuestListPage: w_.drawChoiceQuestList(renderer); break;
    case NpcDialogWindow::kQuestTextPage: w_.drawQuestPages(renderer); break;
    case kChoiceList: w_.drawQuestChoices(renderer); break;
    default: drawMain(renderer); break;
    }
    return 1;
}

void TopicOfferPage::drawMain(Renderer* renderer) {
    w_.drawNpcPortrait(renderer, w_.x() + 24, w_.y() + 22, kTitleText, 0, 8);
    w_.drawMessageLines(renderer, w_.x() + 110, w_.y() + 25, kTalkText, 0x00AEFF, 0);
    w_.placeButton(w_.questButton(), 125, 83);
    w_.drawQuestButton(w_.questWindow(), renderer);
    const struct {
        int slot;
        std::int32_t dy;
        std::int32_t row;
    } kButtons[] = {{1, 118, kOffersRow}, {NpcDialogWindow::kTalkSlot, 141, NpcDialogWindow::kTalkRow},
                    {2, 164, kSkillsRow}};
    for (const auto& b : kButtons) {
        Button& button = w_.standardButton(b.slot);
        w_.placeButton(button, 82, b.dy);
        if (w_.drawButton(renderer, button, NpcDialogWindow::kButtonSheet, b.row) != Button::kClicked) continue;
        // Leaves at once, without drawing Close. The other two buttons stay in this window and let
        // the frame finish.
        if (b.row == kSkillsRow) {
            w_.openSkillPoints();
            return;
        }
        // The offsets of an earlier text would otherwise carry over to the next one.
        w_.textList().firstRow = 0;
        w_.setPageState(b.row == kOffersRow ? kOfferList : kTopicList);
    }
    w_.drawCloseButton(renderer);
}

void TopicOfferPage::drawTopicList(Renderer* renderer) {
    w_.drawTextFrame(renderer);
    const TextRows& lines = w_.splitPagedLines(messageText(kTopicListText));
    for (int i = 0; i < kTopics; ++i) {
        // A line the message does not have is not offered.
        const char* line = lines.row(i);
        if (line[0] == '\0') continue;
        const std::int32_t x = w_.x() + 24;
        const std::int32_t y = w_.y() + 49 + 14 * i;
        // The pool button follows the line number, so a blank line leaves its button unused and
        // the others keep theirs.
        const std::int32_t state = trackLine(w_.poolButton(NpcDialogWindow::kGroup8 + i), x, y, line, 14);
        const bool hot = state == Button::kHover || state == Button::kPressed;
        if (renderer != nullptr) renderer->addText(x, y, line, kFontHeight, hot ? kHotTopic : kWhite, 0);
        // The loop goes on after a click, so the list is drawn whole once more before the text
        // replaces it.
        if (state == Button::kClicked) {
            w_.textList().firstRow = 0;
            w_.setPageState(kTopicText);
            w_.setTopicIndex(i);
        }
    }
    if (w_.drawBackButton(renderer)) w_.setPageState(NpcDialogWindow::kMainPage);
}

void TopicOfferPage::drawTopicText(Renderer* renderer) {
    w_.drawTextFrame(renderer);
    const std::int32_t topic = w_.topicIndex();
    const TextRows& lines = w_.splitPagedLines(messageText(topicMessage(topic)));
    const std::int32_t lineCount = w_.lineCount();
    // Only topic 1 can be locked; the other topics skip the requirement test.
    const bool locked = topic == kLinkTopic && !requirementsMet();
    // The row count is what keeps the link out of reach. With ten visible rows, 63 rows put the
    // last full page at first row 53, short of kLinkRow at 59, which needs 69 rows.
    const std::int32_t rowCount = locked ? kLockedRowCount : lineCount;
    // Rows past the text are blank, never what an earlier text left in the buffer.
    ScrollGrid::RowText rows[TextRows::kMaxRows] = {};
    // Stops at the smaller of the text and the buffer, so a long message can't write past the
    // rows.
    for (int i = 0; i < lineCount && i < TextRows::kMaxRows; ++i)
        std::memcpy(rows[i], lines.rows()[i], sizeof rows[i]);

    ScrollGrid& list = w_.textList();
    list.cellWidth = 6;
    list.rowHeight = 14;
    list.columns = 1;
    list.visibleRows = 10;
    list.x = w_.x() + 24;
    list.y = w_.y() + 35;
    list.setBarPosition(w_.x() + 202, w_.y() + 28, w_.x() + 202, w_.y() + 167);
    list.setItemCount(rowCount);
    list.arrowsOn = w_.frontRequest() != 0 ? 1 : 0;
    // A nonzero result means the list has used the mouse, so the window must not be dragged by it.
    if (list.drawTextRows(renderer, rows) != 0) w_.setDragging(0);

    // The link shows only at exactly this scroll position. Its y of 161 is 35 + 9 * 14, the tenth
    // visible row, so it lies on text row 68.
    if (topic == kLinkTopic && list.firstRow == kLinkRow) {
        const char* link = messageText(kLinkText);
        const std::int32_t x = w_.x() + 24;
        const std::int32_t y = w_.y() + 161;
        const std::int32_t state = trackLine(w_.poolButton(kLinkButton), x, y, link, 14);
        if (renderer != nullptr)
            renderer->addOutlinedText(x, y, link, kFontHeight, state == Button::kIdle ? kLinkColour : kHot, 0, 0);
        if (state == Button::kClicked) {
            // The host is called before the window closes, and the return skips Back on a page
            // that is gone.
            hostcall::hostNpcRequirementLink();
            w_.closeWindow();
            return;
        }
    }
    if (w_.drawBackButton(renderer)) w_.setPageState(kTopicList);
}

void TopicOfferPage::drawOffers(Renderer* renderer) {
    w_.drawTextFrame(renderer);
    const TextRows& lines = w_.splitPagedLines(messageText(kOfferText));
    for (int i = 0; i < kOffers; ++i) {
        const char* line = lines.row(i);
        if (line[0] == '\0') continue;
        const std::int32_t x = w_.x() + 37;
        const std::int32_t y = w_.y() + 47 + 15 * i;
        // These are the same pool buttons the topic list uses, which works because draw shows one
        // of the two pages per frame.
        const std::int32_t state = trackLine(w_.poolButton(NpcDialogWindow::kGroup8 + i), x, y, line, 15);
        const bool hot = state == Button::kHover || state == Button::kPressed;
        if (renderer != nullptr) {
            // The star stands 11 pixels left of the text and takes the offer's own colour, as the
            // line does under the mouse.
            if (hot) renderer->addText(w_.x() + 26, y - 1, "*", kFontHeight, kOfferColours[i], 0);
            renderer->addText(x, y, line, kFontHeight, hot ? kOfferColours[i] : kWhite, 0);
        }
        if (state != Button::kClicked) continue;
        // Level 30 is enough. A lower level gets the notice, and the list stays open with its
        // remaining lines drawn.
        if (CharacterRecord(hostBindings().player).levelSigned() < kOfferLevel) {
            NpcDialogWindow::notice(kLowLevelText, kHot);
            continue;
        }
        // The dialog gives up its front request and closes before the offer window is looked up,
        // so it closes even when there is no manager or no such window.
        w_.setFrontRequest(0);
        w_.closeWindow();
        WindowManager* manager = w_.windowManager();
        if (auto* offers = manager != nullptr ? static_cast<ServiceOfferWindow*>(
                                                    manager->findWindow(windowid::kServiceOfferWindow))
                                              : nullptr)
            offers->openOffer(i);
        // Skips the remaining lines and Back, since the dialog has been closed.
        return;
    }
    if (w_.drawBackButton(renderer)) w_.setPageState(NpcDialogWindow::kMainPage);
}

}  // namespace tolvaren
