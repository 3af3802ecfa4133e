// The main menu bar along the bottom of the screen: the buttons of the main windows, the four
// quick slots, five gauges of the character, the chat channel and action mode selectors, the
// display option toggles, the chat popup, web links and the Ctrl shortcuts. Its button records
// are the module-wide set it shares with the compact bar.
#pragma once

#include <cstdint>

#include "hud/BarButtons.h"
#include "items/MaskItemSet.h"
#include "bridge/NameListCheck.h"
#include "bridge/WindowIds.h"
#include "toolkit/CachedText.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class Button;
class ChatInputLine;
class ChatLog;
class ChatNameList;
class DisplaySurface;
class InventoryModel;
class ItemSlot;
class MessageBoxWindow;
class Renderer;
class WindowManager;

class MainMenuBar : public WindowBase, public NameListCheck {
public:
    static constexpr std::uint32_t kWindowId = windowid::kMainMenuBar;
    // The message box question of a right click on item 262 while another mask is in use.
    static constexpr std::int32_t kSubKindMaskInUse = 6;
    // The box of system notice 9905, answered through host request 11.
    static constexpr std::int32_t kSubKindDeathNotice = 22;

    MainMenuBar(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~MainMenuBar() override;

    std::uint32_t windowId() const override { return kWindowId; }
    // 0 while the bar is not visible, else 1.
    std::int32_t drawFrame(Renderer* renderer) override;
    // The tooltip of the hovered element.
    virtual void drawTooltips(Renderer* renderer);

    // 1 while the chat popup is open and the mouse is over its place on the shown bar; the
    // bar's visibility is not asked, since the compact bar shares the popup's button.
    std::int32_t isMouseOverBarButton() const;
    // The option toggles from the saved option bits 0 and 1; each is set when a equals 1.
    void setOptionToggle1(std::int32_t a);
    void setOptionToggle2(std::int32_t a);
    // The chat popup's name list check, set when a equals 1.
    void setNameListToggle(std::int32_t a) override;

    void handleBarShortcuts();
    void applyMessageBoxAnswer();

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setInventoryModel(InventoryModel* inventoryModel) { inventoryModel_ = inventoryModel; }
    InventoryModel* inventoryModel() const { return inventoryModel_; }
    void setChatNameList(ChatNameList* chatNameList) { chatNameList_ = chatNameList; }
    ChatNameList* chatNameList() const { return chatNameList_; }
    void setChatLog(ChatLog* chatLog) { chatLog_ = chatLog; }
    ChatLog* chatLog() const { return chatLog_; }
    void setChatInput(ChatInputLine* chatInput) { chatInput_ = chatInput; }
    ChatInputLine* chatInput() const { return chatInput_; }

    std::int32_t buttonsEnabled() const { return buttonsEnabled_; }

protected:
    // The pieces of a frame that the compact bar runs as well, at its own places.
    void drawActionIndicator(Renderer* renderer, std::int32_t x, std::int32_t y) const;
    // Sets buttonsEnabled and the records' enabled flags from it.
    void enableButtons(BarButtons& b);
    // The chat pop-up panel hangs over the action, host action and first option buttons: while
    // the mouse is on the panel they take nothing. True when it is.
    bool disableUnderChatPanel(BarButtons& b);
    void answerMessageBox();
    void drawQuickSlotIcons(Renderer* renderer) const;
    void handleQuickSlots(Renderer* renderer);
    void dropOnQuickSlots();
    void drawChannelButton(Renderer* renderer);
    // The swap switch: a click inverts pending and closes this bar.
    void drawSwitchButton(Renderer* renderer, std::int32_t& pending);
    // This bar closes for the swap and pending is inverted; false, with nothing changed, when
    // the bar refuses the close (it still slides).
    bool closeForSwap(std::int32_t& pending);
    void drawStatusStripButton(Renderer* renderer);
    // Option bit 4, the action popup and the help button.
    void drawPopupButtons(Renderer* renderer);
    // The host action and option bits 0 and 1.
    void drawToggleButtons(Renderer* renderer);
    void drawChatButtons(Renderer* renderer);
    void drawWebLinks(Renderer* renderer, const char* const (&addresses)[BarButtons::kWebLinks]);
    // The shortcuts' actions.
    void flipNameList();
    void flipOptionBit0();
    void flipOptionBit1();
    void flipOptionBit4();
    void flipActionPopup();
    void flipStatusStrip();
    WindowBase* find(std::uint32_t id) const;
    void toggle(std::uint32_t id) const;
    // toggle, and whether the window took it (WindowManager::toggleTaken).
    bool toggleTaken(std::uint32_t id) const;

    std::int32_t buttonsEnabled_ = 0;

private:
    void placeButtons(BarButtons& b) const;
    void drawIndicators(Renderer* renderer) const;
    void drawGauges(Renderer* renderer);
    void drawButtons(Renderer* renderer);
    void drawWindowButtons(Renderer* renderer);
    void drawChannelButtons(Renderer* renderer);
    void drawChannelCell(Renderer* renderer) const;
    void drawOptionButtons(Renderer* renderer);
    void drawChatPopup(Renderer* renderer);
    void drawActionPopup(Renderer* renderer);

    // A right click on quick slot k holding item 262 while another mask is in use.
    void askAboutMask(std::int32_t k);
    void areaMapRule();
    void guildRule();
    void closeNpcDialogue();
    // False when the list refuses (it slides the other way): the check then stays as it was.
    bool showNameList(bool open);
    // Option bit of the character's flag byte, and of the saved options when saved is set.
    void setOptionBit(std::uint8_t bit, bool on, bool saved);

    ItemSlot* playerSlot(int i) const;
    bool bagHolds(int itemId) const;

    WindowManager* windowManager_ = nullptr;
    InventoryModel* inventoryModel_ = nullptr;
    ChatNameList* chatNameList_ = nullptr;
    ChatLog* chatLog_ = nullptr;
    ChatInputLine* chatInput_ = nullptr;
    // The four gauges' percentages, kept with the values they were made from.
    CachedText gaugeTexts_[4];
    MessageBoxWindow* messageBox_ = nullptr;
    MaskItemSet masks_;
};

}  // namespace tolvaren
