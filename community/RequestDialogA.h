// Request dialog A: a request the player accepts or refuses.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class InventoryModel;
class Renderer;
class WindowManager;

class RequestDialogA final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kRequestDialogA;

    RequestDialogA(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                   std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~RequestDialogA() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setInventoryModel(InventoryModel* inventoryModel) { inventoryModel_ = inventoryModel; }
    InventoryModel* inventoryModel() const { return inventoryModel_; }

    // Names of up to 15 bytes and their terminator; a longer one is cut on a character boundary.
    static constexpr int kNameBytes = 16;

    // Keeps kind and the name (when not null, cut to 16 bytes). Kinds 1 and 5 only post their
    // notice, kind 3 closes an open dialog and posts its notice; every other kind opens it.
    void showRequestA(std::int32_t kind, const char* name);
    std::int32_t kind() const { return kind_; }
    const char* requestName() const { return name_; }

private:
    void keepRequest(std::int32_t kind, const char* name);
    // Each draws the page of its kind; a clicked button answers and closes the dialog.
    void drawKind1(Renderer* renderer);
    void drawKind2(Renderer* renderer);
    void drawKind3(Renderer* renderer);
    void drawKind4(Renderer* renderer);

    WindowManager* windowManager_ = nullptr;
    InventoryModel* inventoryModel_ = nullptr;
    Button secondChoiceButton_;
    Button firstChoiceButton_;
    Button refuseButton_;
    Button acceptButton_;
    Button okButton_;
    char name_[kNameBytes] = "No Name";
    std::int32_t kind_ = 0;
};

}  // namespace tolvaren
