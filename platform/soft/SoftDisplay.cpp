// The display a host makes, its back buffer's pixels and the input it hands the module's
// text fields.
#include "platform/soft/SoftDisplay.h"

#include <cstring>

#include "platform/Surface.h"
#include "platform/SurfaceDesc.h"
#include "platform/UserWindows.h"
#include "platform/soft/SoftDirect3DDevice.h"
#include "platform/soft/SoftDirectDraw.h"
#include "platform/soft/SoftState.h"
#include "platform/soft/SoftSurface.h"

namespace tolvaren::platform::soft {
namespace {

// Repeat count 1; a key going up also has the previous-state and transition bits.
constexpr LParam kKeyDownBits = 1;
// Bit 30 is the previous state, bit 31 the transition, and the low 1 the repeat count.
constexpr LParam kKeyUpBits = static_cast<LParam>(0xC0000001u);

// The back buffer locked for the copy, when it holds exactly count pixels.
class LockedPixels {
public:
    // The checks run in order and stop at the first failure, so the lock is tried after the size
    // has matched. Any failure sets surface_ to null, which is what ok() reports and what keeps
    // the destructor from unlocking a buffer that was not locked.
    LockedPixels(const SoftDisplay& display, std::size_t count, std::uint32_t flags)
        : surface_(display.backBuffer) {
        SurfaceDesc desc;
        if (surface_ == nullptr || surface_->getSurfaceDesc(&desc) != kOk ||
            static_cast<std::size_t>(desc.width) * desc.height != count ||
            surface_->lock(nullptr, &locked_, flags) != kOk) {
            surface_ = nullptr;
            return;
        }
        width_ = desc.width;
        height_ = desc.height;
    }
    ~LockedPixels() {
        if (surface_ != nullptr) surface_->unlock();
    }
    LockedPixels(const LockedPixels&) = delete;
    LockedPixels& operator=(const LockedPixels&) = delete;

    bool ok() const { return surface_ != nullptr; }
    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }
    // The pitch is in bytes and may be larger than two bytes per pixel times the width, so rows
    // must be reached through it and not treated as one packed block.
    std::uint8_t* row(std::uint32_t y) const {
        return static_cast<std::uint8_t*>(locked_.bits) + static_cast<std::ptrdiff_t>(y) * locked_.pitch;
    }

private:
    Surface* surface_;
    LockedRect locked_;
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
};

}  // namespace

// A size of zero or less, or a failed back buffer, gives the empty record. On success the caller
// owns the three objects until destroyDisplay.
SoftDisplay createDisplay(int width, int height) {
    SoftDisplay display;
    if (width <= 0 || height <= 0) return display;
    auto* dd = new SoftDirectDraw();
    SurfaceDesc desc;
    desc.flags = kDescCaps | kDescWidth | kDescHeight;
    desc.width = static_cast<std::uint32_t>(width);
    desc.height = static_cast<std::uint32_t>(height);
    desc.caps = kCapsPrimary | kCapsVideoMemory;
    SoftSurface* back = nullptr;
    if (dd->createSurfaceUnhooked(&desc, &back) != kOk) {
        delete dd;
        return display;
    }
    // What the interface draws over itself within a frame is written once.
    back->holdDrawing();
    // Every frame draws on it: its pages are had with the display, not in its first frame.
    back->makeResident();
    // Nothing shown yet: its first frame begins.
    SoftState::instance().startFrame();
    display.directDraw = dd;
    display.backBuffer = back;
    // The device adds its own reference to the back buffer, besides the one the display record
    // keeps.
    display.d3dDevice = new SoftDirect3DDevice(back);
    display.width = width;
    display.height = height;
    return display;
}

// The order matters: the device lets go of its reference to the back buffer first, then the
// display gives up its own, and the DirectDraw object goes last, marking surfaces still held as
// lost. Resetting the record makes a second call do nothing.
void destroyDisplay(SoftDisplay& display) {
    delete static_cast<SoftDirect3DDevice*>(display.d3dDevice);
    if (display.backBuffer != nullptr) display.backBuffer->release();
    delete static_cast<SoftDirectDraw*>(display.directDraw);
    display = SoftDisplay{};
}

// The caller's array is packed whatever the pitch is: at a width of 640, row 2 starts at pixel
// 1280 of it.
bool readBackBuffer(const SoftDisplay& display, std::uint16_t* pixels, std::size_t count) {
    if (pixels == nullptr) return false;
    const LockedPixels locked(display, count, kLockWait | kLockReadOnly);
    if (!locked.ok()) return false;
    const std::size_t rowBytes = locked.width() * sizeof(std::uint16_t);
    for (std::uint32_t y = 0; y < locked.height(); ++y)
        std::memcpy(pixels + static_cast<std::size_t>(y) * locked.width(), locked.row(y), rowBytes);
    return true;
}

// The same copy in the other direction, locked without the read-only flag because the buffer
// changes.
bool writeBackBuffer(const SoftDisplay& display, const std::uint16_t* pixels, std::size_t count) {
    if (pixels == nullptr) return false;
    const LockedPixels locked(display, count, kLockWait);
    if (!locked.ok()) return false;
    const std::size_t rowBytes = locked.width() * sizeof(std::uint16_t);
    for (std::uint32_t y = 0; y < locked.height(); ++y)
        std::memcpy(locked.row(y), pixels + static_cast<std::size_t>(y) * locked.width(), rowBytes);
    return true;
}

// True means that a field had the focus, not that it took the character; the message's result is
// dropped. A double-byte character needs two calls, lead byte first, and the edit control joins
// them.
bool typeCharacter(std::uint8_t byte) {
    const WindowHandle field = getFocus();
    if (field == nullptr) return false;
    sendMessage(field, kWmChar, byte, kKeyDownBits);
    return true;
}

// The code is checked before it is widened to a WParam, where a negative number would turn into a
// huge one.
bool sendKeyToFocus(int virtualKey, bool down) {
    const WindowHandle field = getFocus();
    if (field == nullptr || virtualKey < 1 || virtualKey > 255) return false;
    sendMessage(field, down ? kWmKeyDown : kWmKeyUp, static_cast<WParam>(virtualKey),
                down ? kKeyDownBits : kKeyUpBits);
    return true;
}

}  // namespace tolvaren::platform::soft
