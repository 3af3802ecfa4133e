// The storage window.
#pragma once

#include <cstdint>

#include "shell/WindowIds.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class InventoryModel;
class Renderer;
class WindowManager;

class StorageWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kStorageWindow;

    StorageWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                  std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~StorageWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setInventoryModel(InventoryModel* inventoryModel) { inventoryModel_ = inventoryModel; }
    InventoryModel* inventoryModel() const { return inventoryModel_; }

    // Selects the page the window shows next.
    void setStoragePage(std::int32_t page) { storagePage_ = page; }
    std::int32_t storagePage() const { return storagePage_; }

private:
    WindowManager* windowManager_ = nullptr;
    InventoryModel* inventoryModel_ = nullptr;
    std::int32_t storagePage_ = 0;
};

}  // namespace tolvaren
