#include "shell/MouseMessages.h"

#include "hud/CompactMainBar.h"
#include "hud/HudOverlay.h"
#include "hud/MainMenuBar.h"
#include "bridge/WindowIds.h"
#include "toolkit/InputState.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/HostContext.h"

namespace tolvaren {

namespace {

constexpr std::uint32_t kMouseMove = 512;
constexpr std::uint32_t kLeftButtonDown = 513;
constexpr std::uint32_t kLeftButtonUp = 514;
constexpr std::uint32_t kRightButtonDown = 516;
constexpr std::uint32_t kRightButtonUp = 517;
constexpr std::uint32_t kMiddleButtonUp = 520;
constexpr std::uint32_t kMouseWheel = 522;
constexpr int kWheelDelta = 120;

// The main menu bar's bar buttons, the compact bar and the HUD overlay take a left press
// before any window.
bool pressTakenByBarsOrOverlay(WindowManager* windows, HudOverlay* hud) {
    if (hud != nullptr && hud->isMouseOverOverlay() != 0) return true;
    if (windows == nullptr) return false;
    if (const auto* bar = static_cast<const MainMenuBar*>(windows->findWindow(windowid::kMainMenuBar));
        bar != nullptr && bar->isMouseOverBarButton() != 0) {
        return true;
    }
    const auto* compact =
        static_cast<const CompactMainBar*>(windows->findWindow(windowid::kCompactMainBar));
    return compact != nullptr && compact->isMouseOverCompactBar() != 0;
}

// The HUD overlay's quick icons, and the word that keeps an icon from acting on a click a
// window took; without the overlay no icon takes a press.
std::int32_t handleQuickIconPress(HudOverlay* hud, std::int32_t mayAct) {
    return hud != nullptr ? hud->handleQuickIconPress(mayAct) : 0;
}
void setQuickIconBlocked(HudOverlay* hud, std::int32_t blocked) {
    if (hud != nullptr) hud->setQuickIconBlocked(blocked);
}

// A window takes the press it lies under; a quick icon under a window is blocked for it.
std::int32_t windowPress(WindowManager& windows, HudOverlay* hud, std::int32_t iconMayAct) {
    const std::int32_t pressed = windows.isAnyWindowPressed();
    setQuickIconBlocked(hud, 0);
    if (pressed != 0) {
        // The window the player sees there takes the press: the icon under it does not act.
        if (hud != nullptr && hud->quickIconTakesPress() == 1) setQuickIconBlocked(hud, 1);
        return 1;
    }
    return handleQuickIconPress(hud, iconMayAct) == 1 ? 1 : 0;
}

// A fresh copy of the message being dispatched.
WindowMessage currentMessage(HostContext& host) {
    WindowMessage message;
    host.currentMessage(&message);
    return message;
}

}  // namespace

std::int32_t dispatchMouseMessage(HostContext& host, WindowManager* windows, HudOverlay* hud) {
    InputState& input = inputState();
    switch (currentMessage(host).message) {
    case kMouseMove:
        // Each coordinate from a fresh copy of the message, as unsigned words.
        input.mouseX = static_cast<std::int32_t>(static_cast<std::uintptr_t>(currentMessage(host).lParam) & 0xFFFFu);
        input.mouseY = static_cast<std::int32_t>((static_cast<std::uintptr_t>(currentMessage(host).lParam) >> 16) & 0xFFFFu);
        return windows != nullptr && windows->isMouseOverNoWindow() == 0 ? 1 : 0;
    case kLeftButtonDown:
        input.leftDown = 1;
        if (pressTakenByBarsOrOverlay(windows, hud)) return 1;
        if (windows == nullptr) {
            input.leftDown = 0;
            return 0;
        }
        return windowPress(*windows, hud, 1);
    case kRightButtonDown:
        input.rightDown = 1;
        if (windows == nullptr) return 0;
        return windowPress(*windows, hud, 0);
    case kLeftButtonUp:
        input.leftDown = 0;
        return 0;
    case kRightButtonUp:
        input.rightDown = 0;
        return 0;
    case kMiddleButtonUp:
        // No item or zone rule here, unlike the map hotkey.
        if (windows != nullptr) windows->toggleWindow(windowid::kAreaMapWindow);
        return 0;
    case kMouseWheel: {
        const auto delta = static_cast<std::int16_t>((currentMessage(host).wParam >> 16) & 0xFFFFu);
        input.wheelSteps += delta / kWheelDelta;
        return 0;
    }
    default:
        return 0;
    }
}

}  // namespace tolvaren
