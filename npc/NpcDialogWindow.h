// The NPC dialogue window: the pages an NPC offers. The window draws the page of its dialogue
// kind every frame; the pages share its button pool, its paged text list, its name field and
// the hand-overs to the other NPC windows.
#pragma once

#include <array>
#include <cstdint>

#include "hud/NpcDialogBase.h"
#include "npc/NpcChoicePanel.h"
#include "npc/NpcUnlocks.h"
#include "bridge/WindowIds.h"
#include "platform/PlatformTypes.h"
#include "toolkit/Button.h"
#include "toolkit/HiddenTextField.h"
#include "toolkit/ScrollGrid.h"
#include "toolkit/TextRows.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class ChatInputLine;
class DisplaySurface;
class InventoryModel;
class QuestWindow;
class Renderer;
class WindowManager;

class NpcDialogWindow final : public NpcDialogBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kNpcDialogWindow;
    // The input-capture flag its text field sets while it has the keyboard.
    static constexpr int kInputFlag = 5;

    // Dialogue kinds the window itself treats apart.
    static constexpr std::uint32_t kGuildFoundingKind = 0xffed000au;
    static constexpr std::uint32_t kRenameKind = 0xffed000eu;
    static constexpr std::uint32_t kTallKind = 0xffed0024u;
    static constexpr std::uint32_t kWideKind = 0xffed005bu;
    static constexpr std::uint32_t kNoPageKind = 0xffed0079u;
    // The page of 0x57, 0x5a and 0x80, drawn without the skin.
    static constexpr std::uint32_t kQuestOnlyPageKind = 0xffed0057u;

    // Sub-pages every page shares.
    static constexpr std::int32_t kMainPage = 0;
    static constexpr std::int32_t kTalkPage = 1;
    static constexpr std::int32_t kQuestListPage = 91;
    static constexpr std::int32_t kQuestTextPage = 92;
    static constexpr std::int32_t kFollowUpPage = 93;
    static constexpr std::int32_t kFollowUpDetailsPage = 94;

    // Image slots.
    static constexpr int kButtonSheet = 100;  // 69 x 23 cells by sheet row
    static constexpr int kSmallSheet = 101;   // 49 x 18 cells by top
    static constexpr int kPortraitSheet = 180;
    static constexpr int kTextFrame = 179;
    static constexpr int kFrontMark = 176;
    static constexpr int kStandardSkin = 242;
    static constexpr int kTallSkin = 241;
    static constexpr int kWideSkin = 208;

    // Rows of the button sheet the window itself uses.
    static constexpr std::int32_t kTalkRow = 0;
    static constexpr std::int32_t kBackRow = 69;
    static constexpr std::int32_t kCloseRow = 161;
    static constexpr std::int32_t kQuestRow = 851;
    static constexpr std::int32_t kOkRow = 874;

    // The button pool, in order: two singles, 8, a single, Quest, 24, 15, 6, the standard 7.
    static constexpr int kPoolSize = 64;
    static constexpr int kGroup8 = 2;
    static constexpr int kQuestIndex = 11;
    static constexpr int kGroup24 = 12;
    static constexpr int kGroup15 = 36;
    static constexpr int kGroup6 = 51;
    static constexpr int kStandard = 57;
    // Standard slots: 0 Talk, 1 to 4 services, 5 OK or Back, 6 Close.
    static constexpr int kTalkSlot = 0;
    static constexpr int kOkSlot = 5;
    static constexpr int kCloseSlot = 6;

    // Text limits.
    static constexpr int kMaxLines = 120;
    static constexpr int kNameTextBytes = 260;
    static constexpr int kNameBufferBytes = 17;
    static constexpr int kTalkBufferBytes = 1024;

    NpcDialogWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                    std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~NpcDialogWindow() override;

    // Opening re-arms the quest check and the layout of the kind; closing first drops an open
    // composition of the name field.
    void setShown(std::int32_t state, std::int32_t immediate) override;
    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;
    void onClosed() override;

    // The one dialogue window while it exists: its name field's procedure reaches it so.
    static NpcDialogWindow* active();

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setChatInput(ChatInputLine* chatInput) { chatInput_ = chatInput; }
    ChatInputLine* chatInput() const { return chatInput_; }

    // The name field, a child of parent; false when it could not be made.
    bool createNameEdit(platform::WindowHandle parent, platform::Font* font, std::int32_t charWidth,
                        std::int32_t charHeight, std::int32_t limit);
    const HiddenTextField& nameField() const { return nameField_; }
    std::int32_t charWidth() const { return charWidth_; }
    std::int32_t charHeight() const { return charHeight_; }

    // The page shown (0xffed0001 and up).
    std::uint32_t dialogKind() const override { return dialogKind_; }
    // Empties the name field and the name buffers; 0.
    std::int32_t clearNameEdit() override;

    // Selects the page of kind with pageState as its sub-page; neither shows the window nor
    // touches the quest members.
    void openDialogKind(std::uint32_t kind, std::int32_t pageState);
    // The NPC category of the current kind; 0 when it has none.
    std::uint16_t npcTypeOfKind() const;

    ScrollGrid& textList() { return textList_; }
    const ScrollGrid& textList() const { return textList_; }
    std::int32_t pageState() const { return pageState_; }
    void setPageState(std::int32_t state) { pageState_ = state; }
    std::int32_t subState() const { return subState_; }
    void setSubState(std::int32_t state) { subState_ = state; }
    std::int32_t toggleA() const { return toggleA_; }
    std::int32_t toggleB() const { return toggleB_; }
    void setToggles(std::int32_t a, std::int32_t b) {
        toggleA_ = a;
        toggleB_ = b;
    }
    std::int32_t topicIndex() const { return topicIndex_; }
    void setTopicIndex(std::int32_t index) { topicIndex_ = index; }
    std::int32_t relayoutPending() const { return relayoutPending_; }
    std::int32_t guildNameComposing() const { return nameEntry_.guildComposing; }
    std::int32_t renameComposing() const { return nameEntry_.renameComposing; }

    // Set whenever a page is opened by the shell; the quest button clears it after its check.
    std::int32_t questCheckPending() const { return questCheckPending_; }
    void setQuestCheckPending(std::int32_t on) { questCheckPending_ = on; }
    // The NPC quest check's result when the page was opened: whether the Quest button may show.
    std::int32_t questButtonEnabled() const { return questButtonEnabled_; }
    void setQuestButtonEnabled(std::int32_t value) { questButtonEnabled_ = value; }
    std::uint16_t npcId() const { return npcId_; }
    void setNpcId(std::uint16_t id) { npcId_ = id; }
    // The travel NPC's number and whether that NPC offers travel.
    std::uint16_t stepNumber() const { return stepNumber_; }
    void setStepNumber(std::uint16_t number) { stepNumber_ = number; }
    std::int32_t travelOffered() const { return travelOffered_; }
    void setTravelOffered(std::int32_t on) { travelOffered_ = on; }

    const NpcUnlocks& npcUnlocks() const { return npcUnlocks_; }
    NpcChoicePanel& choicePanel() { return choicePanel_; }
    const NpcChoicePanel& choicePanel() const { return choicePanel_; }

    // --- The button pool ---

    Button& poolButton(int i) { return pool_[static_cast<std::size_t>(i >= 0 && i < kPoolSize ? i : 0)]; }
    const Button& poolButton(int i) const {
        return pool_[static_cast<std::size_t>(i >= 0 && i < kPoolSize ? i : 0)];
    }
    Button& standardButton(int slot) { return poolButton(kStandard + clampIndex(slot, 7)); }
    Button& smallButton(int i) { return poolButton(kGroup15 + clampIndex(i, 15)); }
    Button& choiceButton(int i) { return poolButton(kGroup6 + clampIndex(i, 6)); }
    Button& questButton() { return poolButton(kQuestIndex); }
    const Button& standardButton(int slot) const { return poolButton(kStandard + clampIndex(slot, 7)); }
    const Button& smallButton(int i) const { return poolButton(kGroup15 + clampIndex(i, 15)); }
    const Button& questButton() const { return poolButton(kQuestIndex); }
    // Places a button at the window offset (dx, dy).
    void placeButton(Button& button, std::int32_t dx, std::int32_t dy, std::int32_t width = 69,
                     std::int32_t height = 23) const;

    // --- Widgets ---

    // Tracks a 69 x 23 button of the sheet and queues its cell (column 1 while held); a click
    // plays the click sound, a hold stops the drag. Returns the tracking state.
    std::int32_t drawButton(Renderer* renderer, Button& button, int sheet, std::int32_t row);
    // The same with the idle cell (left, top)-(width, top + height) and the held cell one
    // width to the right.
    std::int32_t drawSizedButton(Renderer* renderer, Button& button, int sheet, std::int32_t left,
                                 std::int32_t top, std::int32_t width, std::int32_t height);
    // A 49-pixel cell of the small sheet; a toggle also shows its held cell while on.
    std::int32_t drawSmallButton(Renderer* renderer, Button& button, std::int32_t top,
                                 std::int32_t height = 18, bool on = false);
    // The 80 x 80 portrait cell at (x, y) and message titleMsg under it in yellow.
    void drawNpcPortrait(Renderer* renderer, std::int32_t x, std::int32_t y, unsigned titleMsg,
                         std::int32_t column, std::int32_t row);
    // Message msgId (at most 259 bytes) line by line as outlined text, 14 pixels a line.
    void drawMessageLines(Renderer* renderer, std::int32_t x, std::int32_t y, unsigned msgId,
                          platform::ColorRef colour, platform::ColorRef outlineColour);
    // The text frame of the talk and text pages.
    void drawTextFrame(Renderer* renderer);

    // The paged text pages; each is nonzero until its closing button is clicked.
    std::int32_t showMessagePage(Renderer* renderer, unsigned msgId);
    std::int32_t showTextPage(Renderer* renderer, const char* text, std::int32_t layout);
    std::int32_t showMessageBackPage(Renderer* renderer, unsigned msgId);
    // 0 until a button is clicked, then its result (1 to 3; 1 or 3 for message 1132).
    std::int32_t showMessageChoice(Renderer* renderer, unsigned msgId);
    // 0 until a button is clicked, then 1 or 2 (2 wins).
    std::int32_t showTextChoice(Renderer* renderer, const char* text, std::int32_t layout);
    // A talk text formatted without arguments and broken at width pixels, on the text page.
    std::int32_t showFormattedTalk(Renderer* renderer, unsigned msgId, std::int32_t width);
    // The lines of the paged text shown last.
    int lineCount() const;
    const char* line(int i) const { return i >= 0 && i < lineCount() ? lines_.row(i) : ""; }
    // Splits text into the paged text's lines for a page that draws them itself.
    const TextRows& splitPagedLines(const char* text) {
        lines_.split(text);
        return lines_;
    }

    // The Quest button at its place (the page placed it), while the page's NPC has quests.
    void drawQuestButton(QuestWindow* questWindow, Renderer* renderer);
    // Sub-pages 91 and 92; true when pageState was one of them.
    bool drawQuestPages(Renderer* renderer);
    // Back at the foot of a list page; true when clicked.
    bool drawBackButton(Renderer* renderer);
    // The quest list of an NPC whose quests can wait for a choice: a pick goes to the choice
    // list (kFollowUpPage) when one is pending, else to the quest text.
    void drawChoiceQuestList(Renderer* renderer);
    // The pending choices of the picked quest: a choice sent goes to the quest text.
    void drawQuestChoices(Renderer* renderer);
    // The Talk button at (x+125, y+50): the list to its first row and pageState talkState.
    void drawTalkButton(Renderer* renderer, std::int32_t talkState);
    // Close at (x+82, y+187).
    void drawCloseButton(Renderer* renderer);
    // 1 to 9 by the player's level in tens from 10; levels below 10 count as 1, above 99 as 9.
    std::int32_t levelBracket() const;

    // --- Hand-overs ---

    // Closes this window and opens window id in front; null when there is none.
    WindowBase* handOverTo(std::uint32_t id);
    void openShopCode(std::uint32_t code);
    void openProduction(std::int32_t mode, std::int32_t multiplier = 0);
    // The second password first when storage is locked by one.
    void openStorage(Renderer* renderer);
    void openSkillPoints();
    // Companion service 0 or 1; the first frees companion A's bag cells while it is away.
    void companionService(std::int32_t which);
    void closeWindow();

    QuestWindow* questWindow() const;
    InventoryModel* inventory() const;
    // A centre notice of message id.
    static void notice(unsigned id, platform::ColorRef colour);

    // --- Name entry pages ---

    // The field at (x+dx, y+dy): its keyboard claim, selection, text, composition and caret.
    void drawNameEdit(Renderer* renderer, std::int32_t dx, std::int32_t dy);
    // The founder's role, level, money and the 13 items, 10 of each.
    static std::int32_t meetsNameRequirements();
    static std::int32_t isInvalidName(const char* text);
    void endNameEdit(std::int32_t pageState);
    // Enter or OK on the guild page.
    void submitGuildName();
    // Enter in the name field; the field's procedure calls it.
    void onNameEnter();
    // Drops an open composition of the name field.
    void cancelNameComposition();
    // What the name entry pages keep between frames: the field's text as last read (the
    // message lines' scratch text too), the name typed and the one last submitted, and whether
    // each page may have a composition open.
    struct NameEntry {
        char text[kNameTextBytes] = {};
        char typed[kNameBufferBytes] = {};
        char lastSubmitted[kNameBufferBytes] = {};
        std::int32_t guildComposing = 0;
        std::int32_t renameComposing = 0;
    };
    NameEntry& nameEntry() { return nameEntry_; }
    const char* nameText() const { return nameEntry_.text; }
    const char* typedName() const { return nameEntry_.typed; }
    const char* lastSubmittedName() const { return nameEntry_.lastSubmitted; }

    // --- Guild service page ---

    // Message msgId (at most 259 bytes) as outlined white lines from y + 15.
    void drawMessageText(Renderer* renderer, unsigned msgId, std::int32_t x, std::int32_t y);
    // Message formatMsg with the text of argMsg as its one argument, drawn the same way.
    void drawFormattedMessageText(Renderer* renderer, unsigned formatMsg, unsigned argMsg,
                                  std::int32_t x, std::int32_t y);

private:
    static int clampIndex(int i, int count) { return i >= 0 && i < count ? i : 0; }
    void relayout(Renderer* renderer);
    // Splits text into the lines and draws them in the list of that layout.
    void drawPagedLines(Renderer* renderer, const char* text, std::int32_t layout);
    void drawNameLines(Renderer* renderer, std::int32_t x, std::int32_t y,
                       platform::ColorRef colour);
    void showMessage595Names(Renderer* renderer);

    WindowManager* windowManager_ = nullptr;
    ChatInputLine* chatInput_ = nullptr;
    std::int32_t charWidth_ = 6;
    std::int32_t charHeight_ = 12;
    HiddenTextField nameField_;
    std::array<Button, kPoolSize> pool_{};
    ScrollGrid textList_;
    std::int32_t toggleA_ = 0;
    std::int32_t toggleB_ = 0;
    std::int32_t topicIndex_ = 0;
    std::int32_t pageState_ = 0;
    std::uint32_t dialogKind_ = 0xffed0001u;
    std::int32_t subState_ = 0;
    NameEntry nameEntry_;
    // The paged text's lines; its own copy of the text is the scratch text.
    TextRows lines_;
    std::int32_t questCheckPending_ = 1;
    std::int32_t questButtonEnabled_ = 0;
    std::uint16_t npcId_ = 0;
    NpcUnlocks npcUnlocks_;
    std::uint16_t stepNumber_ = 0;
    NpcChoicePanel choicePanel_;
    std::int32_t relayoutPending_ = 0;
    std::int32_t travelOffered_ = 0;
};

}  // namespace tolvaren
