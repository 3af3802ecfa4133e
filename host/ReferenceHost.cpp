/*
 * Creates the window and display once and answers the module's context queries from the stored
 * state. Message and display queries are counted, so a caller can tell whether the module asked.
 */
#include "host/ReferenceHost.h"

namespace tolvaren::host {

// The device record only repeats the display's pointers; display_ is what the destructor releases.
ReferenceHost::ReferenceHost() {
    window_ = platform::soft::createTopLevelWindow("Tolvaren");
    display_ = platform::soft::createDisplay(kWidth, kHeight);
    device_.directDraw = display_.directDraw;
    device_.backBuffer = display_.backBuffer;
    device_.d3dDevice = display_.d3dDevice;
    device_.ownerWindow = window_;
    device_.screenWidth = kWidth;
    device_.screenHeight = kHeight;
    message_.window = window_;
}

// The display goes first, while the window created before it still exists.
ReferenceHost::~ReferenceHost() {
    platform::soft::destroyDisplay(display_);
    if (window_) platform::soft::destroyWindow(window_);
}

AccountNameText* ReferenceHost::accountName(AccountNameText* result) {
    *result = AccountNameText{};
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

// Restarting the count makes messageQueries cover this message alone.
void ReferenceHost::setMessage(const WindowMessage& message) {
    message_ = message;
    messageQueries_ = 0;
}

}  // namespace tolvaren::host
