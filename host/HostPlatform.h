// What the host does to the platform under it: the clock it runs frames by, the keys it holds
// down and the window it brings to the front. The soft back end follows the host through its
// test hooks; on Windows the host drives the real system.
#pragma once

#include <cstdint>
#include <string>

#include "platform/PlatformTypes.h"

namespace tolvaren::host {

class HostPlatform {
public:
    // Text in the soft back end's built-in font (nothing on Windows).
    static void useBuiltinFont();
    // How far from where the soft back end's face puts it a script's pixel of drawn text may
    // be found: 0 here, a few pixels on Windows, whose system draws text in its own fonts.
    static int textPixelReach();
    // The module's files are the game folder's (the working directory already).
    static void setGameFolder(const std::string& folder);
    // The clock starts at ticks and from then on moves only with advanceClock: the soft back
    // end's fake clock, or on Windows the module's own clock import.
    static void startClock(std::uint32_t ticks);
    // One frame's time passes; on Windows the host's window messages are handled meanwhile.
    static void advanceClock(std::uint32_t milliseconds);
    // The key in the asynchronous key state the module polls, and nothing else: no message
    // reaches a window for it (sendKey gives the focused field a pressed key).
    static void setKey(int virtualKey, bool down);
    static void setForeground(platform::WindowHandle window);
    // The text field that has the keyboard focus now; null when none.
    static platform::WindowHandle focusedField();
    // WM_CHAR for one byte, as the keyboard's translation gives it, through the field's procedure.
    static void sendChar(platform::WindowHandle field, std::uint8_t byte);
    // WM_KEYDOWN (and the WM_CHAR of Backspace, Tab, Enter and Esc), or WM_KEYUP, to the field.
    static void sendKey(platform::WindowHandle field, int virtualKey, bool down);
    // The input method composes GBK text in the field with the cursor at a byte position, or
    // commits its result (typed into the field); false for a field without an input context.
    static bool compose(platform::WindowHandle field, const char* gbk, int cursor);
    static bool commit(platform::WindowHandle field, const char* gbk);
    // The player drops the open composition in the input method; nothing is typed. False when
    // none is open there.
    static bool cancelComposition(platform::WindowHandle field);
    // The clipboard's text becomes gbk; false when it cannot be set.
    static bool setClipboard(const std::string& gbk);
    // WM_PASTE, as the context menu's Paste sends it, through the field's procedure.
    static void sendPaste(platform::WindowHandle field);
    // EM_SETSEL with byte positions (to -1: the end), through the field's procedure.
    static void setSelection(platform::WindowHandle field, int from, int to);
};

}  // namespace tolvaren::host
