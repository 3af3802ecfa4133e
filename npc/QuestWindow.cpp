/*
 * Draws the quest window with its two tabs and details pane, and answers the NPC dialog's and the
 * host's questions about quests. At its centre is the active list: quest numbers, loaded records,
 * read flags and used-step counts, kept side by side under one index and filled by
 * rebuildActiveList. Taken quests are found only once bindQuestRecords has run, which the first
 * frame does before it builds the list. checkNpcQuest leaves rows that point into this list; the
 * NPC pages draw them, and the selection calls read the row that was picked.
 */
#include "npc/QuestWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "hud/WorldZones.h"
#include "items/InventoryModel.h"
#include "npc/DialogKinds.h"
#include "npc/QuestQueries.h"
#include "npc/QuestRewardTexts.h"
#include "npc/QuestRules.h"
#include "npc/QuestScript.h"
#include "bridge/ChatPost.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextWrap.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren {

namespace {

constexpr std::uint32_t kAlignLeft = 0;
constexpr std::uint32_t kAlignCentre = 6;
constexpr std::int32_t kFontHeight = 12;
constexpr platform::ColorRef kWhite = 0xFFFFFF;
constexpr int kNpcTitleText = 639;
constexpr int kExtraRowText = 651;
constexpr int kLastCurrentStep = 10;

constexpr std::uint32_t kAlignRight = 2;
constexpr std::int32_t kSoundCategory = 2;
constexpr std::int32_t kGuideSound = 5;
constexpr int kFrontSlot = 176;
constexpr int kTabSlot = 80;
constexpr int kButtonSlot = 101;
constexpr platform::Rect kProgressTabCell{0, 104, 18, 207};
constexpr platform::Rect kListTabCell{19, 104, 37, 207};
constexpr platform::Rect kCloseCell{0, 72, 49, 90};
constexpr platform::Rect kClosePressedCell{49, 72, 98, 90};
constexpr platform::ColorRef kSelectedColour = 0xF8FC00;
constexpr platform::ColorRef kAnnounceColour = 0xF8FC00;
constexpr platform::ColorRef kLinkColour = 0x00FFFF;
constexpr platform::ColorRef kLinkHotColour = 0x0000FF;
constexpr platform::ColorRef kQuestionColour = 255;
constexpr std::int32_t kRowHeight = 14;
constexpr std::int32_t kCellWidth = 6;
constexpr int kDetailRows = 10;
constexpr std::int32_t kWrapWidth = 165;
constexpr std::uint16_t kGuardNpc = 9759;

// Returned for an index outside the slots, so that activeQuest can give a reference in every case.
// Being static, it outlives any caller that holds on to it.
const ActiveQuestSlot& emptyQuest() {
    static const ActiveQuestSlot empty;
    return empty;
}

// The host's pointer is read again at each call, so a later use sees the character bound then.
// questRecords_ differs: it keeps what it was given until bindQuestRecords runs again.
CharacterRecord selectedCharacter() { return CharacterRecord(hostBindings().player); }
CharacterExtendedRecord selectedExtended() { return CharacterExtendedRecord(hostBindings().playerExt); }

// "%d. %s" of a row; the title is terminated within its field by every reader.
std::string rowText(int number, const char* title) {
    char text[64];
    std::snprintf(text, sizeof text, "%d. %.*s", number, static_cast<int>(ActiveQuestSlot::kTitleSize),
                  title);
    return text;
}

// Longer than keep + 2 bytes: the first keep bytes (whole characters) and three dots.
std::string cutRowText(const std::string& text, std::size_t keep) {
    // With keep 25, a text of 28 bytes becomes at most 25 + 3 = 28, while one of 27 stays whole,
    // so cutting never makes a row longer.
    if (text.size() <= keep + 2) return text;
    return text.substr(0, gbkPrefixLength(text.c_str(), keep)) + "...";
}

// Six pixels for each byte, so a two-byte GBK character counts as two cells: 20 bytes are 120
// pixels wide, whether they are 20 letters or 10 such characters. Row buttons and hover boxes take
// their widths from this.
std::int32_t textWidth(const std::string& text) { return 6 * static_cast<std::int32_t>(text.size()); }

// A row of a scroll grid: 48 bytes at most, cut on a character boundary.
void setRow(ScrollGrid::RowText& row, const std::string& text) {
    copyTextBounded(row, sizeof row, text.c_str());
}

std::size_t titleLength(const ActiveQuestSlot& quest) {
    return strnlen(quest.title, ActiveQuestSlot::kTitleSize);
}

std::string titleOf(const ActiveQuestSlot& quest) { return std::string(quest.title, titleLength(quest)); }

void configureGrid(ScrollGrid& grid, WindowBase* owner, std::int32_t visibleRows) {
    grid.owner = owner;
    grid.columns = 1;
    grid.rowHeight = kRowHeight;
    grid.cellWidth = kCellWidth;
    grid.visibleRows = visibleRows;
}

}  // namespace

QuestWindow::QuestWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                         std::int32_t shownX, std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime),
      activeQuests_(std::make_unique<ActiveQuestSlot[]>(kActiveSlots)),
      scratch_(std::make_unique<ActiveQuestSlot>()),
      recordsWindow_(std::make_unique_for_overwrite<std::uint8_t[]>(QuestScriptFile::kRecordsWindow)) {
    // Both tab grids and the details grid share the row metrics and differ in their visible rows.
    // The details start without the wheel, and settleWheel hands it over later.
    configureGrid(listTabGrid_, this, kVisibleTabRows);
    configureGrid(progressTabGrid_, this, kVisibleTabRows);
    configureGrid(detailsGrid_, this, kDetailRows);
    detailsGrid_.wheelOn = 0;
    // The scan fills the shared tables that rebuildActiveList goes through, so it must come before
    // the first refresh. It reads through recordsWindow_, which the initialiser list has already
    // allocated.
    questCount_ = QuestScript::scanQuestFile(recordsWindow());
}

QuestWindow::~QuestWindow() = default;

std::int32_t QuestWindow::drawFrame(Renderer* renderer) {
    if (firstFrame_ != 0) {
        // Binding comes before the refresh because the rebuild finds taken quests through
        // questRecords_.
        bindQuestRecords();
        refreshQuestList(0, 0, 0);
        firstFrame_ = 0;
    }
    // Done before the visibility test below, so the active records get their bag-dependent rewards
    // on frames that draw nothing too.
    updateSpecialRewards();
    // Read here rather than with the progress tab's rows, so that a confirmation given while the
    // window is closed, on the list tab or left without rows still reaches the host.
    answerGiveUp();
    if (drawBackground(renderer, 1) == 0) return 0;

    const std::int32_t wx = x();
    const std::int32_t wy = y();
    const std::int32_t front = frontRequest() != 0 ? 1 : 0;
    const InputState& in = inputState();
    closeButton_.setRect(wx + 145, wy + 329, 48, 18);
    progressTabButton_.setRect(wx + 229, wy + 8, 15, 96);
    listTabButton_.setRect(wx + 229, wy + 112, 15, 96);
    guideButton_.setRect(wx + 229, wy + 216, 15, 96);
    listAreaButton_.setRect(wx + 21, wy + 50, 175, 106);
    detailsAreaButton_.setRect(wx + 21, wy + 168, 175, 155);
    for (Button* b : {&closeButton_, &progressTabButton_, &listTabButton_, &guideButton_,
                      &listAreaButton_, &detailsAreaButton_})
        b->enabled = front;
    // The pane clicked last is remembered for the mouse wheel. Both areas are tracked before a tab
    // is drawn, so settleWheel sees the choice in the same frame.
    if (trackButton(listAreaButton_, in.mouseX, in.mouseY, in.leftDown) == Button::kClicked)
        detailsHoldWheel_ = false;
    if (trackButton(detailsAreaButton_, in.mouseX, in.mouseY, in.leftDown) == Button::kClicked)
        detailsHoldWheel_ = true;

    if (front != 0 && renderer != nullptr)
        renderer->addSprite(wx + 80, wy + 3, renderer->imageSlot(kFrontSlot), nullptr);

    // Fixed here, before the tab buttons are read further down, so a click on a tab changes what
    // is drawn from the next frame on.
    const bool progressTab = currentTab_ == kProgressTab;
    if (renderer != nullptr) {
        const Button& tabButton = progressTab ? progressTabButton_ : listTabButton_;
        renderer->addSprite(tabButton.x, tabButton.y, renderer->imageSlot(kTabSlot),
                            progressTab ? &kProgressTabCell : &kListTabCell);
    }
    if (progressTab) {
        drawProgressTab(renderer);
        settleWheel(progressTabGrid_);
    } else {
        drawListTab(renderer);
        settleWheel(listTabGrid_);
    }

    const std::int32_t progressState =
        trackButton(progressTabButton_, in.mouseX, in.mouseY, in.leftDown);
    // stopDrag keeps a press on the button from moving the window as well.
    if (progressState == Button::kPressed || progressState == Button::kClicked) stopDrag();
    if (progressState == Button::kClicked) {
        playClickSound();
        currentTab_ = kProgressTab;
    }
    const std::int32_t listState = trackButton(listTabButton_, in.mouseX, in.mouseY, in.leftDown);
    if (listState == Button::kPressed || listState == Button::kClicked) stopDrag();
    if (listState == Button::kClicked) {
        playClickSound();
        currentTab_ = kListTab;
    }

    const std::int32_t guideState = trackButton(guideButton_, in.mouseX, in.mouseY, in.leftDown);
    if (guideState == Button::kPressed) stopDrag();
    if (guideState == Button::kClicked) {
        setShown(kClosed, 0);
        if (windowManager_ != nullptr) windowManager_->toggleWindow(windowid::kGuidePagesWindow);
        hostcall::hostPlaySound(kSoundCategory, kGuideSound);
    }

    if (drawCellButton(renderer, this, closeButton_, kButtonSlot, kCloseCell, kClosePressedCell) ==
        Button::kClicked)
        setShown(kClosed, 0);
    return 1;
}

// Gives the wheel to one of the two grids, so that one turn does not scroll both. When both can
// scroll, the pane clicked last gets it; when one can, that one does; when neither can, the flags
// stay as they are. It is called after the tab is drawn, when both grids have been given their
// item counts.
void QuestWindow::settleWheel(ScrollGrid& list) {
    const bool listScrolls = list.highestFirstRow != 0;
    const bool detailsScroll = detailsGrid_.highestFirstRow != 0;
    if (listScrolls) {
        const bool toDetails = detailsScroll && detailsHoldWheel_;
        list.wheelOn = toDetails ? 0 : 1;
        detailsGrid_.wheelOn = toDetails ? 1 : 0;
    } else if (detailsScroll) {
        list.wheelOn = 0;
        detailsGrid_.wheelOn = 1;
    }
}

void QuestWindow::setCurrentTab(std::int32_t tab) {
    if (tab == kProgressTab || tab == kListTab) currentTab_ = static_cast<std::uint8_t>(tab);
}

// The rows hold slot numbers counted from 1, as drawProgressTab stores i + 1, which leaves 0 free
// to mean no row.
std::uint16_t QuestWindow::progressRow(int i) const {
    return i >= 0 && i < progressCount_ ? progressRows_[static_cast<std::size_t>(i)] : 0;
}

const char* QuestWindow::listRow(int i) const { return i >= 0 && i < kTabRows ? listRows_[i] : ""; }

const char* QuestWindow::detailLine(int i) const {
    return i >= 0 && i < detailLineCount_ ? detailLines_[i] : "";
}

// The caller gets a reference, so an index out of range is clamped to the nearest button instead
// of refused.
const Button& QuestWindow::tabRowButton(int r) const {
    return tabRowButtons_[static_cast<std::size_t>(std::clamp(r, 0, kTabRows))];
}

const Button& QuestWindow::giveUpButton(int r) const {
    return giveUpButtons_[static_cast<std::size_t>(std::clamp(r, 0, kVisibleTabRows - 1))];
}

// --- The two tabs ---

struct QuestWindow::TabLayout {
    unsigned header;
    unsigned emptyText;
    std::size_t cutAbove;    // a row's title longer than this is cut...
    std::size_t cutTo;       // ...to this many bytes and three dots
    std::size_t hoverAbove;  // a longer title shows whole under the mouse
    bool progress;           // choice names, the give-up link and the rewards
    ScrollGrid* grid;
    std::uint8_t* selected;
    int rowCount;
    const std::uint16_t* slots;  // the active slot of each row
    std::int32_t detailsDownX;
};

std::int32_t QuestWindow::drawProgressTab(Renderer* renderer) {
    progressCount_ = 0;
    // The host's slots read once for the whole scan, not once per row.
    std::array<std::int32_t, kActiveSlots> slotQuest{};
    std::array<bool, kActiveSlots> slotInProgress{};
    for (int k = 0; k < kActiveSlots; ++k) {
        slotQuest[static_cast<std::size_t>(k)] = questRecords_.activeQuestNumber(k);
        slotInProgress[static_cast<std::size_t>(k)] = (questRecords_.activeQuestStepBits(k) & 1) != 0;
    }
    // The outer loop runs over the active list, so the rows keep its order, highest quest number
    // first, whatever the order of the host's slots. Bit 0 of the step bits marks a quest as
    // taken; quests merely on offer get no row here.
    for (int i = 0; i < activeCount_; ++i)
        for (int k = 0; k < kActiveSlots && progressCount_ < kTabRows; ++k)
            if (slotQuest[static_cast<std::size_t>(k)] == activeQuestNumber(i) &&
                slotInProgress[static_cast<std::size_t>(k)])
                progressRows_[progressCount_++] = static_cast<std::uint16_t>(i + 1);
    // With no rows the selection stays at the first row.
    if (progressCount_ == 0) {
        progressSelected_ = 0;
    } else if (progressSelected_ >= progressCount_) {
        // A quest that leaves the list can strand the selection past the end: with 3 rows left, 4
        // becomes 2. drawTab uses the selection as an index without a further check.
        progressSelected_ = static_cast<std::uint8_t>(progressCount_ - 1);
    }
    std::array<std::uint16_t, kTabRows> slots{};
    for (int r = 0; r < progressCount_; ++r)
        slots[static_cast<std::size_t>(r)] = static_cast<std::uint16_t>(progressRows_[static_cast<std::size_t>(r)] - 1);
    // Titles over 21 bytes are cut to 19 and three dots. The cut is measured with the choice name
    // added, but the hover test measures the title alone, against 18. The layout points at the
    // local slots array, so it must not be kept after drawTab returns.
    const TabLayout tab{645, 648, 21, 19, 18, true, &progressTabGrid_, &progressSelected_,
                        progressCount_, slots.data(), 202};
    return drawTab(renderer, tab);
}

std::int32_t QuestWindow::drawListTab(Renderer* renderer) {
    if (activeCount_ == 0) {
        listSelected_ = 0;
    } else if (listSelected_ >= activeCount_) {
        listSelected_ = static_cast<std::uint8_t>(activeCount_ - 1);
    }
    std::array<std::uint16_t, kTabRows> slots{};
    // On this tab row i is slot i; the table lets drawTab look up both tabs in the same way.
    for (int i = 0; i < kTabRows; ++i) slots[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i);
    const TabLayout tab{646, 649, 25, 23, 24, false, &listTabGrid_, &listSelected_,
                        std::min<int>(activeCount_, kTabRows), slots.data(), 199};
    return drawTab(renderer, tab);
}

// Draws what both tabs share. The caller must have brought the selection below rowCount. Row
// clicks are handled before fillDetails runs, so the details of a newly clicked row appear in the
// same frame.
std::int32_t QuestWindow::drawTab(Renderer* renderer, const TabLayout& tab) {
    const std::int32_t wx = x();
    const std::int32_t wy = y();
    const std::int32_t front = frontRequest() != 0 ? 1 : 0;
    if (renderer != nullptr) {
        renderer->addOutlinedText(wx + 110, wy + 24, messageText(tab.header), kFontHeight, 0x48D8F8,
                                  0, kAlignCentre);
        renderer->addOutlinedText(wx + 107, wy + 57, messageText(kNpcTitleText), kFontHeight,
                                  0x00FF00, 0, kAlignCentre);
    }
    for (ScrollGrid::RowText& row : listRows_) row[0] = '\0';
    if (tab.rowCount == 0) {
        if (renderer != nullptr)
            renderer->addOutlinedText(wx + 107, wy + 100, messageText(tab.emptyText), kFontHeight,
                                      0x7CF8, 0, kAlignCentre);
        // Without this, detailLine would still give out the lines of the quest shown last, and the
        // details grid could scroll through them.
        detailLineCount_ = 0;
        detailsGrid_.setItemCount(0);
        tab.grid->setItemCount(0);
        return 1;
    }

    const CharacterExtendedRecord extended = selectedExtended();
    std::string shown[kTabRows];
    for (int i = 0; i < tab.rowCount; ++i) {
        const ActiveQuestSlot& quest = activeQuest(tab.slots[i]);
        std::string title = titleOf(quest);
        if (tab.progress) {
            if (const char* choice = QuestRewardTexts::rowChoiceName(quest.questId, extended)) {
                title += '(';
                title += choice;
                title += ')';
            }
        }
        // On the list tab a title of 26 bytes becomes at most 23 + 3, while one of 25 stays whole.
        // gbkPrefixLength keeps the cut from splitting a two-byte character.
        if (title.size() > tab.cutAbove)
            title = title.substr(0, gbkPrefixLength(title.c_str(), tab.cutTo)) + "...";
        char text[kTextLineBytes];
        std::snprintf(text, sizeof text, "%d. %s", i + 1, title.c_str());
        setRow(listRows_[i], text);
        // Taken back from the row after setRow has bounded it, so the selected row's overlay and
        // the button width match the text the grid draws.
        shown[i] = listRows_[i];
    }

    ScrollGrid& grid = *tab.grid;
    grid.setBarPosition(wx + 199, wy + 51, wx + 199, wy + 139);
    grid.x = wx + 30;
    grid.y = wy + 80;
    grid.setItemCount(tab.rowCount);
    grid.arrowsOn = front;
    if (grid.drawTextRows(renderer, listRows_) != 0) stopDrag();

    // firstRow is read after the grid has been drawn, so the buttons follow any scrolling done in
    // that call. A list shorter than the visible rows ends the loop early.
    for (int r = 0; r < kVisibleTabRows; ++r) {
        const int index = grid.firstRow + r;
        if (index < 0 || index >= tab.rowCount) break;
        drawTabRow(renderer, tab, r, index, activeQuest(tab.slots[index]), shown[index]);
    }

    fillDetails(activeQuest(tab.slots[*tab.selected]), tab.progress);
    detailsGrid_.setBarPosition(wx + 199, wy + 170, wx + tab.detailsDownX, wy + 307);
    detailsGrid_.x = wx + 30;
    detailsGrid_.y = wy + 178;
    detailsGrid_.setItemCount(detailLineCount_);
    detailsGrid_.arrowsOn = front;
    if (detailsGrid_.drawTextRows(renderer, detailLines_) != 0) stopDrag();
    return 1;
}

// Handles one visible row on top of the grid's own text. r is the place on screen and index the
// row in the list: with firstRow 3, r = 1 is index 4. Positions and buttons go by r, while the
// selection and the printed number go by index.
void QuestWindow::drawTabRow(Renderer* renderer, const TabLayout& tab, int r, int index,
                             const ActiveQuestSlot& quest, const std::string& shown) {
    const std::int32_t wx = x();
    const std::int32_t rowY = y() + 80 + kRowHeight * r;
    const std::int32_t front = frontRequest() != 0 ? 1 : 0;
    const InputState& in = inputState();
    if (index == *tab.selected && renderer != nullptr)
        renderer->addText(wx + 30, rowY, shown.c_str(), kFontHeight, kSelectedColour, kAlignLeft);

    Button& row = tabRowButtons_[static_cast<std::size_t>(r)];
    row.setRect(wx + 30, rowY, textWidth(shown), kRowHeight);
    row.enabled = front;
    const std::int32_t state = trackButton(row, in.mouseX, in.mouseY, in.leftDown);
    bool fullShown = false;
    if (state == Button::kClicked) {
        *tab.selected = static_cast<std::uint8_t>(index);
        // The scroll position belonged to the quest shown before, so the new one starts at its
        // first line.
        detailsGrid_.firstRow = 0;
        stopDrag();
    } else if (state == Button::kPressed) {
        stopDrag();
    }
    if ((state == Button::kHover || state == Button::kPressed) && titleLength(quest) > tab.hoverAbove) {
        fullShown = true;
        if (renderer != nullptr) {
            const std::string full = rowText(index + 1, quest.title);
            const platform::Rect box{0, 0, textWidth(full) + 8, 16};
            renderer->addBox(wx + 26, y() + 78 + kRowHeight * r, &box, 0, 128);
            renderer->addText(wx + 30, rowY, full.c_str(), kFontHeight,
                              index == *tab.selected ? kSelectedColour : kWhite, kAlignLeft);
        }
    }

    // While the full title is up, the link is neither drawn nor tracked, because the box reaches
    // over it. For row 1, a 19-byte title makes a 22-byte text and a box 22 * 6 + 8 = 140 wide,
    // from wx + 26 to wx + 166, and the link begins at wx + 158.
    if (!tab.progress || quest.abandonFlag == 0 || fullShown) return;
    char link[kTextLineBytes];
    std::snprintf(link, sizeof link, "[%s]", messageText(653));
    if (renderer != nullptr)
        renderer->addText(wx + 194, rowY, link, kFontHeight, kLinkColour, kAlignRight);
    Button& giveUp = giveUpButtons_[static_cast<std::size_t>(r)];
    // The text ends at wx + 194 and the button starts at wx + 158, which is 36 pixels or 6 bytes.
    // The two match while the word inside the brackets has 4 bytes.
    giveUp.setRect(wx + 158, rowY, textWidth(link), kRowHeight);
    giveUp.enabled = front;
    const std::int32_t linkState = trackButton(giveUp, in.mouseX, in.mouseY, in.leftDown);
    if ((linkState == Button::kHover || linkState == Button::kPressed) && renderer != nullptr)
        renderer->addText(wx + 194, rowY, link, kFontHeight, kLinkHotColour, kAlignRight);
    if (linkState == Button::kPressed) stopDrag();
    if (linkState == Button::kClicked) askGiveUp(quest);
}

void QuestWindow::fillDetails(const ActiveQuestSlot& quest, bool withRewards) {
    for (ScrollGrid::RowText& line : detailLines_) line[0] = '\0';
    char text[kTextLineBytes];
    std::snprintf(text, sizeof text, "<%s>", titleOf(quest).c_str());
    setRow(detailLines_[0], text);
    const std::string levelLabel = messageText(644);
    // The value is shown whatever kind the condition has; 0 puts text 643 in place of the number.
    if (quest.conditions[0].value != 0) {
        std::snprintf(text, sizeof text, "%s %d", levelLabel.c_str(), quest.conditions[0].value);
    } else {
        std::snprintf(text, sizeof text, "%s %s", levelLabel.c_str(), messageText(643));
    }
    setRow(detailLines_[2], text);
    const QuestStep& first = quest.steps[0];
    const std::string npcLabel = messageText(640);
    const std::string npcTitle = DialogKinds::npcTitleText(first.npcType);
    const std::string guard = first.npcId == kGuardNpc ? std::string("(") + messageText(579) + ")" : "";
    std::snprintf(text, sizeof text, "%s %s%s", npcLabel.c_str(), npcTitle.c_str(), guard.c_str());
    setRow(detailLines_[4], text);
    setRow(detailLines_[6], messageText(641));
    detailLineCount_ = kDetailHeadLines;

    std::string body;
    if (withRewards) {
        body.assign(quest.progressText, strnlen(quest.progressText, ActiveQuestSlot::kTextSize));
        // Quests 47 and 48 add a line built from a table index asked for anew on each call, and 48
        // adds a count from the host as well. An index without a text still gives the brackets,
        // with nothing for the attribute.
        if (quest.questId == 47) {
            body += "\n(" + std::string(attribute47Text(QuestRules::askTableIndex(47))) + ")";
        } else if (quest.questId == 48) {
            const std::string attribute = attribute48Text(QuestRules::askTableIndex(48));
            std::snprintf(text, sizeof text, "\n(%s/%d)", attribute.c_str(),
                          hostcall::hostRequest(21, 0, 0, 0, 0));
            body += text;
        }
        // The spaces matter: the loop below drops lines with no bytes, so bare line breaks would
        // give no gap before the rewards.
        body += " \n \n " + std::string(messageText(642));
        body += QuestRewardTexts::detailRewards(quest, selectedCharacter(), selectedExtended());
    } else {
        body.assign(quest.startText, strnlen(quest.startText, ActiveQuestSlot::kTextSize));
    }
    const std::string wrapped = wrapText(body.c_str(), -1, kWrapWidth, nullptr);
    std::size_t start = 0;
    // Empty lines are skipped, and text beyond kDetailLines is dropped. From "a\n\nb" the two
    // lines "a" and "b" remain.
    while (start < wrapped.size() && detailLineCount_ < kDetailLines) {
        std::size_t end = wrapped.find('\n', start);
        if (end == std::string::npos) end = wrapped.size();
        if (end > start) setRow(detailLines_[detailLineCount_++], wrapped.substr(start, end - start));
        start = end + 1;
    }
}

// Only puts the question; nothing is given up here. The quest number travels in value 1 of the box
// and is read back by answerGiveUp on a later frame, so a new selection or a rebuilt list in
// between does not change which quest is meant. When the box is missing or may not ask, the click
// has no effect.
void QuestWindow::askGiveUp(const ActiveQuestSlot& quest) {
    if (windowManager_ == nullptr) return;
    MessageBoxWindow* box = MessageBoxWindow::find(windowManager_);
    if (box == nullptr || !box->mayAsk(kGiveUpSubKind)) return;
    windowManager_->clearFrontRequests();
    char title[kTextLineBytes];
    std::snprintf(title, sizeof title, "[%s]", titleOf(quest).c_str());
    char question[kTextLineBytes];
    copyTextBounded(question, sizeof question, messageText(652));
    if (!box->openWith(2, kGiveUpSubKind, title, question, kQuestionColour, this)) return;
    box->setValue(1, quest.questId);
}

void QuestWindow::answerGiveUp() {
    if (windowManager_ == nullptr) return;
    MessageBoxWindow* box = MessageBoxWindow::find(windowManager_);
    // The box is shared with other questions, so the sub-kind is tested before its answer is
    // taken. Only the first button counts as consent.
    if (box == nullptr || box->visible() == 0 || box->subKind() != kGiveUpSubKind ||
        box->result() != MessageBoxWindow::kFirstButton)
        return;
    // The box stays visible while it slides away: the answer is taken once.
    box->setResult(MessageBoxWindow::kNoAnswer);
    hostcall::hostQuestStepQuery(box->value(1), 0, 1);
}

std::int32_t QuestWindow::loadQuestDatabase(std::uint8_t** hostVariable) {
    return QuestScript::loadQuestDatabase(hostVariable, questCount_, summaryTable_);
}

void QuestWindow::freeQuestDatabase(std::uint8_t** hostVariable) {
    QuestScript::freeQuestDatabase(hostVariable, summaryTable_);
}

// Source 0 answers from the summaries, every other source from the active list. The result is 0
// for a number outside 1..questCount_ and, for the active list, -1 when the quest is valid but not
// in it, so a caller can tell the two apart.
std::int32_t QuestWindow::questStateOf(std::int32_t source, std::int32_t quest) {
    const int n = static_cast<std::uint16_t>(quest);
    if (n < 1 || n > questCount_) return 0;
    if (source == 0) return QuestQueries(*this).summaryStepCount(quest);
    for (int i = 0; i < activeCount_; ++i)
        if (activeQuests_[static_cast<std::size_t>(i)].questId == n)
            return activeQuests_[static_cast<std::size_t>(i)].stepCount;
    return -1;
}

std::int32_t QuestWindow::questStepValueOf(std::int32_t source, std::int32_t quest,
                                           std::int32_t step) {
    const int n = static_cast<std::uint16_t>(quest);
    if (n < 1 || n > questCount_) return 0;
    if (source == 0) return QuestQueries(*this).summaryStepFlag(quest, step);
    // Cutting to 16 bits turns a negative step into a large one: -1 becomes 65535, fails the range
    // test below and reads 0.
    const int s = static_cast<std::uint16_t>(step);
    for (int i = 0; i < activeCount_; ++i) {
        const ActiveQuestSlot& q = activeQuests_[static_cast<std::size_t>(i)];
        if (q.questId != n) continue;
        return s < ActiveQuestSlot::kMaxSteps ? q.steps[s].stepFlag : 0;
    }
    return -1;
}

// --- Active list ---

const ActiveQuestSlot& QuestWindow::activeQuest(int i) const {
    return i >= 0 && i < kActiveSlots ? activeQuests_[static_cast<std::size_t>(i)] : emptyQuest();
}

void QuestWindow::bindQuestRecords() { questRecords_ = selectedExtended(); }

void QuestWindow::refreshQuestList(std::int32_t quest, std::int32_t step, std::int32_t announce) {
    // Announcing comes before the rebuild because a finished quest leaves the list there, and its
    // rewards are read from its slot. The rebuild also puts right what announceStepRewards does to
    // the list for quest 34.
    if (announce != 0) announceStepRewards(quest, step);
    rebuildActiveList();
}

void QuestWindow::announceStepRewards(std::int32_t quest, std::int32_t step) {
    const CharacterRecord character = selectedCharacter();
    const CharacterExtendedRecord extended = selectedExtended();
    // A finished quest 34 can still have its rewards announced.
    if (quest == 34 && extended.finishedQuest(34)) {
        // The list is replaced by this one quest so that the loop below finds it. Records count
        // from 0, hence 33 for quest 34. This state lasts until rebuildActiveList, which
        // refreshQuestList calls next.
        activeCount_ = 1;
        activeRecordRead_[0] = QuestScript::loadActiveQuest(33, activeQuests_[0]) != 0;
        stepsUsed_[0] = activeQuests_[0].stepCount;
    }
    for (int i = 0; i < activeCount_; ++i) {
        ActiveQuestSlot& slot = activeQuests_[static_cast<std::size_t>(i)];
        if (quest == 0 || slot.questId != quest) continue;
        const std::string notice = QuestRewardTexts::announcement(slot, step, character, extended);
        if (!notice.empty())
            postCentreNotice(notice.c_str(), kAnnounceColour);
    }
}

void QuestWindow::updateSpecialRewards() {
    const InventoryModel* bag = inventory();
    for (int i = 0; i < activeCount_; ++i) {
        QuestRewardTexts::rewriteSpecialRewards(activeQuests_[static_cast<std::size_t>(i)], bag);
        // It may write step 1 of a quest with fewer steps.
        noteStepsUsed(i, 2);
    }
}

// stepsUsed_ is an upper bound on the steps of a slot that may hold data, and rebuildActiveList
// clears no more than that. Code that writes a step must therefore report it here, or the data
// would show up in the slot's next quest. For a 3-step quest, writing step 5 reports 6 and raises
// the bound from 3 to 6. This call never lowers it; a load sets it afresh.
void QuestWindow::noteStepsUsed(int slot, int steps) {
    if (slot < 0 || slot >= kActiveSlots) return;
    std::uint8_t& used = stepsUsed_[static_cast<std::size_t>(slot)];
    used = static_cast<std::uint8_t>(std::clamp<int>(std::max<int>(used, steps), 0, ActiveQuestSlot::kMaxSteps));
}

std::span<std::uint8_t> QuestWindow::recordsWindow() {
    return {recordsWindow_.get(), QuestScriptFile::kRecordsWindow};
}

// Works in passes: taken quests from the host's slots, then quests on offer from the scan's
// tables, then a sort, and last the loading of every record. Until that last pass the numbers and
// the records under the same index do not belong together. Taken quests can fill all the slots,
// and then nothing on offer is added.
void QuestWindow::rebuildActiveList() {
    activeCount_ = 0;
    activeQuestNumbers_.fill(0);

    // Searches only the filled part of the array, so the zeroes behind it do not count as quest 0.
    // It covers taken quests and offers added earlier in this call, and isOffered is handed it as
    // well.
    auto listed = [this](int q) {
        return std::find(activeQuestNumbers_.begin(), activeQuestNumbers_.begin() + activeCount_,
                         static_cast<std::uint16_t>(q)) != activeQuestNumbers_.begin() + activeCount_;
    };
    // Taken quests first, whatever their conditions say now.
    for (int i = 0; i < kActiveSlots && activeCount_ < kActiveSlots; ++i)
        if ((questRecords_.activeQuestStepBits(i) & 1) != 0)
            activeQuestNumbers_[activeCount_++] =
                static_cast<std::uint16_t>(questRecords_.activeQuestNumber(i));

    // The list reads many records: the script is opened once, at the first of them, its offset
    // table read once, and the records read through one window of it.
    QuestScriptFile script;
    QuestScript::Index index;
    bool opened = false;
    // Nothing is opened until a record is needed. opened is set even when opening fails, so a
    // missing file shows its box once in a rebuild and not once for each record.
    auto file = [&]() -> const QuestScriptFile& {
        if (!opened) script = QuestScriptFile::openForRecords(recordsWindow());
        opened = true;
        return script;
    };
    const CharacterRecord character = selectedCharacter();
    const CharacterExtendedRecord extended = selectedExtended();
    const QuestScript::Tables& tables = QuestScript::tables();
    // Records the scan could not read name no quest.
    const int records = std::min<int>({questCount_, tables.recordsRead, QuestScript::kMaxRecords});
    for (int j = 0; j < records && activeCount_ < kActiveSlots; ++j) {
        const int q = tables.questIdByRecord[static_cast<std::size_t>(j)];
        if (!QuestScript::isQuestNumber(q, questCount_)) continue;
        // These tests need no file, so they go before questConditionsMet, which reads the quest's
        // record.
        if (listed(q) || extended.finishedQuest(q) || extended.secondQuestBit(q)) continue;
        if (QuestScript::questConditionsMet(file(), index, q, character, extended) == 0) continue;
        // precedingQuest is indexed by quest number, unlike questIdByRecord. Quest 100 can pass
        // isQuestNumber but lies outside the 100 entries, so it gets 0.
        const int preceding =
            q >= 0 && q < QuestScript::kMaxRecords ? tables.precedingQuest[static_cast<std::size_t>(q)] : 0;
        if (QuestRules::isOffered(q, extended, preceding, listed))
            activeQuestNumbers_[activeCount_++] = static_cast<std::uint16_t>(q);
    }
    // Mixes taken and offered quests into one order, highest number first. The order in which they
    // were added matters only for who got a place before the slots ran out.
    std::sort(activeQuestNumbers_.begin(), activeQuestNumbers_.begin() + activeCount_,
              [](std::uint16_t a, std::uint16_t b) { return a > b; });
    activeRecordRead_.fill(false);
    // From the last slot, whose record comes first: the reads go forward through the file.
    for (int i = activeCount_ - 1; i >= 0; --i) {
        const int record = activeQuestNumbers_[static_cast<std::size_t>(i)] - 1;
        ActiveQuestSlot& slot = activeQuests_[static_cast<std::size_t>(i)];
        // A slot with no quest reads nothing.
        std::uint8_t& used = stepsUsed_[static_cast<std::size_t>(i)];
        // The load needs the old value of used, to clear what the slot's former quest left behind,
        // so the new count is stored only afterwards. With 12 steps before and 4 now, 12 are
        // cleared and used then becomes 4.
        activeRecordRead_[static_cast<std::size_t>(i)] =
            (record < 0 ? QuestScript::loadActiveQuest(record, slot)
                        : QuestScript::loadActiveQuest(file(), index, record, slot, used)) != 0;
        used = slot.stepCount;
    }
    // Each slot is cleared once: a listed one by its read.
    for (int i = activeCount_; i < kActiveSlots; ++i) {
        std::uint8_t& used = stepsUsed_[static_cast<std::size_t>(i)];
        // Slots past the list are emptied as well, because some readers go through all of them,
        // such as the search for quest 28 in drawNpcQuestDetails.
        QuestScript::clearUsed(activeQuests_[static_cast<std::size_t>(i)], used);
        used = 0;
    }
}

// --- Accessors ---

std::int32_t QuestWindow::isQuestFlagSet(std::int32_t n) const {
    return selectedExtended().finishedQuest(n) ? 1 : 0;
}

// Replaces the rewards of one step of an active quest from three parallel arrays. Input out of
// range is refused before anything is written; null arrays are accepted only with a count of 0,
// which empties the rewards. The change lives in the loaded record and is lost when the slot is
// loaded again.
void QuestWindow::setQuestStepCounters(std::int32_t quest, std::int32_t step, std::int32_t count,
                                       const std::int32_t* kinds, const std::int32_t* itemIds,
                                       const std::int32_t* amounts) {
    if (step < 0 || step >= ActiveQuestSlot::kMaxSteps || count < 0 ||
        (count > 0 && (kinds == nullptr || itemIds == nullptr || amounts == nullptr)))
        return;
    ActiveQuestSlot* target = nullptr;
    int targetSlot = -1;
    for (int i = 0; i < activeCount_; ++i)
        if (quest != 0 && activeQuests_[static_cast<std::size_t>(i)].questId == quest) {
            target = &activeQuests_[static_cast<std::size_t>(i)];
            targetSlot = i;
        }
    if (target == nullptr) return;
    noteStepsUsed(targetSlot, step + 1);
    QuestStep& s = target->steps[step];
    // Entries beyond kMaxEntries are ignored. Old entries from n on keep their contents, so
    // readers must go by rewardCount.
    const int n = std::min(count, QuestStep::kMaxEntries);
    s.rewardCount = static_cast<std::uint8_t>(n);
    for (int i = 0; i < n; ++i)
        s.rewards[i] = {kinds[i], static_cast<std::uint16_t>(itemIds[i]), 0, amounts[i]};
}

const char* QuestWindow::attribute47Text(std::int32_t k) {
    const unsigned id = QuestRules::attribute47TextId(k);
    return id != 0 ? messageText(id) : "";
}

const char* QuestWindow::attribute48Text(std::int32_t k) {
    const unsigned id = QuestRules::attribute48TextId(k);
    return id != 0 ? messageText(id) : "";
}

// The title lies in scratch_, which checkNpcQuest also reads into, so the text holds only until
// the next such read. The record stays there for questStepText to use.
const char* QuestWindow::questTitle(std::int32_t quest) { return QuestScript::questTitle(quest, *scratch_); }

// --- NPC checks ---

InventoryModel* QuestWindow::inventory() const {
    return windowManager_ != nullptr ? windowManager_->itemDrag().inventory : nullptr;
}

// Finds the first of steps 0 to 10 whose bit is clear and whose stepFlag is 0; a flagged step is
// passed over as if it were done. With bits 0 and 1 set and step 2 flagged, the answer is 3,
// provided step 3 is not flagged. A quest absent from the host's slots gives 0, and 11 means that
// no step is left.
int QuestWindow::currentStep(int b) const {
    const int quest = activeQuestNumber(b);
    int bits = 0;
    bool found = false;
    for (int i = 0; i < kActiveSlots; ++i)
        if (questRecords_.activeQuestNumber(i) == quest) {
            bits = questRecords_.activeQuestStepBits(i);
            found = true;
        }
    if (!found) return 0;
    const ActiveQuestSlot& record = activeQuest(b);
    for (int k = 0; k <= kLastCurrentStep; ++k)
        if ((bits & (1 << k)) == 0 && record.steps[k].stepFlag == 0) return k;
    return kLastCurrentStep + 1;
}

// An npcId of 0 in the step stands for every NPC of its type; any other value must equal the
// number too.
bool QuestWindow::stepMatches(const ActiveQuestSlot& quest, int s, std::int32_t npcType,
                              std::int32_t npcNumber) const {
    if (s < 0 || s >= ActiveQuestSlot::kMaxSteps) return false;
    const QuestStep& step = quest.steps[s];
    return step.npcType == npcType && (step.npcId == 0 || step.npcId == npcNumber);
}

// Tells whether the bag holds everything step s asks for. Only tasks of kind 1 are tested, so a
// step without them counts as met even when there is no bag. With useQuest47Table the items come
// from the table entry the host names, and both the record and s are ignored.
bool QuestWindow::holdsStepItems(ActiveQuestSlot& quest, int s, bool useQuest47Table) {
    const InventoryModel* bag = inventory();
    if (useQuest47Table) {
        const std::int32_t k = QuestRules::askTableIndex(47);
        if (!QuestRules::isTableIndex(k)) return false;
        for (const QuestRules::ItemAmount& item : QuestRules::quest47Items(k))
            if (bag == nullptr || bag->findItem(0, item.itemId, item.amount) < 0) return false;
        return true;
    }
    if (s < 0 || s >= ActiveQuestSlot::kMaxSteps) return false;
    QuestStep& step = quest.steps[s];
    // The first exchange item found in the bag slots stands for all of them; 0 means there is
    // none, and the task is then tested as written.
    int exchangeItem = 0;
    if (bag != nullptr)
        for (int i = InventoryModel::kFirstBagSlot; i < InventoryModel::kCharacterSlotCount; ++i) {
            const ItemSlot* cell = bag->slot(InventoryModel::SlotArray::Player, i);
            if (cell != nullptr && QuestRules::isExchangeItem(cell->itemId())) {
                exchangeItem = cell->itemId();
                break;
            }
        }
    const int tasks = std::min<int>(step.taskCount, QuestStep::kMaxEntries);
    for (int i = 0; i < tasks; ++i) {
        QuestStepEntry& task = step.tasks[i];
        if (task.kind != 1) continue;
        // The replacement is written into the record itself, which is why the quest is passed
        // without const. The task names the found item until the record is loaded again, as
        // checkNpcQuest does at each call.
        if (task.itemId == QuestRules::kExchangeTaskItem && exchangeItem != 0)
            task.itemId = static_cast<std::uint16_t>(exchangeItem);
        if (bag == nullptr || bag->findItem(0, task.itemId, task.amount) < 0) return false;
    }
    return true;
}

bool QuestWindow::hasNpcRow(int b) const {
    for (int r = 0; r < npcQuestCount_; ++r)
        if (npcQuestSlots_[static_cast<std::size_t>(r)] == b) return true;
    return false;
}

// A quest gets one row, and the step given first is kept. Rows store slot indexes and not quest
// numbers, so they mean the same quests only until the active list is rebuilt.
void QuestWindow::addNpcRow(int b, int s) {
    if (hasNpcRow(b) || npcQuestCount_ >= kNpcRows) return;
    npcQuestSlots_[npcQuestCount_] = static_cast<std::uint8_t>(b);
    npcQuestSteps_[npcQuestCount_] = static_cast<std::uint16_t>(s);
    ++npcQuestCount_;
}

std::uint8_t QuestWindow::npcQuestSlot(int row) const {
    return row >= 0 && row < kNpcRows ? npcQuestSlots_[static_cast<std::size_t>(row)] : 0;
}

std::uint16_t QuestWindow::npcQuestStep(int row) const {
    return row >= 0 && row < kNpcRows ? npcQuestSteps_[static_cast<std::size_t>(row)] : 0;
}

// Collects the active quests this NPC has a part in, walking each one's steps from the current one
// down to 0. Mode 1 allows only step 0, mode 2 only later steps, mode 0 one or the other depending
// on npcHasQuest, and any other mode allows all. The answer is 1 when something was found, and the
// rows say what.
std::int32_t QuestWindow::checkNpcQuest(std::int32_t npcType, std::int32_t npcNumber,
                                        std::int32_t mode) {
    if (npcType == 602 && isQuestFlag34Set() != 0) {
        // Quest 34 is done but its items may still be handed in here; the list stays as it was.
        if (QuestScript::readQuestRecord(33, *scratch_) == 0) return 0;
        return holdsStepItems(*scratch_, 1, false) ? 1 : 0;
    }
    npcQuestCount_ = 0;
    std::int32_t answer = 0;
    const CharacterRecord character = selectedCharacter();
    for (int b = 0; b < activeCount_; ++b) {
        const int quest = activeQuestNumber(b);
        const int c = currentStep(b);
        ActiveQuestSlot& record = activeQuests_[static_cast<std::size_t>(b)];
        bool scriptOpened = true;
        const bool read = QuestScript::loadActiveQuest(quest - 1, record, &scriptOpened) != 0;
        activeRecordRead_[static_cast<std::size_t>(b)] = read;
        // This load clears the whole slot, so the bound may fall to the record's own step count.
        stepsUsed_[static_cast<std::size_t>(b)] = record.stepCount;
        // Each load here opens the file anew, so stopping at the first failure also keeps the
        // missing-file box from showing once for each quest.
        if (!scriptOpened) return 0;
        // A quest the script does not hold has no steps to offer; the others still count.
        if (!read) continue;
        for (int s = c; s >= 0; --s) {
            bool allowed = true;
            if (mode == 0) {
                // npcHasQuest answers 1 when the NPC starts a quest and no later step concerns it
                // now. Mode 0 then offers first steps; otherwise it offers the later ones.
                allowed = npcHasQuest(npcType, npcNumber, 1) == 1 ? s == 0 : s >= 1;
            } else if (mode == 1) {
                allowed = s == 0;
            } else if (mode == 2) {
                allowed = s >= 1;
            }
            if (!allowed) continue;
            // With less than 50000 money the whole check ends here with 1. Quest 49 gets no row,
            // rows found before it stay, and quests after it are not looked at.
            if (quest == 49 && character.money() < 50000 && npcType == 23) return 1;
            // Quests 51 and 52 count only while the character stands in zone 3 or 8, and quest 53
            // never gets a row from this check.
            if (quest == 51 && zoneAt(character.worldX(), character.worldZ()) != 3) continue;
            if (quest == 52 && zoneAt(character.worldX(), character.worldZ()) != 8) continue;
            if (quest == 53) continue;
            if (!stepMatches(record, s, npcType, npcNumber)) continue;
            if (holdsStepItems(record, s, quest == 47 && mode == 0)) {
                answer = 1;
                addNpcRow(b, s);
                break;
            }
            // Step s names this NPC but its items are not all held. The quest then gets a row for
            // the highest step below the current one, down to 1, that names the NPC too: with c =
            // 4 and matches at 1 and 3, the row holds step 3, as addNpcRow ignores the second
            // call.
            for (int n = c - 1; n >= 1; --n) {
                if (!stepMatches(record, n, npcType, npcNumber)) continue;
                answer = 1;
                addNpcRow(b, n);
            }
        }
    }
    return answer;
}

// Without deep, this tells whether the NPC starts one of the active quests. With deep, a 1 becomes
// 0 as soon as a later step concerns the NPC, either because its items are held or because an
// earlier step past the first names the NPC as well. checkNpcQuest relies on this to choose
// between starting a quest and going on with one.
std::int32_t QuestWindow::npcHasQuest(std::int32_t npcType, std::int32_t npcNumber, std::int32_t deep) {
    std::int32_t answer = 0;
    for (int b = 0; b < activeCount_; ++b)
        if (activeRecordRead_[static_cast<std::size_t>(b)] &&
            stepMatches(activeQuests_[static_cast<std::size_t>(b)], 0, npcType, npcNumber))
            answer = 1;
    if (deep == 0) return answer;
    for (int b = 0; b < activeCount_; ++b) {
        // A record that could not be read is left zeroed, and its steps would match an NPC type of
        // 0.
        if (!activeRecordRead_[static_cast<std::size_t>(b)]) continue;
        ActiveQuestSlot& record = activeQuests_[static_cast<std::size_t>(b)];
        const int quest = activeQuestNumber(b);
        const int c = currentStep(b);
        for (int s = c; s >= 1; --s) {
            if (!stepMatches(record, s, npcType, npcNumber)) continue;
            // Until the count of quest 48 is reached, a matching step is passed over entirely and
            // cannot turn the answer to 0.
            if (quest == 48 && !QuestRules::quest48CountReached(true)) continue;
            if (holdsStepItems(record, s, quest == 47)) {
                answer = 0;
                break;
            }
            for (int n = c - 1; n >= 1; --n)
                if (stepMatches(record, n, npcType, npcNumber)) return 0;
        }
    }
    return answer;
}

// --- NPC lists ---

void QuestWindow::stopDialogDrag() const {
    // The rows are drawn on the NPC dialog, so a press on them must stop that window's drag and
    // not this one's.
    if (windowManager_ == nullptr) return;
    if (WindowBase* dialog = windowManager_->findWindow(windowid::kNpcDialogWindow)) dialog->setDragging(0);
}

// Draws one line for each row left by checkNpcQuest and returns the row clicked, or -1. A click
// returns at once, so the rows below it are not drawn in that call.
int QuestWindow::drawNpcRows(Renderer* renderer, std::int32_t x, std::int32_t y,
                             std::uint32_t hoverColour) {
    if (renderer != nullptr)
        renderer->addText(x + 110, y + 30, messageText(kNpcTitleText), kFontHeight, kWhite, kAlignCentre);
    const InputState& in = inputState();
    for (int i = 0; i < npcQuestCount_; ++i) {
        const ActiveQuestSlot& quest = activeQuest(npcQuestSlots_[static_cast<std::size_t>(i)]);
        const std::string full = rowText(i + 1, quest.title);
        const std::string shown = cutRowText(full, 25);
        const std::int32_t rowY = y + 60 + 20 * i;
        if (renderer != nullptr) renderer->addText(x + 44, rowY, shown.c_str(), kFontHeight, kWhite, kAlignLeft);
        Button& button = npcRowButtons_[static_cast<std::size_t>(i)];
        button.setRect(x + 44, rowY, textWidth(shown), 14);
        const std::int32_t state = trackButton(button, in.mouseX, in.mouseY, in.leftDown);
        if (state == Button::kHover || state == Button::kPressed) {
            if (state == Button::kPressed) stopDialogDrag();
            if (renderer != nullptr) {
                const std::string& text = shown.size() != full.size() ? full : shown;
                if (shown.size() != full.size()) {
                    const platform::Rect box{0, 0, textWidth(full) + 8, 16};
                    renderer->addBox(x + 40, y + 58 + 20 * i, &box, 0, 128);
                }
                renderer->addOutlinedText(x + 44, rowY, text.c_str(), kFontHeight, hoverColour, 0, kAlignLeft);
            }
        } else if (state == Button::kClicked) {
            return i;
        }
    }
    return -1;
}

std::int32_t QuestWindow::drawNpcQuestList(Renderer* renderer, std::int32_t x, std::int32_t y) {
    // A single quest leaves nothing to choose: it counts as picked without a row being drawn. With
    // no rows at all, the answer stays 0.
    if (npcQuestCount_ == 1) {
        npcSelectedRow_ = 0;
        npcRowPicked_ = true;
        return 1;
    }
    const int clicked = drawNpcRows(renderer, x, y, 0xFFFF00);
    if (clicked < 0) return 0;
    npcSelectedRow_ = static_cast<std::uint8_t>(clicked);
    npcRowPicked_ = true;
    return 1;
}

// Returns 2 for a click on a quest row, 1 for the extra row and 0 for neither. Without quest rows
// it answers 1 at once, as if the extra row had been clicked, and draws nothing. The extra row
// follows the quests: after 3 of them it is numbered 4 and lies at y + 120.
std::int32_t QuestWindow::drawNpcQuestDetails(Renderer* renderer, std::int32_t extraRowKind,
                                              std::int32_t x, std::int32_t y) {
    if (npcQuestCount_ == 0) {
        npcSelectedRow_ = 0;
        npcRowPicked_ = true;
        return 1;
    }
    const int clicked = drawNpcRows(renderer, x, y, 0xFF0000);
    if (clicked >= 0) {
        npcSelectedRow_ = static_cast<std::uint8_t>(clicked);
        npcRowPicked_ = true;
        return 2;
    }
    const int n = npcQuestCount_;
    const char* title = "";
    if (extraRowKind == 1) {
        title = messageText(kExtraRowText);
    } else if (extraRowKind == 2) {
        // The title stays empty when quest 28 is not in the active list. The pointer leads into
        // the slot, so it is copied into text before anything can reload the record.
        for (int i = 0; i < kActiveSlots; ++i)
            if (activeQuest(i).questId == 28) title = activeQuest(i).title;
    }
    char text[kTextLineBytes];
    std::snprintf(text, sizeof text, "%d. %s", n + 1, title);
    const std::string row = text;
    const std::int32_t rowY = y + 60 + 20 * n;
    if (renderer != nullptr) renderer->addText(x + 44, rowY, row.c_str(), kFontHeight, kWhite, kAlignLeft);
    // The extra row takes the button after the last quest's, so npcRowButtons_ needs one more
    // entry than there can be quest rows.
    Button& button = npcRowButtons_[static_cast<std::size_t>(n)];
    button.setRect(x + 44, rowY, textWidth(row), 14);
    const InputState& in = inputState();
    const std::int32_t state = trackButton(button, in.mouseX, in.mouseY, in.leftDown);
    if (state == Button::kHover || state == Button::kPressed) {
        if (state == Button::kPressed) stopDialogDrag();
        if (renderer != nullptr) renderer->addText(x + 44, rowY, row.c_str(), kFontHeight, 0xFF0000, kAlignLeft);
    } else if (state == Button::kClicked) {
        return 1;
    }
    return 0;
}

// Does not look at npcRowPicked_: with nothing picked it answers for row 0, so a caller that needs
// a real choice tests the flag first, as askQuestStepState does.
std::int32_t QuestWindow::selectedQuestId() const {
    if (npcSelectedRow_ >= kNpcRows) return 0;
    return activeQuest(npcQuestSlots_[npcSelectedRow_]).questId;
}

void QuestWindow::clearNpcSelection() {
    npcSelectedRow_ = 0;
    // The flag is needed because row 0 is also a valid pick.
    npcRowPicked_ = false;
}

std::int32_t QuestWindow::askQuestStepState(std::int32_t quest, std::int32_t step) const {
    // Quest 0 means the picked row, and step is then ignored; with no pick the host is not asked.
    // The last argument of 0 sets these queries apart from the one answerGiveUp sends with 1.
    if (quest == 0) {
        if (!npcRowPicked_) return 0;
        return hostcall::hostQuestStepQuery(selectedQuestId(), npcQuestStep(npcSelectedRow_), 0);
    }
    return hostcall::hostQuestStepQuery(quest, step, 0);
}

// Takes the text either from the record last read into scratch_, at the given step, or from the
// picked row, whose own stored step replaces the argument. The range test comes after that choice,
// so it covers both.
const char* QuestWindow::questStepText(std::int32_t fromScratch, std::int32_t step) const {
    const ActiveQuestSlot* quest = scratch_.get();
    int s = step;
    if (fromScratch == 0) {
        quest = &activeQuest(npcQuestSlot(npcSelectedRow_));
        s = npcQuestStep(npcSelectedRow_);
    }
    if (s < 0 || s >= ActiveQuestSlot::kMaxSteps) return "";
    return wrapText(quest->steps[s].stepText, -1, 180, nullptr);
}

}  // namespace tolvaren
