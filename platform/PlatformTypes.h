// Win32-shaped basic types shared by the module and every platform back end.
#pragma once

#include <cstdint>

namespace tolvaren::platform {

using HResult = std::int32_t;
using ColorRef = std::uint32_t;  // 0x00BBGGRR

constexpr HResult hr(std::uint32_t code) { return static_cast<HResult>(code); }

constexpr HResult kOk = 0;
constexpr HResult kFail = hr(0x80004005u);
constexpr HResult kPointer = hr(0x80004003u);
constexpr HResult kInvalidArg = hr(0x80070057u);
constexpr HResult kOutOfMemory = hr(0x8007000Eu);
constexpr HResult kSurfaceLost = hr(0x887601C2u);
constexpr HResult kInvalidRect = hr(0x88760096u);
constexpr HResult kInvalidParams = kInvalidArg;
constexpr HResult kNoColorKey = hr(0x887600D7u);
constexpr HResult kOutOfVideoMemory = hr(0x8876017Cu);
constexpr HResult kSurfaceBusy = hr(0x887601AEu);
constexpr HResult kDcAlreadyCreated = hr(0x8876026Cu);  // DC already handed out
constexpr HResult kNotLocked = hr(0x88760248u);

constexpr ColorRef kInvalidColor = 0xFFFFFFFFu;  // CLR_INVALID

struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Opaque handles; their values mean something only to the back end that issued them.
struct WindowTag;
using WindowHandle = WindowTag*;
struct ModuleTag;
using ModuleHandle = ModuleTag*;

}  // namespace tolvaren::platform
