// The character window: the attributes of the player and of the first two companions on three
// pages, the raise buttons that spend their points through the host, the companions' names,
// switches and companion B's four carried items.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "platform/PlatformTypes.h"
#include "toolkit/Button.h"
#include "toolkit/CachedText.h"
#include "toolkit/HiddenTextField.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class CharacterRecord;
class ChatInputLine;
class DisplaySurface;
class InventoryModel;
class Renderer;
class WindowManager;

class CharacterWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kCharacterWindow;
    // The input-capture flag its text field sets while it has the keyboard.
    static constexpr int kInputFlag = 0;

    static constexpr std::int32_t kPlayerPage = static_cast<std::int32_t>(0xffef0001u);
    static constexpr std::int32_t kCompanionAPage = static_cast<std::int32_t>(0xffef0002u);
    static constexpr std::int32_t kCompanionBPage = static_cast<std::int32_t>(0xffef0003u);
    // Below this level the player cannot have companion A out.
    static constexpr std::int32_t kCompanionALevel = 24;
    // Companion B's carried items are its slots 15..18.
    static constexpr int kCellCount = 4;
    static constexpr int kFirstCellSlot = 15;
    static constexpr int kRaiseButtonCount = 5;
    static constexpr int kClassCount = 8;
    static constexpr int kFirstClassCode = 101;

    CharacterWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                    std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~CharacterWindow() override;

    // A close request first drops a half-typed name.
    void setShown(std::int32_t state, std::int32_t immediate) override;
    std::uint32_t windowId() const override { return kWindowId; }
    // Runs every frame, also while hidden (companion A's active word is kept there).
    std::int32_t drawFrame(Renderer* renderer) override;
    void onClosed() override;
    // A newly pressed Enter submits a companion's new name while it is being typed.
    bool takesEnter() const override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setInventoryModel(InventoryModel* inventoryModel) { inventoryModel_ = inventoryModel; }
    InventoryModel* inventoryModel() const { return inventoryModel_; }
    void setChatInput(ChatInputLine* chatInput) { chatInput_ = chatInput; }
    ChatInputLine* chatInput() const { return chatInput_; }

    // The companion name field, a child of parent; false when it could not be made.
    bool createCompanionNameEdit(platform::WindowHandle parent, platform::Font* font,
                                 std::int32_t charWidth, std::int32_t charHeight,
                                 std::int32_t limit);
    const HiddenTextField& companionNameField() const { return companionNameField_; }

    // Ends the rename mode and gives the keyboard back, then shows the page.
    void setPage(std::int32_t pageId);
    // The companion frames choose the page this way; a rename under way goes on.
    void setPageId(std::int32_t pageId) { pageId_ = pageId; }
    std::int32_t pageId() const { return pageId_; }
    bool renaming() const { return renameButton_.toggled != 0; }
    bool classPanelOpen() const { return classPanelButton_.toggled != 0; }
    std::int32_t nameFieldFocused() const { return nameFieldFocused_; }
    std::int32_t nameCharWidth() const { return nameCharWidth_; }
    std::int32_t nameCharHeight() const { return nameCharHeight_; }

    // Buttons as last placed (screen coordinates). Raise button i = 0..4, cell k = 0..3, tab
    // 0 player, 1 companion A, 2 companion B.
    const Button& raiseButton(int i) const;
    const Button& cellButton(int k) const;
    const Button& tabButton(int page) const;
    const Button& renameButton() const { return renameButton_; }
    const Button& switchButton() const { return switchButton_; }
    const Button& classPanelButton() const { return classPanelButton_; }
    const Button& closeButton() const { return closeButton_; }
    // The hover areas of the two companion gauges, shared by every character window.
    static Button& gaugeHoverArea(int gauge);

    // The bonus levels level * total / 40 + total / 2 and level * total / 22 + total - 7, in
    // 32-bit arithmetic that wraps as the host's does.
    static std::int32_t firstDerivedValue(std::int32_t level, std::int32_t total);
    static std::int32_t secondDerivedValue(std::int32_t level, std::int32_t total);
    // 100 x part / whole; 0 where whole is 0.
    static double percentOf(std::uint32_t part, std::uint32_t whole);
    // The emblem item of class code 101..108; 0 for any other.
    static int classEmblemItem(int classCode);

private:
    // Tracks a button with the left button; a held one stops the window's drag.
    std::int32_t track(Button& button);
    void drawPlayerPage(Renderer* renderer);
    void drawCompanionAPage(Renderer* renderer);
    // False when a right click on a kept item ended the frame.
    bool drawCompanionBPage(Renderer* renderer);
    void drawTabs(Renderer* renderer);
    void drawCloseButton(Renderer* renderer);

    void drawIdentity(Renderer* renderer, const CharacterRecord& record, bool player);
    void drawStats(Renderer* renderer, const CharacterRecord& record, bool player);
    void drawLevelLines(Renderer* renderer, const CharacterRecord& record, bool player);
    void drawCompanionGauges(Renderer* renderer, const CharacterRecord& record);
    void drawRaiseButtons(Renderer* renderer, const CharacterRecord& record, int firstAttribute);
    void drawClassPanel(Renderer* renderer, const CharacterRecord& record);
    // type 1 companion A, 2 companion B.
    void drawRenamePanel(Renderer* renderer, const CharacterRecord& record, int type);
    void submitName(int type);
    void endRename();
    void drawCompanionASwitches(Renderer* renderer);
    void drawCompanionBSwitch(Renderer* renderer);
    // False when the frame ends here.
    bool drawCells(Renderer* renderer);
    void dropOnCells();
    void cancelNameComposition();
    // The next kept text of this frame's numbers; the last one is shared past the end.
    CachedText& nextNumberText();

    std::int32_t nameCharWidth_ = 6;
    std::int32_t nameCharHeight_ = 12;
    WindowManager* windowManager_ = nullptr;
    InventoryModel* inventoryModel_ = nullptr;
    ChatInputLine* chatInput_ = nullptr;
    HiddenTextField companionNameField_;
    Button renameButton_;
    Button cellButtons_[kCellCount];
    Button switchButton_;
    Button raiseButtons_[kRaiseButtonCount];
    Button classPanelButton_;
    Button closeButton_;
    // In memory order companion B, companion A, player.
    Button tabButtons_[3];
    std::int32_t pageId_ = kPlayerPage;
    std::int32_t nameFieldFocused_ = 0;
    // The numbers a page draws, kept in the order it draws them.
    static constexpr std::size_t kNumberTexts = 24;
    CachedText numberTexts_[kNumberTexts];
    std::size_t nextNumberText_ = 0;
};

}  // namespace tolvaren
