// The HP and MP orbs at the top centre of the screen.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class HpMpOrbs final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kHpMpOrbs;

    HpMpOrbs(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
             std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~HpMpOrbs() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    // Image slots: the fillings (the second style while the host's style flag is set) and the
    // cover drawn over each.
    static constexpr int kFillingSheet = 183;
    static constexpr int kFillingStyleSheet = 182;
    static constexpr int kCoverImage = 181;

    // Rows of the 64-row filling cell left out from the top for value of maximum; 64 (nothing
    // shown) when the maximum is 0.
    static std::int32_t emptyRows(std::uint16_t value, std::uint16_t maximum);

    std::uint16_t hp() const { return hp_; }
    std::uint16_t maxHp() const { return maxHp_; }
    std::uint16_t mp() const { return mp_; }
    std::uint16_t maxMp() const { return maxMp_; }

private:
    void drawOrb(Renderer* renderer, const DisplaySurface* filling, std::int32_t cellLeft,
                 std::uint16_t value, std::uint16_t maximum, std::int32_t fillX,
                 std::int32_t coverX, std::int32_t coverY, std::int32_t numberX,
                 std::int32_t numberY);
    void drawTooltips(Renderer* renderer);

    WindowManager* windowManager_ = nullptr;
    std::uint16_t hp_ = 10;
    std::uint16_t maxHp_ = 100;
    std::uint16_t mp_ = 10;
    std::uint16_t maxMp_ = 100;
};

}  // namespace tolvaren
