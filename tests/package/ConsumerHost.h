// The host's context object: the four slots the module calls, counted, and the soft back
// end's display and main window that it hands over.
#pragma once

#include <cstdint>
#include <vector>

#include "tolvaren/HostContext.h"
#include "tolvaren/platform/soft/SoftDisplay.h"

class ConsumerHost : public tolvaren::HostContext {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    ConsumerHost();
    ~ConsumerHost();
    ConsumerHost(const ConsumerHost&) = delete;
    ConsumerHost& operator=(const ConsumerHost&) = delete;

    tolvaren::AccountNameText* accountName(tolvaren::AccountNameText* result) override;
    tolvaren::WindowMessage* currentMessage(tolvaren::WindowMessage* result) override;
    tolvaren::platform::WindowHandle mainWindow() override { return window_; }
    tolvaren::platform::DisplayDevice* displayDevice() override { return &device_; }

    void setMessage(const tolvaren::WindowMessage& message) { message_ = message; }
    int accountNameCalls() const { return accountNameCalls_; }
    int messageCalls() const { return messageCalls_; }
    // The back buffer filled with one colour, as the game draws its world before each frame.
    bool drawWorld(std::uint16_t pixel);
    // The back buffer's RGB565 pixel; -1 when it cannot be read.
    int pixel(int x, int y);

private:
    tolvaren::platform::WindowHandle window_ = nullptr;
    tolvaren::platform::soft::SoftDisplay display_;
    tolvaren::platform::DisplayDevice device_;
    std::vector<std::uint16_t> pixels_;
    tolvaren::WindowMessage message_;
    int accountNameCalls_ = 0;
    int messageCalls_ = 0;
};
