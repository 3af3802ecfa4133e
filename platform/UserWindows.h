// USER services for child windows: the EDIT control, window messages and procedures, the
// keyboard focus and the caret. Win32-shaped; text is bytes in the system code page (GBK).
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"

namespace tolvaren::platform {

using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;
using WindowProc = LResult (*)(WindowHandle window, std::uint32_t message, WParam wParam,
                               LParam lParam);

// Window styles.
constexpr std::uint32_t kWsChild = 0x40000000u;
constexpr std::uint32_t kWsVisible = 0x10000000u;
constexpr std::uint32_t kWsHScroll = 0x00100000u;
constexpr std::uint32_t kWsVScroll = 0x00200000u;
// EDIT styles.
constexpr std::uint32_t kEsLeft = 0x0000u;
constexpr std::uint32_t kEsCenter = 0x0001u;
constexpr std::uint32_t kEsRight = 0x0002u;
constexpr std::uint32_t kEsMultiline = 0x0004u;
constexpr std::uint32_t kEsPassword = 0x0020u;
constexpr std::uint32_t kEsAutoVScroll = 0x0040u;
constexpr std::uint32_t kEsAutoHScroll = 0x0080u;
constexpr std::uint32_t kEsNumber = 0x2000u;

// ShowWindow.
constexpr int kSwHide = 0;
constexpr int kSwShowNormal = 1;
constexpr int kSwMinimize = 6;

// Get/SetWindowLongPtr indexes.
constexpr int kGwlpWndProc = -4;
constexpr int kGwlpHInstance = -6;
constexpr int kGwlStyle = -16;

// Messages.
constexpr std::uint32_t kWmSetFocus = 0x0007;
constexpr std::uint32_t kWmKillFocus = 0x0008;
constexpr std::uint32_t kWmSetText = 0x000C;
constexpr std::uint32_t kWmGetText = 0x000D;
constexpr std::uint32_t kWmGetTextLength = 0x000E;
constexpr std::uint32_t kWmSetFont = 0x0030;
constexpr std::uint32_t kWmGetFont = 0x0031;
constexpr std::uint32_t kWmKeyDown = 0x0100;
constexpr std::uint32_t kWmKeyUp = 0x0101;
constexpr std::uint32_t kWmChar = 0x0102;
constexpr std::uint32_t kWmImeStartComposition = 0x010D;
constexpr std::uint32_t kWmImeEndComposition = 0x010E;
constexpr std::uint32_t kWmImeComposition = 0x010F;
constexpr std::uint32_t kWmMouseWheel = 0x020A;
constexpr std::uint32_t kWmImeSetContext = 0x0281;
constexpr std::uint32_t kWmImeChar = 0x0286;
constexpr std::uint32_t kWmCut = 0x0300;
constexpr std::uint32_t kWmCopy = 0x0301;
constexpr std::uint32_t kWmPaste = 0x0302;
constexpr std::uint32_t kWmClear = 0x0303;
constexpr std::uint32_t kEmGetSel = 0x00B0;
constexpr std::uint32_t kEmSetSel = 0x00B1;
constexpr std::uint32_t kEmGetLineCount = 0x00BA;
constexpr std::uint32_t kEmLineIndex = 0x00BB;
constexpr std::uint32_t kEmReplaceSel = 0x00C2;
// EM_GETLINE: wParam the line, lParam a buffer whose first 16-bit word holds its size in bytes;
// the line is copied without its line break and without a terminator, the length returned.
constexpr std::uint32_t kEmGetLine = 0x00C4;
constexpr std::uint32_t kEmLimitText = 0x00C5;
constexpr std::uint32_t kEmGetLimitText = 0x00D5;

// The wheel's delta is the signed high word of wParam, one notch = 120.
constexpr int kWheelDelta = 120;
inline std::int16_t wheelDeltaOf(WParam wParam) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((wParam >> 16) & 0xFFFFu));
}

// CreateWindowEx. The soft back end knows the class "EDIT" (case-insensitive) only; other
// classes, or a parent that is no window, give null.
WindowHandle createWindowEx(std::uint32_t exStyle, const char* className, const char* windowName,
                            std::uint32_t style, int x, int y, int width, int height,
                            WindowHandle parent, std::uintptr_t menu, ModuleHandle instance,
                            void* param);
// DestroyWindow: a window and its child windows; false for an unknown handle.
bool destroyWindow(WindowHandle window);
bool isWindow(WindowHandle window);
bool showWindow(WindowHandle window, int command);
bool isWindowVisible(WindowHandle window);
// MoveWindow: a new place and size in the parent's client pixels; false for an unknown window.
bool moveWindow(WindowHandle window, int x, int y, int width, int height, bool repaint);

// SendMessage: calls the window's current procedure; 0 for an unknown window.
LResult sendMessage(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam);
// CallWindowProc: procedure(window, ...), 0 when procedure is null.
LResult callWindowProc(WindowProc procedure, WindowHandle window, std::uint32_t message,
                       WParam wParam, LParam lParam);
// DefWindowProc.
LResult defWindowProc(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam);

// Get/SetWindowLongPtr: kGwlpWndProc (the procedure as an integer), kGwlpHInstance, kGwlStyle.
// The setter returns the previous value; both give 0 for an unknown window or index.
LParam getWindowLongPtr(WindowHandle window, int index);
LParam setWindowLongPtr(WindowHandle window, int index, LParam value);
// The procedure as setWindowLongPtr(kGwlpWndProc) would take and return it.
inline LParam procedureValue(WindowProc procedure) { return reinterpret_cast<LParam>(procedure); }
inline WindowProc procedureOf(LParam value) { return reinterpret_cast<WindowProc>(value); }

// SetFocus: returns the window that had the focus. A null or unknown window takes it away.
WindowHandle setFocus(WindowHandle window);
WindowHandle getFocus();

// GetWindowText: at most size - 1 bytes, cut on a character boundary, terminated; returns the
// length copied. SetWindowText: replaces the text.
int getWindowText(WindowHandle window, char* buffer, int size);
bool setWindowText(WindowHandle window, const char* text);

// GetCaretPos: the caret of the window with the focus, in its client pixels; false when no
// window with a caret has the focus.
bool getCaretPos(Point* point);

}  // namespace tolvaren::platform
