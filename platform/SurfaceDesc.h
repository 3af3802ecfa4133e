// Surface description and blit flags, shaped after DirectDraw 7.
#pragma once

#include <cstdint>

namespace tolvaren::platform {

// Capabilities (DDSCAPS).
constexpr std::uint32_t kCapsOffscreenPlain = 0x00000040u;
constexpr std::uint32_t kCapsSystemMemory = 0x00000800u;
constexpr std::uint32_t kCapsVideoMemory = 0x00004000u;
constexpr std::uint32_t kCapsPrimary = 0x00000200u;

// Description flags (DDSD).
constexpr std::uint32_t kDescCaps = 0x00000001u;
constexpr std::uint32_t kDescHeight = 0x00000002u;
constexpr std::uint32_t kDescWidth = 0x00000004u;
constexpr std::uint32_t kDescPitch = 0x00000008u;
constexpr std::uint32_t kDescPixelFormat = 0x00001000u;

struct SurfaceDesc {
    std::uint32_t flags = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::int32_t pitch = 0;         // bytes from one row to the next
    std::uint32_t caps = 0;
    std::uint32_t bitCount = 16;    // always RGB565 here
    std::uint32_t redMask = 0xF800u;
    std::uint32_t greenMask = 0x07E0u;
    std::uint32_t blueMask = 0x001Fu;
};

// A locked surface's memory.
struct LockedRect {
    void* bits = nullptr;
    std::int32_t pitch = 0;
};

// Lock flags.
constexpr std::uint32_t kLockWait = 0x00000001u;
// The caller only reads through the lock: the picture stays as it was.
constexpr std::uint32_t kLockReadOnly = 0x00000010u;

// BltFast flags (DDBLTFAST).
constexpr std::uint32_t kBltFastNoColorKey = 0x00000000u;
constexpr std::uint32_t kBltFastSrcColorKey = 0x00000001u;
constexpr std::uint32_t kBltFastWait = 0x00000010u;

// Blt flags (DDBLT).
constexpr std::uint32_t kBltColorFill = 0x00000400u;
constexpr std::uint32_t kBltKeySrc = 0x00008000u;
constexpr std::uint32_t kBltWait = 0x01000000u;

struct BltFx {
    std::uint32_t fillColor = 0;  // pixel value for kBltColorFill
};

// Colour key flags (DDCKEY).
constexpr std::uint32_t kColorKeySrcBlt = 0x00000008u;

struct ColorKey {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
};

}  // namespace tolvaren::platform
