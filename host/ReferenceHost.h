// The host's context object: account name, the message being dispatched, the main window
// and the display device with its 800 x 600 RGB565 back buffer.
#pragma once

#include <cstdint>
#include <string>

#include "platform/DisplayDevice.h"
#if defined(_WIN32)
#include "host/win32/Win32Display.h"
#else
#include "platform/soft/SoftPlatform.h"
#endif
#include "tolvaren/HostContext.h"

namespace tolvaren::host {

class ReferenceHost final : public HostContext {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    ReferenceHost();
    ~ReferenceHost();
    ReferenceHost(const ReferenceHost&) = delete;
    ReferenceHost& operator=(const ReferenceHost&) = delete;

    // Slot 11: a text object whose first word is the account name.
    AccountNameText* accountName(AccountNameText* result) override;
    // Slot 13: the message set last.
    WindowMessage* currentMessage(WindowMessage* result) override;
    // Slot 14.
    platform::WindowHandle mainWindow() override;
    // Slot 24.
    platform::DisplayDevice* displayDevice() override;

    void setAccountName(std::string name) { account_ = std::move(name); }
    const std::string& account() const { return account_; }

    // The message the next dispatch hands out; resets the count of times it was asked.
    void setMessage(const WindowMessage& message);
    const WindowMessage& message() const { return message_; }
    int messageQueries() const { return messageQueries_; }

    // Whether the display is in 2D mode, and the window state word.
    void set2D(bool on) { device_.flag2D = on ? 1 : 0; }
    void setWindowState(std::uint32_t word) { device_.windowState = word; }

    platform::Surface* backBuffer() const { return display_.backBuffer; }
    int displayQueries() const { return displayQueries_; }

private:
    std::string account_ = "demo";
    WindowMessage message_{};
    int messageQueries_ = 0;
    int displayQueries_ = 0;
    platform::WindowHandle window_ = nullptr;
#if defined(_WIN32)
    Win32Display display_;
#else
    platform::soft::SoftDisplay display_{};
#endif
    platform::DisplayDevice device_{};
};

}  // namespace tolvaren::host
