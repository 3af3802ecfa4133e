/*
 * Passes the host's wishes on to the soft platform in two ways. Clock, key state, foreground
 * window, compositions and clipboard are set directly through the back end's hooks. Typed bytes,
 * key presses, pastes and selections are sent as messages instead, so that they go through the
 * field's own procedure. The class keeps no state of its own.
 */
#include "host/HostPlatform.h"

#include "platform/UserWindows.h"
#include "platform/soft/SoftKeyboard.h"
#include "platform/soft/SoftPlatform.h"
#include "platform/soft/SoftTyping.h"

namespace tolvaren::host {

void HostPlatform::useBuiltinFont() { platform::soft::useBuiltinFont(true); }

int HostPlatform::textPixelReach() { return 0; }

void HostPlatform::setGameFolder(const std::string& folder) { platform::soft::setGameRoot(folder); }

void HostPlatform::startClock(std::uint32_t ticks) {
    // Real time is switched off before the starting value is set; advanceClock() then counts on
    // from ticks.
    platform::soft::setFakeClock(true);
    platform::soft::setTickCount(ticks);
}

void HostPlatform::advanceClock(std::uint32_t milliseconds) { platform::soft::advanceTicks(milliseconds); }

void HostPlatform::setKey(int virtualKey, bool down) { platform::soft::setKeyDown(virtualKey, down); }

void HostPlatform::setForeground(platform::WindowHandle window) {
    platform::soft::setForegroundWindow(window);
}

platform::WindowHandle HostPlatform::focusedField() { return platform::getFocus(); }

namespace {

// Repeat count 1; a key going up also has the previous-state and transition bits.
constexpr platform::LParam kDownBits = 1;
// The value is 0x80000000 (transition) plus 0x40000000 (previous state) plus a repeat count of 1.
constexpr platform::LParam kUpBits = static_cast<platform::LParam>(0xC0000001u);

// For these four keys the key code is also the character code: 0x0D is both Enter and carriage
// return. Others give 0, and sendKey() then sends no character, so their text has to come through
// sendChar().
std::uint8_t charOfKey(int virtualKey) {
    switch (virtualKey) {
        case 0x08: case 0x09: case 0x0D: case 0x1B: return static_cast<std::uint8_t>(virtualKey);
        default: return 0;
    }
}

}  // namespace

void HostPlatform::sendChar(platform::WindowHandle field, std::uint8_t byte) {
    platform::sendMessage(field, platform::kWmChar, byte, kDownBits);
}

void HostPlatform::sendKey(platform::WindowHandle field, int virtualKey, bool down) {
    if (!down) {
        platform::sendMessage(field, platform::kWmKeyUp, static_cast<platform::WParam>(virtualKey), kUpBits);
        return;
    }
    platform::sendMessage(field, platform::kWmKeyDown, static_cast<platform::WParam>(virtualKey), kDownBits);
    // The procedure may have destroyed the field meanwhile.
    if (const std::uint8_t c = charOfKey(virtualKey); c != 0 && platform::getFocus() == field)
        platform::sendMessage(field, platform::kWmChar, c, kDownBits);
}

bool HostPlatform::compose(platform::WindowHandle field, const char* gbk, int cursor) {
    return platform::soft::startComposition(field, gbk, cursor);
}

bool HostPlatform::commit(platform::WindowHandle field, const char* gbk) {
    return platform::soft::commitComposition(field, gbk);
}

bool HostPlatform::cancelComposition(platform::WindowHandle field) {
    return platform::soft::cancelComposition(field);
}

bool HostPlatform::setClipboard(const std::string& gbk) {
    // The text is handed over as a C string, so a zero byte inside gbk ends it.
    platform::soft::setClipboardText(gbk.c_str());
    return true;
}

void HostPlatform::sendPaste(platform::WindowHandle field) { platform::sendMessage(field, platform::kWmPaste, 0, 0); }

void HostPlatform::setSelection(platform::WindowHandle field, int from, int to) {
    platform::sendMessage(field, platform::kEmSetSel, static_cast<platform::WParam>(from),
                          static_cast<platform::LParam>(to));
}

}  // namespace tolvaren::host
