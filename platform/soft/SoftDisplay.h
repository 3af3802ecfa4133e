// What a host on the soft back end makes and drives besides the module's binary interface:
// the display it hands the module through HostContext::displayDevice, its main window, the
// input the module polls, the back buffer's pixels and the clock. Every function is in the
// platform library (libtolvaren_platform.so), which the module uses too: host and module see
// one display, one keyboard and one clock. All of it runs on the host's one thread.
#pragma once

#include <cstddef>
#include <cstdint>

// Relative to this file, whose place the install keeps.
#include "../DisplayDevice.h"
#include "../PlatformTypes.h"

namespace tolvaren::platform::soft {

// A display: the DirectDraw object, a 16-bit RGB565 back buffer of width x height and the
// Direct3D device drawing onto it. Their fields of the DisplayDevice record are these three.
struct SoftDisplay {
    DirectDraw* directDraw = nullptr;
    Surface* backBuffer = nullptr;
    Direct3DDevice* d3dDevice = nullptr;
    int width = 0;
    int height = 0;
};
// Every field null (and 0) when it cannot be made.
SoftDisplay createDisplay(int width, int height);
// Releases the back buffer and the objects; surfaces the module still holds become lost, so
// the module is shut down first.
void destroyDisplay(SoftDisplay& display);

// The host's main window (HostContext::mainWindow, the DisplayDevice's owner window).
WindowHandle createTopLevelWindow(const char* title);
void destroyWindow(WindowHandle window);

// The back buffer's pixels, RGB565, row after row without padding: width x height of them.
// The host draws its world with writeBackBuffer before the module's frame draws over it, and
// reads the picture back after. False when count is not the display's pixel count or the
// buffer cannot be locked.
bool readBackBuffer(const SoftDisplay& display, std::uint16_t* pixels, std::size_t count);
bool writeBackBuffer(const SoftDisplay& display, const std::uint16_t* pixels, std::size_t count);

// The keyboard the module polls each frame: a virtual-key code (1..255) held down or let go.
// The module counts keys only while the host's main window is the foreground window.
void setKeyDown(int virtualKey, bool down);
void setForegroundWindow(WindowHandle window);
// Typed text goes to the module's text field that has the keyboard focus: one byte of GBK
// text as the keyboard's translation gives it (a double-byte character as its two bytes), or
// a key down or up (Enter, Backspace, the arrows). False when no field has the focus.
bool typeCharacter(std::uint8_t byte);
bool sendKeyToFocus(int virtualKey, bool down);

// The clock the module reads (milliseconds, as GetTickCount): real unless faked. Faked, it
// stands still until the host moves it, so frames may run faster or slower than real time.
void setFakeClock(bool on);
void setTickCount(std::uint32_t ms);
void advanceTicks(std::uint32_t ms);

}  // namespace tolvaren::platform::soft
