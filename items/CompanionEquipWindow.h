// The equipment window of companion A.
#pragma once

#include <cstdint>

#include "shell/WindowIds.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class InventoryModel;
class Renderer;
class WindowManager;

class CompanionEquipWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kCompanionEquipWindow;

    CompanionEquipWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                         std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~CompanionEquipWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setInventoryModel(InventoryModel* inventoryModel) { inventoryModel_ = inventoryModel; }
    InventoryModel* inventoryModel() const { return inventoryModel_; }

    static constexpr std::int32_t kNoSlot = -1;
    // Companion A's slot of the mask last sent to the host to put on or take off; its lock
    // is lifted when the host reports the outcome.
    std::int32_t lastMaskSlot() const { return lastMaskSlot_; }
    void setLastMaskSlot(std::int32_t slot) { lastMaskSlot_ = slot; }

private:
    WindowManager* windowManager_ = nullptr;
    InventoryModel* inventoryModel_ = nullptr;
    std::int32_t lastMaskSlot_ = kNoSlot;
};

}  // namespace tolvaren
