// A small host for the shell tests: account name, the message being dispatched, a main window
// and an 800 x 600 soft display.
#pragma once

#include <cstdint>
#include <string>

#include "platform/DisplayDevice.h"
#include "platform/soft/SoftPlatform.h"
#include "tolvaren/HostContext.h"

namespace tolvaren::test {

// Tests set the public account text and message directly, and read the two counters to see how
// often the host was asked.
class ShellTestHost final : public HostContext {
public:
    ShellTestHost() {
        display_ = platform::soft::createDisplay(800, 600);
        window_ = platform::soft::createTopLevelWindow("main");
        // device_ borrows these pointers and display_ stays their owner, so nothing taken from
        // displayDevice() may be used after the host is destroyed.
        device_.directDraw = display_.directDraw;
        device_.backBuffer = display_.backBuffer;
        device_.d3dDevice = display_.d3dDevice;
        device_.ownerWindow = window_;
    }
    ~ShellTestHost() {
        platform::soft::destroyDisplay(display_);
        platform::soft::destroyWindow(window_);
    }
    ShellTestHost(const ShellTestHost&) = delete;
    ShellTestHost& operator=(const ShellTestHost&) = delete;

    AccountNameText* accountName(AccountNameText* result) override {
        *result = AccountNameText{};
        result->text = accountText;
        return result;
    }
    WindowMessage* currentMessage(WindowMessage* result) override {
        ++messageQueries;
        *result = message;
        return result;
    }
    platform::WindowHandle mainWindow() override { return window_; }
    // Hands out the same object on each call, with no ownership passed.
    platform::DisplayDevice* displayDevice() override {
        ++displayQueries;
        return &device_;
    }

    // The next message: number, wParam, lParam.
    void setMessage(std::uint32_t number, std::uintptr_t wParam, std::intptr_t lParam) {
        // Starting from an empty message keeps values of the previous one out of fields not set
        // below.
        message = WindowMessage{};
        message.window = window_;
        message.message = number;
        message.wParam = wParam;
        message.lParam = lParam;
    }
    // Packs y into the high and x into the low 16 bits. The masks keep a negative x from
    // overwriting y: (-1, 2) gives 0x0002FFFF.
    static std::intptr_t pointParam(int x, int y) {
        return static_cast<std::intptr_t>((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16 |
                                          (static_cast<std::uint32_t>(x) & 0xFFFFu));
    }
    // The wheel delta goes into the high word and the low word stays 0, so -120 gives 0xFF880000.
    static std::uintptr_t wheelParam(int delta) {
        return static_cast<std::uintptr_t>((static_cast<std::uint32_t>(delta) & 0xFFFFu) << 16);
    }

    const char* accountText = "tester";
    WindowMessage message{};
    int messageQueries = 0;
    int displayQueries = 0;

private:
    platform::soft::SoftDisplay display_{};
    platform::WindowHandle window_ = nullptr;
    platform::DisplayDevice device_{};
};

}  // namespace tolvaren::test
