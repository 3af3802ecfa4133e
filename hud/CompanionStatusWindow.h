// The status page of companion C, with its rename field.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "platform/PlatformTypes.h"
#include "toolkit/Button.h"
#include "toolkit/HiddenTextField.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class InventoryModel;
class ItemSlot;
class Renderer;
class WindowManager;

class CompanionStatusWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kCompanionStatusWindow;
    // The input-capture flag its text field sets while it has the keyboard.
    static constexpr int kInputFlag = 9;

    CompanionStatusWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                          std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~CompanionStatusWindow() override;

    // Closing the open window first drops a half-typed composition of the rename field.
    void setShown(std::int32_t state, std::int32_t immediate) override;
    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;
    // Leaves rename mode and gives the keyboard back.
    void onClosed() override;
    // A newly pressed Enter submits the new name in rename mode.
    bool takesEnter() const override;

    static constexpr int kCellCount = 5;
    static constexpr int kFirstCellSlot = 15;
    static constexpr int kNameBytes = 20;
    static constexpr std::int32_t kSubKindNone = 0;

    // The value training level L adds (levels 1..4); 0 for any other level.
    static std::int32_t trainingBonus(int level);
    // Sends the typed name unless it is empty or rejected (with a notice).
    void submitCompanionCName();
    // The name copy, the level, the gauges and the trained values of companion C.
    void drawCompanionCValues(Renderer* renderer);

    bool renameMode() const { return renameButton_.toggled != 0; }
    const char* name() const { return name_; }
    const Button& renameButton() const { return renameButton_; }
    const Button& closeButton() const { return closeButton_; }
    const Button& cell(int i) const;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setInventoryModel(InventoryModel* inventoryModel) { inventoryModel_ = inventoryModel; }
    InventoryModel* inventoryModel() const { return inventoryModel_; }

    // The rename field, a child of parent; false when it could not be made.
    bool createRenameEdit(platform::WindowHandle parent, platform::Font* font,
                          std::int32_t charWidth, std::int32_t charHeight, std::int32_t limit);
    const HiddenTextField& renameField() const { return renameField_; }

private:
    WindowManager* windowManager_ = nullptr;
    InventoryModel* inventoryModel_ = nullptr;
    HiddenTextField renameField_;
    Button renameButton_;
    Button closeButton_;
    std::int32_t hadFocus_ = 0;
    char name_[kNameBytes] = {};
    Button cells_[kCellCount];

    ItemSlot* cellSlot(int i) const;
    void drawRenameArea(Renderer* renderer);
    void trackRenameButton(Renderer* renderer);
    void drawCells(Renderer* renderer);
    void dropOnCells();
    void drawCloseButton(Renderer* renderer);
    void drawTrainedValue(Renderer* renderer, std::int32_t y, std::int16_t value, int level) const;
};

}  // namespace tolvaren
