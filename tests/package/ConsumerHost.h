// The host's context object: the four slots the module calls, counted.
#pragma once

#include "tolvaren/HostContext.h"

class ConsumerHost : public tolvaren::HostContext {
public:
    tolvaren::AccountNameText* accountName(tolvaren::AccountNameText* result) override;
    tolvaren::WindowMessage* currentMessage(tolvaren::WindowMessage* result) override;
    tolvaren::platform::WindowHandle mainWindow() override { return nullptr; }
    // No display: this host draws nothing.
    tolvaren::platform::DisplayDevice* displayDevice() override { return nullptr; }

    void setMessage(const tolvaren::WindowMessage& message) { message_ = message; }
    int accountNameCalls() const { return accountNameCalls_; }
    int messageCalls() const { return messageCalls_; }

private:
    tolvaren::WindowMessage message_;
    int accountNameCalls_ = 0;
    int messageCalls_ = 0;
};
