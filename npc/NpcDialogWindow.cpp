/*
 * Runs the NPC dialogue window: its frame and skin, the shared widgets its pages are built from,
 * and the hand-over to other windows. openDialogKind picks the kind and page, setShown(kOpen)
 * marks the layout and quest check as due, and drawFrame then lays the window out, draws the
 * background and passes control to DialogKinds::drawPage. Pages move on by writing pageState_,
 * which the next frame reads. Text pages share one line store and one scrolling list, so firstRow
 * carries over until it is reset. Name entry is delegated to NameEntryPages, which works on this
 * window's own state.
 */
#include "npc/NpcDialogWindow.h"

#include <algorithm>
#include <cstring>

#include "crafting/ProductionWindow.h"
#include "items/InventoryModel.h"
#include "items/ItemRules.h"
#include "items/ItemSlot.h"
#include "items/SecondPasswordWindow.h"
#include "items/StorageWindow.h"
#include "npc/DialogKinds.h"
#include "npc/NameEntryPages.h"
#include "npc/NpcShopWindow.h"
#include "npc/QuestWindow.h"
#include "bridge/ChatPost.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/TextWrap.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/CharacterRecord.h"
#include "tolvaren/CompanionRecord.h"

namespace tolvaren {

namespace pf = platform;

namespace {

constexpr pf::ColorRef kYellow = 0x00FFFF;
constexpr std::uint32_t kLeft = 0;
constexpr std::uint32_t kCentred = 6;
constexpr std::int32_t kFontHeight = 12;
constexpr std::int32_t kLineStep = 14;
constexpr std::int32_t kCellWidth = 69;
constexpr std::int32_t kCellHeight = 23;
// The small sheet holds the idle picture at 0 to 49 and the held one at 49 to 98.
constexpr std::int32_t kSmallWidth = 49;
constexpr std::int32_t kPortraitSize = 80;
constexpr int kMessageLines = 32;
constexpr std::int32_t kChoiceWrapWidth = 188;
constexpr unsigned kItemNamesText = 595;

// Layouts of the paged text list.
constexpr std::int32_t kNormalLayout = 0;
constexpr std::int32_t kCompactLayout = 1;
constexpr std::int32_t kBackPageLayout = 2;

// The window constructed last. The name field's character hook is a plain function without an
// object, so it finds its window through this pointer.
NpcDialogWindow* gActive = nullptr;

// Enter ends the entry; every other character takes the field's usual way.
bool nameFieldChar(pf::WindowHandle field, std::uint32_t character) {
    if (character != 13) return false;
    NpcDialogWindow* window = NpcDialogWindow::active();
    // The handle must match, so that Enter in a different field is not taken as the end of this
    // window's name entry.
    if (window == nullptr || window->nameField().handle() != field) return false;
    window->onNameEnter();
    return true;
}

}  // namespace

NpcDialogWindow::NpcDialogWindow(DisplaySurface* background, std::int32_t hiddenX,
                                 std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                 float slideTime)
    : NpcDialogBase(background, hiddenX, hiddenY, shownX, shownY, slideTime), textList_(this) {
    setOwnedInputFlags(1u << kInputFlag);
    gActive = this;
}

NpcDialogWindow::~NpcDialogWindow() {
    // A window constructed later may have taken the place already; destroying the older one must
    // not clear it.
    if (gActive == this) gActive = nullptr;
}

NpcDialogWindow* NpcDialogWindow::active() { return gActive; }

bool NpcDialogWindow::createNameEdit(platform::WindowHandle parent, platform::Font* font,
                                     std::int32_t charWidth, std::int32_t charHeight,
                                     std::int32_t limit) {
    charWidth_ = charWidth;
    charHeight_ = charHeight;
    TextFieldRules nameFieldRules;
    // Tab (9) and Escape (27) are swallowed, so neither ends up as a character in the name.
    nameFieldRules.swallow(9).swallow(27);
    nameFieldRules.charHook = &nameFieldChar;
    return nameField_.create(TextFieldKind::SingleLine, TextFieldFamily::Id::NpcName,
                             nameFieldRules, parent, font, charWidth, charHeight, limit,
                             charWidth * HiddenTextField::kStandardColumns,
                             HiddenTextField::kStandardHeight);
}

// Empties the field together with the copies of what was typed and last submitted. The message
// buffer nameEntry_.text is left alone; endNameEdit clears that one.
std::int32_t NpcDialogWindow::clearNameEdit() {
    nameField_.setText("");
    nameField_.setSelection(0, 0);
    nameEntry_.typed[0] = '\0';
    nameEntry_.lastSubmitted[0] = '\0';
    return 0;
}

// Sets what the window shows without showing it. The skin and place follow the kind only when
// relayout runs, and setShown(kOpen) is what requests that, so a change of kind needs both calls
// before the next drawFrame.
void NpcDialogWindow::openDialogKind(std::uint32_t kind, std::int32_t pageState) {
    // A press begun on the old page is ended first, so it does not carry over to a button of the
    // new one.
    endPress();
    pageState_ = pageState;
    dialogKind_ = kind;
    subState_ = 0;
    toggleA_ = 1;
    toggleB_ = 1;
}

std::uint16_t NpcDialogWindow::npcTypeOfKind() const {
    return DialogKinds::npcTypeOfKind(dialogKind_);
}

// Opening starts the text at its first row and makes the quest check and relayout due once.
// Closing drops a half-typed composition, but only when one of the two page flags says it may be
// open. The base class does the actual showing or hiding last.
void NpcDialogWindow::setShown(std::int32_t state, std::int32_t immediate) {
    if (state == kOpen) {
        questCheckPending_ = 1;
        textList_.firstRow = 0;
        relayoutPending_ = 1;
        if (QuestWindow* quests = questWindow()) quests->clearNpcSelection();
    } else if (state == kClosed) {
        if (nameEntry_.guildComposing != 0 || nameEntry_.renameComposing != 0) cancelNameComposition();
        nameEntry_.guildComposing = 0;
        nameEntry_.renameComposing = 0;
    }
    WindowBase::setShown(state, immediate);
}

void NpcDialogWindow::onClosed() {
    WindowBase::onClosed();
    // Gives up the window's input flag even when the window closes in the middle of a name entry,
    // where endNameEdit has not run.
    inputState().setInputFlag(kInputFlag, 0);
    if (dialogKind_ == kWideKind) hostcall::hostNpcPageClosed();
}

// Chooses skin and shown position by kind: the wide kind stands at x 430, every other kind at 543.
// Without a renderer it returns early and relayoutPending_ stays set, so a later frame tries
// again.
void NpcDialogWindow::relayout(Renderer* renderer) {
    if (renderer == nullptr) return;
    int skin = kStandardSkin;
    std::int32_t shownX = 543;
    if (dialogKind_ == kTallKind) {
        skin = kTallSkin;
    } else if (dialogKind_ == kWideKind) {
        skin = kWideSkin;
        shownX = 430;
    }
    setBackground(renderer->imageSlot(skin), 0, shownX, 43);
    // A page opened over an open one takes its own place at once.
    if (openState_ == kOpen && sliding_ == 0) {
        // Only a window that is open and at rest jumps; one still sliding is left to finish its
        // own movement.
        x_ = shownX_;
        y_ = shownY_;
    }
    relayoutPending_ = 0;
}

std::int32_t NpcDialogWindow::drawFrame(Renderer* renderer) {
    // Comes before the background is drawn, so a newly opened kind does not show the previous
    // kind's skin for a frame.
    if (relayoutPending_ != 0) relayout(renderer);
    // The quest-only page is drawn without the skin.
    const DialogKinds::Entry* page = DialogKinds::pageOf(dialogKind_);
    const bool skinDrawn = page == nullptr || page->kind != kQuestOnlyPageKind;
    // A result of 0 ends the frame here, with no page drawn and no page button tracked.
    if (drawBackground(renderer, skinDrawn ? 1 : 0) == 0) return 0;
    const std::int32_t front = frontRequest_ != 0 ? 1 : 0;
    // These pool buttons, eight from kGroup8 and all from kGroup15 to the end, work only while the
    // window has the front request, and are set anew each frame.
    for (int i = kGroup8; i < kGroup8 + 8; ++i) pool_[static_cast<std::size_t>(i)].enabled = front;
    for (int i = kGroup15; i < kPoolSize; ++i) pool_[static_cast<std::size_t>(i)].enabled = front;
    if (front != 0 && dialogKind_ != kWideKind && renderer != nullptr)
        renderer->addSprite(x_ + 84, y_ + 3, renderer->imageSlot(kFrontMark), nullptr);
    return DialogKinds::drawPage(*this, renderer);
}

// --- Widgets ---

void NpcDialogWindow::placeButton(Button& button, std::int32_t dx, std::int32_t dy,
                                  std::int32_t width, std::int32_t height) const {
    // Offsets are relative to the window, so a button has to be placed again each frame before it
    // is drawn, or it stays behind when the window moves.
    button.setRect(x_ + dx, y_ + dy, width, height);
}

std::int32_t NpcDialogWindow::drawButton(Renderer* renderer, Button& button, int sheet,
                                         std::int32_t row) {
    return drawSizedButton(renderer, button, sheet, 0, row, kCellWidth, kCellHeight);
}

// The sheet holds the idle and held pictures side by side. With left 0, width 69 and height 23,
// idle spans 0 to 69 and held 69 to 138, both from top to top + 23.
std::int32_t NpcDialogWindow::drawSizedButton(Renderer* renderer, Button& button, int sheet,
                                              std::int32_t left, std::int32_t top,
                                              std::int32_t width, std::int32_t height) {
    const pf::Rect idle{left, top, width, top + height};
    const pf::Rect held{width, top, 2 * width, top + height};
    return drawCellButton(renderer, this, button, sheet, idle, held);
}

// Sets the button's size itself, so the caller only needs to have set its position. With on the
// held picture stays even when nothing is pressed. The mouse is tracked without a renderer too, so
// clicks still count then.
std::int32_t NpcDialogWindow::drawSmallButton(Renderer* renderer, Button& button, std::int32_t top,
                                              std::int32_t height, bool on) {
    button.width = kSmallWidth;
    button.height = height;
    const InputState& input = inputState();
    const std::int32_t state = trackButton(button, input.mouseX, input.mouseY, input.leftDown);
    if (state == Button::kClicked) playClickSound();
    if (state == Button::kPressed) setDragging(0);
    if (renderer != nullptr) {
        const bool heldCell = on || state == Button::kPressed;
        const pf::Rect cell{heldCell ? kSmallWidth : 0, top, heldCell ? 2 * kSmallWidth : kSmallWidth,
                            top + height};
        renderer->addSprite(button.x, button.y, renderer->imageSlot(kSmallSheet), &cell);
    }
    return state;
}

// Cuts one 80 by 80 cell from the portrait sheet: column 2, row 1 is the area from (160, 80) to
// (240, 160). The title is centred at x + 40, the middle of the portrait.
void NpcDialogWindow::drawNpcPortrait(Renderer* renderer, std::int32_t x, std::int32_t y,
                                      unsigned titleMsg, std::int32_t column, std::int32_t row) {
    if (renderer == nullptr) return;
    const pf::Rect cell{column * kPortraitSize, row * kPortraitSize, (column + 1) * kPortraitSize,
                        (row + 1) * kPortraitSize};
    renderer->addSprite(x, y, renderer->imageSlot(kPortraitSheet), &cell);
    renderer->addText(x + 40, y + 82, messageText(titleMsg), kFontHeight, kYellow, kCentred);
}

void NpcDialogWindow::drawMessageLines(Renderer* renderer, std::int32_t x, std::int32_t y,
                                       unsigned msgId, pf::ColorRef colour,
                                       pf::ColorRef outlineColour) {
    if (renderer == nullptr) return;
    char text[kNameTextBytes];
    copyTextBounded(text, sizeof text, messageText(msgId));
    char lines[kMessageLines][kTextLineBytes];
    const int n = splitLines(text, lines, kMessageLines);
    for (int i = 0; i < n; ++i)
        renderer->addOutlinedText(x, y + kLineStep * i, lines[i], kFontHeight, colour, outlineColour, kLeft);
}

void NpcDialogWindow::drawTextFrame(Renderer* renderer) {
    if (renderer != nullptr) renderer->addSprite(x_ + 18, y_ + 26, renderer->imageSlot(kTextFrame), nullptr);
}

// The list never counts more than kMaxLines rows, however many lines the split reports.
int NpcDialogWindow::lineCount() const { return std::min(lines_.count(), kMaxLines); }

// Splits the text and sets up the whole list on each call, since its place follows the window and
// its shape the layout. Only firstRow survives between calls, so whoever switches to another text
// should reset it.
void NpcDialogWindow::drawPagedLines(Renderer* renderer, const char* text, std::int32_t layout) {
    lines_.split(text);
    textList_.cellWidth = 6;
    textList_.rowHeight = kLineStep;
    textList_.columns = 1;
    switch (layout) {
    case kCompactLayout:
        textList_.visibleRows = 7;
        textList_.x = x_ + 132;
        textList_.y = y_ + 31;
        textList_.setBarPosition(x_ + 313, y_ + 25, x_ + 313, y_ + 121);
        break;
    case kBackPageLayout:
        textList_.visibleRows = 10;
        textList_.x = x_ + 30;
        textList_.y = y_ + 30;
        textList_.setBarPosition(x_ + 202, y_ + 28, x_ + 202, y_ + 167);
        break;
    default:
        textList_.visibleRows = 10;
        textList_.x = x_ + 22;
        textList_.y = y_ + 35;
        textList_.setBarPosition(x_ + 202, y_ + 28, x_ + 202, y_ + 167);
        break;
    }
    // The count depends on the split above and must be set before the rows are drawn.
    textList_.setItemCount(lineCount());
    textList_.arrowsOn = frontRequest_ != 0 ? 1 : 0;
    // While the list reports that it uses the mouse, the window must not be dragged along.
    if (textList_.drawTextRows(renderer, lines_.rows()) != 0) setDragging(0);
}

void NpcDialogWindow::showMessage595Names(Renderer* renderer) {
    if (renderer == nullptr) return;
    const std::int32_t r = textList_.firstRow;
    if (r >= 0 && r <= 3) {
        renderer->addText(x_ + 82, y_ + 77 - kLineStep * r, itemName(1805 - 1), kFontHeight, kYellow, kLeft);
    } else if (r > 8) {
        char first[kNameTextBytes];
        char second[kNameTextBytes];
        char third[kNameTextBytes];
        copyTextBounded(first, sizeof first, itemName(528 - 1));
        copyTextBounded(second, sizeof second, itemName(839 - 1));
        copyTextBounded(third, sizeof third, itemName(1623 - 1));
        char joined[3 * kNameTextBytes];
        formatText(joined, "%s  %s  %s", {first, second, third});
        renderer->addText(x_ + 22, y_ + 287 - kLineStep * r, joined, kFontHeight, kYellow, kLeft);
    }
}

// Returns 1 while the page stays up and 0 in the frame OK is clicked, as the text and back pages
// do; callers therefore test for 0.
std::int32_t NpcDialogWindow::showMessagePage(Renderer* renderer, unsigned msgId) {
    drawPagedLines(renderer, messageText(msgId), kNormalLayout);
    if (msgId == kItemNamesText) showMessage595Names(renderer);
    Button& ok = standardButton(kOkSlot);
    placeButton(ok, 82, 187);
    return drawButton(renderer, ok, kButtonSheet, kOkRow) == Button::kClicked ? 0 : 1;
}

std::int32_t NpcDialogWindow::showTextPage(Renderer* renderer, const char* text, std::int32_t layout) {
    // Any layout but the compact one falls back to the normal one, so kBackPageLayout has no
    // effect here.
    drawPagedLines(renderer, text, layout == kCompactLayout ? kCompactLayout : kNormalLayout);
    Button& ok = standardButton(kOkSlot);
    if (layout == kCompactLayout) {
        placeButton(ok, 150, 136, kSmallWidth, 18);
        return drawSmallButton(renderer, ok, 0) == Button::kClicked ? 0 : 1;
    }
    placeButton(ok, 82, 187);
    return drawButton(renderer, ok, kButtonSheet, kOkRow) == Button::kClicked ? 0 : 1;
}

std::int32_t NpcDialogWindow::showMessageBackPage(Renderer* renderer, unsigned msgId) {
    drawPagedLines(renderer, messageText(msgId), kBackPageLayout);
    Button& back = standardButton(kOkSlot);
    placeButton(back, 82, 187);
    return drawButton(renderer, back, kButtonSheet, kBackRow) == Button::kClicked ? 0 : 1;
}

// Returns 0 until a button is clicked, then 1, 2 or 3. Message 1132 has only the outer two buttons
// but keeps their results 1 and 3, so a value stands for the same picture with either set.
std::int32_t NpcDialogWindow::showMessageChoice(Renderer* renderer, unsigned msgId) {
    const char* text = messageText(msgId);
    if (msgId == 1070 || msgId == 1132) text = wrapText(text, -1, kChoiceWrapWidth, nullptr);
    drawPagedLines(renderer, text, kNormalLayout);
    struct Choice {
        std::int32_t dx;
        std::int32_t top;
        std::int32_t result;
    };
    static constexpr Choice kTwo[] = {{46, 252, 1}, {132, 72, 3}};
    static constexpr Choice kThree[] = {{31, 252, 1}, {89, 234, 2}, {147, 72, 3}};
    const Choice* choices = msgId == 1132 ? kTwo : kThree;
    const int count = msgId == 1132 ? 2 : 3;
    std::int32_t result = 0;
    for (int i = 0; i < count; ++i) {
        Button& b = choiceButton(i);
        placeButton(b, choices[i].dx, 187, kSmallWidth, 18);
        // Every button is drawn and tracked even after a click was found; leaving the loop early
        // would drop the rest for a frame.
        if (drawSmallButton(renderer, b, choices[i].top) == Button::kClicked)
            result = std::max(result, choices[i].result);
    }
    return result;
}

std::int32_t NpcDialogWindow::showTextChoice(Renderer* renderer, const char* text, std::int32_t layout) {
    drawPagedLines(renderer, text, layout == kCompactLayout ? kCompactLayout : kNormalLayout);
    Button& yes = choiceButton(0);
    Button& no = choiceButton(1);
    placeButton(yes, 48, 187, kCellWidth, 22);
    placeButton(no, 117, 187, kCellWidth, 22);
    // Both buttons are drawn before the result is formed, so a click on the first does not keep
    // the second from being drawn.
    const bool first = drawSizedButton(renderer, yes, kButtonSheet, 0, kOkRow, kCellWidth, 22) == Button::kClicked;
    const bool second = drawSizedButton(renderer, no, kButtonSheet, 0, kBackRow, kCellWidth, 22) == Button::kClicked;
    return second ? 2 : (first ? 1 : 0);
}

std::int32_t NpcDialogWindow::showFormattedTalk(Renderer* renderer, unsigned msgId, std::int32_t width) {
    char talk[kTalkBufferBytes];
    formatText(talk, messageText(msgId), {});
    return showTextPage(renderer, wrapText(talk, -1, width, nullptr), kNormalLayout);
}

// Offers the quest button while the NPC has a quest for it. Otherwise, if the check from opening
// is still due, the page goes straight to the quest list. Clearing questCheckPending_ makes that
// jump happen once per opening, so the player can go back to the main page and stay there.
void NpcDialogWindow::drawQuestButton(QuestWindow* questWindow, Renderer* renderer) {
    if (questButtonEnabled_ == 0 || questWindow == nullptr) return;
    const std::uint16_t type = npcTypeOfKind();
    if (questWindow->npcHasQuest(type, npcId_, questCheckPending_) != 0) {
        if (drawButton(renderer, questButton(), kButtonSheet, kQuestRow) == Button::kClicked) {
            textList_.firstRow = 0;
            pageState_ = kQuestListPage;
            questWindow->checkNpcQuest(type, npcId_, 1);
            questCheckPending_ = 0;
        }
    } else if (questCheckPending_ != 0) {
        // A step that is ready opens the page on its quest list.
        pageState_ = kQuestListPage;
        questCheckPending_ = 0;
    }
}

// Returns true when it has drawn the list or the step text, false when the page state is neither.
// A picked quest leads from the list to its text, and OK from there to the main page. Without a
// quest window the pages still work, with an empty text and a way back.
bool NpcDialogWindow::drawQuestPages(Renderer* renderer) {
    QuestWindow* quests = questWindow();
    if (pageState_ == kQuestListPage) {
        if (quests != nullptr && quests->drawNpcQuestList(renderer, x_, y_) != 0) pageState_ = kQuestTextPage;
        // Checked last, so the back button wins over a quest picked in the same frame.
        if (drawBackButton(renderer)) pageState_ = kMainPage;
        return true;
    }
    if (pageState_ == kQuestTextPage) {
        drawTextFrame(renderer);
        const char* text = quests != nullptr ? quests->questStepText(0, 0) : "";
        if (showTextPage(renderer, text, kNormalLayout) == 0) {
            pageState_ = kMainPage;
            if (quests != nullptr) quests->askQuestStepState(0, 0);
        }
        return true;
    }
    return false;
}

// Shares kOkSlot and its place with the OK button, so a page may draw only one of the two in a
// frame.
bool NpcDialogWindow::drawBackButton(Renderer* renderer) {
    Button& back = standardButton(kOkSlot);
    placeButton(back, 82, 187);
    return drawButton(renderer, back, kButtonSheet, kBackRow) == Button::kClicked;
}

// Like the list in drawQuestPages, but a quest whose choice is still open goes to kFollowUpPage
// instead of straight to its text.
void NpcDialogWindow::drawChoiceQuestList(Renderer* renderer) {
    QuestWindow* quests = questWindow();
    if (quests != nullptr && quests->drawNpcQuestList(renderer, x_, y_) != 0)
        pageState_ = NpcChoicePanel::hasPendingChoice(quests->selectedQuestId()) != 0 ? kFollowUpPage
                                                                                        : kQuestTextPage;
    if (drawBackButton(renderer)) pageState_ = kMainPage;
}

void NpcDialogWindow::drawQuestChoices(Renderer* renderer) {
    const QuestWindow* quests = questWindow();
    const std::int32_t quest = quests != nullptr ? quests->selectedQuestId() : 0;
    // The choice has already gone to the host when this returns 1; only the page change is left to
    // do here.
    if (choicePanel_.drawChoiceList(renderer, windowManager_, quest, x_, y_) != 0) pageState_ = kQuestTextPage;
    if (drawBackButton(renderer)) pageState_ = kMainPage;
}

void NpcDialogWindow::drawTalkButton(Renderer* renderer, std::int32_t talkState) {
    Button& talk = standardButton(kTalkSlot);
    placeButton(talk, 125, 50);
    if (drawButton(renderer, talk, kButtonSheet, kTalkRow) == Button::kClicked) {
        // The talk text would otherwise open at the row the last text was scrolled to.
        textList_.firstRow = 0;
        pageState_ = talkState;
    }
}

void NpcDialogWindow::drawCloseButton(Renderer* renderer) {
    Button& close = standardButton(kCloseSlot);
    placeButton(close, 82, 187);
    if (drawButton(renderer, close, kButtonSheet, kCloseRow) == Button::kClicked) closeWindow();
}

// Maps the level to 1 to 9 in steps of ten that end on the round number: 20 gives 1, 21 to 30 give
// 2, 31 gives 3, and from 91 on it stays 9.
std::int32_t NpcDialogWindow::levelBracket() const {
    const std::int32_t level = CharacterRecord(hostBindings().player).levelSigned();
    if (level <= 20) return 1;
    return std::min<std::int32_t>(9, (level - 1) / 10);
}

// --- Hand-overs ---

QuestWindow* NpcDialogWindow::questWindow() const {
    // The cast is unchecked and relies on this id belonging to a QuestWindow. The result may be
    // null, so callers test it.
    return windowManager_ != nullptr
               ? static_cast<QuestWindow*>(windowManager_->findWindow(windowid::kQuestWindow))
               : nullptr;
}

InventoryModel* NpcDialogWindow::inventory() const {
    return windowManager_ != nullptr ? windowManager_->itemDrag().inventory : nullptr;
}

void NpcDialogWindow::notice(unsigned id, pf::ColorRef colour) {
    postCentreNotice(messageText(id), colour);
}

void NpcDialogWindow::closeWindow() { setShown(kClosed, 0); }

// Gives up the front request and closes this window before the other opens in front. This window
// closes even when the other is not found; the result is then null, and callers must check it
// before use.
WindowBase* NpcDialogWindow::handOverTo(std::uint32_t id) {
    setFrontRequest(0);
    setShown(kClosed, 0);
    WindowBase* other = windowManager_ != nullptr ? windowManager_->findWindow(id) : nullptr;
    if (other != nullptr) {
        other->openInFront();
    }
    return other;
}

void NpcDialogWindow::openShopCode(std::uint32_t code) {
    if (auto* shop = static_cast<NpcShopWindow*>(handOverTo(windowid::kNpcShopWindow))) shop->setShopCode(code);
}

void NpcDialogWindow::openProduction(std::int32_t mode, std::int32_t multiplier) {
    setFrontRequest(0);
    setShown(kClosed, 0);
    if (windowManager_ != nullptr) ProductionWindow::openProduction(*windowManager_, mode, multiplier);
}

void NpcDialogWindow::openStorage(Renderer* renderer) {
    setFrontRequest(0);
    setShown(kClosed, 0);
    if (windowManager_ == nullptr) return;
    auto* password =
        static_cast<SecondPasswordWindow*>(windowManager_->findWindow(windowid::kSecondPasswordWindow));
    // With a storage password set, the password window is prepared and shown instead, and the
    // storage window is not opened from here.
    if (password != nullptr && SecondPasswordWindow::hasPasswordFlag(SecondPasswordWindow::kKindStorage) != 0) {
        password->setupPasswordMode(renderer, SecondPasswordWindow::kViewKey,
                                    SecondPasswordWindow::kKindStorage, 0);
        password->setShown(kOpen, 0);
        return;
    }
    if (auto* storage = static_cast<StorageWindow*>(windowManager_->findWindow(windowid::kStorageWindow))) {
        storage->openInFront();
        storage->openItemPage();
    }
}

void NpcDialogWindow::openSkillPoints() { handOverTo(windowid::kSkillPointWindow); }

// Passes the service to the host first and reads the companion record after it. Only service 0
// with companion A inactive goes on to the inventory, where the locked and busy flags of five bag
// cells are cleared.
void NpcDialogWindow::companionService(std::int32_t which) {
    hostcall::hostNpcCompanionService(which);
    if (which != 0 || CompanionRecord(hostBindings().companionA).active() != 0) return;
    // Cells the companion's window held stay usable while it is away.
    if (InventoryModel* model = inventory()) {
        for (int i = InventoryModel::kFirstBagSlot; i < InventoryModel::kFirstBagSlot + 5; ++i) {
            if (ItemSlot* slot = model->slot(InventoryModel::SlotArray::CompanionA, i))
                slot->changeSlotFlags(ItemSlot::kClearFlags, ItemSlot::kLocked | ItemSlot::kBusy);
        }
    }
}

// --- Pages ---

void NpcDialogWindow::drawNameEdit(Renderer* renderer, std::int32_t dx, std::int32_t dy) {
    // The helper holds nothing but a reference to this window, so a temporary one per call is
    // enough; what must last between frames lives in nameEntry_ and nameField_.
    NameEntryPages(*this).drawNameEdit(renderer, dx, dy);
}

std::int32_t NpcDialogWindow::meetsNameRequirements() { return NameEntryPages::meetsNameRequirements(); }

std::int32_t NpcDialogWindow::isInvalidName(const char* text) { return NameEntryPages::isInvalidName(text); }

// Leaves the entry page: keys no longer belong to the window and the message buffer is emptied.
// The typed name stays in the field until clearNameEdit.
void NpcDialogWindow::endNameEdit(std::int32_t pageState) {
    pageState_ = pageState;
    inputState().setInputFlag(kInputFlag, 0);
    nameEntry_.text[0] = '\0';
}

void NpcDialogWindow::submitGuildName() { NameEntryPages(*this).submitGuildName(); }

void NpcDialogWindow::onNameEnter() { NameEntryPages(*this).onEnter(); }

void NpcDialogWindow::cancelNameComposition() { nameField_.cancelComposition(); }

// Draws whatever nameEntry_.text holds at the moment, starting 15 pixels below y, so the buffer
// must be filled first.
void NpcDialogWindow::drawNameLines(Renderer* renderer, std::int32_t x, std::int32_t y,
                                    pf::ColorRef colour) {
    if (renderer == nullptr) return;
    char lines[kMessageLines][kTextLineBytes];
    const int n = splitLines(nameEntry_.text, lines, kMessageLines);
    for (int i = 0; i < n; ++i)
        renderer->addOutlinedText(x, y + 15 + kLineStep * i, lines[i], kFontHeight, colour, 0x000000, kLeft);
}

// Uses nameEntry_.text as its working buffer and leaves the message there, replacing what an
// earlier call had put in it.
void NpcDialogWindow::drawMessageText(Renderer* renderer, unsigned msgId, std::int32_t x, std::int32_t y) {
    copyTextBounded(nameEntry_.text, sizeof nameEntry_.text, messageText(msgId));
    drawNameLines(renderer, x, y, 0xFFFFFF);
}

void NpcDialogWindow::drawFormattedMessageText(Renderer* renderer, unsigned formatMsg, unsigned argMsg,
                                               std::int32_t x, std::int32_t y) {
    char argument[kNameTextBytes];
    // The argument is copied out before the format text is fetched, so the two lookups do not
    // depend on each other's result staying valid.
    copyTextBounded(argument, sizeof argument, messageText(argMsg));
    formatText(nameEntry_.text, messageText(formatMsg), {argument});
    drawNameLines(renderer, x, y, 0xFFFFFF);
}

}  // namespace tolvaren
