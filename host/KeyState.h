// The keyboard as the host sees it: which virtual keys are down and which window is in front.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/PlatformTypes.h"

namespace tolvaren::host {

class KeyState {
public:
    // Told every change, so that the platform's asynchronous key state and foreground window
    // can follow the host's (HostSession connects them to the platform).
    using KeyHook = std::function<void(int virtualKey, bool down)>;
    using ForegroundHook = std::function<void(platform::WindowHandle)>;

    void setKeyHook(KeyHook hook) { keyHook_ = std::move(hook); }
    void setForegroundHook(ForegroundHook hook) { foregroundHook_ = std::move(hook); }

    // Keys outside 1..255 are ignored.
    void setKey(int virtualKey, bool down);
    bool isDown(int virtualKey) const;
    // GetAsyncKeyState's shape: top bit set while down.
    std::uint16_t asyncState(int virtualKey) const { return isDown(virtualKey) ? 0x8000u : 0u; }
    void releaseAll();

    void setForeground(platform::WindowHandle window);
    platform::WindowHandle foreground() const { return foreground_; }

    // A key's virtual-key code by name ("F5", "Enter", "Ctrl", "A", "PageUp"...), 0 if unknown.
    static int virtualKeyOf(std::string_view name);

private:
    std::array<bool, 256> down_{};
    platform::WindowHandle foreground_ = nullptr;
    KeyHook keyHook_;
    ForegroundHook foregroundHook_;
};

}  // namespace tolvaren::host
