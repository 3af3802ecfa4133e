/*
 * Creates the display and answers queries for the account name, current message, window and device
 * record, counting those for the message and the device. A display that fails is only reported on
 * stderr, and construction continues with whatever was made.
 */
#include "host/ReferenceHost.h"

#include <cstdio>

namespace tolvaren::host {

ReferenceHost::ReferenceHost() {
    const char* why = nullptr;
    if (!display_.create(kWidth, kHeight, "Tolvaren", &why))
        std::fprintf(stderr, "reference host: no display (%s failed)\n", why != nullptr ? why : "?");
    display_.describe(&device_);
    window_ = display_.window;
    message_.window = window_;
}

ReferenceHost::~ReferenceHost() { display_.destroy(); }

AccountNameText* ReferenceHost::accountName(AccountNameText* result) {
    *result = AccountNameText{};
    // Points into account_, so it holds only while that string is unchanged.
    result->text = account_.c_str();
    return result;
}

WindowMessage* ReferenceHost::currentMessage(WindowMessage* result) {
    ++messageQueries_;
    *result = message_;
    return result;
}

platform::WindowHandle ReferenceHost::mainWindow() { return window_; }

platform::DisplayDevice* ReferenceHost::displayDevice() {
    ++displayQueries_;
    return &device_;
}

void ReferenceHost::setMessage(const WindowMessage& message) {
    message_ = message;
    // Restarted so that the count belongs to the new message alone.
    messageQueries_ = 0;
}

}  // namespace tolvaren::host
