// The NPC dialogue window: the pages an NPC offers.
#pragma once

#include <cstdint>

#include "shell/WindowIds.h"
#include "platform/PlatformTypes.h"
#include "toolkit/HiddenTextField.h"
#include "toolkit/ScrollGrid.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class ChatInputLine;
class DisplaySurface;
class Renderer;
class WindowManager;

class NpcDialogWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kNpcDialogWindow;
    // The input-capture flag its text field sets while it has the keyboard.
    static constexpr int kInputFlag = 5;

    NpcDialogWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                    std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~NpcDialogWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setChatInput(ChatInputLine* chatInput) { chatInput_ = chatInput; }
    ChatInputLine* chatInput() const { return chatInput_; }

    // The name field, a child of parent; false when it could not be made.
    bool createNameEdit(platform::WindowHandle parent, platform::Font* font, std::int32_t charWidth,
                        std::int32_t charHeight, std::int32_t limit);
    const HiddenTextField& nameField() const { return nameField_; }

    // The page shown (0xffed0001 and up).
    std::uint32_t dialogKind() const { return dialogKind_; }
    // Empties the name field and the name buffers; 0.
    std::int32_t clearNameEdit();

    // Selects the page of kind with pageState as its sub-page; neither shows the window nor
    // touches the quest members.
    void openDialogKind(std::uint32_t kind, std::int32_t pageState);
    // The NPC category of the current kind; 0 when it has none.
    std::uint16_t npcTypeOfKind() const;

    ScrollGrid& textList() { return textList_; }
    const ScrollGrid& textList() const { return textList_; }
    std::int32_t pageState() const { return pageState_; }
    std::int32_t subState() const { return subState_; }
    std::int32_t toggleA() const { return toggleA_; }
    std::int32_t toggleB() const { return toggleB_; }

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

private:
    WindowManager* windowManager_ = nullptr;
    ChatInputLine* chatInput_ = nullptr;
    HiddenTextField nameField_;
    ScrollGrid textList_;
    std::int32_t toggleA_ = 0;
    std::int32_t toggleB_ = 0;
    std::int32_t pageState_ = 0;
    std::uint32_t dialogKind_ = 0xffed0001u;
    std::int32_t subState_ = 0;
    std::int32_t questCheckPending_ = 1;
    std::int32_t questButtonEnabled_ = 0;
    std::uint16_t npcId_ = 0;
    std::uint16_t stepNumber_ = 0;
    std::int32_t travelOffered_ = 0;
};

}  // namespace tolvaren
