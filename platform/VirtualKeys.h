// Win32 virtual-key codes of the keys the interface polls and the text fields handle.
#pragma once

namespace tolvaren::platform {

constexpr int kVkBack = 0x08;
constexpr int kVkTab = 0x09;
constexpr int kVkReturn = 0x0D;
constexpr int kVkShift = 0x10;
constexpr int kVkControl = 0x11;
constexpr int kVkMenu = 0x12;  // Alt
constexpr int kVkEscape = 0x1B;
constexpr int kVkPrior = 0x21;  // Page Up
constexpr int kVkNext = 0x22;   // Page Down
constexpr int kVkEnd = 0x23;
constexpr int kVkHome = 0x24;
constexpr int kVkLeft = 0x25;
constexpr int kVkUp = 0x26;
constexpr int kVkRight = 0x27;
constexpr int kVkDown = 0x28;
constexpr int kVkInsert = 0x2D;
constexpr int kVkDelete = 0x2E;
// Letters are their capital ASCII codes ('A' 0x41 .. 'Z' 0x5A).
constexpr int vkLetter(char capital) { return static_cast<int>(capital); }
constexpr int kVkF1 = 0x70;  // F1..F12: kVkF1 + n - 1
constexpr int kVkF12 = 0x7B;
constexpr int vkFunction(int n) { return kVkF1 + n - 1; }

}  // namespace tolvaren::platform
