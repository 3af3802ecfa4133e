// The dialog that shows the result of a craft: green lines for a success, red for a failure.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class CraftResultDialog final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kCraftResultDialog;
    static constexpr int kTextBytes = 260;
    // The OK button's cells.
    static constexpr int kButtonSlot = 101;

    CraftResultDialog(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                      std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~CraftResultDialog() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    // Keeps the result for the dialog's next display and answers success; shows nothing.
    std::int32_t setCraftResult(std::int32_t itemId, std::int32_t success);
    std::int32_t resultSuccess() const { return resultSuccess_; }
    std::int32_t resultItemId() const { return resultItemId_; }

    // Forms the result text from the pending product, the plain-text flag and the result.
    void composeCraftResultText();
    const char* resultText() const { return resultText_; }
    const char* formatText() const { return formatText_; }
    // The message text of the result format for a product.
    static unsigned formatTextFor(std::int32_t pendingProduct);

    // Written by the production window before it asks the host to make a product.
    std::int32_t pendingProduct = 0;
    std::int32_t plainResultText = 0;

    const Button& okButton() const { return okButton_; }

private:
    WindowManager* windowManager_ = nullptr;
    Button okButton_;
    std::int32_t resultSuccess_ = 0;
    std::int32_t resultItemId_ = 0;
    char formatText_[kTextBytes] = {};
    char resultText_[kTextBytes] = {};
};

}  // namespace tolvaren
