/*
 * Sets up a soft window and display, lends them to the module through one device record, and
 * paints or reads the same back buffer the module draws on, with pixels_ as the staging copy in
 * both directions.
 */
#include "ConsumerHost.h"

namespace soft = tolvaren::platform::soft;

ConsumerHost::ConsumerHost()
    : window_(soft::createTopLevelWindow("consumer")), display_(soft::createDisplay(kWidth, kHeight)),
      pixels_(static_cast<std::size_t>(kWidth) * kHeight) {
    device_.directDraw = display_.directDraw;
    device_.backBuffer = display_.backBuffer;
    device_.d3dDevice = display_.d3dDevice;
    device_.ownerWindow = window_;
    device_.screenWidth = kWidth;
    device_.screenHeight = kHeight;
    message_.window = window_;
}

ConsumerHost::~ConsumerHost() {
    // device_ holds pointers taken from this display, so the module must be done with the host by
    // now.
    soft::destroyDisplay(display_);
    soft::destroyWindow(window_);
}

tolvaren::AccountNameText* ConsumerHost::accountName(tolvaren::AccountNameText* result) {
    ++accountNameCalls_;
    *result = tolvaren::AccountNameText{};
    result->text = "consumer";
    return result;
}

tolvaren::WindowMessage* ConsumerHost::currentMessage(tolvaren::WindowMessage* result) {
    ++messageCalls_;
    *result = message_;
    return result;
}

bool ConsumerHost::drawWorld(std::uint16_t pixel) {
    pixels_.assign(pixels_.size(), pixel);
    return soft::writeBackBuffer(display_, pixels_.data(), pixels_.size());
}

int ConsumerHost::pixel(int x, int y) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return -1;
    if (!soft::readBackBuffer(display_, pixels_.data(), pixels_.size())) return -1;
    // Rows lie end to end: (400, 590) is index 590 * 800 + 400 = 472400.
    return pixels_[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)];
}
