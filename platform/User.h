// USER services: message boxes and string resources.
#pragma once

#include "platform/PlatformTypes.h"

namespace tolvaren::platform {

constexpr unsigned kMbOk = 0x0u;
constexpr unsigned kMbYesNo = 0x4u;
constexpr int kIdOk = 1;
constexpr int kIdYes = 6;

constexpr unsigned kCodePageGbk = 936;
constexpr unsigned kCodePageKorean = 949;

// Text and caption are bytes in codePage. Modal; returns the button pressed.
int messageBox(WindowHandle owner, const char* text, const char* caption, unsigned type,
               unsigned codePage = kCodePageGbk);

// A resource library ("msg.dll"); null when it cannot be loaded.
ModuleHandle loadLibrary(const char* path);
void freeLibrary(ModuleHandle module);

// LoadStringA: the string table entry id converted to GBK, cut to fit size - 1 bytes on a
// character boundary and zero-terminated. Returns the byte length, 0 when there is no such text.
int loadString(ModuleHandle module, unsigned id, char* buffer, int size);

}  // namespace tolvaren::platform
